/*
 * Opens four data screens in turn, clicks each one's search button twice and checks which search
 * windows remain. A table of cases gives, per screen, how to build it, the name of its button and
 * how to ask it for its current search, so one loop serves four classes. The cases share one
 * installation and one opener widget, and each ends by cancelling its search so that the next
 * begins with none open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <functional>
#include <memory>

#include "catalogues/Catalogue.h"
#include "catalogues/ui/CatalogueEditor.h"
#include "establishments/ui/EstablishmentEditor.h"
#include "establishments/ui/PrincipalEstablishmentSelector.h"
#include "plans/ui/ProgramEditor.h"
#include "support/OpenWindows.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

// However the first search ended up, a second "Buscar" leaves exactly one
// open, and it is the one the screen holds.
TEST(SecondSearch, ClosesTheFirstOnEveryScreen) {
  TempInstall m;
  m.setUp();
  m.insert("establecimientos", {{"cue", "1234567"}, {"anexo", "00"}, {"descripcio", "ESCUELA"}, {"provincia", 14},
                                {"principal", 1}});
  QWidget opener;
  struct Case {
    const char* screen;
    const char* buscar;
    std::function<TaskScreen*()> make;
    std::function<SearchScreen*(TaskScreen*)> search;
  };
  const QList<Case> cases = {
      {"estableci", "buscar", [&] { return new EstablishmentEditor(m.db(), &opener); },
       [](TaskScreen* s) -> SearchScreen* { return static_cast<EstablishmentEditor*>(s)->search(); }},
      {"cambia_estab", "Busqueda", [&] { return new PrincipalEstablishmentSelector(m.db(), &opener); },
       [](TaskScreen* s) -> SearchScreen* { return static_cast<PrincipalEstablishmentSelector*>(s)->search(); }},
      {"carreras", "buscar", [&] { return new ProgramEditor(m.db(), &opener); },
       [](TaskScreen* s) -> SearchScreen* { return static_cast<ProgramEditor*>(s)->search(); }},
      {"condicion", "buscar", [&] { return new CatalogueEditor(m.db(), catalogues::named("condicion"), &opener); },
       [](TaskScreen* s) -> SearchScreen* { return static_cast<CatalogueEditor*>(s)->search(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    std::unique_ptr<TaskScreen> screen(c.make());
    // The unique_ptr owns the screen; were a close to delete it as well, it would be destroyed
    // twice.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->open();
    click(screen.get(), c.buscar);
    // The click that reaches "Buscar" again leaves the first search, which
    // may be gone (and its address taken again) by the time the second opens.
    QPointer<SearchScreen> first = c.search(screen.get());
    ASSERT_TRUE(first);
    click(screen.get(), c.buscar);
    SearchScreen* second = c.search(screen.get());
    ASSERT_TRUE(second);
    // If the first search is already destroyed the QPointer gives null, which differs from second
    // too, so this holds whether the first was deleted or merely closed.
    EXPECT_NE(second, first.data());
    // The whole list is compared, so a first search still open would show as an extra entry.
    EXPECT_EQ(openWindows<SearchScreen>(), QList<SearchScreen*>{second});
    cal::test::click(second, "cancelar");
    EXPECT_EQ(c.search(screen.get()), nullptr);
    QApplication::processEvents();
  }
}
