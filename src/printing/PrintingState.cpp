/*
 * Works out what the printing screen shows from the copy code, the print kind and the form in
 * force. Opening fills the fields and ends in applyKind, which runs again at each change of kind.
 * After an annulment the state forgets the old form, and checkSeries settles the page count of the
 * new one.
 */
#include "printing/PrintingState.h"

namespace cal {

namespace {
bool fourPageSeries(qint64 series) { return series < 2017; }
}  // namespace

PrintingState PrintingState::opening(int copyCode, bool closed, const std::optional<Record>& formInForce,
                                     qint64 establishmentSeries) {
  PrintingState s;
  s.copyCode = copyCode;
  if (formInForce) {
    s.formSeries_ = formInForce->integer("papelserie");
    s.series = s.formSeries_;
    s.number = formInForce->integer("papelnumer");
    for (int i = 0; i < 4; ++i) {
      s.pages[i] = int(formInForce->integer(QString("imprepag%1").arg(i + 1)));
      s.printedLabels[i] = s.pages[i] == 1;
    }
  } else if (copyCode > 0) {
    s.series = establishmentSeries;
    s.numberOpen = true;
  }
  // Must come after the form in force is read, since a test print drops the series, number and
  // page flags taken from it.
  if (copyCode == 0) {
    s.series = s.number = 0;
    s.numberOpen = false;
    s.pages = {};
    s.annulEnabled = false;
  }
  s.definitive = closed;
  s.kindListEnabled = copyCode == 0;
  s.establishmentSeries_ = establishmentSeries;
  // Comes last because it reads the kind, the copy code and both stored series.
  s.applyKind();
  return s;
}

void PrintingState::chooseKind(bool definitiveKind) {
  definitive = definitiveKind;
  applyKind();
}

void PrintingState::annulled() {
  number = 0;
  pages = {};
  printedLabels = {};
  // Left in place, the annulled form's series would go on deciding the page count in applyKind.
  formSeries_ = 0;
  seriesOpen = numberOpen = true;
}

Refusal PrintingState::checkSeries(qint64 typed) {
  if (typed != establishmentSeries_) {
    series = establishmentSeries_;
    return Message::error("Número de Serie Incorrecto");
  }
  series = typed;
  fourPages = fourPageSeries(typed);
  return {};
}

Refusal PrintingState::leaveRefusal(bool annulmentPending) {
  if (!annulmentPending) return std::nullopt;
  return Message{"Anulación de Impresión Pendiente\rDebe confirmar la Anulación pendiente", box::Warning,
                 "Se ha producido un error"};
}

void PrintingState::applyKind() {
  // A form in force keeps the pages it was begun with, even after the
  // establishment moved on to a two-page series.
  const bool onForm = definitive && copyCode > 0 && formSeries_ > 0;
  // A form of series 2016 keeps four pages though the establishment is at 2017; with no form in
  // force, 2017 gives two.
  fourPages = fourPageSeries(onForm ? formSeries_ : establishmentSeries_);
  pagesThreeFourEnabled = definitive;
  if (definitive) return;
  // Nothing of a partial print goes on a numbered form.
  series = number = 0;
  numberOpen = false;
  pages = {};
}

}  // namespace cal
