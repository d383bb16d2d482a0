/*
 * Pins the codes of copy-kind texts: 0 to 8 for known kinds, -1 for the rest; surrounding blanks
 * are ignored, "Originales" and "Dup" still match, and lower-case "original" does not.
 */
#include <gtest/gtest.h>

#include <QList>

#include "printing/CopyKind.h"

using namespace cal;

TEST(CopyKind, CodesOfTheCopyKindTexts) {
  const QList<QPair<QString, int>> cases = {
      {"Prueba Impresión", 0}, {"Original", 1},      {"Duplicado", 2},    {"Triplicado", 3},
      {"Cuadruplicado", 4},    {"Quintuplicado", 5}, {"Sextuplicado", 6}, {"Septuplicado", 7},
      {"Octuplicado", 8},      {"  Original  ", 1},  {"Originales", 1},   {"Dup", 2},
      {"Prueba", 0},           {"", -1},             {"   ", -1},        {"Copia", -1},
      {"original", -1}};
  for (const auto& [text, code] : cases) EXPECT_EQ(copykind::code(text), code) << text.toStdString();
}
