/*
 * Decides whether a page may go on the paper form entered, and words the reprint question. The
 * checks use nothing but their arguments and give back an empty Refusal when nothing stands in the
 * way.
 */
#include "printing/PaperFormChecks.h"

namespace cal::paperform {

Refusal numberRefusal(qint64 number, const Range& range) {
  // Both ends belong to the range: with 1 to 500, 500 passes and 501 is refused.
  if (number >= range.desde && number <= range.hasta) return {};
  return Message::error(QString("Número Incorrecto, Desde : %1 Hasta : %2").arg(range.desde).arg(range.hasta));
}

Refusal pressRefusal(bool definitive, int copyCode, qint64 series, qint64 number, const Range& range) {
  if (!definitive || copyCode == 0) return {};
  // Tested before the range, so a missing number is asked for instead of being called incorrect.
  if (series == 0 || number == 0) return Message::error("Debe Ingresar Serie y Número del Analítico");
  return numberRefusal(number, range);
}

QString reprintTitle() { return " Reimpresión de Analítico "; }

QString reprintQuestion(qint64 series, qint64 number) {
  return QString(" Esta página se imprimió con la Planilla (Serie : %1 - Número : %2)").arg(series).arg(number) +
         "\rSi desea hacer una Reimpresión con una distinta deberá 'ANULAR' la actual y asignar una nueva" + "\r" +
         "\r Presione 'Sí' para continuar con la reimpresión con igual número de Planilla" + "\r" + QString(15, ' ') +
         "'No' para Anular y asignar nuevo número de Planilla";
}

}  // namespace cal::paperform
