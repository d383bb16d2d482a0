#pragma once
#include <QString>

#include "platform/Messages.h"

namespace cal {

// A message box the editor is to show: text, box type and title.
struct EditorMessage {
  QString text;
  int type = 0;
  QString title;

  static EditorMessage error(const QString& text) { return {text, box::Warning, "Se ha producido un Error"}; }
  bool operator==(const EditorMessage& o) const { return text == o.text && type == o.type && title == o.title; }
};

}  // namespace cal
