/*
 * Runs the first-start setup, or only pauses when marker and database are both there, and tells
 * through finished() whether the main window may open. The first showEvent() queues run(), which
 * holds the event loop until the setup returns; setProgress() therefore pumps events itself to get
 * its text painted. Each outcome closes the window before finished() is emitted.
 */
#include "app/ui/StartupWindow.h"

#include <QApplication>
#include <QTimer>

#include "app/FatalError.h"
#include "conversion/FirstStart.h"
#include "app/ui/Application.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "store/Marker.h"
#include "ui_StartupWindow.h"

namespace cal {

StartupWindow::StartupWindow(int pauseMs) : QWidget(nullptr), ui_(new Ui::StartupWindow), pauseMs_(pauseMs) {
  ui_->setupUi(this);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  ui_->logo->setPixmap(QPixmap(paths::resource("logo_fennorak.png")));
}

StartupWindow::~StartupWindow() = default;

QString StartupWindow::progressText() const { return ui_->Label2->text(); }
QString StartupWindow::errorText() const { return ui_->LabelError->text(); }

void StartupWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A window can be shown more than once; started_ keeps the setup to one run. The zero timer lets
  // this show event end first.
  if (!started_) {
    started_ = true;
    QTimer::singleShot(0, this, &StartupWindow::run);
  }
}

void StartupWindow::setProgress(const QString& text) {
  ui_->Label2->setText(text);
  // Repaints, while clicks and keys wait until the setup is over.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// fatal::texts() must give at least two lines, since the second is also shown as a notice.
void StartupWindow::showSetupError(const QString& message, const QString& line, const QString& procedure) {
  QStringList lines = fatal::texts(message, line, procedure);
  for (QString& l : lines) l = l.trimmed();
  ui_->LabelError->setText(lines.join('\r').replace('\r', '\n'));
  messages().notice(lines[1]);
}

void StartupWindow::run() {
  if (marker::exists()) {
    // Opening the database would make an empty one in its place.
    if (const Refusal missing = marker::missingDatabase()) {
      messages().show(*missing);
      close();
      Q_EMIT finished(false);
      return;
    }
    QTimer::singleShot(pauseMs_, this, [this] {
      close();
      Q_EMIT finished(true);
    });
    return;
  }
  // The handler captures this window, so it is taken off again both after an Error and after a
  // normal return.
  Application::setSetupHandler(
      [this](const QString& m, const QString& l, const QString& p) { showSetupError(m, l, p); });
  FirstRunSetup::Result result;
  try {
    result = runFirstStart([this](const QString& t) { setProgress(t); });
  } catch (const Error& e) {
    Application::setSetupHandler(nullptr);
    showSetupError(e.message(), e.where().isEmpty() ? "0" : e.where(), "initval");
    close();
    Q_EMIT finished(false);
    return;
  }
  Application::setSetupHandler(nullptr);
  switch (result.outcome) {
    case FirstRunSetup::Outcome::Done:
      close();
      Q_EMIT finished(true);
      return;
    // A Stopped result must carry a refusal, as it is dereferenced here; EndProgram closes without
    // a message.
    case FirstRunSetup::Outcome::Stopped:
      messages().show(*result.refusal);
      close();
      Q_EMIT finished(false);
      return;
    case FirstRunSetup::Outcome::EndProgram:
      close();
      Q_EMIT finished(false);
      return;
  }
}

}  // namespace cal
