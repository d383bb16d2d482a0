/*
 * Turns a transcript key into an SQL condition and into record fields; the placeholders stand in
 * the order params() gives their values: establishment, tipodoc, documento, carrera.
 */
#include "transcripts/TranscriptKey.h"

#include <QStringList>

namespace cal {

QString TranscriptKey::where(const QString& alias) const {
  const QString p = alias.isEmpty() ? QString() : alias + '.';
  QStringList parts{EstablishmentKey::where(alias)};
  for (const char* column : {"tipodoc", "documento", "carrera"}) parts.append(p + column + " = ?");
  return parts.join(" AND ");
}

void TranscriptKey::writeInto(Record& row) const {
  row.set("cue", cue);
  row.set("anexo", anexo);
  row.set("tipodoc", tipodoc);
  row.set("documento", documento);
  row.set("carrera", carrera);
}

}  // namespace cal
