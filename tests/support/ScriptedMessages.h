#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/Messages.h"

#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << '{';
  for (const QString& s : l) *os << " \"" << s.toStdString() << '"';
  *os << " }";
}

namespace cal::test {

struct Shown {
  QString text;
  int type;
  QString title;
};

// A box's type and title: what a test checks of a message beside its text.
struct Box {
  int type;
  QString title;
  bool operator==(const Box&) const = default;
};
inline Box boxOf(const Shown& s) { return {s.type, s.title}; }
inline void PrintTo(const Box& b, std::ostream* os) { *os << '{' << b.type << ", \"" << b.title.toStdString() << "\"}"; }
// The warning box every screen tells its refusals in.
inline const Box kErrorBox{48, "Se ha producido un Error"};

// Records every message and answers the questions from a queue (Yes when the
// queue is empty); installs itself as the message service while it lives.
class ScriptedMessages : public MessageService {
 public:
  ScriptedMessages();
  ~ScriptedMessages() override;

  void answer(std::initializer_list<int> answers) { answers_.append(answers); }
  void answerFolder(const QString& folder) { folders_.append(folder); }
  void answerFile(const QString& file) { files_.append(file); }

  using MessageService::show;
  int show(const QString& text, int type, const QString& title) override;
  void notice(const QString& text) override { notices.append(text); }
  QString chooseFolder(const QString&, const QString&, const QString& = {}) override;
  QString saveFile(const QString&, const QString&, const QString&) override;

  QStringList texts() const;
  QString last() const { return shown.isEmpty() ? QString() : shown.last().text; }
  void clear() {
    shown.clear();
    notices.clear();
    dialogs.clear();
  }

  QList<Shown> shown;
  QStringList notices;
  // Every file and folder dialog asked, as "caption | default name", a
  // folder dialog's text after them when it has one.
  QStringList dialogs;

 private:
  QList<int> answers_;
  QStringList folders_, files_;
  MessageService* previous_ = nullptr;
};

}  // namespace cal::test
