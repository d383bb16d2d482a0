/*
 * Builds a table file in memory: a 32-byte header, a 32-byte descriptor per field, a carriage
 * return, the records and a closing 0x1A.
 */
#include "support/RawDbf.h"

namespace cal::test {
namespace {

// Stores the lowest byte first: 0x0141 in two bytes becomes 41 01.
void put(QByteArray& b, int at, quint32 v, int bytes) {
  for (int i = 0; i < bytes; ++i) b[at + i] = char((v >> (8 * i)) & 0xFF);
}

}  // namespace

QByteArray rawDbf(const QList<RawField>& fields, const QList<QByteArray>& records) {
  // Starts at 1 for the deletion flag; widths 10 and 5 give 16.
  int recordSize = 1;
  for (const RawField& f : fields) recordSize += f.width;
  const int headerSize = 32 + 32 * int(fields.size()) + 1;
  QByteArray out(32, '\0');
  out[0] = 0x03;
  put(out, 4, quint32(records.size()), 4);
  put(out, 8, quint32(headerSize), 2);
  put(out, 10, quint32(recordSize), 2);
  out[29] = 0x03;
  for (const RawField& f : fields) {
    QByteArray d(32, '\0');
    d.replace(0, f.name.size(), f.name);
    d[11] = f.type;
    d[16] = char(f.width);
    d[17] = char(f.decimals);
    out += d;
  }
  out += '\r';
  for (const QByteArray& r : records) out += r;
  return out + '\x1a';
}

}  // namespace cal::test
