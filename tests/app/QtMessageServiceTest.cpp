/*
 * Opens real message boxes and folder dialogs through the service and inspects them while they are
 * on screen. The service call blocks until its window closes, so a timer set beforehand does the
 * looking and the closing from inside that window's event loop. Results come back through captured
 * local variables.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include "app/ui/QtMessageService.h"
#include "support/OpenWindows.h"

using namespace cal;
using cal::test::openWindow;

namespace {

// Shows a box through the service and measures it while it is open.
int shownWidth(const QString& text, int type, const QString& title) {
  // Stays 0 when no box is found, which then fails the caller's comparison instead of passing
  // unnoticed.
  int width = 0;
  // Has to be set before show(), which does not return until the box is closed. Without done() the
  // test would hang there.
  QTimer::singleShot(0, [&] {
    if (auto* box = openWindow<QMessageBox>()) {
      width = box->width();
      box->done(0);
    }
  });
  QtMessageService().show(text, type, title);
  return width;
}

}  // namespace

TEST(QtMessageService, BoxesAreAtLeastAsWideAsTheirTitle) {
  struct Case {
    const char* text;
    int type;
    const char* title;
  };
  // The last case is the hardest: a text of two letters under a long title, where the width can
  // only come from the title.
  const Case cases[] = {
      {"Debe Ingresar Nombre del Establecimiento", box::Warning, "Se ha producido un Error"},
      {" Cancela la Operación ? ", box::YesNoNo, "Cancelación de la Operación"},
      {"Sí", box::Information, "Hay datos pendientes de Grabación en la Carrera"},
  };
  for (const Case& c : cases) {
    QFont bold = QApplication::font();
    // The title is measured in bold, which usually needs more room than the plain font.
    bold.setBold(true);
    EXPECT_GE(shownWidth(c.text, c.type, c.title), QFontMetrics(bold).horizontalAdvance(c.title)) << c.title;
  }
}

// A folder dialog carries its text; the caption stays its title.
TEST(QtMessageService, FolderDialogShowsItsText) {
  QString title, text;
  QTimer::singleShot(0, [&] {
    if (auto* dialog = openWindow<QFileDialog>()) {
      title = dialog->windowTitle();
      // The text is looked for among all the dialog's labels, so the test does not depend on where
      // it is placed.
      for (const QLabel* l : dialog->findChildren<QLabel*>())
        if (l->text() == "Archivos de Reguardo") text = l->text();
      dialog->reject();
    }
  });
  EXPECT_EQ(QtMessageService().chooseFolder("Selecciona la Carpeta", QDir::tempPath(), "Archivos de Reguardo"), "");
  EXPECT_EQ(title, "Selecciona la Carpeta");
  EXPECT_EQ(text, "Archivos de Reguardo");
}
