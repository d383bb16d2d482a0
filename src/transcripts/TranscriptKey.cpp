#include "transcripts/TranscriptKey.h"

#include <QStringList>

namespace cal {

QString TranscriptKey::where(const QString& alias) const {
  const QString p = alias.isEmpty() ? QString() : alias + '.';
  QStringList parts;
  for (const char* column : {"cue", "anexo", "tipodoc", "documento", "carrera"})
    parts.append(p + column + " = ?");
  return parts.join(" AND ");
}

}  // namespace cal
