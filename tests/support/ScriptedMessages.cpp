/*
 * Plays the user in a test: what would be shown is recorded, and prepared answers are taken oldest
 * first from separate queues for questions, folders and files.
 */
#include "support/ScriptedMessages.h"

namespace cal::test {

ScriptedMessages::ScriptedMessages() { setMessageService(this); }
ScriptedMessages::~ScriptedMessages() { setMessageService(nullptr); }

int ScriptedMessages::show(const QString& text, int type, const QString& title) {
  shown.append({text, type, title});
  // Only a type whose low four bits are 4 takes an answer from the queue: 36 (32 + 4) does, while
  // 48 returns Ok and leaves the queue as it was.
  if ((type & 0x0F) != 4) return box::AnswerOk;
  return answers_.isEmpty() ? box::AnswerYes : answers_.takeFirst();
}

QString ScriptedMessages::chooseFolder(const QString& caption, const QString& start, const QString& text) {
  dialogs.append(caption + " | " + start + (text.isEmpty() ? QString() : " | " + text));
  return folders_.isEmpty() ? QString() : folders_.takeFirst();
}

QString ScriptedMessages::saveFile(const QString& caption, const QString& defaultName, const QString&) {
  dialogs.append(caption + " | " + defaultName);
  return files_.isEmpty() ? QString() : files_.takeFirst();
}

QStringList ScriptedMessages::texts() const {
  QStringList out;
  for (const Shown& s : shown) out.append(s.text);
  return out;
}

}  // namespace cal::test
