#pragma once
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace cal::test {

// The payloads of every barcode that zbarimg finds in the image, in the order
// it reports them; empty when it finds none.
QStringList barcodesIn(const QImage& image);

// Draws each symbol sequence as Code 128 bars, one under the other, and
// returns what zbarimg reads from the picture, sorted.
QStringList readDrawnBarcodes(const QList<QList<int>>& sequences);

// The text of a PDF file as pdftotext reads it, the page layout kept.
QString pdfText(const QString& path);

}  // namespace cal::test
