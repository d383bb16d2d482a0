/*
 * Covers the two searches raised from the plan editor: "buscar" loads the chosen program into it,
 * and "carrera" copies another plan's subjects into the program being added. A test opens the
 * editor, reaches the search through search() or planCopy(), filters its rows and closes it, then
 * reads the editor or the tables. How a search is closed decides whether its current row is handed
 * back, so several tests differ mainly in that step.
 */
#include <QHeaderView>
#include <QScreen>
#include <QTableView>

#include "PlanFixture.h"
#include "plans/ui/PlanCopySearch.h"
#include "plans/ui/ProgramSearch.h"
#include "store/Database.h"

using namespace cal;
using namespace cal::test;

namespace {

class SearchTest : public PlanTest {
 protected:
  void SetUp() override {
    // The base comes first: it brings up the install and the principal establishment that the
    // programs below belong to.
    PlanTest::SetUp();
    program(1, {{"descripci1", "BACHILLER EN CIENCIAS"}, {"nroinscrip", "AB-123"}, {"normaprob", "RES 10"},
                {"materia", 4}});
    subject(1, 1, 1, "LENGUA");
    subject(1, 1, 2, "MATEMATICA", QDateTime(QDate(2019, 6, 1), QTime(9, 0)));
    subject(1, 3, 3, "QUIMICA");
    // The editor has pages for years 1 to 7 only, so this subject is never shown, yet it must stay
    // stored.
    subject(1, 9, 4, "FUERA DE LOS AÑOS");
    program(2, {{"tipotitulo", 2}, {"descripci1", "tecnico en software"}, {"descrip", "A DISTANCIA"},
                {"fechbaja", QDateTime::currentDateTime()}});
    // Neither this program, whose type 9 is not a known one, nor the next row, which belongs to
    // another establishment, may appear in the searches.
    program(3, {{"tipotitulo", 9}, {"descripci1", "TIPO DESCONOCIDO"}});
    m.insert("carreras", {{"cue", "7654321"}, {"anexo", kAnexo}, {"codigo", 1}, {"tipotitulo", 1}});
  }

  using Fields = FilterFields;
  static int filtered(SearchScreen* s, const Fields& fields) { return filterRows(s, fields); }
};

TEST_F(SearchTest, ListsTheEstablishmentsProgramsOfAKnownType) {
  auto* e = openEditor();
  click(e, "buscar");
  ProgramSearch* s = e->search();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), "Búsqueda de Planes de Estudio");
  // Four programs are stored and two are listed. The withdrawn one is among them, marked only by
  // its darker background.
  ASSERT_EQ(s->shownRows(), 2);
  EXPECT_EQ(columns(s->grid()), 10);
  EXPECT_EQ(cell(s->grid(), 0, 0), "TÍTULO");
  EXPECT_EQ(cell(s->grid(), 1, 2), "A DISTANCIA");
  EXPECT_EQ(background(s->grid(), 0, 1), QColor(255, 255, 255));
  EXPECT_EQ(background(s->grid(), 1, 1), QColor(237, 236, 233));
  EXPECT_EQ(list(s, "TIPOTITULO1")->itemText(0), "T o d o s");
  click(s, "cancelar");

  // The copy search can be reached only while adding, so the editor is switched to that first.
  click(e, "agregar");
  click(e, "carrera");
  PlanCopySearch* c = e->planCopy();
  ASSERT_TRUE(c);
  EXPECT_EQ(c->windowTitle(), "Búsqueda para Replicar  Planes de Estudio");
  EXPECT_EQ(c->shownRows(), 2);
  EXPECT_EQ(columns(c->grid()), 9);
  // The copy search has no such field and one column fewer than the program search.
  EXPECT_FALSE(edit(c, "DESCRIP1"));
}

TEST_F(SearchTest, FiltersMatchAnywhereWithLetterCaseCounting) {
  auto* e = openEditor();
  click(e, "buscar");
  ProgramSearch* s = e->search();
  struct Case {
    Fields fields;
    int rows;
  };
  // Blanks around a filter are dropped, so "  CIAS  " is found inside "CIENCIAS". "EN" gives one
  // row because the other title has it in small letters. Several filters must all hold: "RES" fits
  // only the first program and "CERTIFICADO" only the second, which leaves none.
  const QList<Case> cases = {
      {{}, 2},
      {{{"TIPOTITULO1", "T o d o s"}}, 2},
      {{{"TIPOTITULO1", "TÍTULO"}}, 1},
      {{{"TIPOTITULO1", "CERTIFICADO"}}, 1},
      {{{"DESCRIPCIO1", "BACH"}}, 1},
      {{{"DESCRIPCIO1", "EN CIEN"}}, 1},
      {{{"DESCRIPCIO1", "  CIAS  "}}, 1},
      {{{"DESCRIPCIO1", "EN"}}, 1},
      {{{"DESCRIPCIO1", "TECNICO"}}, 0},  // stored in lower case
      {{{"NROINSCRIP1", "123"}}, 1},
      {{{"NORMAPROB1", "RES"}, {"TIPOTITULO1", "CERTIFICADO"}}, 0},
      {{{"DESCRIP1", "DISTANCIA"}}, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(filtered(s, c.fields), c.rows);
  click(s, "limpiar");
  EXPECT_EQ(s->shownRows(), 2);
  EXPECT_EQ(list(s, "TIPOTITULO1")->currentIndex(), 0);
  EXPECT_TRUE(edit(s, "DESCRIP1")->text().isEmpty());
}

TEST_F(SearchTest, TheSearchLoadsTheChosenProgramWithoutChangingTheMode) {
  auto* e = openEditor();

  // Every way of closing but "Cancelar" hands the current row back.
  click(e, "buscar");
  // The filter leaves one row, the withdrawn program, which is thereby the current one to hand
  // back.
  filtered(e->search(), {{"TIPOTITULO1", "CERTIFICADO"}});
  // Going back to the editor closes the search, and that counts as choosing the row.
  bringToFront(e);
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "tecnico en software");
  EXPECT_FALSE(edit(e, "FECHBAJA1")->text().isEmpty());
  EXPECT_EQ(enabled(e, "modificar"), true);
  m.messages.clear();
  click(e, "modificar");
  EXPECT_EQ(m.messages.texts(), QStringList{"Carrera dada de baja"});

  click(e, "buscar");
  pick(e->search()->grid(), 0);
  click(e->search(), "cancelar");
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "tecnico en software");

  click(e, "buscar");
  // With no row left there is nothing to hand back, so even "aceptar" keeps the program already
  // loaded.
  filtered(e->search(), {{"DESCRIPCIO1", "NADA"}});
  click(e->search(), "aceptar");
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "tecnico en software");

  click(e, "buscar");
  e->search()->close();  // the title bar's close box
  // The search opens afresh without the earlier filter, so its current row is the first program.
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "BACHILLER EN CIENCIAS");
  EXPECT_EQ(column(e, 1, 0), (QStringList{"LENGUA", "MATEMATICA"}));
  EXPECT_TRUE(baja(e, 1, 1));
  EXPECT_EQ(column(e, 3, 0), QStringList{"QUIMICA"});
  for (int year : {2, 4, 5, 6, 7}) EXPECT_EQ(rows(e->grid(year)), 0) << year;
  EXPECT_EQ(buttons(e), "1100110");
}

TEST_F(SearchTest, CopyingReplacesThePagesAndSavesEverySubjectAsANewActiveOne) {
  auto* e = openEditor();
  click(e, "agregar");
  typeHeader(e);
  typeSubject(e, 1, 0, "A MEDIO ESCRIBIR");

  // A stray click elsewhere while adding hands nothing back.
  click(e, "carrera");
  // Unlike the program search, the copy search gives nothing when left this way, so a stray click
  // cannot overwrite half-typed subjects.
  clickOn(edit(e, "DESCRIPCIO2"));
  EXPECT_FALSE(e->planCopy());
  EXPECT_EQ(column(e, 1, 0), QStringList{"A MEDIO ESCRIBIR"});

  click(e, "carrera");
  filtered(e->planCopy(), {{"DESCRIPCIO1", "CIENCIAS"}});
  click(e->planCopy(), "aceptar");
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "BACHILLER") << "the header stays as typed";
  EXPECT_EQ(column(e, 1, 0), (QStringList{"LENGUA", "MATEMATICA"}));
  EXPECT_FALSE(cell(e->grid(1), 1, 3).isEmpty()) << "the withdrawal shows";
  // The copied line shows the source's withdrawal date but its box is not ticked, and it is stored
  // as active.
  EXPECT_FALSE(baja(e, 1, 1));
  EXPECT_EQ(column(e, 2, 0), QStringList{""});
  EXPECT_EQ(column(e, 3, 0), QStringList{"QUIMICA"});
  for (int year = 4; year <= 7; ++year) EXPECT_EQ(column(e, year, 0), QStringList{""}) << year;
  EXPECT_EQ(background(e->grid(1), 0, 0), QColor(255, 255, 255));

  typeSubject(e, 2, 0, "FISICA");
  click(e, "guardar");
  EXPECT_EQ(m.messages.last(), "Datos Grabados Correctamente");
  // The copy gets codes of its own in page order: "FISICA", typed on page 2, takes 3, so "QUIMICA"
  // moves from 3 in the source to 4 here.
  EXPECT_EQ(storedSubjects(4), (QStringList{"1:1:LENGUA", "1:2:MATEMATICA", "2:3:FISICA", "3:4:QUIMICA"}));
  // The source plan is untouched, with its withdrawal and the subject of year 9, which was not
  // copied.
  EXPECT_EQ(storedSubjects(1),
            (QStringList{"1:1:LENGUA", "1:2:MATEMATICA:B", "3:3:QUIMICA", "9:4:FUERA DE LOS AÑOS"}));
  EXPECT_EQ(counter(1), 4);
}

TEST_F(SearchTest, CopyingFromAPlanWithoutSubjectsLeavesABlankLineOnEveryPage) {
  auto* e = openEditor();
  click(e, "agregar");
  typeSubject(e, 2, 0, "BORRADA POR LA COPIA");
  click(e, "carrera");
  // Only the second program is of this type, and it has no subjects. Copying it still clears the
  // pages, so the subject typed above goes too.
  filtered(e->planCopy(), {{"TIPOTITULO1", "CERTIFICADO"}});
  e->planCopy()->close();
  for (int year = 1; year <= 7; ++year) EXPECT_EQ(column(e, year, 0), QStringList{""}) << year;
}

TEST_F(SearchTest, ACopiedPlanOverTheLimitIsRefusedOnSaving) {
  program(5, {{"descripci1", "GRANDE"}});
  // One subject over the limit of 125, written straight to the table, where the editor's check
  // while typing does not apply.
  for (int i = 1; i <= 126; ++i) subject(5, (i - 1) % 7 + 1, i, QString("MATERIA %1").arg(i));
  auto* e = openEditor();
  click(e, "agregar");
  typeHeader(e);
  click(e, "carrera");
  filtered(e->planCopy(), {{"DESCRIPCIO1", "GRANDE"}});
  click(e->planCopy(), "aceptar");
  // Cleared after the copy, so that only what the save tells is compared.
  m.messages.clear();
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), QStringList{"La carrera no pude tener más de 125 materias"});
  // The three programs and the foreign one from SetUp plus "GRANDE" make five, so the refused
  // program was not added.
  EXPECT_EQ(m.db().count("carreras"), 5);
}

TEST_F(SearchTest, EnterInAFilterFieldFiltersAndTheColumnsOpenReadable) {
  auto* e = openEditor();
  click(e, "buscar");
  ProgramSearch* s = e->search();
  type(s, "DESCRIPCIO1", "BACH");
  press(edit(s, "DESCRIPCIO1"), Qt::Key_Return);
  EXPECT_EQ(s->shownRows(), 1);
  EXPECT_EQ(cell(s->grid(), 0, 1), "BACHILLER EN CIENCIAS");
  cal::test::click(s, "limpiar");
  choose(s, "TIPOTITULO1", "CERTIFICADO");
  // The Enter key of the number pad is a key of its own in Qt and carries this modifier; it must
  // filter from a list just as Return does from a text field.
  press(list(s, "TIPOTITULO1"), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(s->shownRows(), 1);
  EXPECT_EQ(cell(s->grid(), 0, 1), "tecnico en software");

  const QHeaderView* h = s->grid()->horizontalHeader();
  // No column may open narrower than its heading needs, while the window as a whole still has to
  // fit the free area of the screen.
  for (int c = 0; c < h->count(); ++c) EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << c;
  EXPECT_TRUE(h->stretchLastSection());
  const QRect room = s->screen()->availableGeometry();
  EXPECT_LE(s->width(), room.width());
  EXPECT_LE(s->height(), room.height());
}

}  // namespace
