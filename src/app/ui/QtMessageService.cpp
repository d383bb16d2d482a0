#include "app/ui/QtMessageService.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace cal {
namespace {

QString shown(QString text) { return text.replace("\r\n", "\n").replace('\r', '\n'); }

// A plain window that closes at the first key or click.
class Notice : public QDialog {
 public:
  explicit Notice(const QString& text) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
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

}  // namespace

int QtMessageService::titleWidth(const QString& title, const QFont& font) {
  constexpr int iconAndButtons = 140;
  return QFontMetrics(font).horizontalAdvance(title) + iconAndButtons;
}

int QtMessageService::show(const QString& text, int type, const QString& title) {
  QMessageBox box(QApplication::activeWindow());
  box.setWindowTitle(title);
  box.setText(shown(text));
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  const int icon = type & 0xF0;
  box.setIcon(icon == 16 ? QMessageBox::Critical
              : icon == 32 ? QMessageBox::Question
              : icon == 48 ? QMessageBox::Warning
              : icon == 64 ? QMessageBox::Information
                           : QMessageBox::NoIcon);
  if ((type & 0x0F) == 4) {
    QPushButton* yes = box.addButton("Sí", QMessageBox::YesRole);
    QPushButton* no = box.addButton("No", QMessageBox::NoRole);
    box.setDefaultButton((type & 0x100) ? no : yes);
    box.setEscapeButton(no);
    makeRoomForTitle(box, title);
    box.exec();
    return box.clickedButton() == yes ? box::AnswerYes : box::AnswerNo;
  }
  box.addButton("Aceptar", QMessageBox::AcceptRole);
  makeRoomForTitle(box, title);
  box.exec();
  return box::AnswerOk;
}

void QtMessageService::notice(const QString& text) {
  Notice n(text);
  n.exec();
}

QString QtMessageService::chooseFolder(const QString& caption, const QString& start, const QString& text) {
  if (text.isEmpty()) return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start);
  // The platform's own dialogs take no text of ours: Qt's dialog, with the
  // text under its controls.
  QFileDialog dialog(QApplication::activeWindow(), caption, start);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    auto* label = new QLabel(text, &dialog);
    label->setObjectName("folderText");
    grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString QtMessageService::saveFile(const QString& caption, const QString& defaultName, const QString& extension) {
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, defaultName,
                                      extension.isEmpty() ? QString() : "*." + extension);
}

}  // namespace cal
