#pragma once
#include <QString>
#include <stdexcept>

namespace cal {

// A failure that the user must be told of, in the system's words. Operations
// throw it; a screen catches it where it has its own message for the
// failure, and the fatal handlers show it otherwise.
class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message, const QString& where = {})
      : std::runtime_error(message.toStdString()), message_(message), where_(where) {}
  const QString& message() const { return message_; }
  const QString& where() const { return where_; }

  // A file, folder or the database that could not be written (a full disk,
  // a folder that cannot be written): the user's own situation, told as
  // such, not as a fault of the program.
  static Error write(const QString& message) {
    Error e(message);
    e.write_ = true;
    return e;
  }
  bool isWriteFailure() const { return write_; }

 private:
  QString message_;
  QString where_;
  bool write_ = false;
};

}  // namespace cal
