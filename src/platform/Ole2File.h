#pragma once
#include <QByteArray>
#include <QString>

namespace cal::ole2 {

// The bytes of a compound file (version 3, 512-byte sectors) that holds one
// stream under the root storage. Streams shorter than the 4096-byte mini-stream
// cutoff are padded with zeros up to it, so that every stream lives in regular
// sectors and no mini stream is needed; the formats we store (BIFF) end at
// their own EOF record and never read the padding.
QByteArray compoundFile(const QString& streamName, const QByteArray& stream);

}  // namespace cal::ole2
