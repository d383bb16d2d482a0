#pragma once
#include "platform/Messages.h"

class QFont;

namespace cal {

// Message boxes with the system's box types, Spanish buttons, and a CR in a
// text shown as a line break; Qt's own file and folder dialogs.
class QtMessageService : public MessageService {
 public:
  using MessageService::show;
  int show(const QString& text, int type, const QString& title) override;
  void notice(const QString& text) override;
  QString chooseFolder(const QString& caption, const QString& start, const QString& text = {}) override;
  QString saveFile(const QString& caption, const QString& defaultName, const QString& extension) override;

  // The width a box needs to show `title` whole in its title bar.
  static int titleWidth(const QString& title, const QFont& font);
};

}  // namespace cal
