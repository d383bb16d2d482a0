#pragma once
#include <QString>
#include <optional>

namespace cal {
class Database;

// The grade types (tipocali) that the converted grade texts find or add.
class GradeTypes {
 public:
  explicit GradeTypes(Database& db) : db_(db) {}

  // The code of the establishment's grade type whose whole text (blanks at
  // the ends ignored) is the grade text; a text not yet known is added after
  // the establishment's "OTRO", which comes first with code 1. An empty text
  // is no grade type: 0.
  qint64 codeFor(const QString& cue, const QString& anexo, const QString& gradeText);

  // Whether the establishment has an entry whose trimmed text begins with "OTRO".
  static bool hasOtro(Database& db, const QString& table, const QString& cue, const QString& anexo);

 private:
  std::optional<qint64> find(const QString& cue, const QString& anexo, const QString& text);
  void add(const QString& cue, const QString& anexo, qint64 code, const QString& text);

  Database& db_;
};

}  // namespace cal
