// The previous database's values, as its driver hands them over (texts in
// UTF-8, numbers, dates), through the rules that make them this version's.
#include <cmath>

#include "FuzzSupport.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "conversion/ConversionRules.h"
#include "conversion/PreviousTables.h"

using namespace cal;

namespace {

// A value of the kind a column of the previous database gives.
QVariant previousValue(quint8 kind, const QByteArray& raw) {
  const QString text = QString::fromUtf8(raw);
  switch (kind % 6) {
    case 0: return text;
    case 1: {
      double d = 0;
      memcpy(&d, raw.leftJustified(sizeof d, '\0').constData(), sizeof d);
      return d;
    }
    case 2: {
      qint64 n = 0;
      memcpy(&n, raw.leftJustified(sizeof n, '\0').constData(), sizeof n);
      return n;
    }
    case 3: {
      qint64 ms = 0;
      memcpy(&ms, raw.leftJustified(sizeof ms, '\0').constData(), sizeof ms);
      return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
    }
    case 4: return QVariant(raw.size() % 2 == 0);
    default: return QVariant();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const quint8 kind = in.byte();
  const QByteArray raw = in.rest();
  const QString text = QString::fromUtf8(raw);

  fuzz::require(conversion::cueKey(text).size() >= 7, "a cue has at least seven characters");
  fuzz::require(conversion::anexoKey(text).size() >= 2, "an anexo has at least two characters");
  fuzz::require(!conversion::documentNumber(text).contains('.'), "a document number has no full stops");
  const double decimal = conversion::decimalText(text);
  // Hundreds of digits read as infinity, which no field holds: the row is refused when it is written.
  fuzz::require(!std::isnan(decimal) && decimal >= 0, "a decimal text reads a number");
  fuzz::require(conversion::numberText(text) >= 0, "a number text reads a whole number");
  fuzz::require(cp1252::representable(conversion::observation(text)), "an observation can be stored");
  fuzz::require(cp1252::representable(conversion::storable(text)), "a storable text can be stored");
  fuzz::require(conversion::storable(text).size() == text.size(), "a storable text keeps its length");
  const int title = conversion::titleType(text);
  fuzz::require(title == 1 || title == 2, "a title type is 1 or 2");
  conversion::catalogueText(text);
  const QList<qint64> seeded = {2, 6, 10, 14};
  conversion::province(conversion::numberText(text), seeded);

  // One column of a previous row, read as each kind the conversion asks for.
  auto index = std::make_shared<QHash<QString, int>>();
  index->insert("COLUMNA", 0);
  const PreviousRow row(index, {previousValue(kind, raw)});
  row.text("columna");
  try {
    row.number("columna");
  } catch (const Error& e) {
    fuzz::require(e.message().contains("columna"), "a refused number names its column");
  }
  row.flag("columna");
  const QDateTime stamp = row.stamp("columna");
  fuzz::require(stamp.isNull() || stamp.isValid(), "a stamp is a date-time or empty");
  try {
    row.value("otra");
    fuzz::fail("a missing column is refused");
  } catch (const Error&) {
  }
  return 0;
}
