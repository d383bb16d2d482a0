#include "store/EstablishmentKey.h"

#include <QStringList>

namespace cal {

QString EstablishmentKey::where(const QString& alias) const {
  const QString p = alias.isEmpty() ? QString() : alias + '.';
  return QStringList{p + "cue = ?", p + "anexo = ?"}.join(" AND ");
}

}  // namespace cal
