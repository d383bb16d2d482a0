#pragma once

class QWidget;

namespace cal::fields {

// A field that takes no input now (a record at rest, a key while modifying,
// a date the program stamps) is read-only, not disabled: its text keeps full
// contrast on a background that says it is not editable, and it can still be
// reached and copied from. Disabling is for controls that cannot be used.
void setLocked(QWidget* field, bool locked);

// Read-only as above, or disabled.
bool isLocked(const QWidget* field);

// Gives every read-only entry field of a screen (one the form made
// read-only, such as "Fecha de Baja") the read-only look.
void showReadOnly(QWidget* screen);

}  // namespace cal::fields
