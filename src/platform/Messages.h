#pragma once
#include <QString>
#include <QStringList>
#include <optional>

namespace cal {

// Box types as the system names them: buttons + icon + default.
namespace box {
constexpr int Ok = 0;
constexpr int YesNo = 36;        // question icon, Yes preselected
constexpr int YesNoNo = 292;     // question icon, No preselected
constexpr int Warning = 48;
constexpr int Information = 64;
constexpr int AnswerOk = 1;
constexpr int AnswerYes = 6;
constexpr int AnswerNo = 7;
}  // namespace box

// A message that an operation found and a screen is to show.
struct Message {
  QString text;
  int type = box::Ok;
  QString title;

  // The warning box of a refused step, under the title most screens give it.
  static Message error(const QString& text) { return {text, box::Warning, "Se ha producido un Error"}; }
  bool operator==(const Message&) const = default;
};

// What an operation answers when it may refuse: the message to show, or none
// when it went ahead.
using Refusal = std::optional<Message>;

// Every message box, waiting notice and file dialog goes through here, so
// screens and operations can be driven by a script in tests.
class MessageService {
 public:
  virtual ~MessageService() = default;
  // Returns 1 for OK, 6 for Yes, 7 for No.
  virtual int show(const QString& text, int type, const QString& title) = 0;
  // A message as the operation made it: a refusal is shown this way.
  int show(const Message& m) { return show(m.text, m.type, m.title); }
  // A notice that waits for a key or a click.
  virtual void notice(const QString& text) = 0;
  // `text` tells, inside the dialog, what the folder is to hold.
  virtual QString chooseFolder(const QString& caption, const QString& start, const QString& text = {}) = 0;
  virtual QString saveFile(const QString& caption, const QString& defaultName, const QString& extension) = 0;
};

MessageService& messages();
void setMessageService(MessageService* service);  // not owned

}  // namespace cal
