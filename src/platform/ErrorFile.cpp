/*
 * Turns an ODBC error into labelled lines, masks the passwords in the joined text and saves it
 * through a temporary file, so a failed write leaves any earlier file as it was.
 */
#include "platform/ErrorFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <cerrno>

#include "platform/Cp1252.h"
#include "platform/WriteFailure.h"

namespace cal {
namespace {

// Driver messages may span lines; every line of the file ends in CR LF.
QString oneLine(const QString& label, const QString& text) {
  // The CR LF pair is tried first, so it counts as one break and not two; "a\r\nb" becomes "a",
  // then "b" indented by two spaces on its own line.
  static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
  QString value = text.trimmed();
  value.replace(breaks, QStringLiteral("\r\n  "));
  return label + value;
}

}  // namespace

void writeOdbcErrorFile(const QString& path, const OdbcError& e) {
  QStringList lines;
  lines << oneLine(QStringLiteral("Error número: "), QString::number(e.errorNumber));
  lines << oneLine(QStringLiteral("Descripción: "), e.message());
  for (qsizetype i = 0; i < e.diagnostics.size(); ++i) {
    const OdbcDiagnostic& d = e.diagnostics[i];
    lines << QString();
    lines << QStringLiteral("Diagnóstico %1 de %2").arg(i + 1).arg(e.diagnostics.size());
    lines << oneLine(QStringLiteral("  Mensaje: "), d.message);
    lines << oneLine(QStringLiteral("  Estado SQL: "), d.sqlState);
    lines << oneLine(QStringLiteral("  Error nativo: "), QString::number(d.nativeError));
  }
  lines << QString();
  lines << oneLine(QStringLiteral("Instrucción: "), e.statement);
  // Masking runs on the whole text, so it covers the messages and the statement alike.
  const QString text = OdbcSource::maskPasswords(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw Error::write(writefailure::fileMessage(path, errno));
  file.write(cp1252::encode(text));
  // QSaveFile remembers a failed write, so commit() reports that too.
  if (!file.commit()) throw Error::write(writefailure::fileMessage(path, errno));
}

}  // namespace cal
