/*
 * Converts Code 128 symbol values to and from their stored text and draws them as bars. Text
 * becomes symbols through symbols(), and draw() turns these into bar and space widths and scales
 * them to the rectangle. The two byte mappings must stay inverse to each other for stored strings
 * to be read back.
 */
#include "platform/Code128.h"

#include <QPainter>
#include <array>
#include <cmath>

#include "platform/Cp1252.h"

namespace cal::code128 {
namespace {

// Bar and space widths of symbols 0 to 105; the stop symbol has a seventh bar.
constexpr std::array<const char*, 106> kPatterns = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};
constexpr const char* kStopPattern = "2331112";
constexpr int kQuietZone = 10;

int byteFor(int value) {
  switch (value) {
    case 0: return 232;
    case 95: return 192;
    case 96: return 193;
    case kStartB: return 136;
    case kStartC: return 137;
    case kStop: return 138;
    // Value 33, for example, becomes byte 65, the letter A.
    default: return value + 32;
  }
}

int valueFor(int byte) {
  switch (byte) {
    case 232: return 0;
    case 192: return 95;
    case 193: return 96;
    case 136: return kStartB;
    case 137: return kStartC;
    case 138: return kStop;
    // Bytes 33 to 134 give values 1 to 102, except 127 and 128: values 95 and 96 have bytes of
    // their own, so their plain codes are refused. A blank is refused as well, since 0 is written
    // as 232.
    default: return byte > 32 && byte - 32 <= 102 && byte - 32 != 95 && byte - 32 != 96 ? byte - 32 : -1;
  }
}

}  // namespace

int check(int start, const QList<int>& data) {
  int sum = start;
  // With start 104 and data 33 and 34 the sum is 104 + 33 + 68 = 205, and 205 modulo 103 gives
  // 102.
  for (int i = 0; i < data.size(); ++i) sum += data[i] * (i + 1);
  return sum % 103;
}

QString text(const QList<int>& symbols) {
  QByteArray bytes;
  for (int v : symbols) bytes.append(static_cast<char>(byteFor(v)));
  return cp1252::decode(bytes);
}

QList<int> symbols(const QString& s) {
  QList<int> out;
  const QByteArray bytes = cp1252::encode(s);
  if (!cp1252::representable(s)) return {};
  for (char ch : bytes) {
    int v = valueFor(static_cast<unsigned char>(ch));
    // One unknown character empties the whole result, so no partial barcode is drawn.
    if (v < 0) return {};
    out.append(v);
  }
  return out;
}

QList<int> widths(const QList<int>& symbols) {
  QList<int> out;
  for (int v : symbols) {
    // A value outside the table adds no widths. Ordinary symbols have six widths totalling 11
    // modules; the stop symbol has seven totalling 13.
    const char* pattern = v == kStop ? kStopPattern : (v >= 0 && v < 106 ? kPatterns[v] : "");
    for (const char* p = pattern; *p; ++p) out.append(*p - '0');
  }
  return out;
}

void draw(QPainter& painter, const QRectF& area, const QList<int>& symbols) {
  const QList<int> w = widths(symbols);
  if (w.isEmpty()) return;
  int modules = 2 * kQuietZone;
  for (int m : w) modules += m;
  // Whole device pixels a module where the area allows it: on a raster (the
  // viewer's picture, a low-resolution printer) uneven bars would not scan.
  const double fitting = area.width() / modules;
  // Four symbols including the stop take 46 modules, or 66 with the quiet zones. In a width of 200
  // that is 3.03 per module, rounded down to 3; below 1 the fraction is kept, as rounding down
  // would give no width at all.
  const double module = fitting >= 1 ? std::floor(fitting) : fitting;
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.fillRect(area, Qt::white);
  // The space left over is shared between both sides: in that example the bars are 138 wide and
  // start 31 from the left, more than the 30 the quiet zone needs.
  double x = area.left() + (area.width() - (modules - 2 * kQuietZone) * module) / 2;
  // With a whole module width, a whole starting point keeps all bar edges on whole units.
  if (module == std::floor(module)) x = std::round(x);
  for (int i = 0; i < w.size(); ++i) {
    // Ordinary symbols have an even number of widths, so each starts with a bar at an even index.
    if (i % 2 == 0) painter.fillRect(QRectF(x, area.top(), w[i] * module, area.height()), Qt::black);
    x += w[i] * module;
  }
  painter.restore();
}

}  // namespace cal::code128
