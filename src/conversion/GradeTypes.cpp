/*
 * Maps free grade texts to codes in tipocali, adding an entry when an establishment has none for
 * the text. Entries are looked up in the database on each call, so codes added earlier are found
 * again.
 */
#include "conversion/GradeTypes.h"

#include <QDateTime>

#include "conversion/ConvertedRows.h"
#include "store/CatalogueRows.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"

namespace cal {

qint64 GradeTypes::codeFor(const QString& cue, const QString& anexo, const QString& gradeText) {
  // The text goes through the same replacement and cut as a stored one; otherwise a text longer
  // than the field would never match its own entry and would be added at each call.
  Record probe(schema::table("tipocali"));
  ConvertedRows::setText(probe, "descrip", gradeText.trimmed());
  const QString text = probe.text("descrip").trimmed();
  if (text.isEmpty()) return 0;
  if (auto code = find(cue, anexo, text)) return *code;
  if (!hasOtro(db_, "tipocali", cue, anexo)) add(cue, anexo, 1, "OTRO");
  if (auto code = find(cue, anexo, text)) return *code;  // the grade text was "OTRO" itself
  const qint64 code = catalogue_rows::nextCode(db_, "tipocali", cue, anexo);
  add(cue, anexo, code, text);
  return code;
}

bool GradeTypes::hasOtro(Database& db, const QString& table, const QString& cue, const QString& anexo) {
  // instr() is case-sensitive, as the comparison of catalogue texts is.
  const EstablishmentKey key{cue, anexo};
  // Position 1 means "begins with", so "OTROS" counts as well.
  return db.count(table, key.where() + " AND instr(trim(descrip), 'OTRO') = 1", key.params()) > 0;
}

std::optional<qint64> GradeTypes::find(const QString& cue, const QString& anexo, const QString& text) {
  const EstablishmentKey key{cue, anexo};
  // If several entries share the trimmed text, the ordering makes the choice repeatable.
  const auto rows = db_.rows(
      "SELECT codigo FROM tipocali WHERE " + key.where() + " AND trim(descrip) = ? ORDER BY descrip, rowid LIMIT 1",
      key.params({text}));
  if (rows.isEmpty()) return std::nullopt;
  return rows[0][0].toLongLong();
}

void GradeTypes::add(const QString& cue, const QString& anexo, qint64 code, const QString& text) {
  db_.insert("tipocali", catalogue_rows::entry("tipocali", cue, anexo, code, text));
}

}  // namespace cal
