#pragma once
#include <QString>
#include <optional>

#include "platform/ReportData.h"
#include "printing/PagePress.h"
#include "printing/PaperFormChecks.h"
#include "printing/PrintMargins.h"
#include "printing/PrintingState.h"
#include "printing/SheetBuilder.h"
#include "transcripts/TranscriptKey.h"

namespace cal {

class Database;

// The printing screen without its window: the transcript's sheet sets, the
// paper form and print kind it settles, the page presses and what each hands
// the viewer, the recording of a printed page and the annulment. The screen
// reads its controls into the state, calls these steps and shows what they
// tell.
class PrintingSession {
 public:
  // The editor's build, with the request it was made from (a rebuild uses
  // the same copy kind, document type and emission date).
  PrintingSession(Database& db, const SheetBuilder::Request& request, SheetBuilder::Build build, bool closed);

  PrintingState& state() { return state_; }
  const SheetBuilder::Build& build() const { return build_; }
  const TranscriptKey& key() const { return key_; }
  const paperform::Range& range() const { return range_; }
  qint64 establishmentSeries() const { return establishmentSeries_; }

  // A choice in the kind list. Back to "Definitivo" the sets are built again,
  // so no partial mark made meanwhile reaches a definitive page. Returns the
  // builder's refusal, if any.
  Refusal chooseKind(bool definitive);

  // What a page press leads to, and for the viewer everything it shows.
  struct Press {
    PagePress::Next next = PagePress::Next::Refused;
    Refusal refusal;
    Refusal builderRefusal;  // a two-page rebuild's refusal; the press goes on
    QString reportPath;
    double topCm = 0, leftCm = 0;
    report::ReportData data;
    int copyCode = 0;
    bool exportAllowed = true;
  };
  // A press of page 1 to 4 with the margins the boxes hold. The page's data
  // set files are written again before the viewer may read them. A press
  // that gets as far as the viewer or the reprint question fixes the form.
  Press press(int page, const PrintMargins& boxes);

  // The viewer's print dialog was accepted for the page of that press:
  // records it on the paper form. Returns the refusal, none when the page
  // may be printed.
  Refusal record(int page, const Press& press, const QString& observation);

  // After the viewer closed: the page flags as the ledger holds them.
  void refresh();

  // "Confirma Anulación" of the form on screen. Returns the refusal, none
  // when annulled (the state is then back to number entry).
  Refusal annul(const QString& observation);

  // The series box left after an annulment: the refusal, none when taken;
  // a two-page series builds the sets for it.
  Refusal checkSeries(qint64 typed, Refusal& builderRefusal);
  // The number box left (empty counts as 0): the refusal, none when taken.
  // A number out of range or whose form another certificate holds leaves the
  // box at 0; a series other than the establishment's is put back.
  Refusal checkNumber(qint64 typed);

  // The margins the user changed, or the defaults the reset puts back, kept
  // as the installation's own.
  void storeMargins(const PrintMargins& boxes);
  PrintMargins resetMargins();
  // What the boxes show at opening: the user's margins, else the defaults.
  PrintMargins savedMargins();
  const PrintMargins& defaultMargins() const { return defaults_; }

 private:
  Refusal rebuild(PageSplit::Form form);

  Database& db_;
  SheetBuilder::Request request_;
  SheetBuilder::Build build_;
  TranscriptKey key_;
  paperform::Range range_;
  qint64 establishmentSeries_ = 0;
  PrintingState state_;
  PrintMargins defaults_;
};

}  // namespace cal
