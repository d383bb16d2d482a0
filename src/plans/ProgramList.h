#pragma once
#include <QList>
#include <QString>

#include "store/Record.h"
#include "store/Schema.h"

namespace cal {
class Database;

// The working copy wcarrer that the program searches list: every program of
// an establishment (only the active ones with `activeOnly`), with the text of
// its title type in destituto; a program whose title type is unknown is not
// listed.
class ProgramList {
 public:
  explicit ProgramList(Database& db) : db_(db) {}

  static const schema::Table& table();
  // Makes wcarrer afresh and returns its rows in stored order.
  QList<Record> build(const QString& cue, const QString& anexo, bool activeOnly = false);

 private:
  Database& db_;
};

}  // namespace cal
