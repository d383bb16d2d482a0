#pragma once
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "exchange/ExchangeFiles.h"
#include "platform/Progress.h"
#include "exchange/SetKind.h"
#include "store/StoredRow.h"

namespace cal {
class Database;

namespace exchange {

// Writes an exchange set of the principal establishment from the ticked rows
// of an export list, handed as their alumnos keys in the list's order, into Exportacion/<cue><anexo>/<leaf> under the install
// folder.
class SetWriter {
 public:
  SetWriter(Database& db, const SetKind& kind) : db_(db), kind_(kind) {}

  // The leaf folder, made when missing. Throws cal::Error when the cue or
  // anexo are not 7 and 2 digits: they become part of the path.
  QString folder(const QString& cue, const QString& anexo) const;

  // Writes the ten files; the set's printings are those of the series when
  // one is given. They are written into "<leaf>.incompleto", which takes the
  // leaf's name once all ten are complete; a set already in the leaf, which
  // may not have been sent yet, is then moved aside into a folder named with
  // its date and time. Returns the leaf folder. Throws cal::Error when a file
  // cannot be written; the leaf then holds what it held before.
  QString write(const QString& cue, const QString& anexo, const QList<qint64>& ticked,
                std::optional<qint64> serie = std::nullopt, const Progress& progress = {});

  // Where an earlier set was moved, when one was.
  const QString& movedAside() const { return movedAside_; }

 private:
  void moveAside(const QString& leaf);
  void writeFiles(const QString& into, const QString& cue, const QString& anexo, const QList<qint64>& ticked,
                  std::optional<qint64> serie, const Progress& progress);
  // Hands on the file's rows, the line's fields as stored.
  void eachRow(const ExchangeFile& f, const QString& cue, const QString& anexo, std::optional<qint64> serie,
               const std::function<void(const StoredRow&)>& each);

  Database& db_;
  const SetKind& kind_;
  QString movedAside_;
};

}  // namespace exchange
}  // namespace cal
