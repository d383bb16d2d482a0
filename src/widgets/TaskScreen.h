#pragma once
#include <QPointer>
#include <QWidget>

namespace cal {

// A screen over its opener: it disables the opener while it is open and
// enables it again when it closes, so one task screen is open at a time.
// Screens are non-modal and hand results back by signals.
class TaskScreen : public QWidget {
  Q_OBJECT
 public:
  explicit TaskScreen(QWidget* opener, bool disableOpener = true);
  ~TaskScreen() override;

  QWidget* opener() const { return opener_; }
  // Opens the screen; returns at once.
  void open();

 Q_SIGNALS:
  void closed();

 protected:
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  // Runs once the screen is shown (a first question, a screen in front).
  virtual void afterOpen() {}
  // Whether the title bar's close box may close the screen (most screens are
  // left only through their "Salir").
  virtual bool closableByTitleBar() const { return false; }
  // Asked before the close box closes the screen: one click there must not
  // lose typed input without the screen's own question.
  virtual bool mayDiscard() { return true; }
  // Lets "Salir" close the screen through closeEvent.
  void closeScreen();

 private:
  void release();

  QPointer<QWidget> opener_;
  bool disableOpener_;
  bool closing_ = false;
  bool released_ = false;
};

}  // namespace cal
