#include "store/EstablishmentKey.h"

#include <QStringList>

namespace cal {

QString EstablishmentKey::where(const QString& alias) {
  // Without an alias the text is the same every time: no copy is built.
  if (alias.isEmpty()) return QStringLiteral("cue = ? AND anexo = ?");
  return QStringList{alias + ".cue = ?", alias + ".anexo = ?"}.join(" AND ");
}

}  // namespace cal
