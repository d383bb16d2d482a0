#pragma once
#include <QString>

namespace cal::settings {

// The password of the previous version's database: a setting, empty unless
// the school's administrator sets it; never shown or logged.
QString previousDatabasePassword();

}  // namespace cal::settings
