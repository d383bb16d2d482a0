/*
 * Reads images and PDF files back through the command-line tools zbarimg and pdftotext, so that
 * other software judges what was drawn. The private run() starts a tool and returns its output,
 * which the other functions split into payloads, words or page sizes. readDrawnBarcodes() paints
 * the bars first and then goes through barcodesIn().
 */
#include "support/Readers.h"

#include "platform/Code128.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace cal::test {
namespace {

// Runs an independent reader; a reader that cannot run fails the test, as a
// missing package must not pass for a file that reads back wrong.
QByteArray run(const QString& program, const QStringList& args, QList<int> acceptedExits = {0}) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << program.toStdString() << " did not finish";
    return {};
  }
  // The failure is recorded without stopping, so the caller still gets whatever the tool wrote.
  if (p.exitStatus() != QProcess::NormalExit || !acceptedExits.contains(p.exitCode()))
    ADD_FAILURE() << program.toStdString() << ": " << p.readAllStandardError().toStdString();
  return p.readAllStandardOutput();
}

}  // namespace

QStringList barcodesIn(const QImage& image) {
  // The folder goes with its picture when the function returns, after zbarimg has ended.
  QTemporaryDir dir;
  const QString path = dir.filePath("barcodes.png");
  if (!image.save(path)) {
    ADD_FAILURE() << "cannot save " << path.toStdString();
    return {};
  }
  // zbarimg exits with 4 when the image holds no barcode.
  const QString out = QString::fromUtf8(run("zbarimg", {"--raw", "-q", path}, {0, 4}));
  return out.split('\n', Qt::SkipEmptyParts);
}

QStringList readDrawnBarcodes(const QList<QList<int>>& sequences) {
  // Three pixels a module and a gap between rows, as a phone would see a page.
  constexpr int kModule = 3, kHeight = 60, kGap = 40;
  int widest = 0;
  for (const auto& s : sequences) {
    // Drawing repeats this sum, so the widest row fits the image: bars of 68 modules take (68 +
    // 20) * 3 = 264 pixels.
    int modules = 20;
    for (int w : code128::widths(s)) modules += w;
    widest = std::max(widest, modules * kModule);
  }
  QImage image(widest + 2 * kGap, int(sequences.size()) * (kHeight + kGap) + kGap, QImage::Format_Grayscale8);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int i = 0; i < sequences.size(); ++i) {
    int modules = 20;
    for (int w : code128::widths(sequences[i])) modules += w;
    code128::draw(painter, QRectF(kGap, kGap + i * (kHeight + kGap), modules * kModule, kHeight), sequences[i]);
  }
  painter.end();
  QStringList found = barcodesIn(image);
  found.sort();
  return found;
}

QString pdfText(const QString& path) {
  return QString::fromUtf8(run("pdftotext", {"-layout", "-enc", "UTF-8", path, "-"}));
}

QList<PdfWord> pdfWords(const QString& path) {
  const QString html = QString::fromUtf8(run("pdftotext", {"-bbox", "-enc", "UTF-8", path, "-"}));
  // One pattern matches page openings and words alike, so they come in document order and each
  // word gets the number of the page opened last.
  static const QRegularExpression word(
      QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
  QList<PdfWord> out;
  // The first page opening raises this to 0.
  int page = -1;
  for (const auto& m : word.globalMatch(html)) {
    if (m.captured(0).startsWith("<page")) {
      ++page;
      continue;
    }
    QString text = m.captured(3);
    // The ampersand is decoded last; done first, "&amp;lt;" would end as "<" instead of "&lt;".
    text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
    out.append(PdfWord{text, m.captured(1).toDouble(), m.captured(2).toDouble(), page});
  }
  return out;
}

QList<QSizeF> pdfPages(const QString& path) {
  const QString html = QString::fromUtf8(run("pdftotext", {"-bbox", "-enc", "UTF-8", path, "-"}));
  static const QRegularExpression page(QStringLiteral("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\""));
  QList<QSizeF> out;
  for (const auto& m : page.globalMatch(html)) out.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
  return out;
}

}  // namespace cal::test
