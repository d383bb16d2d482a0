/*
 * Builds a screen from a caption, a notice and a "Salir" button that calls closeScreen; widgets a
 * subclass later appends to layout_ land below that button.
 */
#include "widgets/FrameScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace cal {

FrameScreen::FrameScreen(QWidget* opener, const QString& caption, const QString& notice) : TaskScreen(opener) {
  setWindowTitle(caption);
  layout_ = new QVBoxLayout(this);
  layout_->addWidget(new QLabel(notice, this));
  auto* salir = new QPushButton("Salir", this);
  salir->setObjectName("salir");
  layout_->addWidget(salir);
  connect(salir, &QPushButton::clicked, this, [this] { closeScreen(); });
}

}  // namespace cal
