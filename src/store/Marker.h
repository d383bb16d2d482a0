#pragma once
#include <QString>

#include "platform/Messages.h"

namespace cal::marker {

bool exists();
// Creates the empty marker table (one field inicio N(1), no rows).
void create();
// Number of rows; throws cal::Error when the marker cannot be read.
int rows();
void appendRow();
// Whether the marker exists but cannot be read as a table.
bool damaged();
// Writes the marker anew with that many rows.
void rebuild(int rows);
// What to tell when the marker stands beside no database: the folder and
// what to do; none when the database is there (or there is no marker).
Refusal missingDatabase();

}  // namespace cal::marker
