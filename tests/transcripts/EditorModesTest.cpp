/*
 * Follows the editor through its modes: at rest, adding and modifying, with the messages that
 * guard each passage. The tests store transcripts first, open the window on them and press its
 * buttons, while queued answers decide the questions. Three things are compared after a step: the
 * messages in order, the set of enabled buttons and the stored rows. A refused or declined step
 * has to leave the last two as they were, unless a test says otherwise.
 */
#include <QPlainTextEdit>

#include "transcripts/EditorFixture.h"

using namespace cal;
using namespace cal::test;

namespace {

const QString kConfirm = " Confirma su Grabación ? ";
const QString kSaved = "Datos Grabados Correctamente";

class EditorModesTest : public EditorFixture {
 protected:
  // A stored transcript of program 1 with a grade in each year of its plan.
  void storedTranscript(const QString& doc, const QVariantMap& state = {}) {
    // LENGUA, subject 2 of the plan, is left out. A test that starts modifying this transcript
    // therefore meets the plan question.
    header(1, doc, 1, state);
    line(1, doc, 1, 1, 1, 8, "MATEMATICA");
    line(1, doc, 1, 2, 3, 6, "FISICA");
  }

  // The lists compared with this follow the order below: agregar, modificar, guardar, cancelar,
  // eliminar, buscar, salir, imprime, carrera. The seventh value, for instance, is salir.
  static QList<bool> buttons(TranscriptEditor* e) {
    QList<bool> out;
    for (const char* b : {"agregar", "modificar", "guardar", "cancelar", "eliminar", "buscar", "salir", "imprime",
                          "carrera"})
      out.append(enabled(e, b));
    return out;
  }
};

TEST_F(EditorModesTest, WithoutAPrincipalEstablishmentOnlySalirWorks) {
  // Has to come before open(), as the message is expected from the opening itself.
  db().exec("UPDATE establecimientos SET principal = 0");
  TranscriptEditor* e = open();
  EXPECT_EQ(m.messages.texts(), QStringList({"Debe seleccionar Establecimiento Principal de Carga"}));
  EXPECT_EQ(e->windowTitle(), "Carga de Certificados Analíticos");
  EXPECT_EQ(buttons(e), (QList<bool>{false, false, false, false, false, false, true, false, false}));
}

TEST_F(EditorModesTest, OpensOnTheStoredTranscriptWithItsStateAndAverage) {
  storedTranscript("200", {{"copia", 1}, {"fechaotor", QDate(2020, 1, 1)}});
  TranscriptEditor* e = open();
  EXPECT_EQ(edit(e, "DOCUMENTO1")->text(), "200");
  // The average of 8 and 6.
  EXPECT_EQ(edit(e, "PROMEDIO1")->text(), "7.00");
  EXPECT_EQ(list(e, "COPIA1")->currentText(), "Original");
  // At rest, only guardar, cancelar and carrera are disabled.
  EXPECT_EQ(buttons(e), (QList<bool>{true, true, false, false, true, true, true, true, false}));
  EXPECT_TRUE(fields::isLocked(edit(e, "APELLIDO1")));
  EXPECT_TRUE(fields::isLocked(grid(e, 1)));
  EXPECT_EQ(columnTexts(grid(e, 2), 0), QStringList({"FISICA"}));
}

TEST_F(EditorModesTest, GradeLinesWithoutAHeaderShowTheirAverageAndEmptyFields) {
  line(1, "250", 1, 1, 1, 7);
  line(1, "250", 1, 1, 2, 8);
  TranscriptEditor* e = open();
  // The average of 7 and 8 comes from the lines, so it is there even without a header. The
  // student's data is not, and "Modificar" refuses for want of a student.
  EXPECT_EQ(edit(e, "PROMEDIO1")->text(), "7.50");
  EXPECT_EQ(edit(e, "DOCUMENTO1")->text(), "");
  EXPECT_EQ(list(e, "COPIA1")->currentText(), "Prueba Impresión");
  click(e, "modificar");
  EXPECT_EQ(m.messages.last(), "Debe seleccionar Alumno");
}

TEST_F(EditorModesTest, ModifyingTheNumberAsksTheKeyChangeAndMovesTheTranscript) {
  storedTranscript("300");
  TranscriptEditor* e = open();
  // The transcript lacks LENGUA of its plan: it is kept as stored.
  m.messages.answer({7});
  click(e, "modificar");
  m.messages.clear();
  // While modifying, only guardar, cancelar, salir and carrera are enabled.
  EXPECT_EQ(buttons(e), (QList<bool>{false, false, true, true, false, false, true, false, true}));
  // A year without subjects shows one row to type in; it stores nothing.
  EXPECT_EQ(rows(grid(e, 3)), 1);
  type(e, "DOCUMENTO1", "301");
  // Accepts the save but declines the change of key. The whole save is then given up: nothing is
  // stored under 301 and the editing goes on.
  m.messages.answer({6, 7});
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), QStringList({kConfirm, " Confirma Cambio de Documento / Carrera ? "}));
  EXPECT_EQ(m.messages.shown.last().type, 292);
  EXPECT_EQ(m.messages.shown.last().title, " Cambio de Dato Crítico ");
  EXPECT_TRUE(enabled(e, "guardar"));
  EXPECT_EQ(storedLines(1, "301", 1), QStringList());

  m.messages.clear();
  // No answers are queued this time and both questions go through. The lines now belong to 301 and
  // the header of 300 is gone, so the transcript is moved and not copied.
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), QStringList({kConfirm, " Confirma Cambio de Documento / Carrera ? ", kSaved}));
  // Neither the missing LENGUA nor the blank row of year 3 has become a stored line.
  EXPECT_EQ(storedLines(1, "301", 1), QStringList({"1:1=8.00", "2:3=6.00"}));
  EXPECT_EQ(count("alumnos", "documento = '300'"), 0);
  EXPECT_EQ(buttons(e), (QList<bool>{true, true, false, false, true, true, true, true, false}));
}

TEST_F(EditorModesTest, RefusalsOfTheHeaderButtons) {
  storedTranscript("400", {{"impreso", 1}});
  TranscriptEditor* e = open();
  click(e, "modificar");
  EXPECT_EQ(m.messages.last(), "Analítico Impreso");
  // The refusal for a printed transcript also disables the button, unlike the one for a withdrawn
  // student further down.
  EXPECT_FALSE(enabled(e, "modificar"));

  click(e, "agregar");
  m.messages.clear();
  click(e, "carrera");
  // Blanks alone count as no number, so the same message comes twice and no chooser opens.
  type(e, "DOCUMENTO1", "   ");
  click(e, "carrera");
  EXPECT_EQ(m.messages.texts(),
            QStringList({"Debe cargar el número de Documento", "Debe cargar el número de Documento"}));
  EXPECT_FALSE(e->chooser());

  // The copy kind is offered once the surname is given.
  type(e, "APELLIDO1", "PEREZ");
  m.messages.clear();
  // The choice is refused because the transcript is not closed, and the list goes back to the test
  // print.
  choose(e, "COPIA1", "Original");
  EXPECT_EQ(m.messages.texts(), QStringList({"Primero debe finalizar el Analítico"}));
  EXPECT_EQ(list(e, "COPIA1")->currentText(), "Prueba Impresión");

  m.messages.clear();
  m.messages.answer({7});
  click(e, "salir");
  EXPECT_EQ(m.messages.texts(), QStringList({" Sale y Pierde los Datos Ingresados ? "}));
  EXPECT_TRUE(e->isVisible());
  m.messages.answer({6});
  // Accepted, this drops the adding and leaves no student loaded, which is why the next two
  // buttons refuse.
  click(e, "cancelar");
  click(e, "modificar");
  click(e, "eliminar");
  // Skips the two questions about losing the data, one from "Salir" and one from "Cancelar".
  EXPECT_EQ(m.messages.texts().mid(2), QStringList({"Debe seleccionar Alumno", "Debe seleccionar Alumno"}));
}

TEST_F(EditorModesTest, TheChooserLosingTheFocusWhileTypingHandsNothingBack) {
  TranscriptEditor* e = open();
  click(e, "agregar");
  type(e, "DOCUMENTO1", "500");
  click(e, "carrera");
  ASSERT_TRUE(e->chooser());
  bringToFront(e);
  // Holds whether the chooser is gone or merely hidden; asking for visibility first would
  // dereference a null pointer.
  EXPECT_FALSE(e->chooser() && e->chooser()->isVisible());
  // Program 0 and a grid without rows show that no program was taken over from the chooser.
  EXPECT_EQ(e->session().working().programCode(), 0);
  EXPECT_EQ(rows(grid(e, 1)), 0);
  EXPECT_TRUE(e->findChild<QPlainTextEdit*>("DESCRIPCI1")->toPlainText().isEmpty());
}

TEST_F(EditorModesTest, BajaWithdrawsAndRecoversTheLoadedTranscript) {
  storedTranscript("600");
  TranscriptEditor* e = open();
  // What the fields show does not choose what is withdrawn.
  type(e, "DOCUMENTO1", "999");
  // One button does both: it withdraws a transcript that has no withdrawal date and recovers one
  // that has. The first message tells which of the two is coming.
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), QStringList({"El Alumno se Anulará para carga de Información", kConfirm, kSaved}));
  EXPECT_EQ(count("alumnos", "documento = '600' AND fechbaja IS NOT NULL"), 1);
  click(e, "modificar");
  EXPECT_EQ(m.messages.last(), "Alumno dado de Baja");
  EXPECT_TRUE(enabled(e, "modificar"));

  m.messages.clear();
  // Declined, so the withdrawal date has to survive; the next click, with no answer queued, clears
  // it.
  m.messages.answer({7});
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), QStringList({"El Alumno se Recuperará para carga de Información", kConfirm}));
  EXPECT_EQ(count("alumnos", "fechbaja IS NOT NULL"), 1);
  click(e, "eliminar");
  EXPECT_EQ(count("alumnos", "fechbaja IS NOT NULL"), 0);
}

TEST_F(EditorModesTest, OtroAsDocumentTypeOpensItsQuickAddAndLeavingPutsTheTypeBack) {
  TranscriptEditor* e = open();
  click(e, "agregar");
  // Chosen first so that there is an earlier type to go back to when the quick add is left.
  choose(e, "TIPODOC1", "PASAPORTE");
  choose(e, "TIPODOC1", "OTRO");
  QWidget* q = openWindow("gridocum");
  ASSERT_TRUE(q);
  m.messages.answer({6});
  click(q, "salir");
  // Closing the quick add has to give the editor back to the user as well as restore the type.
  EXPECT_TRUE(e->isEnabled());
  EXPECT_EQ(list(e, "TIPODOC1")->currentText(), "PASAPORTE");
}

TEST_F(EditorModesTest, LeavingAHeaderFieldRunsItsCheck) {
  // The three dates are what the fields hold beforehand; typed then goes into the field under
  // test. In the first case a birth in 2020 meets a graduation in 2018 and is refused, while the
  // second types the same birth with no graduation and passes.
  struct {
    const char* field;
    QString birth, graduation, emission, typed;
    QString message;  // empty: none, the field keeps what was typed
  } cases[] = {
      {"FECHANAC1", "", "01/12/2018", "", "05/03/2020", "Fecha de Nacimiento mayor que la de Egreso"},
      {"FECHANAC1", "", "", "", "05/03/2020", ""},
      {"FECHAGRE1", "05/03/2000", "", "", "01/12/1999", "Fecha de Egreso Anterior Nacimiento"},
      {"FECHAOTOR1", "", "01/12/2018", "", "01/11/2018", "La fecha de Emisión no puede ser anterior a la de Egreso"},
      {"FECHAGRE1", "", "", "", "31/02/2019", "Fecha inválida"},
      {"PROMEDIO1", "", "", "", "12.50", ""},
      {"PROMEDIO1", "", "", "", "7.25", ""},
  };
  TranscriptEditor* e = open();
  click(e, "agregar");
  for (const auto& c : cases) {
    // Without this, last() could still return the message of the case before, and a case expecting
    // none would fail.
    m.messages.clear();
    type(e, "FECHANAC1", c.birth);
    type(e, "FECHAGRE1", c.graduation);
    type(e, "FECHAOTOR1", c.emission);
    // Typed last, replacing the value set above if it is the same field, so that Tab leaves this
    // field and sets off its check.
    type(e, c.field, c.typed);
    pressKey(Qt::Key_Tab);
    EXPECT_EQ(m.messages.last(), c.message) << c.field << " " << c.typed.toStdString();
    const QString kept = c.typed == "12.50" ? "0.00" : c.typed;  // no grade yet: the average is 0
    // A refused field is emptied, but a date field with an input mask still reads as its two
    // separators.
    const QString emptied = edit(e, c.field)->inputMask().isEmpty() ? "" : "//";
    EXPECT_EQ(edit(e, c.field)->text(), c.message.isEmpty() ? kept : emptied) << c.field;
  }
}

}  // namespace
