#pragma once
#include <QWidget>
#include <memory>

namespace Ui {
class StartupWindow;
}

namespace cal {

// The start-up window initval: shows the product while the first-run setup
// runs, or pauses a moment when it has run before, then closes.
class StartupWindow : public QWidget {
  Q_OBJECT
 public:
  explicit StartupWindow(int pauseMs = 1200);
  ~StartupWindow() override;

  // The window's work: the marker test and, without a marker, the setup.
  // Emits finished(true) when the main window may open, finished(false) when
  // the program must end.
  void run();
  QString progressText() const;
  QString errorText() const;

 Q_SIGNALS:
  void finished(bool openMainWindow);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void setProgress(const QString& text);
  void showSetupError(const QString& message, const QString& line, const QString& procedure);

  std::unique_ptr<Ui::StartupWindow> ui_;
  int pauseMs_;
  bool started_ = false;
};

}  // namespace cal
