#include "app/ui/Application.h"

#include <QTranslator>
#include <QLibraryInfo>
#include <QLocale>
#include <cstdlib>
#include <functional>

#include "app/FatalError.h"
#include "widgets/EnterKey.h"
#include "widgets/PrintFileBrowse.h"
#include "platform/Error.h"
#include "platform/Messages.h"

namespace cal {
namespace {
// Empty means the ordinary notices are used.
std::function<void(const QString&, const QString&, const QString&)> g_setupHandler;
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName("Caldrimo");
  setOrganizationName("Caldrimo");
  QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Argentina));
  auto* qt = new QTranslator(this);
  if (qt->load(QLocale(QLocale::Spanish), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    installTranslator(qt);
  enterkey::install();
  installEventFilter(new PrintFileBrowse(this));
}

void Application::setSetupHandler(std::function<void(const QString&, const QString&, const QString&)> handler) {
  g_setupHandler = std::move(handler);
}

void Application::fatal(const QString& message, const QString& line, const QString& procedure) {
  if (g_setupHandler)
    g_setupHandler(message, line, procedure);
  else
    fatal::showNotices(message, line, procedure);
  // _Exit runs no destructors or atexit handlers, so no further program code works on the broken
  // state.
  std::_Exit(1);
}

void Application::cannotWrite(const QString& message) {
  // Nothing of the step that failed was stored (its transaction is undone);
  // the program ends as after any error that stops a step half-way, but the
  // user is told what to mend, in words, not as a fault.
  messages().show(message + "\rLos datos guardados antes no cambiaron. El programa se cerrará.", box::Warning,
                  kCannotWriteTitle);
  std::_Exit(1);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const Error& e) {
    if (e.isWriteFailure()) cannotWrite(e.message());
    fatal(e.message(), e.where().isEmpty() ? "0" : e.where(), receiver ? receiver->objectName() : QString());
  } catch (const std::exception& e) {
    fatal(QString::fromUtf8(e.what()), "0", receiver ? receiver->objectName() : QString());
  }
  return false;
}

}  // namespace cal
