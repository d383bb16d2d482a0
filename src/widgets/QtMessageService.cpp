#include "widgets/QtMessageService.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <functional>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/PlainFileIcons.h"
#include "widgets/WindowOwner.h"
#include "platform/Paths.h"

namespace cal {
namespace {

// Qt's own dialog (the platform's ones read every file they show to tell its
// type), told file types by name only. It is made on the file system's root
// and sent to its folder only once it has those icons: the dialog starts
// reading the folder it is made on at once.
//
// Like a box, it belongs to the screen the user works in and shows above it;
// that screen may close while it waits, taking the dialog with it.
class SafeFileDialog {
 public:
  SafeFileDialog(const QString& caption, const QString& folder)
      : dialog_(new QFileDialog(owner::current(), caption, QDir::rootPath())) {
    if (!dialog_->parentWidget()) dialog_->setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog_->setOption(QFileDialog::DontUseNativeDialog);
    dialog_->setIconProvider(&icons_);
    dialog_->setDirectory(folder);
    dialog_->setHistory({});  // "Atrás" does not lead to the root it was made on
  }
  ~SafeFileDialog() { delete dialog_.data(); }
  SafeFileDialog(const SafeFileDialog&) = delete;
  SafeFileDialog& operator=(const SafeFileDialog&) = delete;
  QFileDialog* operator->() const { return dialog_.data(); }
  QFileDialog* get() const { return dialog_.data(); }
  // The file or folder chosen; empty when the dialog was left, or went with its owner.
  QString run() {
    const int result = dialog_->exec();
    if (!dialog_ || result != QDialog::Accepted || dialog_->selectedFiles().isEmpty()) return {};
    return dialog_->selectedFiles().first();
  }

 private:
  PlainFileIcons icons_;  // outlives the dialog
  QPointer<QFileDialog> dialog_;
};

QString shown(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }

// A plain window that closes at the first key or click.
class Notice : public QDialog {
 public:
  Notice(const QString& text, QWidget* owner) : QDialog(owner) {
    if (!owner) setWindowFlag(Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(shown(text), this);
    label->setWordWrap(true);
    layout->addWidget(label);
    setMinimumWidth(360);
  }

 protected:
  void keyPressEvent(QKeyEvent*) override { accept(); }
  void mousePressEvent(QMouseEvent*) override { accept(); }
};

// Call last: setting the icon or the text lays the box out anew.
// A box is as wide as its text, and a title bar cuts a longer title, so the
// box is widened to hold the title beside the window's icon and buttons. Title
// bars use a bold face on most desktops.
void makeRoomForTitle(QMessageBox& box, const QString& title) {
  QFont bold = box.font();
  bold.setBold(true);
  const int width = QtMessageService::titleWidth(title, bold);
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// Runs a box or dialog owned by the screen the user works in, so that it
// shows above that screen; one with no screen to own it stays on top. The
// owner may close while it waits: the box is then gone with it.
template <class Dialog, class... Args>
int runOwned(const std::function<void(Dialog&)>& prepare, const std::function<int(Dialog&)>& answer,
             Args&&... args) {
  QWidget* owner = owner::current();
  QPointer<Dialog> dialog = new Dialog(std::forward<Args>(args)..., owner);
  if (!owner) dialog->setWindowFlag(Qt::WindowStaysOnTopHint);
  prepare(*dialog);
  dialog->exec();
  if (!dialog) return 0;
  const int result = answer(*dialog);
  delete dialog;
  return result;
}

}  // namespace

int QtMessageService::titleWidth(const QString& title, const QFont& font) {
  constexpr int iconAndButtons = 140;
  return QFontMetrics(font).horizontalAdvance(title) + iconAndButtons;
}

int QtMessageService::show(const QString& text, int type, const QString& title) {
  const bool yesNo = (type & 0x0F) == 4;
  QPushButton* yes = nullptr;
  const auto prepare = [&](QMessageBox& box) {
    box.setWindowTitle(title);
    box.setText(shown(text));
    const int icon = type & 0xF0;
    box.setIcon(icon == 16 ? QMessageBox::Critical
                : icon == 32 ? QMessageBox::Question
                : icon == 48 ? QMessageBox::Warning
                : icon == 64 ? QMessageBox::Information
                             : QMessageBox::NoIcon);
    if (yesNo) {
      yes = box.addButton("Sí", QMessageBox::YesRole);
      QPushButton* no = box.addButton("No", QMessageBox::NoRole);
      box.setDefaultButton((type & 0x100) ? no : yes);
      box.setEscapeButton(no);
    } else {
      box.addButton("Aceptar", QMessageBox::AcceptRole);
    }
    makeRoomForTitle(box, title);
  };
  const auto answer = [&](QMessageBox& box) {
    if (!yesNo) return box::AnswerOk;
    return box.clickedButton() == yes ? box::AnswerYes : box::AnswerNo;
  };
  const int result = runOwned<QMessageBox>(std::function<void(QMessageBox&)>(prepare),
                                           std::function<int(QMessageBox&)>(answer));
  return result == 0 ? (yesNo ? box::AnswerNo : box::AnswerOk) : result;
}

void QtMessageService::notice(const QString& text) {
  runOwned<Notice>([](Notice&) {}, [](Notice&) { return 1; }, text);
}

QString QtMessageService::chooseFolder(const QString& caption, const QString& start, const QString& text) {
  SafeFileDialog dialog(caption, start);
  dialog->setFileMode(QFileDialog::Directory);
  dialog->setOption(QFileDialog::ShowDirsOnly);
  if (!text.isEmpty())
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
      auto* label = new QLabel(text, dialog.get());
      label->setObjectName("folderText");
      grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    }
  return dialog.run();
}

QString QtMessageService::saveFile(const QString& caption, const QString& defaultName, const QString& extension) {
  // A bare name, or one in a folder that is not here, is offered in the
  // current folder, as the platform's dialog does.
  const QFileInfo suggested(defaultName);
  QString folder = suggested.absoluteDir().exists() ? suggested.absolutePath() : QDir::currentPath();
  QString name = suggested.fileName();
  while (true) {
    SafeFileDialog dialog(caption, folder);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    if (!extension.isEmpty()) dialog->setNameFilter("*." + extension);
    dialog->selectFile(name);
    const QString chosen = dialog.run();
    if (chosen.isEmpty()) return {};
    // Written over, the database would be lost with every row it holds.
    if (!paths::isDatabaseFile(chosen)) return chosen;
    show("El archivo " + QDir::toNativeSeparators(chosen) + " es la base de datos del programa: elija otro nombre.",
         box::Warning, "Se ha producido un Error");
    folder = QFileInfo(chosen).absolutePath();
    name = QFileInfo(chosen).fileName();
  }
}

}  // namespace cal
