#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include "widgets/PrintFileBrowse.h"
#include "support/ScriptedMessages.h"

using namespace cal;
using namespace cal::test;

namespace {

void clickOn(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QCoreApplication::sendEvent(w, &release);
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
