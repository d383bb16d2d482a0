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

 private:
  QString message_;
  QString where_;
};

}  // namespace cal
