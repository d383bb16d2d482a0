/*
 * Drives the study plan editor through its buttons and pages and checks what it shows, what it
 * tells and what reaches the tables. Stored programs and subjects are written before openEditor(),
 * because the editor loads a program as it opens. "agregar" and "modificar" lead from rest into
 * editing; "guardar" runs its checks, asks, stores and returns to rest on the stored program,
 * while "cancelar" returns without storing. The string from buttons() stands for the state:
 * 1100110 at rest, 0011001 while adding, 0011000 while modifying.
 */
#include <QTabWidget>

#include <QApplication>
#include <functional>

#include "PlanFixture.h"
#include "widgets/Screens.h"
#include "plans/ui/ProgramSearch.h"
#include "store/Database.h"
#include "support/OpenWindows.h"

using namespace cal;
using namespace cal::test;

namespace {

using EditorTest = PlanTest;

TEST_F(EditorTest, OpensOnTheFirstStoredProgramAtRest) {
  // Code 3 is stored before code 1, so finding its title shows that opening goes by stored order
  // and not by code.
  program(3, {{"descripci1", "PRIMERA GUARDADA"}});
  program(1, {{"descripci1", "SEGUNDA GUARDADA"}});
  subject(3, 2, 1, "FISICA");
  auto* e = openEditor();
  EXPECT_TRUE(m.messages.shown.isEmpty());
  EXPECT_EQ(e->windowTitle(), "Planes de Estudio");
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "PRIMERA GUARDADA");
  EXPECT_EQ(list(e, "TIPOTITULO1")->currentText(), "TÍTULO");
  EXPECT_EQ(column(e, 2, 0), QStringList{"FISICA"});
  EXPECT_EQ(rows(e->grid(1)), 0);  // no blank lines at rest
  // At rest "agregar", "modificar", "eliminar" and "buscar" are on, while "guardar", "cancelar"
  // and "carrera" are off.
  EXPECT_EQ(buttons(e), "1100110");
  EXPECT_TRUE(fields::isLocked(edit(e, "DESCRIPCIO1")));
  EXPECT_TRUE(fields::isLocked(e->grid(2)));
  EXPECT_TRUE(fields::isLocked(edit(e, "FECHBAJA1")));
  EXPECT_EQ(m.db().count("work.westablecimientos"), 1);
}

// Opens the editor by its catalogue name instead of building it, then looks the window up under
// that same name.
TEST_F(EditorTest, TheCatalogueOpensItUnderItsName) {
  ASSERT_TRUE(screens::open("carreras", m.db(), &opener));
  QWidget* shown = openWindow("carreras");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->windowTitle(), "Planes de Estudio");
  // This window did not come from openEditor(), so the fixture does not own it and the test
  // deletes it.
  delete shown;
}

// The editor still opens when it refuses, but under another title and with only "salir" left to
// use.
TEST_F(EditorTest, RefusesWithoutAUsablePrincipalEstablishment) {
  struct Case {
    const char* update;
    const char* message;
  };
  const QList<Case> cases = {
      {"UPDATE establecimientos SET principal = 0", "Debe seleccionar Establecimiento Principal de Carga"},
      {"UPDATE establecimientos SET fechbaja = '2022-01-01 00:00:00'",
       "Establecimiento Principal de Carga dado de Baja"},
  };
  for (const Case& c : cases) {
    // Puts the establishment back in order first; otherwise the first case's lack of a principal
    // would still hold in the second and bring its message instead.
    m.db().exec("UPDATE establecimientos SET principal = 1, fechbaja = NULL");
    m.db().exec(c.update);
    m.messages.clear();
    auto* e = openEditor();
    ASSERT_EQ(m.messages.shown.size(), 1);
    EXPECT_EQ(m.messages.shown[0].text, c.message);
    EXPECT_EQ(boxOf(m.messages.shown[0]), kErrorBox);
    EXPECT_EQ(e->windowTitle(), "Datos de Asignaturas");
    EXPECT_EQ(buttons(e), "0000000");
    EXPECT_TRUE(enabled(e, "salir"));
  }
}

TEST_F(EditorTest, WithoutProgramsOnlyAddingAndSearchingAreOn) {
  auto* e = openEditor();
  EXPECT_EQ(buttons(e), "1000010");
  click(e, "agregar");
  // While adding, "guardar", "cancelar" and "carrera" are on, so copying subjects from another
  // plan is offered only for a new program.
  EXPECT_EQ(buttons(e), "0011001");
  // Each of the seven pages gets one blank line, so there is somewhere to type without opening a
  // line first.
  for (int year = 1; year <= 7; ++year) EXPECT_EQ(rows(e->grid(year)), 1);
  EXPECT_EQ(list(e, "TIPOTITULO1")->currentText(), "TÍTULO");
  EXPECT_FALSE(fields::isLocked(e->grid(7)));
  typeHeader(e);
  click(e, "cancelar");
  // Back at rest with the typed texts, which no stored program holds.
  EXPECT_EQ(buttons(e), "1100110");
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "BACHILLER");
  m.messages.clear();
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), QStringList{"Debe seleccionar Carrera"});
  m.messages.clear();
  click(e, "modificar");
  // With no answer queued the question counts as agreed to, so the save goes on after it and only
  // then reports that the program is not stored.
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), (QStringList{" Confirma su Grabación ? ", "Carrera Inexistente"}));
  EXPECT_EQ(m.db().count("carreras"), 0);
}

TEST_F(EditorTest, SaveChecksRunInOrderBeforeTheQuestion) {
  struct Case {
    const char* field;
    const char* value;
    const char* message;
  };
  const QList<Case> cases = {
      {"DESCRIPCIO1", "   ", "Falta Descripción de Título"},
      {"DESCRIPCIO2", "", "Falta Equivalencia Ley Nº 26.606"},
      {"NORMAPROB1", "", "Falta Norma de Aprobación"},
      {"VALIDEZNAC1", "  ", "Falta Otorgamiento de Validez Nacional"},
  };
  auto* e = openEditor();
  click(e, "agregar");
  // Every round types a complete header and then spoils one field, so only that field's check can
  // fail. A value of blanks alone counts as missing, just like an empty one.
  for (const Case& c : cases) {
    typeHeader(e);
    type(e, c.field, c.value);
    m.messages.clear();
    click(e, "guardar");
    // A single message also proves that the confirming question was not asked after the failed
    // check.
    ASSERT_EQ(m.messages.shown.size(), 1) << c.message;
    EXPECT_EQ(m.messages.shown[0].text, c.message);
    EXPECT_EQ(boxOf(m.messages.shown[0]), kErrorBox);
    EXPECT_EQ(buttons(e), "0011001") << "stays adding";
  }
  EXPECT_EQ(m.db().count("carreras"), 0);

  typeHeader(e);
  m.messages.clear();
  // The queued 7 turns the question down: no message follows it, nothing is stored and the typed
  // texts stay in their fields.
  m.messages.answer({7});
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), QStringList{" Confirma su Grabación ? "});
  EXPECT_EQ(m.db().count("carreras"), 0);
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "BACHILLER");
}

// Every checked value starts wrong (a loaded plan may hold more than 125
// subjects) and is mended one at a time in the order "Guardar" checks them, so
// two checks that trade places tell the wrong message.
TEST_F(EditorTest, SaveChecksAreToldOneAtATimeInTheirOrder) {
  program(1, {{"materia", 126}});
  // Spreads the subjects evenly over the seven pages: 1 goes to year 1, 7 to year 7, 8 to year 1
  // again, and 126 to year 7, which makes 18 on each.
  for (int i = 1; i <= 126; ++i) subject(1, (i - 1) % 7 + 1, i, QString("MATERIA %1").arg(i));
  auto* e = openEditor();
  click(e, "modificar");
  struct Step {
    const char* message;  // told while this value and every later one are wrong
    std::function<void()> mend;
  };
  // The last mend empties one line on page 1, bringing the count from 126 to the 125 allowed, so
  // the save after the loop goes through.
  const QList<Step> steps = {
      {"Falta Descripción de Título", [&] { type(e, "DESCRIPCIO1", "BACHILLER"); }},
      {"Falta Equivalencia Ley Nº 26.606", [&] { type(e, "DESCRIPCIO2", "EQUIVALENTE"); }},
      {"Falta Norma de Aprobación", [&] { type(e, "NORMAPROB1", "RES 1/2020"); }},
      {"Falta Otorgamiento de Validez Nacional", [&] { type(e, "VALIDEZNAC1", "MINISTERIO"); }},
      {"La carrera no pude tener más de 125 materias", [&] { typeSubject(e, 1, 0, ""); }},
  };
  type(e, "DESCRIPCIO1", "   ");
  type(e, "DESCRIPCIO2", "");
  type(e, "NORMAPROB1", " ");
  type(e, "VALIDEZNAC1", "");
  for (const Step& s : steps) {
    m.messages.clear();
    click(e, "guardar");
    ASSERT_EQ(m.messages.texts(), QStringList{s.message});
    EXPECT_EQ(boxOf(m.messages.shown[0]), kErrorBox);
    EXPECT_EQ(buttons(e), "0011000") << "stays modifying";
    // A refused save must leave the table alone, so the title is still the fixture's default.
    EXPECT_EQ(m.db().scalar("SELECT descripci1 FROM carreras").toString(), "TITULO");
    s.mend();
  }
  m.messages.clear();
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), (QStringList{" Confirma su Grabación ? ", "Datos Grabados Correctamente"}));
  EXPECT_EQ(m.db().scalar("SELECT descripci1 FROM carreras").toString(), "BACHILLER");
  EXPECT_EQ(m.db().count("asignaturas", "codigo = 1 AND descripcio = 'MATERIA 1'"), 1) << "the emptied line stays stored";
}

TEST_F(EditorTest, AddingStoresThePagesAndShowsWhatWasStored) {
  // With code 4 already stored, the new program is expected under code 5.
  program(4);
  auto* e = openEditor();
  click(e, "agregar");
  typeHeader(e);
  choose(e, "TIPOTITULO1", "CERTIFICADO");
  typeSubject(e, 1, 0, "LENGUA");
  typeSubject(e, 1, 1, "MATEMATICA");
  typeSubject(e, 2, 0, "FISICA");
  typeSubject(e, 3, 0, "QUIMICA");
  tickBaja(e, 1, 1, true);  // not yet stored: saved active all the same
  // A line not yet stored reads "Alta" in this column, with its box "Baja" ticked or not; the tick
  // shows in the date column instead.
  EXPECT_EQ(column(e, 1, 1), (QStringList{"Alta", "Alta"}));
  EXPECT_FALSE(cell(e->grid(1), 1, 3).isEmpty());
  // Emptying the text takes the "Alta" mark off the line, as a blank line is no subject; the text
  // is then typed again so that it gets saved.
  typeSubject(e, 1, 1, "");
  EXPECT_EQ(column(e, 1, 1), (QStringList{"Alta", ""}));
  typeSubject(e, 1, 1, "MATEMATICA");

  m.messages.clear();
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), (QStringList{" Confirma su Grabación ? ", "Datos Grabados Correctamente"}));
  EXPECT_EQ(boxOf(m.messages.shown[1]), (Box{64, "Confirmación de grabación"}));
  // Codes run on through the pages instead of starting over on each: year 1 takes 1 and 2, year 2
  // takes 3 and year 3 takes 4. The program's counter ends on the last code given, 4.
  EXPECT_EQ(storedSubjects(5), (QStringList{"1:1:LENGUA", "1:2:MATEMATICA", "2:3:FISICA", "3:4:QUIMICA"}));
  EXPECT_EQ(m.db().scalar("SELECT tipotitulo FROM carreras WHERE codigo = 5").toInt(), 2);
  EXPECT_EQ(counter(5), 4);

  // Back at rest on the stored program: stamps shown, boxes as stored.
  EXPECT_EQ(buttons(e), "1100110");
  // Once stored the lines lose the "Alta" mark and show a stamp in the next column. The tick set
  // before saving is gone, since the new subject was stored as active.
  EXPECT_EQ(column(e, 1, 1), (QStringList{"", ""}));
  EXPECT_FALSE(cell(e->grid(1), 0, 2).isEmpty());
  EXPECT_FALSE(baja(e, 1, 1));
  EXPECT_TRUE(cell(e->grid(1), 1, 3).isEmpty());
  EXPECT_EQ(rows(e->grid(4)), 0);

  // Modifying gives every empty page a line to start on.
  click(e, "modificar");
  EXPECT_EQ(buttons(e), "0011000");
  EXPECT_EQ(rows(e->grid(4)), 1);
  EXPECT_EQ(rows(e->grid(1)), 2);
}

TEST_F(EditorTest, TheBoxStampsItsOwnPageAndModifyingStoresTheWithdrawal) {
  program(1, {{"materia", 2}});
  // Both subjects stand on the first line of their own page, so a stamp placed by line number on
  // the wrong page would show up on page 5.
  subject(1, 4, 1, "CUARTO");
  subject(1, 5, 2, "QUINTO");
  auto* e = openEditor();
  click(e, "modificar");
  tickBaja(e, 4, 0, true);
  EXPECT_FALSE(cell(e->grid(4), 0, 3).isEmpty());
  EXPECT_TRUE(cell(e->grid(5), 0, 3).isEmpty());
  // The withdrawal date is written in black on a withdrawn line and in light grey on an active
  // one.
  EXPECT_EQ(foreground(e->grid(4), 0, 3), QColor(Qt::black));
  EXPECT_EQ(foreground(e->grid(5), 0, 3), QColor(239, 239, 239));
  tickBaja(e, 4, 0, false);
  EXPECT_TRUE(cell(e->grid(4), 0, 3).isEmpty());
  // Ticked once more after being cleared, so that the save has a withdrawal to store.
  tickBaja(e, 4, 0, true);
  click(e, "guardar");
  EXPECT_EQ(storedSubjects(1), (QStringList{"4:1:CUARTO:B", "5:2:QUINTO"}));
  EXPECT_TRUE(baja(e, 4, 0));
}

TEST_F(EditorTest, SubjectCellsRefuseA126thSubject) {
  program(1, {{"materia", 125}});
  // Every third subject is withdrawn: they count all the same.
  for (int i = 1; i <= 125; ++i)
    subject(1, (i - 1) % 7 + 1, i, QString("MATERIA %1").arg(i), i % 3 ? QDateTime() : QDateTime::currentDateTime());
  auto* e = openEditor();
  click(e, "modificar");
  // The line number asked for is one past the last, so typeSubject moves down to open a new line.
  // Page 7 holds 17 of the 125 subjects, which makes this its 18th line.
  typeSubject(e, 7, rows(e->grid(7)), "LA 126");
  ASSERT_EQ(m.messages.shown.size(), 1);
  EXPECT_EQ(m.messages.shown[0].text, "No puede superar las 125 materias");
  EXPECT_EQ(boxOf(m.messages.shown[0]), (Box{64, "Se haproducido un Error"}));
  // The refused text is taken out again but its line stays, blank, and is the one used below for
  // "LA 125".
  EXPECT_EQ(column(e, 7, 0).last(), "");

  // Emptying a stored line makes room; the emptied subject stays stored.
  m.messages.clear();
  typeSubject(e, 1, 0, "");
  typeSubject(e, 7, rows(e->grid(7)) - 1, "LA 125");
  EXPECT_TRUE(m.messages.shown.isEmpty());
  click(e, "guardar");
  // The 125 stored at first plus the new one: the line emptied on page 1 lowers the count on
  // screen but deletes nothing from the table.
  EXPECT_EQ(m.db().count("asignaturas"), 126);
  EXPECT_EQ(m.db().count("asignaturas", "codigo = 1 AND descripcio = 'MATERIA 1'"), 1);
}

TEST_F(EditorTest, LoadedSubjectsOfAProgramWithClosedTranscriptsStandOnGrey) {
  program(1, {{"materia", 1}});
  subject(1, 1, 1, "LENGUA");
  program(2, {{"materia", 1}});
  subject(2, 1, 1, "LENGUA");
  // One closed transcript in program 1 is enough to grey its subjects; program 2 has none and
  // serves for comparison.
  m.insert("alumnos", {{"cue", kCue}, {"anexo", kAnexo}, {"documento", "1"}, {"carrera", 1}, {"cerrado", 1}});
  auto* e = openEditor();
  click(e, "modificar");
  // A line added during this edit stays white, since only the subjects loaded from the table turn
  // grey.
  typeSubject(e, 1, 1, "NUEVA");
  EXPECT_EQ(background(e->grid(1), 0, 0), QColor(239, 239, 239));
  EXPECT_EQ(background(e->grid(1), 1, 0), QColor(255, 255, 255));
  // The editor has to be back at rest before searching, because "buscar" is off while modifying.
  click(e, "cancelar");
  click(e, "buscar");
  pick(e->search()->grid(), 1);
  click(e->search(), "aceptar");
  EXPECT_EQ(background(e->grid(1), 0, 0), QColor(255, 255, 255));
}

TEST_F(EditorTest, WithdrawingAndRecoveringAProgram) {
  program(1, {{"materia", 1}});
  subject(1, 1, 1, "RETIRADA", QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
  auto* e = openEditor();
  m.messages.clear();
  // "eliminar" works both ways: it withdraws an active program and recovers a withdrawn one, with
  // a different notice before the question.
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), (QStringList{"La carrera se Anulará para carga de Información",
                                             " Confirma su Grabación ? ", "Datos Grabados Correctamente"}));
  EXPECT_EQ(boxOf(m.messages.shown[0]), (Box{64, "Baja de Carrera"}));
  EXPECT_FALSE(edit(e, "FECHBAJA1")->text().isEmpty());
  EXPECT_FALSE(m.db().scalar("SELECT fechbaja FROM carreras").isNull());
  EXPECT_EQ(buttons(e), "1100110");

  m.messages.clear();
  // The button stays on for a withdrawn program, but pressing it only tells why and leaves the
  // editor at rest.
  click(e, "modificar");
  EXPECT_EQ(m.messages.texts(), QStringList{"Carrera dada de baja"});
  EXPECT_EQ(boxOf(m.messages.shown[0]), kErrorBox);
  EXPECT_EQ(buttons(e), "1100110");

  m.messages.clear();
  // Turned down with 7, the recovery leaves the withdrawal date in place. The next click has no
  // answer queued, counts as agreed to and clears it.
  m.messages.answer({7});
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), (QStringList{"La Carrera se Recuperará para carga de Información",
                                             " Confirma su Grabación ? "}));
  EXPECT_FALSE(m.db().scalar("SELECT fechbaja FROM carreras").isNull());
  click(e, "eliminar");
  EXPECT_TRUE(edit(e, "FECHBAJA1")->text().isEmpty());
  EXPECT_TRUE(m.db().scalar("SELECT fechbaja FROM carreras").isNull());
  // The subject was withdrawn on its own before the program was, so recovering the program must
  // not bring it back.
  EXPECT_EQ(storedSubjects(1), QStringList{"1:1:RETIRADA:B"});
}

TEST_F(EditorTest, SalirAsksOnlyWhileEditing) {
  auto* e = openEditor();
  EXPECT_FALSE(opener.isEnabled());
  click(e, "agregar");
  m.messages.clear();
  // The queued 7 refuses to leave, so the editor stays open. Once "cancelar" has ended the adding
  // there is nothing to lose, and "salir" closes without asking.
  m.messages.answer({7});
  click(e, "salir");
  EXPECT_EQ(m.messages.texts(), QStringList{" Sale y Pierde los Datos Ingresados ? "});
  EXPECT_TRUE(e->isVisible());
  click(e, "cancelar");
  m.messages.clear();
  click(e, "salir");
  EXPECT_TRUE(m.messages.shown.isEmpty());
  EXPECT_FALSE(e->isVisible());
  EXPECT_TRUE(opener.isEnabled());
}

}  // namespace

namespace {

// A converted title longer than what may be typed survives a save of the program.
TEST_F(EditorTest, StoredTextsLongerThanTheTypingLimitAreKeptWhole) {
  // Eleven letters 22 times make 242, cut here to 235, which is 15 over the typing limit of 220.
  const QString longTitle = QString("PROFESORADO").repeated(22).left(235);
  program(1, {{"descripci1", longTitle}, {"descrip", QString("X").repeated(230)}});
  subject(1, 1, 1, "FISICA");
  auto* e = openEditor();
  // QLineEdit cuts a text to its maxLength, so the limit must give way for a longer stored text,
  // or the next save would write back the shortened one.
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), longTitle);
  EXPECT_FALSE(e->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  click(e, "modificar");
  click(e, "guardar");
  EXPECT_EQ(m.db().scalar("SELECT descripci1 FROM carreras").toString(), longTitle);
  EXPECT_EQ(m.db().scalar("SELECT length(descrip) FROM carreras").toInt(), 230);
  click(e, "agregar");
  // A new program has no long text to protect, so the limit of 220 holds again.
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->maxLength(), 220);
}

}  // namespace

namespace {

// The down key comes while the cell is still being typed in, so it has to keep the text as well as
// open a line.
TEST_F(EditorTest, DownFromTheLastSubjectBeingTypedOpensTheNextLine) {
  auto* e = openEditor();
  click(e, "agregar");
  pick(e->grid(1), 0, 0);
  for (const char* subject : {"matematica", "fisica", "quimica"}) {
    typeKeys(subject);
    press(e->grid(1), Qt::Key_Down);
  }
  // The letters were typed in lower case and the cells hold capitals. The last, empty entry is the
  // line opened by the third press.
  EXPECT_EQ(column(e, 1, 0), (QStringList{"MATEMATICA", "FISICA", "QUIMICA", ""}));
}

}  // namespace
