#pragma once
#include <QElapsedTimer>
#include <QHash>
#include <QWidget>
#include <memory>

class QMenu;
class QButtonGroup;

namespace Ui {
class MainWindow;
}

namespace cal {
class Database;

// The main window validez: six buttons whose popups open every task screen.
// While a task screen is open the window is disabled; when it gets the focus
// back it reopens the popup of the button last pressed.
class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(Database& db);
  ~MainWindow() override;

  // The opening steps after the window exists: upgrade steps, clearing of the
  // working tables, then the first screen. Throws on a missing marker.
  void start();
  // Opens the screen of a popup entry, as choosing it does.
  void choose(const QString& entry);
  QMenu* popup(const QString& button) const;
  // The button last pressed, as the focus rule sees it.
  void press(const QString& button);
  void regainFocus();

 public Q_SLOTS:
  // Closes the main window, which ends the program.
  void endProgram();
  // While the caption names no establishment yet, names the principal one as
  // soon as there is one (the first establishment added at the first start).
  void namePrincipalEstablishment();

 Q_SIGNALS:
  void popupShown(const QString& button);

 protected:
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void openFirstScreen();
  void launch(const QString& screen);
  void showPopup(const QString& button);

  Database& db_;
  std::unique_ptr<Ui::MainWindow> ui_;
  QButtonGroup* group_;
  QHash<QString, QMenu*> popups_;
  QHash<QString, QString> entryScreens_;
  bool ending_ = false;
  QElapsedTimer popupClosed_;
};

}  // namespace cal
