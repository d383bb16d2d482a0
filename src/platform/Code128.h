#pragma once
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace cal::code128 {

constexpr int kStartB = 104;
constexpr int kStartC = 105;
constexpr int kStop = 106;

// The check symbol's value: the start value plus each data value times its
// position, modulo 103.
int check(int start, const QList<int>& data);

// The barcode strings stored in the sheet data sets name one symbol per
// character in Windows-1252: value v as the character of code v + 32, except
// 0, 95 and 96 as 232, 192 and 193 (so no blank and no control character
// appears), and start B, start C and stop as 136, 137 and 138.
QString text(const QList<int>& symbols);
// The symbols of such a string; empty when a character names no symbol.
QList<int> symbols(const QString& text);

// Widths in modules of the bars and spaces, alternating from a bar, of a
// sequence of symbols (start, data, check, stop).
QList<int> widths(const QList<int>& symbols);

// Draws the bars centred in the rectangle, black on white, with a quiet zone
// of at least ten modules on either side; nothing when the sequence is empty.
void draw(QPainter& painter, const QRectF& area, const QList<int>& symbols);

}  // namespace cal::code128
