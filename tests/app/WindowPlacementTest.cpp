/*
 * Places windows on a fixed desktop rectangle and measures whether they fit it. One test opens
 * each listed screen from the main window, finds the searches its buttons open by comparing the
 * visible windows before and after a click, and puts both through the same checks; the other
 * builds a window taller than the desktop and expects its contents in a scroll area. Screens are
 * deleted and searches closed as the loop goes, because the lookup relies on no earlier window
 * being left.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/ui/MainWindow.h"
#include "widgets/Screens.h"
#include "widgets/TaskScreen.h"
#include "widgets/WindowPlacement.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

// A school office's screen: 1366×768 with a 40-pixel taskbar.
const QRect kDesktop(0, 0, 1366, 728);

QList<QWidget*> openWindows() {
  QList<QWidget*> out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !qobject_cast<MainWindow*>(w)) out.append(w);
  return out;
}

// Every button the user needs is whole on screen, not cut by the window's
// edge nor scrolled out of sight.
QStringList cutButtons(QWidget* window) {
  QStringList out;
  // visibleRegion is what remains after clipping by the ancestors: a button 80 wide with 20 pixels
  // beyond the edge yields a box 60 wide, and one scrolled away an empty box. Buttons hidden on
  // purpose fail isVisibleTo and are not judged.
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->isVisibleTo(window) && b->visibleRegion().boundingRect() != b->rect()) out.append(b->objectName());
  return out;
}

void expectFits(QWidget* w, const QString& name) {
  placement::placeOn(w, kDesktop, kDesktop);
  // Pending layout and resize events have to run before the geometry is read.
  QApplication::processEvents();
  const QRect frame(w->pos(), w->size() + placement::kFrame);
  EXPECT_TRUE(kDesktop.contains(frame)) << name.toStdString() << " opens at " << frame.width() << "x"
                                        << frame.height() << "+" << frame.x() << "+" << frame.y();
  EXPECT_LE(w->minimumSizeHint().height(), kDesktop.height()) << name.toStdString();
  EXPECT_EQ(cutButtons(w), QStringList()) << name.toStdString();
  // Centres are whole pixels: the desktop's is 682, half of 0 + 1365 rounded down, so an uneven
  // remainder may shift a frame by one.
  EXPECT_LE(qAbs(frame.center().x() - kDesktop.center().x()), 1) << name.toStdString() << " is centred";
  // Minimising a screen would leave the disabled main window with nothing to answer.
  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_TRUE((flags & Qt::CustomizeWindowHint) && !(flags & Qt::WindowMinimizeButtonHint)) << name.toStdString();
}

}  // namespace

TEST(WindowPlacement, EveryScreenAndItsSearchesFitAnOfficeScreenCentredWithoutMinimise) {
  TempInstall m;
  m.setUp();
  m.insert("establecimientos", {{"cue", "1234567"}, {"anexo", "00"}, {"descripcio", "ESCUELA"}, {"principal", 1}});
  MainWindow main(m.db());
  EXPECT_FALSE(main.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint));
  struct Case {
    const char* screen;
    QList<const char*> thenClick;  // buttons that open a search over it
  };
  const Case cases[] = {
      {"estableci", {"buscar"}}, {"cambia_estab", {"Busqueda"}}, {"grillaestab", {"buscar"}},
      {"documento", {}},         {"carreras", {"buscar", "agregar", "carrera"}},
      {"analiticos", {}},        {"pendientes", {}},        {"exporsuper", {}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(screens::open(c.screen, m.db(), &main)) << c.screen;
    QWidget* screen = openWindows().value(0);
    ASSERT_TRUE(screen) << c.screen;
    expectFits(screen, c.screen);
    for (const char* b : c.thenClick) {
      const QList<QWidget*> before = openWindows();
      click(screen, b);
      for (QWidget* w : openWindows())
        if (!before.contains(w)) {
          expectFits(w, QString("%1 → %2").arg(c.screen, b));
          w->close();
        }
    }
    // The next case takes the first open window as its screen, so this one must be gone by then.
    delete screen;
  }
}

TEST(WindowPlacement, ATallScreenScrollsAndStaysOnTheDesktop) {
  QWidget tall;
  auto* layout = new QVBoxLayout(&tall);
  for (int i = 0; i < 60; ++i) layout->addWidget(new QLineEdit(QString("CAMPO%1").arg(i), &tall));
  layout->addWidget(new QPushButton("Salir", &tall));
  // The test means something only if the 60 fields really need more than the desktop's 728 pixels.
  ASSERT_GT(tall.minimumSizeHint().height(), kDesktop.height());

  placement::placeOn(&tall, kDesktop, QRect(100, 100, 400, 300));
  EXPECT_TRUE(kDesktop.contains(QRect(tall.pos(), tall.size() + placement::kFrame)));
  auto* area = tall.findChild<QScrollArea*>();
  ASSERT_TRUE(area);
  EXPECT_EQ(tall.findChildren<QLineEdit*>().size(), 60) << "the fields moved into the scroll area";
  EXPECT_TRUE(area->isAncestorOf(tall.findChild<QPushButton*>()));
}
