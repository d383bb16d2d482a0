#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>

namespace cal::cp1252 {

// Windows-1252 both ways, without loss: the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same
// value, so any byte string survives a round trip through QString.
QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);
// One character's byte, '?' for a character the code page lacks, as encode
// writes it.
char byteOf(QChar c);
// Appends the text's bytes to `out`: the writer of large files, no string made per value.
void encodeInto(QStringView text, QByteArray& out);
// True when every character of the text has a byte in the code page.
bool representable(const QString& text);

}  // namespace cal::cp1252
