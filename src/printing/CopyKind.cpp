/*
 * Finds a copy kind's code as its position in a fixed list, so the order of the list is the
 * coding.
 */
#include "printing/CopyKind.h"

#include <QStringList>

#include "platform/Text.h"

namespace cal::copykind {

int code(const QString& text) {
  static const QStringList kinds = {"Prueba Impresión", "Original",      "Duplicado",
                                    "Triplicado",       "Cuadruplicado", "Quintuplicado",
                                    "Sextuplicado",     "Septuplicado",  "Octuplicado"};
  const QString t = text.trimmed();
  // Needed before the loop: an empty text loosely equals anything and would come out as 0.
  if (t.isEmpty()) return -1;
  // The first match wins: "O" gives 1 for "Original", not 8.
  for (int i = 0; i < kinds.size(); ++i)
    if (text::looseEquals(kinds[i], t)) return i;
  return -1;
}

}  // namespace cal::copykind
