/*
 * Drives the transcript editor through its own widgets, from an empty form to stored rows and
 * back. The long test adds a student, takes a study plan from the chooser, fills grid cells, adds
 * a catalogue entry on the way, saves, and then opens a second editor that must show what was
 * stored. The short one opens the editor by its screen name. Both expect the opener to be disabled
 * while the editor is up and enabled again after "salir".
 */
#include <QPlainTextEdit>

#include "widgets/Screens.h"
#include "transcripts/EditorFixture.h"

using namespace cal;
using namespace cal::test;

namespace {

class EditorScreenTest : public EditorFixture {};

TEST_F(EditorScreenTest, AddsATranscriptThroughTheChooserAndAQuickAddAndReloadsIt) {
  TranscriptEditor* e = open();
  EXPECT_EQ(e->windowTitle(), "Certificados Analíticos");
  EXPECT_FALSE(opener.isEnabled());
  click(e, "agregar");
  type(e, "APELLIDO1", "Gomez");
  type(e, "NOMBRES1", "LUIS");
  type(e, "DOCUMENTO1", "3045");
  type(e, "LUGARNAC1", "SALTA");
  type(e, "FECHANAC1", "05/03/2000");
  // No type was picked, so this is the entry the list starts on.
  EXPECT_EQ(list(e, "TIPODOC1")->currentText(), "D.N.I.");

  click(e, "carrera");
  ASSERT_TRUE(e->chooser());
  EXPECT_EQ(e->chooser()->windowTitle(), "Búsqueda de Planes de  Estudio");
  click(e->chooser(), "aceptar");
  EXPECT_TRUE(e->findChild<QPlainTextEdit*>("DESCRIPCI1")->toPlainText().startsWith("Título o Certificado: BACHILLER"));
  // Year 1 of the plan has two subjects; the third, FISICA, belongs to year 2 and has its own
  // grid.
  ASSERT_EQ(rows(grid(e, 1)), 2);
  EXPECT_EQ(cell(grid(e, 1), 1, kCondition), "REGULAR");

  // LENGUA still has grade 0, which the average leaves out: 8 / 1 = 8.00, not 4.00.
  typeCell(grid(e, 1), 0, kGrade, "8");
  EXPECT_EQ(edit(e, "PROMEDIO1")->text(), "8.00");

  // "OTRO" as the condition of LENGUA opens the real quick-add screen, whose
  // new entry comes back into that row.
  grid(e, 1)->model()->setData(at(grid(e, 1), 1, kCondition), qint64(5));
  QWidget* q = openWindow("gridcondi");
  ASSERT_TRUE(q);
  EXPECT_FALSE(e->isEnabled());
  type(q, "DESCRIP1", "PROMOCION");
  click(q, "guardar");
  EXPECT_TRUE(e->isEnabled());
  EXPECT_EQ(cell(grid(e, 1), 1, kCondition), "PROMOCION");
  // A month above 12 is not kept; the cell falls back to 0.
  typeCell(grid(e, 1), 1, kMonth, "13");
  EXPECT_EQ(e->session().working().lines(1)[1].integer("mesasigna"), 0);
  // Enter after a typed month opens the year, which takes the digits typed
  // in place of its 0.
  typeCell(grid(e, 1), 0, kMonth, "12");
  EXPECT_EQ(grid(e, 1)->currentIndex(), at(grid(e, 1), 0, kMonth + 1));
  typeKeys("2003");
  pressKey(Qt::Key_Return);
  EXPECT_EQ(e->session().working().lines(1)[0].integer("mesasigna"), 12);
  EXPECT_EQ(e->session().working().lines(1)[0].integer("anoasigna"), 2003);

  // Drops earlier messages, so that the list below holds just those of the save.
  m.messages.clear();
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), (QStringList{" Confirma su Grabación ? ", "Datos Grabados Correctamente"}));
  EXPECT_FALSE(enabled(e, "guardar"));
  EXPECT_TRUE(enabled(e, "imprime"));
  click(e, "salir");
  EXPECT_TRUE(opener.isEnabled());

  // Subjects without a grade are stored too, with 0.00.
  EXPECT_EQ(storedLines(1, "3045", 1), QStringList({"1:1=8.00", "1:2=0.00", "2:3=0.00"}));
  // The line stores the entry's code, not its text: OTRO was 5 and the entry added above got 6.
  EXPECT_EQ(db().scalar("SELECT condicion FROM analitico WHERE asigna = 2").toLongLong(), 6);
  const auto stored = db().first(schema::table("alumnos"), "alumnos");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->text("apellido"), "Gomez");
  // Dates are typed day first, so 05/03/2000 is 5 March.
  EXPECT_EQ(stored->date("fechanac"), QDate(2000, 3, 5));
  EXPECT_DOUBLE_EQ(stored->number("promedio"), 8.0);

  TranscriptEditor* again = open();
  EXPECT_EQ(edit(again, "APELLIDO1")->text(), "Gomez");
  EXPECT_EQ(edit(again, "DOCUMENTO1")->text(), "3045");
  EXPECT_EQ(edit(again, "PROMEDIO1")->text(), "8.00");
  EXPECT_EQ(columnTexts(grid(again, 1), 0), QStringList({"MATEMATICA", "LENGUA"}));
  EXPECT_EQ(cell(grid(again, 1), 1, kCondition), "PROMOCION");
  EXPECT_EQ(columnTexts(grid(again, 2), 0), QStringList({"FISICA"}));
}

}  // namespace

namespace {

TEST_F(EditorScreenTest, GestionAnaliticosOpensTheEditor) {
  ASSERT_TRUE(screens::open("analiticos", db(), &opener));
  QWidget* e = openWindow("analiticos");
  ASSERT_TRUE(e);
  EXPECT_FALSE(opener.isEnabled());
  click(e, "salir");
  EXPECT_TRUE(opener.isEnabled());
}

}  // namespace
