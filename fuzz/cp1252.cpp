// Exchange files, layout files and table files all pass through the code
// page: any bytes survive a round trip, any text encodes to one byte a
// character.
#include "FuzzSupport.h"
#include "platform/Cp1252.h"

using namespace cal;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString text = cp1252::decode(bytes);
  fuzz::require(text.size() == bytes.size(), "one character a byte");
  fuzz::require(cp1252::representable(text), "decoded text is representable");
  fuzz::require(cp1252::encode(text) == bytes, "bytes survive a round trip");

  // The same input as UTF-16, as a text typed or read from elsewhere.
  const QString typed = QString::fromUtf16(reinterpret_cast<const char16_t*>(data), qsizetype(size / 2));
  const QByteArray encoded = cp1252::encode(typed);
  fuzz::require(encoded.size() == typed.size(), "one byte a character");
  if (cp1252::representable(typed)) fuzz::require(cp1252::decode(encoded) == typed, "representable text survives");
  return 0;
}
