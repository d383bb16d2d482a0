/*
 * Works the box, the search and the plan check through clicks and keys on the real editor window.
 * The message recorder keeps the texts shown and hands out the answers queued beforehand; with
 * none queued, the questions met here go through as accepted. A test stores its transcripts before
 * opening the editor, which loads one as it opens, then compares fields, locks and buttons with
 * the database. What is on screen and what is stored are checked apart, because closing and
 * reopening write at once while a plan update waits for the save.
 */
#include "widgets/FieldLock.h"
#include "transcripts/EditorFixture.h"

using namespace cal;
using namespace cal::test;

namespace {

const QString kClose = " Desea Cerrar el Analítico ? ";
const QString kSaved = "Datos Grabados Correctamente";

QCheckBox* finalizado(QWidget* e) { return e->findChild<QCheckBox*>("CERRADO1"); }

// The editor's box "Finalizado", its "Buscar" and the plan check of
// "Modificar", on the real screen.
class EditorClosingSearchTest : public EditorFixture {
 protected:
  // A complete transcript of program 1: every date, copy kind Original, a
  // grade for each subject of the plan.
  void complete(const QString& doc, const QString& surname, const QVariantMap& state = {}) {
    // Has what the closing checks ask for. The state map is laid over these values and wins, so
    // passing copia = 2 replaces the 1 given here.
    QVariantMap row{{"apellido", surname},          {"fechanac", QDate(2000, 3, 5)}, {"fechagre", QDate(2018, 12, 15)},
                    {"fechaotor", QDate(2019, 2, 1)}, {"copia", 1}};
    for (auto it = state.begin(); it != state.end(); ++it) row.insert(it.key(), it.value());
    header(1, doc, 1, row);
    line(1, doc, 1, 1, 1, 8, "MATEMATICA");
    line(1, doc, 1, 1, 2, 7, "LENGUA");
    line(1, doc, 1, 2, 3, 6, "FISICA");
  }

  qint64 storedClosed(const QString& doc) {
    return db().scalar("SELECT cerrado FROM alumnos WHERE documento = ?", {doc}).toLongLong();
  }

  // Opens the search from the editor, keeps the rows of a document number
  // and takes the first.
  void find(TranscriptEditor* e, const QString& doc) {
    click(e, "buscar");
    // An ASSERT in a helper leaves only the helper, so the calling test goes on and its own
    // expectations have to notice.
    ASSERT_TRUE(e->search());
    filterRows(e->search(), {{"DOCUMENTO1", doc}});
    cal::test::click(e->search(), "aceptar");
  }
};

TEST_F(EditorClosingSearchTest, TickingClosesAndUntickingReopensAtOnce) {
  complete("100", "ROMERO");
  TranscriptEditor* e = open();
  ASSERT_FALSE(fields::isLocked(finalizado(e)));
  // Drops whatever was shown on opening, so that the next list holds just the messages of the
  // click.
  m.messages.clear();
  clickOn(finalizado(e));
  EXPECT_EQ(m.messages.texts(), QStringList({kClose, kSaved}));
  EXPECT_TRUE(finalizado(e)->isChecked());
  EXPECT_FALSE(edit(e, "FECHACERR1")->text().isEmpty());
  EXPECT_FALSE(enabled(e, "modificar"));
  EXPECT_FALSE(enabled(e, "guardar"));
  EXPECT_FALSE(enabled(e, "eliminar"));
  EXPECT_TRUE(enabled(e, "imprime"));
  // A closed transcript is read-only, though it can be printed and its box stays usable for
  // reopening.
  EXPECT_TRUE(fields::isLocked(grid(e, 1)));
  EXPECT_EQ(storedClosed("100"), 1);

  // The click left the keyboard on the box: Space reopens.
  EXPECT_TRUE(finalizado(e)->hasFocus());
  m.messages.clear();
  // The key goes to whatever has the focus, so this works only because the box kept it. Reopening
  // asks nothing.
  pressKey(Qt::Key_Space);
  EXPECT_TRUE(m.messages.texts().isEmpty());
  EXPECT_FALSE(finalizado(e)->isChecked());
  EXPECT_TRUE(edit(e, "FECHACERR1")->text().isEmpty());
  EXPECT_TRUE(enabled(e, "modificar"));
  EXPECT_EQ(storedClosed("100"), 0);
  // Goes one step further than an enabled button: the reopened transcript really enters editing.
  click(e, "modificar");
  EXPECT_TRUE(enabled(e, "guardar"));
}

TEST_F(EditorClosingSearchTest, ARefusedOrDeclinedCloseLeavesTheTranscriptOpen) {
  complete("100", "ROMERO");
  TranscriptEditor* e = open();
  // The answer 7 declines, and the box that the click had ticked has to go back.
  m.messages.answer({7});
  clickOn(finalizado(e));
  EXPECT_EQ(m.messages.texts(), QStringList({kClose}));
  EXPECT_FALSE(finalizado(e)->isChecked());
  EXPECT_TRUE(enabled(e, "modificar"));

  // Nothing is typed after this: being in editing is enough to count as unsaved. The refusal must
  // not end the editing either, so "Guardar" stays enabled.
  click(e, "modificar");
  m.messages.clear();
  clickOn(finalizado(e));
  EXPECT_EQ(m.messages.texts(), QStringList({"Primero debe Guardar Datos"}));
  EXPECT_FALSE(finalizado(e)->isChecked());
  EXPECT_TRUE(enabled(e, "guardar"));
  EXPECT_EQ(storedClosed("100"), 0);
}

TEST_F(EditorClosingSearchTest, AnOtroGradeTypeBringsItsYearToTheFront) {
  complete("100", "ROMERO");
  // Done before the editor opens, so that the loaded lines already carry the grade type.
  db().exec("UPDATE analitico SET califica = 0, califica2 = 2 WHERE ano = 2");  // 2 is "OTRO"
  TranscriptEditor* e = open();
  clickOn(finalizado(e));
  EXPECT_EQ(m.messages.last(), "No pueder ir \"OTRO\" como Calificación en 2do Año");
  EXPECT_EQ(e->grids()->pages()->currentYear(), 2);
  EXPECT_FALSE(finalizado(e)->isChecked());
}

TEST_F(EditorClosingSearchTest, TheSearchLoadsTheChosenTranscriptWithItsState) {
  complete("100", "ROMERO");
  complete("200", "ACOSTA", {{"cerrado", 1}, {"fechacerr", QDateTime(QDate(2019, 2, 1), QTime(9, 0))}});
  // Gives the stored line a name that differs from the plan's, to tell later which of the two is
  // on screen.
  db().exec("UPDATE analitico SET descripcio = 'LENGUA DE ANTES' WHERE documento = '200' AND asigna = 2");
  TranscriptEditor* e = open();
  EXPECT_EQ(edit(e, "DOCUMENTO1")->text(), "100");
  click(e, "buscar");
  ASSERT_TRUE(e->search());
  // The search starts on ACOSTA although the editor shows 100.
  EXPECT_EQ(e->search()->currentRow()->text("apellido"), "ACOSTA");
  EXPECT_TRUE(e->isEnabled());
  cal::test::click(e->search(), "aceptar");
  EXPECT_FALSE(e->search());
  EXPECT_EQ(edit(e, "DOCUMENTO1")->text(), "200");
  EXPECT_EQ(edit(e, "APELLIDO1")->text(), "ACOSTA");
  // A closed transcript shows the names it was stored with. Reopening is what brings in the
  // plan's, as the check after the click on the box shows.
  EXPECT_EQ(columnTexts(grid(e, 1), 0), QStringList({"MATEMATICA", "LENGUA DE ANTES"}));
  EXPECT_TRUE(finalizado(e)->isChecked());
  EXPECT_FALSE(fields::isLocked(finalizado(e)));
  EXPECT_FALSE(enabled(e, "modificar"));
  EXPECT_FALSE(enabled(e, "eliminar"));
  EXPECT_TRUE(enabled(e, "imprime"));
  EXPECT_EQ(list(e, "COPIA1")->currentText(), "Original");
  // The mode is Modifying although "Modificar" is disabled; the closed state, not the mode, holds
  // the button back.
  EXPECT_EQ(e->session().mode(), EditorMode::Modifying);

  // Reopened, it can be modified; Cancelar in the search changes nothing.
  clickOn(finalizado(e));
  EXPECT_EQ(storedClosed("200"), 0);
  EXPECT_EQ(columnTexts(grid(e, 1), 0), QStringList({"MATEMATICA", "LENGUA"}));
  click(e, "buscar");
  cal::test::click(e->search(), "cancelar");
  EXPECT_EQ(edit(e, "DOCUMENTO1")->text(), "200");
  EXPECT_TRUE(enabled(e, "modificar"));
}

TEST_F(EditorClosingSearchTest, AnExportedTranscriptKeepsTheCopyKindShownAndItsBoxLocked) {
  complete("100", "ROMERO", {{"copia", 2}});
  // The stored kind 5 is not what the list shows: it goes on showing the "Duplicado" left by the
  // transcript before.
  complete("200", "ACOSTA", {{"exportado", 1}, {"copia", 5}});
  TranscriptEditor* e = open();
  EXPECT_EQ(list(e, "COPIA1")->currentText(), "Duplicado");
  find(e, "200");
  EXPECT_EQ(edit(e, "DOCUMENTO1")->text(), "200");
  EXPECT_EQ(list(e, "COPIA1")->currentText(), "Duplicado");
  EXPECT_FALSE(enabled(e, "imprime"));
  EXPECT_FALSE(enabled(e, "modificar"));
  EXPECT_TRUE(fields::isLocked(finalizado(e)));
  m.messages.clear();
  // A click on the locked box brings no message, no tick and no write.
  clickOn(finalizado(e));
  EXPECT_TRUE(m.messages.texts().isEmpty());
  EXPECT_FALSE(finalizado(e)->isChecked());
  EXPECT_EQ(storedClosed("200"), 0);
}

// A lost focus never replaces what is being typed.
TEST_F(EditorClosingSearchTest, TheSearchHandsBackOnLosingTheFocusOnlyWhileTheEditorIsAtRest) {
  complete("100", "ROMERO");
  complete("200", "ACOSTA");
  TranscriptEditor* e = open();
  // A click on "Agregar" takes the keyboard from the search while the
  // editor is still at rest: the search hands back, then the adding starts.
  click(e, "buscar");
  click(e, "agregar");
  EXPECT_FALSE(e->search());
  EXPECT_EQ(edit(e, "DOCUMENTO1")->text(), "");
  EXPECT_TRUE(enabled(e, "guardar"));
  // Adding has emptied the fields, which hides what the search handed back. From here the focus is
  // lost with no adding after it, so the 200 of the first row can be seen.
  click(e, "cancelar");
  click(e, "buscar");
  bringToFront(e);
  EXPECT_EQ(edit(e, "DOCUMENTO1")->text(), "200");
}

TEST_F(EditorClosingSearchTest, ModificarAsksAboutAChangedPlan) {
  complete("100", "ROMERO");
  subject(1, 2, 4, "QUIMICA");
  TranscriptEditor* e = open();
  m.messages.clear();
  // The answers are taken in order: 6 accepts the update, 7 keeps the grades.
  m.messages.answer({6, 7});
  click(e, "modificar");
  EXPECT_EQ(m.messages.texts(), QStringList({" Actualiza el Plan de Estudio ? ", " Desea blanquear las notas ? "}));
  EXPECT_EQ(columnTexts(grid(e, 2), 0), QStringList({"FISICA", "QUIMICA"}));
  EXPECT_EQ(cell(grid(e, 2), 0, kGrade), "6.00");
  click(e, "guardar");
  // Only this save stores the new subject, with grade 0.00; FISICA keeps its 6.
  EXPECT_EQ(storedLines(1, "100", 1), QStringList({"1:1=8.00", "1:2=7.00", "2:3=6.00", "2:4=0.00"}));
}

}  // namespace
