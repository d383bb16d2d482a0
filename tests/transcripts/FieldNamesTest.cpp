#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include "transcripts/EditorFixture.h"

using namespace cal;
using namespace cal::test;

namespace {

class FieldNames : public EditorFixture {};

QString accessibleName(QWidget* screen, const char* field) {
  auto* w = screen->findChild<QWidget*>(field);
  if (!w) return "(no " + QString(field) + ")";
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
  return a ? a->text(QAccessible::Name) : QString();
}

// What a screen reader says on reaching each entry field: the label beside
// it, also for the number that shares the document type's label. (A list
// says its chosen entry.)
TEST_F(FieldNames, EveryEntryFieldOfAnOpenScreenIsNamedByItsLabel) {
  TranscriptEditor* e = open();
  const QList<std::pair<const char*, QString>> cases = {
      {"APELLIDO1", "Apellido Alumno"},
      {"FECHANAC1", "Fecha Nacimiento"},
      {"TIPODOC1", "Tipo y Nro. Documento"},
      {"DOCUMENTO1", "Tipo y Nro. Documento"},
  };
  for (const auto& [field, name] : cases) EXPECT_EQ(accessibleName(e, field), name) << field;
}

}  // namespace
