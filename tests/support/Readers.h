#pragma once
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace cal::test {

// The payloads of every barcode that zbarimg finds in the image, in the order
// it reports them; empty when it finds none.
QStringList barcodesIn(const QImage& image);

// Draws each symbol sequence as Code 128 bars, one under the other, and
// returns what zbarimg reads from the picture, sorted.
QStringList readDrawnBarcodes(const QList<QList<int>>& sequences);

// A word of a PDF page as pdftotext places it, in points from the page's
// top left corner.
struct PdfWord {
  QString text;
  double x = 0, y = 0;
  int page = 0;
};
QList<PdfWord> pdfWords(const QString& path);
// The size of each page of a PDF, in points.
QList<QSizeF> pdfPages(const QString& path);

// The text of a PDF file as pdftotext reads it, the page layout kept.
QString pdfText(const QString& path);

}  // namespace cal::test
