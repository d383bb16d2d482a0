#pragma once
#include <QString>

namespace cal::marker {

bool exists();
// Creates the empty marker table (one field inicio N(1), no rows).
void create();
// Number of rows; throws cal::Error when the marker cannot be read.
int rows();
void appendRow();

}  // namespace cal::marker
