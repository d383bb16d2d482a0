#include "platform/PdfExport.h"

#include <QBuffer>
#include <cerrno>
#include <QDir>
#include <QPdfWriter>
#include <QSaveFile>

#include "platform/Error.h"
#include "platform/WriteFailure.h"

namespace cal::report {

void writePdf(const ReportRenderer& renderer, const Margins& margins, const QString& path, const QString& title) {
  const QString failed = "No se puede escribir el archivo " + QDir::toNativeSeparators(path);
  // Drawn in memory first (one page, a few hundred kilobytes), so that what
  // goes to the disk is known to be a whole document.
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator("Caldrimo");
    pdf.setTitle(title);
    pdf.setResolution(1200);
    if (!renderer.print(pdf, margins)) throw Error(failed);
  }
  if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF")) throw Error(failed);
  // The earlier file is replaced only once every byte is on the disk.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw Error::write(writefailure::fileMessage(path, errno));
}

}  // namespace cal::report
