#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "widgets/PrintFileBrowse.h"
#include "support/ScriptedMessages.h"

using namespace cal;
using namespace cal::test;

namespace {

// A click at a point of the dialog's window, which Qt hit-tests.
void clickOn(QWidget* w) {
  QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    w->mapTo(w->window(), w->rect().center()));
}

}  // namespace

// The print dialog's "..." for the file to print into opens the message
// service's file dialog (which never reads the files it shows), not Qt's.
TEST(PrintFileBrowse, ThePrintDialogsFileChoiceGoesThroughTheMessageService) {
  PrintFileBrowse filter;
  qApp->installEventFilter(&filter);
  ScriptedMessages messages;
  messages.answerFile("/tmp/elegido.pdf");
  QPrinter printer;
  QPrintDialog dialog(&printer);
  QString chosen;
  QTimer::singleShot(0, [&] {
    auto* browse = dialog.findChild<QAbstractButton*>("fileBrowser");
    auto* name = dialog.findChild<QLineEdit*>("filename");
    if (browse && name) {
      browse->setEnabled(true);  // enabled once "print to file" is the printer
      clickOn(browse);
      chosen = name->text();
    }
    dialog.reject();
  });
  dialog.exec();
  qApp->removeEventFilter(&filter);
  EXPECT_EQ(chosen, "/tmp/elegido.pdf");
  EXPECT_EQ(messages.dialogs.size(), 1);
}
