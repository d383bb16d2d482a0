/*
 * Checks how the selector window settles which establishment carries the principal flag, from
 * opening it to leaving by aceptar or salir. Each test stores its own establishments first, since
 * opening already reads the flags and may write one. It then drives the selector and its search
 * window, and compares flags() with the expected state.
 */
#include <gtest/gtest.h>

#include "establishments/ui/EstablishmentSearch.h"
#include "establishments/ui/PrincipalEstablishmentSelector.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

class SelectorTest : public ::testing::Test {
 protected:
  void SetUp() override { m.setUp(); }

  void establishment(const QString& cue, const QString& anexo, const QString& name, int principal,
                     bool withdrawn = false) {
    QVariantMap v{{"cue", cue}, {"anexo", anexo}, {"descripcio", name}, {"provincia", 14}, {"principal", principal}};
    if (withdrawn) v.insert("fechbaja", QDateTime::currentDateTime());
    m.insert("establecimientos", v);
  }

  PrincipalEstablishmentSelector* openSelector() {
    auto* s = new PrincipalEstablishmentSelector(m.db(), &main);
    // The tests still ask isVisible() after the window closes, and the unique_ptr deletes it;
    // deletion on close would leave a dangling pointer and a second delete.
    s->setAttribute(Qt::WA_DeleteOnClose, false);
    s->open();
    selectors.emplace_back(s);
    return s;
  }

  QList<int> flags() {
    QList<int> out;
    // Rowid order is the order of the establishment() calls, so {1, 0} means the first one stored
    // is flagged.
    for (const auto& r : m.db().rows("SELECT principal FROM establecimientos ORDER BY rowid")) out.append(r[0].toInt());
    return out;
  }

  TempInstall m;
  QWidget main;
  // Declared last so that the windows are destroyed before main and the installation whose
  // database they use.
  std::vector<std::unique_ptr<PrincipalEstablishmentSelector>> selectors;
};

TEST_F(SelectorTest, OpeningFlagsTheFirstRowWhenNoneIsFlagged) {
  establishment("1111111", "00", "UNO", 0);
  establishment("2222222", "00", "DOS", 0);
  auto* s = openSelector();
  EXPECT_EQ(edit(s, "CUE1")->text(), "1111111");
  EXPECT_EQ(list(s, "PROVINCIA1")->currentText(), "CORDOBA");
  EXPECT_EQ(flags(), (QList<int>{1, 0}));
  EXPECT_FALSE(main.isEnabled());
  EXPECT_EQ(button(s, "Busqueda")->toolTip(), "Buscar") << "the arrow button says what it does";
}

TEST_F(SelectorTest, AceptarLeavesExactlyOneFlagTheCopyAndTheCaption) {
  establishment("1111111", "00", "UNO", 1);
  // Both rows start flagged: the selector shows the first, and accepting has to clear the surplus
  // flag.
  establishment("2222222", "01", "DOS", 1);
  auto* s = openSelector();
  EXPECT_EQ(edit(s, "CUE1")->text(), "1111111");
  cal::test::click(s, "Busqueda");
  pick(s->search()->grid(), 1);
  click(s->search(), "aceptar");
  EXPECT_EQ(edit(s, "CUE1")->text(), "2222222");
  // The answer 7 turns the question down once, so flags and window stay as they were; the next
  // click has no such answer waiting and goes through.
  m.messages.answer({7});
  cal::test::click(s, "aceptar");
  EXPECT_EQ(flags(), (QList<int>{1, 1}));
  EXPECT_TRUE(s->isVisible());
  cal::test::click(s, "aceptar");
  EXPECT_EQ(flags(), (QList<int>{0, 1}));
  EXPECT_FALSE(s->isVisible());
  EXPECT_TRUE(main.isEnabled());
  // The name is padded to 60 characters, so "DOS" is followed by 57 blanks in the caption.
  EXPECT_EQ(main.windowTitle(), "Caldrimo - Establecimiento de Trabajo :(2222222 - 01) " + QString("DOS").leftJustified(60));
  const auto copy = m.db().rows("SELECT cue, anexo FROM work.wprincipal");
  ASSERT_EQ(copy.size(), 1);
  EXPECT_EQ(copy[0][0].toString(), "2222222");
}

TEST_F(SelectorTest, WithdrawnFlaggedRowIsShownAndKept) {
  establishment("1111111", "00", "UNO", 0);
  establishment("2222222", "00", "DOS", 1, true);
  auto* s = openSelector();
  EXPECT_EQ(edit(s, "CUE1")->text(), "2222222");
  cal::test::click(s, "aceptar");
  EXPECT_EQ(flags(), (QList<int>{0, 1}));
}

TEST_F(SelectorTest, SalirAnsweredNoStaysAndYesKeepsTheFlag) {
  establishment("1111111", "00", "UNO", 0);
  establishment("2222222", "00", "DOS", 0);
  auto* s = openSelector();
  cal::test::click(s, "Busqueda");
  pick(s->search()->grid(), 1);
  click(s->search(), "aceptar");
  m.messages.answer({7});
  cal::test::click(s, "salir");
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(m.messages.shown.last().type, 292);
  cal::test::click(s, "salir");
  EXPECT_FALSE(s->isVisible());
  // The second row was picked but never accepted, so the flag set on the first row at opening
  // stays.
  EXPECT_EQ(flags(), (QList<int>{1, 0}));
}

TEST_F(SelectorTest, WithNoEstablishmentAceptarChangesNothing) {
  auto* s = openSelector();
  EXPECT_EQ(m.messages.texts(), QStringList{"Debe Ingresar un Establecimiento para poder iniciar la Carga de información"});
  // Drops the message shown at opening, so that the next check sees only what aceptar would add.
  m.messages.clear();
  cal::test::click(s, "aceptar");
  EXPECT_TRUE(m.messages.shown.isEmpty());
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(m.db().count("establecimientos"), 0);
}

}  // namespace
