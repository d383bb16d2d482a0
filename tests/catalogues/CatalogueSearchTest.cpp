/*
 * Drives the catalogue search screen through its widgets and checks what it lists, how it filters
 * and what it hands back to the editor that opened it. The tests run once per row of kExpected. A
 * test usually stores entries first, then openSearch builds an editor, keeps it in e and presses
 * "buscar"; filtered and cell read the open search through e, so they need it set. Results are
 * read from the grid, from the editor's fields after the search has closed, or from the recorded
 * messages.
 */
#include <QHeaderView>

#include "catalogues/CatalogueFixture.h"
#include "catalogues/ui/CatalogueSearch.h"

using namespace cal;
using namespace cal::test;

namespace {

// One catalogue's expectations. editor is the key for catalogues::named, while name is the search
// screen's object name and also the test's suffix.
struct Expected {
  const char* editor;
  const char* name;
  const char* caption;
  const char* headers;  // joined by "|"
  const char* isDefault;
  const char* notDefault;
};

void PrintTo(const Expected& x, std::ostream* os) { *os << x.name; }

const Expected kExpected[] = {
    {"grillaestab", "f_busgriest", "Búsqueda de Grilla de Establecimientos",
     "CUE|Anexo|Código|Descripción|Descrip. Impresión|Por Defecto|Fecha Alta|Fecha Baja", "SI", "NO"},
    {"condicion", "f_buscondi", "Búsqueda de Tipos de Condicion",
     "CUE|Anexo|Código|Descripción|Por Defecto|Fecha Alta|Fecha Baja", "1", "0"},
    {"documento", "f_bustipod", "Búsqueda de Tipos de Documento",
     "CUE|Anexo|Código|Descripción|Por Defecto|Fecha Alta|Fecha Baja", "1", "0"},
    {"califica", "f_buscalif", "Búsqueda de Tipos de Calificación",
     "CUE|Anexo|Código|Descripción|Por Defecto|Fecha Alta|Fecha Baja", "1", "0"},
};

class SearchTest : public ::testing::TestWithParam<Expected>, public CatalogueFixture {
 protected:
  const Catalogue& c() const { return catalogues::named(GetParam().editor); }

  // Three entries of the principal establishment, one of another.
  void entries() {
    // Codes 2 and 4 are traps: 2 is in small letters, and 4 would double the count of defaults if
    // another establishment's entries got in.
    entry(c(), 1, "ESCUELA NORMAL", 1);
    entry(c(), 2, "escuela rural");
    entry(c(), 3, "COLEGIO", 0, true);
    entry(c(), 4, "ESCUELA AJENA", 1, false, "7654321");
  }

  CatalogueSearch* openSearch() {
    e = openEditor(c());
    click(e, "buscar");
    return e->search();
  }

  // Counts the rows left by one filter. It clears the fields first, so calls don't build on each
  // other. An unticked box doesn't restrict: "ESCUELA" with deflt false still finds ESCUELA
  // NORMAL, whose elegir is 1.
  int filtered(const QString& descrip, bool deflt = false, const QString& descrip2 = {}) {
    CatalogueSearch* s = e->search();
    click(s, "limpiar");
    type(s, "DESCRIP1", descrip);
    if (c().hasSecondText()) type(s, "DESCRIP21", descrip2);
    setTicked(test::box(s, "ELEGIR1"), deflt);
    click(s, "filtrar");
    return s->shownRows();
  }

  QString cell(int row, int column) { return cal::test::cell(e->search()->grid(), row, column); }

  CatalogueEditor* e = nullptr;
};

TEST_P(SearchTest, ListsEveryEntryOfTheEstablishmentWithdrawnIncluded) {
  const Expected& x = GetParam();
  entries();
  CatalogueSearch* s = openSearch();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->objectName(), x.name);
  EXPECT_EQ(s->windowTitle(), x.caption);
  const QStringList headers = cal::test::headers(s->grid());
  EXPECT_EQ(headers.join('|'), x.headers);
  ASSERT_EQ(s->shownRows(), 3);
  // Looked up by caption because the printed text column shifts it: 5 for grillaestab, 4 for the
  // others. "Fecha Baja" is two columns further on, at 7 or 6.
  const int deflt = headers.indexOf("Por Defecto");
  EXPECT_EQ(cell(0, 3), "ESCUELA NORMAL");
  EXPECT_EQ(cell(0, deflt), x.isDefault);
  EXPECT_EQ(cell(1, deflt), x.notDefault);
  EXPECT_TRUE(cell(1, deflt + 2).isEmpty());
  EXPECT_FALSE(cell(2, deflt + 2).isEmpty()) << "the withdrawn entry shows its stamp";
  EXPECT_EQ(background(s->grid(), 2, 0), background(s->grid(), 0, 0));
  EXPECT_EQ(edit(s, "DESCRIP21")->isVisible(), c().hasSecondText());
  EXPECT_EQ(edit(s, "DESCRIP1")->maxLength(), 50);
}

TEST_P(SearchTest, FiltersByContainedTextWithCaseAndByTheDefaultBox) {
  entries();
  openSearch();
  EXPECT_EQ(filtered("ESCUELA"), 1) << "stored small letters do not match";
  EXPECT_EQ(filtered("CUELA"), 1);
  EXPECT_EQ(filtered("  COLEGIO  "), 1);
  EXPECT_EQ(filtered("RURAL"), 0);
  EXPECT_EQ(filtered("ESCUELA NORMAL Y MAS"), 0);
  EXPECT_EQ(filtered("", true), 1);
  EXPECT_EQ(filtered("COLEGIO", true), 0);
  if (c().hasSecondText()) {
    // descrip2 holds the first 20 characters of the description, so NORMAL is in it too. Both
    // texts must match the same entry, hence 0 on the next line.
    EXPECT_EQ(filtered("", false, "NORMAL"), 1);
    EXPECT_EQ(filtered("ESCUELA", false, "COLEGIO"), 0);
  }
  EXPECT_EQ(filtered("NADA"), 0);
  click(e->search(), "limpiar");
  EXPECT_EQ(e->search()->shownRows(), 3);
  EXPECT_EQ(e->search()->grid()->currentIndex().row(), 0);
  EXPECT_TRUE(edit(e->search(), "DESCRIP1")->text().isEmpty());
}

TEST_P(SearchTest, TypedFilterLettersBecomeCapitals) {
  openSearch();
  typeAsUser(e->search(), "DESCRIP1", "escuela");
  EXPECT_EQ(edit(e->search(), "DESCRIP1")->text(), "ESCUELA");
}

TEST_P(SearchTest, ClosingHandsBackTheCurrentRowButNotOnCancel) {
  entries();
  struct Case {
    const char* how;
    int row;  // -1: a filter that keeps nothing
    QString shown;
  };
  // Rows 1 and 2 differ from the first entry, which the editor shows at the start, so a changed
  // field proves the hand-over. Row -1 tests accepting with an empty grid.
  const QList<Case> cases = {{"aceptar", 1, "escuela rural"},   {"doble", 2, "COLEGIO"},
                             {"foco", 1, "escuela rural"},      {"cierre", 2, "COLEGIO"},
                             {"cancelar", 1, "ESCUELA NORMAL"}, {"aceptar", -1, "ESCUELA NORMAL"}};
  for (const Case& k : cases) {
    CatalogueSearch* s = openSearch();
    ASSERT_EQ(edit(e, "DESCRIP1")->text(), "ESCUELA NORMAL");
    if (k.row < 0)
      filtered("NADA");
    else
      pick(s->grid(), k.row);
    const QString how = k.how;
    // Item views take mouse events on their viewport, so the double click goes there, at the
    // centre of the row's first cell.
    if (how == "doble")
      doubleClickAt(s->grid()->viewport(), s->grid()->visualRect(at(s->grid(), k.row, 0)).center());
    else if (how == "foco")
      bringToFront(e);
    else if (how == "cierre")
      s->close();
    else
      click(s, k.how);
    EXPECT_EQ(edit(e, "DESCRIP1")->text(), k.shown) << k.how;
    EXPECT_EQ(e->search(), nullptr) << k.how;
    click(e, "salir");
  }
}

TEST_P(SearchTest, AWithdrawnChoiceShowsItsStampAndCannotBeModified) {
  entries();
  CatalogueSearch* s = openSearch();
  pick(s->grid(), 2);
  click(s, "aceptar");
  EXPECT_FALSE(edit(e, "FECHBAJA1")->text().isEmpty());
  m.messages.clear();
  click(e, "modificar");
  EXPECT_EQ(m.messages.texts(), QStringList{"No se pueden modificar Datos"});
}

TEST_P(SearchTest, WhileAddingOnlyAnExplicitChoiceReplacesTheTypedRow) {
  entries();
  e = openEditor(c());
  click(e, "agregar");
  type(e, "DESCRIP1", "A MEDIO");
  click(e, "buscar");
  // The same step as "foco" above, but the editor is adding, so closing this way must not
  // overwrite the typed text.
  bringToFront(e);
  EXPECT_EQ(edit(e, "DESCRIP1")->text(), "A MEDIO") << "a stray click hands nothing back";
  EXPECT_TRUE(enabled(e, "guardar"));

  click(e, "buscar");
  click(e->search(), "aceptar");
  EXPECT_EQ(edit(e, "DESCRIP1")->text(), "ESCUELA NORMAL");
  EXPECT_TRUE(enabled(e, "guardar")) << "the mode stays";
  EXPECT_FALSE(fields::isLocked(edit(e, "DESCRIP1")));
  m.messages.clear();
  click(e, "guardar");
  // The entry handed over is already stored, so guardar ends in a refusal and the count stays at
  // 3; code 4 has another cue.
  ASSERT_EQ(m.messages.texts().size(), 2);
  EXPECT_TRUE(m.messages.texts()[1].endsWith("ya Cargado")) << m.messages.texts()[1].toStdString();
  EXPECT_EQ(m.db().count(c().table, "cue = ?", {kCue}), 3);
}

TEST_P(SearchTest, AnEmptyCatalogueLeavesTheEditorAsItWas) {
  CatalogueSearch* s = openSearch();
  EXPECT_EQ(s->shownRows(), 0);
  click(s, "aceptar");
  EXPECT_TRUE(edit(e, "DESCRIP1")->text().isEmpty());
  EXPECT_FALSE(enabled(e, "modificar"));
}

INSTANTIATE_TEST_SUITE_P(Catalogues, SearchTest, ::testing::ValuesIn(kExpected),
                         [](const ::testing::TestParamInfo<Expected>& i) { return std::string(i.param.name); });

}  // namespace
