#pragma once
#include <ostream>

#include "platform/Messages.h"

namespace cal {

// gtest shows a failed comparison of refusals with their words.
inline void PrintTo(const Message& m, std::ostream* os) {
  *os << '{' << m.text.toStdString() << ", " << m.type << ", " << m.title.toStdString() << '}';
}

namespace test {

// A table's expected refusal written as its text: the warning box of that
// text, or none for an empty one.
inline Refusal errorBox(const QString& text) { return text.isEmpty() ? Refusal() : Message::error(text); }

}  // namespace test
}  // namespace cal
