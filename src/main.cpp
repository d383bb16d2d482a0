#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "app/InstanceLock.h"
#include "app/ui/Application.h"
#include "app/ui/MainWindow.h"
#include "widgets/QtMessageService.h"
#include "app/ui/StartupWindow.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "printing/ReportFolder.h"
#include "store/Database.h"

int main(int argc, char** argv) {
  cal::Application app(argc, argv);
  cal::QtMessageService messages;
  cal::setMessageService(&messages);
  // Before anything is read or cleared: a second copy must leave the first
  // one's files alone.
  QString installFolder;
  try {
    installFolder = cal::paths::installFolder();
  } catch (const cal::Error& e) {
    // Nowhere to keep the tables: the program stops before it makes any folder.
    messages.show(e.message(), cal::box::Warning, "Se ha producido un Error");
    return 1;
  }
  cal::InstanceLock lock(installFolder);
  if (!lock.acquireOrSay()) return 1;

  std::unique_ptr<cal::Database> db;
  std::unique_ptr<cal::MainWindow> main;
  auto* startup = new cal::StartupWindow();
  startup->setAttribute(Qt::WA_DeleteOnClose);
  QObject::connect(startup, &cal::StartupWindow::finished, &app, [&](bool openMain) {
    if (!openMain) {
      QCoreApplication::exit(1);
      return;
    }
    try {
      db = std::make_unique<cal::Database>(cal::paths::databaseFile(), cal::paths::workingDatabase());
      // The certificate layouts are read only from the install folder, where a
      // school may adjust them; a missing one is put back from the program's own.
      try {
        cal::reportfolder::install();
      } catch (const cal::Error& e) {
        messages.show(e.message(), cal::box::Warning, "Se ha producido un Error");
      }
      main = std::make_unique<cal::MainWindow>(*db);
      main->showMaximized();
      // Without a window manager to maximise it, fill the screen ourselves.
      if (main->screen()) main->setGeometry(main->screen()->availableGeometry());
      // Whatever waits for the program to be usable (the benchmark times its
      // start-up) is told when events first run with the main window up,
      // even inside a message box its opening shows.
      if (qEnvironmentVariableIsSet("CALDRIMO_READY"))
        QTimer::singleShot(0, [] {
          std::fputs("ready\n", stdout);
          std::fflush(stdout);
        });
      main->start();
    } catch (const cal::Error& e) {
      if (e.isWriteFailure()) cal::Application::cannotWrite(e.message());
      cal::Application::fatal(e.message(), e.where().isEmpty() ? "0" : e.where(), "validez");
    }
  });
  startup->show();
  const int rc = app.exec();
  main.reset();
  db.reset();
  return rc;
}
