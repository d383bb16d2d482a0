#include "platform/Ole2File.h"

#include <QtEndian>

namespace cal::ole2 {
namespace {

constexpr int kSector = 512;
constexpr int kMiniCutoff = 4096;
constexpr int kHeaderFatSlots = 109;         // FAT sector numbers kept in the header
constexpr int kIdsPerSector = kSector / 4;   // 128
constexpr quint32 kFree = 0xFFFFFFFF;        // also "no sibling / no child"
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;

void put16(QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); }
void put32(QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); }

// One 128-byte directory entry; type 5 is the root storage, 2 a stream.
void putEntry(QByteArray& dir, int index, const QString& name, quint8 type, quint32 child,
              quint32 start, quint32 size) {
  const qsizetype at = qsizetype(index) * 128;
  const QString shortName = name.left(31);
  for (qsizetype i = 0; i < shortName.size(); ++i) put16(dir, at + 2 * i, shortName[i].unicode());
  put16(dir, at + 64, quint16((shortName.size() + 1) * 2));
  dir[at + 66] = char(type);
  dir[at + 67] = 1;  // black: a one-node red-black tree
  put32(dir, at + 68, kFree);
  put32(dir, at + 72, kFree);
  put32(dir, at + 76, child);
  put32(dir, at + 116, start);
  put32(dir, at + 120, size);
}

}  // namespace

QByteArray compoundFile(const QString& streamName, const QByteArray& stream) {
  QByteArray data = stream;
  if (data.size() < kMiniCutoff) data.append(QByteArray(kMiniCutoff - data.size(), '\0'));
  const quint32 streamSize = quint32(data.size());
  const qsizetype dataSectors = (data.size() + kSector - 1) / kSector;
  data.append(QByteArray(dataSectors * kSector - data.size(), '\0'));

  // Sector layout: stream, one directory sector, FAT, DIFAT (only past 109
  // FAT sectors). The FAT must also map its own sectors and the DIFAT ones.
  qsizetype fatSectors = 1, difatSectors = 0;
  for (;;) {
    difatSectors = fatSectors <= kHeaderFatSlots
                       ? 0
                       : (fatSectors - kHeaderFatSlots + kIdsPerSector - 2) / (kIdsPerSector - 1);
    const qsizetype needed = dataSectors + 1 + fatSectors + difatSectors;
    if (fatSectors * kIdsPerSector >= needed) break;
    ++fatSectors;
  }
  const quint32 dirSector = quint32(dataSectors);
  const quint32 firstFat = dirSector + 1;
  const quint32 firstDifat = firstFat + quint32(fatSectors);

  QByteArray fat(fatSectors * kSector, char(0xFF));
  for (qsizetype i = 0; i < dataSectors; ++i)
    put32(fat, i * 4, i + 1 < dataSectors ? quint32(i + 1) : kEndOfChain);
  put32(fat, dirSector * 4, kEndOfChain);
  for (qsizetype i = 0; i < fatSectors; ++i) put32(fat, (firstFat + i) * 4, kFatSector);
  for (qsizetype i = 0; i < difatSectors; ++i) put32(fat, (firstDifat + i) * 4, kDifatSector);

  QByteArray header(kSector, '\0');
  header.replace(0, 8, QByteArray::fromHex("D0CF11E0A1B11AE1"));
  put16(header, 24, 0x003E);  // minor version
  put16(header, 26, 0x0003);  // major version 3
  put16(header, 28, 0xFFFE);  // little-endian
  put16(header, 30, 9);       // 2^9-byte sectors
  put16(header, 32, 6);       // 2^6-byte mini sectors
  put32(header, 44, quint32(fatSectors));
  put32(header, 48, dirSector);
  put32(header, 56, kMiniCutoff);
  put32(header, 60, kEndOfChain);  // no mini FAT
  put32(header, 68, difatSectors ? firstDifat : kEndOfChain);
  put32(header, 72, quint32(difatSectors));
  for (int i = 0; i < kHeaderFatSlots; ++i)
    put32(header, 76 + 4 * i, i < fatSectors ? firstFat + quint32(i) : kFree);

  // Each DIFAT sector lists 127 more FAT sectors and ends with the next one.
  QByteArray difat(difatSectors * kSector, char(0xFF));
  for (qsizetype i = kHeaderFatSlots; i < fatSectors; ++i) {
    const qsizetype slot = i - kHeaderFatSlots;
    put32(difat, (slot / (kIdsPerSector - 1)) * kSector + (slot % (kIdsPerSector - 1)) * 4,
          firstFat + quint32(i));
  }
  for (qsizetype d = 0; d < difatSectors; ++d)
    put32(difat, d * kSector + kSector - 4, d + 1 < difatSectors ? firstDifat + quint32(d + 1) : kEndOfChain);

  QByteArray dir(kSector, '\0');
  putEntry(dir, 0, QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
  putEntry(dir, 1, streamName, 2, kFree, 0, streamSize);
  for (int i = 2; i < 4; ++i) {
    put32(dir, i * 128 + 68, kFree);
    put32(dir, i * 128 + 72, kFree);
    put32(dir, i * 128 + 76, kFree);
  }

  return header + data + dir + fat + difat;
}

}  // namespace cal::ole2
