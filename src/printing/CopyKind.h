#pragma once
#include <QString>

namespace cal::copykind {

// The copy code of a copy kind's text: "Prueba Impresión" 0 (a test print),
// "Original" 1, "Duplicado" 2 … "Octuplicado" 8, compared loosely as user
// texts are; -1 for a blank or unknown text.
int code(const QString& text);

// The copy code of a "Parcial" print.
constexpr int kPartial = 9;

}  // namespace cal::copykind
