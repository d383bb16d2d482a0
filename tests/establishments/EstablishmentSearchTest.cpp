/*
 * Opens the establishment search window on a temporary installation and checks which rows it
 * lists, how its filters narrow them and which row it hands back. The fixture stores three
 * establishments before each test. openSearch() keeps the newest window in s and notes the cue of
 * every row handed back in chosen, which the tests read after filtering, picking or clicking.
 */
#include <gtest/gtest.h>


#include "establishments/ui/EstablishmentSearch.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

class SearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.setUp();
    m.insert("establecimientos", {{"cue", "0000123"}, {"anexo", "00"}, {"descripcio", "ESCUELA SAN MARTIN"},
                                  {"provincia", 14}, {"gestion", 2}, {"turnos", 1}, {"copost", 5000}});
    // The withdrawal date in fechbaja puts this row on the grey background; it is still listed and
    // can be found by the filters.
    m.insert("establecimientos", {{"cue", "7654321"}, {"anexo", "01"}, {"descripcio", "instituto belgrano"},
                                  {"provincia", 6}, {"gestion", 1}, {"turnos", 2}, {"copost", 1900},
                                  {"fechbaja", QDateTime::currentDateTime()}});
    // Province 99 keeps this row off the list, so the tests count two rows where three are stored.
    m.insert("establecimientos", {{"cue", "5555555"}, {"anexo", "00"}, {"descripcio", "SIN PROVINCIA"}, {"provincia", 99}});
  }

  EstablishmentSearch* openSearch() {
    s = new EstablishmentSearch(m.db(), &caller, [] { return true; });
    QObject::connect(s, &EstablishmentSearch::chosen, [this](const Record& r) { chosen.append(r.text("cue")); });
    s->open();
    return s;
  }

  // Acts on the window opened last; s is null until openSearch() has run.
  int filtered(const FilterFields& fields) { return filterRows(s, fields); }

  TempInstall m;
  QWidget caller;
  EstablishmentSearch* s = nullptr;
  QStringList chosen;
};

TEST_F(SearchTest, ListsKnownProvincesWithWithdrawnRowsOnGrey) {
  openSearch();
  ASSERT_EQ(s->shownRows(), 2);
  EXPECT_EQ(cell(s->grid(), 0, 5), "CORDOBA");
  EXPECT_EQ(background(s->grid(), 0, 0), QColor(255, 255, 255));
  EXPECT_EQ(background(s->grid(), 1, 3), QColor(237, 236, 233));
  EXPECT_EQ(columns(s->grid()), 26);
}

TEST_F(SearchTest, FiltersKeepTheRowsTheySay) {
  openSearch();
  EXPECT_EQ(filtered({{"CUE1", "123"}}), 1);
  // Part of the text is enough: "0" is in both "00" and "01", while "1" is only in "01".
  EXPECT_EQ(filtered({{"ANEXO1", "0"}}), 2);
  EXPECT_EQ(filtered({{"ANEXO1", "1"}}), 1);
  EXPECT_EQ(filtered({{"DESCRIPCIO1", "SAN"}}), 1);
  EXPECT_EQ(filtered({{"DESCRIPCIO1", "  SAN  "}}), 1);
  EXPECT_EQ(filtered({{"DESCRIPCIO1", "BELGRANO"}}), 0);  // case counts
  EXPECT_EQ(filtered({{"COPOST1", "1900"}}), 1);
  EXPECT_EQ(filtered({{"PROVINCIA1", "BUENOS AIRES"}}), 1);
  // Filters add up: a row has to meet both, and no stored row does.
  EXPECT_EQ(filtered({{"GESTION1", "Pública"}, {"TURNOS1", "Tarde"}}), 0);
  EXPECT_EQ(filtered({{"PROVINCIA1", "T o d a s"}, {"TURNOS1", "T o d o s"}, {"GESTION1", "T o d a s"}}), 2);
}

TEST_F(SearchTest, TypedFilterLettersBecomeCapitals) {
  openSearch();
  type(s, "DESCRIPCIO1", "san");
  EXPECT_EQ(edit(s, "DESCRIPCIO1")->text(), "SAN");
}

TEST_F(SearchTest, ClosingWaysHandBackOrNot) {
  caller.show();
  openSearch();
  // Bringing the caller forward is enough to hand back the current row, here the first, with no
  // button pressed.
  bringToFront(&caller);
  EXPECT_EQ(chosen, QStringList{"0000123"});

  chosen.clear();
  openSearch();
  pick(s->grid(), 1);
  click(s, "cancelar");
  EXPECT_TRUE(chosen.isEmpty());

  openSearch();
  filtered({{"DESCRIPCIO1", "NADA"}});
  click(s, "aceptar");
  EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(SearchTest, HandsBackTheStoredRowReadAfresh) {
  openSearch();
  Record got;
  QObject::connect(s, &EstablishmentSearch::chosen, [&got](const Record& r) { got = r; });
  // Changed after the window has read its rows, so a copy kept from opening would fail the check.
  m.db().exec("UPDATE establecimientos SET tersecre = 'LINEA TRES' WHERE cue = '0000123'");
  click(s, "aceptar");
  EXPECT_EQ(got.text("tersecre"), "LINEA TRES");
}

}  // namespace
