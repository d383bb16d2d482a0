/*
 * Draws a small sheet of paper with its page number and puts it on a button as its icon. decorate
 * sets the plain picture and installs a Hover filter, which holds both pictures ready and swaps
 * them as the mouse enters and leaves.
 */
#include "printing/ui/PagePicture.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace cal::pagepicture {

namespace {

constexpr int kWidth = 34, kHeight = 46;

QPixmap sheet(int page, bool withData) {
  QPixmap p(kWidth, kHeight);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setPen(QColor(90, 90, 90));
  g.setBrush(Qt::white);
  // The outline is drawn one pixel past the given size, so the 1 taken off keeps its right and
  // bottom edges inside the pixmap.
  g.drawRect(0, 0, kWidth - 1, kHeight - 1);
  if (withData) {
    g.setPen(QColor(70, 110, 170));
    for (int y = 6; y < kHeight - 6; y += 4) g.drawLine(5, y, kWidth - 6, y);
  }
  QFont f = g.font();
  f.setBold(true);
  f.setPixelSize(16);
  g.setFont(f);
  g.setPen(Qt::black);
  g.drawText(p.rect(), Qt::AlignCenter, QString::number(page));
  return p;
}

// Swaps the button's picture while the mouse is over it.
class Hover : public QObject {
 public:
  Hover(QPushButton* button, int page)
      : QObject(button), plain_(sheet(page, false)), data_(sheet(page, true)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* button = static_cast<QPushButton*>(watched);
    if (e->type() == QEvent::Enter) button->setIcon(data_);
    if (e->type() == QEvent::Leave) button->setIcon(plain_);
    // False lets the event go on to the button, which still handles it itself.
    return false;
  }

 private:
  QPixmap plain_, data_;
};

}  // namespace

void decorate(QPushButton* button, int page) {
  // The picture replaces the text "Hoja N", which still names the button to
  // a screen reader.
  button->setAccessibleName(button->text());
  button->setText(QString());
  button->setIcon(sheet(page, false));
  button->setIconSize(QSize(kWidth, kHeight));
  // The filter has the button as its parent and is deleted with it.
  button->installEventFilter(new Hover(button, page));
}

}  // namespace cal::pagepicture
