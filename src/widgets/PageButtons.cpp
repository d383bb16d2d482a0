/*
 * Builds a row of page controls and turns each click into a call of go_ with a zero-based page
 * number. A click changes neither the label nor the stored position: the viewer must call show
 * with the page it reached, and the next click counts from there.
 */
#include "widgets/PageButtons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace cal {
namespace {

QPushButton* button(QWidget* parent, const QString& name, QStyle::StandardPixmap icon, const QString& tip) {
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolTip(tip);
  return b;
}

}  // namespace

PageButtons::PageButtons(QWidget* parent, QBoxLayout* bar, std::function<void(int page)> go)
    : QObject(parent), go_(std::move(go)) {
  first_ = button(parent, "primera", QStyle::SP_MediaSkipBackward, "Primera página");
  previous_ = button(parent, "anterior", QStyle::SP_MediaSeekBackward, "Página anterior");
  label_ = new QLabel(parent);
  label_->setObjectName("paginas");
  label_->setAlignment(Qt::AlignCenter);
  label_->setMinimumWidth(70);
  next_ = button(parent, "siguiente", QStyle::SP_MediaSeekForward, "Página siguiente");
  last_ = button(parent, "ultima", QStyle::SP_MediaSkipForward, "Última página");
  for (QWidget* w : std::initializer_list<QWidget*>{first_, previous_, label_, next_, last_}) bar->addWidget(w);
  connect(first_, &QPushButton::clicked, this, [this] { go_(0); });
  connect(previous_, &QPushButton::clicked, this, [this] { go_(current_ - 1); });
  connect(next_, &QPushButton::clicked, this, [this] { go_(current_ + 1); });
  connect(last_, &QPushButton::clicked, this, [this] { go_(count_ - 1); });
}

void PageButtons::show(int current, int count, bool more) {
  current_ = current;
  count_ = count;
  // Pages are zero-based inside and shown from 1: current 2 of 10 with more to come reads "3 de
  // 10…", and an empty document reads "0 de 0".
  label_->setText(QString("%1 de %2%3").arg(count ? current + 1 : 0).arg(count).arg(more ? "…" : ""));
  first_->setEnabled(current > 0);
  previous_->setEnabled(current > 0);
  // On the last page, current 9 of 10, 9 + 1 is not below 10, so both forward buttons are
  // disabled.
  next_->setEnabled(current + 1 < count);
  last_->setEnabled(current + 1 < count);
}

}  // namespace cal
