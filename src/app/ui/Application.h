#pragma once
#include <QApplication>
#include <functional>

namespace cal {

// The one event loop. An exception that reaches it is a fatal error: the
// three notices are shown and the program ends at once (committed rows stay).
class Application : public QApplication {
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Set while the first-run setup runs: errors then go to its window.
  static void setSetupHandler(std::function<void(const QString&, const QString&, const QString&)> handler);
  static void fatal(const QString& message, const QString& line, const QString& procedure);
  // A write the disk or the folder refused (cal::Error::isWriteFailure),
  // told in a box of its own; then the program ends as fatal() does.
  [[noreturn]] static void cannotWrite(const QString& message);
  static constexpr const char* kCannotWriteTitle = "No se pudo guardar";
};

}  // namespace cal
