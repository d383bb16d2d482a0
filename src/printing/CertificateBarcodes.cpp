#include "printing/CertificateBarcodes.h"

#include <QList>

#include "platform/Code128.h"

namespace cal::barcodes {
namespace {

// A pair that is not two digits (document numbers are digits, but stored rows
// may say otherwise) counts as the number its leading digits form.
int pairValue(const QString& pair) {
  int value = 0;
  for (QChar c : pair) {
    if (!c.isDigit() || c.unicode() > '9') break;
    value = value * 10 + (c.unicode() - '0');
  }
  return value;
}

QList<int> framed(int start, const QList<int>& data) {
  QList<int> symbols{start};
  symbols.append(data);
  symbols.append(code128::check(start, data));
  symbols.append(code128::kStop);
  return symbols;
}

}  // namespace

QString document(const QString& documentNumber, const QString& cue, const QString& anexo) {
  QString digits = documentNumber.trimmed() + cue.trimmed() + anexo.trimmed();
  if (digits.size() % 2 == 1) digits.prepend('0');
  QList<int> data;
  for (int i = 0; i < digits.size(); i += 2) data.append(pairValue(digits.mid(i, 2)));
  return code128::text(framed(code128::kStartC, data));
}

QString program(const QString& programTitle) {
  const QString capitals = programTitle.left(30).toUpper();
  const QString accented = QStringLiteral("ÁÉÍÓÚ");
  const QString plain = QStringLiteral("AEIOU");
  QList<int> data;
  for (QChar c : capitals) {
    if (int i = accented.indexOf(c); i >= 0) c = plain[i];
    if (c >= 'A' && c <= 'Z') data.append(c.unicode() - 32);
  }
  return code128::text(framed(code128::kStartB, data));
}

}  // namespace cal::barcodes
