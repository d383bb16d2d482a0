#pragma once
#include "widgets/TaskScreen.h"

class QVBoxLayout;

namespace cal {

// A task screen whose work comes in a later version: its caption, a notice
// saying so, and "Salir"; subclasses add the buttons that stay disabled.
class FrameScreen : public TaskScreen {
  Q_OBJECT
 public:
  FrameScreen(QWidget* opener, const QString& caption, const QString& notice);

 protected:
  QVBoxLayout* layout_;
};

}  // namespace cal
