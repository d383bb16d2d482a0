/*
 * Converts text between UTF-16 and Windows-1252, one byte per QChar in both directions. Decoding
 * indexes kHigh by byte, while the reverse lookup searches the same table, so the two directions
 * cannot disagree. Encoding writes '?' where that lookup fails; representable reports the failure
 * instead.
 */
#include "platform/Cp1252.h"

#include <array>

namespace cal::cp1252 {
namespace {

// 0x80..0x9F; the undefined bytes carry their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteFor(char16_t c) {
  // Only 0x80..0x9F needs the table: 0x2019 sits at index 18 and gives 0x92. U+0080 itself is not
  // in it, so it gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

}  // namespace

QString decode(const QByteArray& bytes) {
  // Written in place: every text read from a table file passes here.
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* at = out.data();
  for (char ch : bytes) {
    auto b = static_cast<unsigned char>(ch);
    *at++ = QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b));
  }
  return out;
}

char byteOf(QChar c) {
  const int b = byteFor(c.unicode());
  return static_cast<char>(b < 0 ? '?' : b);
}

QByteArray encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  encodeInto(text, out);
  return out;
}

void encodeInto(QStringView text, QByteArray& out) {
  for (QChar c : text) out.append(byteOf(c));
}

bool representable(const QString& text) {
  for (QChar c : text)
    if (byteFor(c.unicode()) < 0) return false;
  return true;
}

}  // namespace cal::cp1252
