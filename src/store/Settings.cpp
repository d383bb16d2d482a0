/*
 * Reads one string from the application's QSettings store, empty when unset.
 */
#include "store/Settings.h"

#include <QSettings>

namespace cal::settings {

QString previousDatabasePassword() {
  QSettings s("Caldrimo", "Caldrimo");
  return s.value("previous/password").toString();
}

}  // namespace cal::settings
