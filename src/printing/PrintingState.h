#pragma once
#include <array>
#include <optional>

#include <QString>

#include "platform/Messages.h"
#include "store/Record.h"

namespace cal {

// What the printing screen shows and allows for one transcript: the paper
// form, the print kind and which controls are open. The screen applies it
// to its controls; nothing here opens a window.
struct PrintingState {
  bool definitive = true;       // "Definitivo", else "Parcial"
  int copyCode = 0;
  qint64 series = 0, number = 0;
  std::array<int, 4> pages{};   // the form's page flags
  std::array<bool, 4> printedLabels{};  // "Impreso" beside each page
  bool seriesOpen = false;      // only an annulment opens it
  bool numberOpen = false;
  bool fourPages = true;        // pages 3 and 4 shown
  bool pagesThreeFourEnabled = true;
  bool annulEnabled = true;     // the "Anulado" box
  bool kindListEnabled = false; // only a test print may switch kind

  // The screen on opening: the transcript's copy code and closed state, its
  // paper form in force (if any) and the establishment's paper series.
  static PrintingState opening(int copyCode, bool closed, const std::optional<Record>& formInForce,
                               qint64 establishmentSeries);

  // A choice in the print-kind list (a test print only).
  void chooseKind(bool definitiveKind);

  // After a confirmed annulment: back to number entry on the same series,
  // with both boxes open for a new paper form.
  void annulled();

  // The series box left after an annulment: only the establishment's series
  // is accepted ("Número de Serie Incorrecto", the box set back); it decides
  // the pages of the new form. Returns the refusal, none when accepted.
  Refusal checkSeries(qint64 typed);

  // "Salir" while an annulment is ticked and not confirmed.
  static Refusal leaveRefusal(bool annulmentPending);

 private:
  void applyKind();
  qint64 formSeries_ = 0;  // the form in force's series, 0 without one
  qint64 establishmentSeries_ = 0;
};

}  // namespace cal
