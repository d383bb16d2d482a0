#pragma once

class QWidget;

namespace cal::fieldnames {

// Gives every entry field of a screen the name of the label written beside
// it, so a screen reader (and anything else driving the screen through the
// accessibility bus) finds "Apellido Alumno" rather than an unnamed field.
// A label `LBLX` names the field `X`; the few fields that share their row's
// label (a number after its series or type) take that label's text.
void nameByLabels(QWidget* screen);

}  // namespace cal::fieldnames
