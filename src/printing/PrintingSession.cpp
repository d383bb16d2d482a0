#include "printing/PrintingSession.h"

#include "platform/Error.h"
#include "platform/Paths.h"
#include "printing/PrintLedger.h"
#include "printing/ReportChoice.h"
#include "printing/ReportFolder.h"
#include "store/Database.h"
#include "transcripts/TranscriptTables.h"

namespace cal {

namespace {

// A two-page paper form is fed with its printed heading already on it: its
// definitive pages sit lower on the front and higher on the back, whatever
// the installation's margins say.
constexpr double kTwoPageFrontTop = 3.8;
constexpr double kTwoPageBackTop = 0.8;

}  // namespace

PrintingSession::PrintingSession(Database& db, const SheetBuilder::Request& request, SheetBuilder::Build build,
                                 bool closed)
    : db_(db), request_(request), build_(std::move(build)) {
  if (const auto h = db_.first(transcript_tables::header(), "work.walumnos"))
    key_ = {h->text("cue"), h->text("anexo"), h->integer("tipodoc"), TranscriptKey::storedDocument(h->text("documento")),
            h->integer("carrera")};
  if (const auto est = db_.first(schema::table("establecimientos"), "work.westablecimientos")) {
    establishmentSeries_ = est->integer("serie");
    range_ = {est->integer("desde"), est->integer("hasta")};
  }
  // Must follow the two reads above: the ledger is searched with key_, and a transcript without a
  // form in force starts on establishmentSeries_.
  state_ = PrintingState::opening(build_.copyCode, closed, PrintLedger(db_).formInForce(key_), establishmentSeries_);
  // The header copy carries the copy kind of this print.
  db_.exec("UPDATE work.walumnos SET copia = ?", {build_.copyCode});
  defaults_ = PrintMargins::defaults(db_);
}

Refusal PrintingSession::rebuild(PageSplit::Form form) {
  request_.form = form;
  SheetBuilder::Build fresh = SheetBuilder(db_).build(request_);
  if (!fresh.built()) return fresh.refusal;
  build_ = std::move(fresh);
  SheetBuilder::write(build_, paths::workingFolder());
  return {};
}

Refusal PrintingSession::chooseKind(bool definitive) {
  const bool backToDefinitive = definitive && !state_.definitive;
  state_.chooseKind(definitive);
  return backToDefinitive ? rebuild(request_.form) : std::nullopt;
}

PrintingSession::Press PrintingSession::press(int page, const PrintMargins& boxes) {
  Press out;
  if (page < 1 || page > 4) return out;
  bool forcedTop = false;
  if (page <= 2) {
    const qint64 inForce = state_.series != 0 ? state_.series : establishmentSeries_;
    if (inForce >= reportchoice::kTwoPageSeries) {
      out.builderRefusal = rebuild(PageSplit::Form::TwoPage);
      forcedTop = state_.definitive;
    }
  }
  const PagePress p = PagePress::press(page, state_, establishmentSeries_, range_, build_);
  out.next = p.next;
  out.refusal = p.refusal;
  out.copyCode = p.copyCode;
  if (out.next == PagePress::Next::Refused) return out;
  if (p.reportFile.isEmpty()) {
    // A page this form or this kind of print does not have.
    out.next = PagePress::Next::Refused;
    return out;
  }
  try {
    build_.sets[page - 1].write(paths::workingFolder());
  } catch (const Error& e) {
    out.next = PagePress::Next::Refused;
    out.refusal = Message::error(e.message());
    return out;
  }
  out.reportPath = reportfolder::path(p.reportFile);
  out.topCm = forcedTop ? (page == 1 ? kTwoPageFrontTop : kTwoPageBackTop) : boxes.top(page);
  out.leftCm = boxes.left(page);
  out.data = build_.sets[page - 1].data();
  // An exported numbered certificate would be one the ledger never saw.
  out.exportAllowed = !(state_.definitive && p.copyCode > 0);
  // From the first preview on, the paper form stays fixed until an annulment.
  state_.seriesOpen = state_.numberOpen = false;
  return out;
}

Refusal PrintingSession::record(int page, const Press& press, const QString& observation) {
  const PrintLedger::Page p{key_, press.copyCode, state_.definitive, page, state_.series, state_.number, observation};
  const PrintLedger::Recording r = PrintLedger(db_).record(p);
  if (r.result == PrintLedger::Recording::Result::Refused) return r.refusal;
  if (r.result == PrintLedger::Recording::Result::Recorded) {
    state_.pages = r.pages;
    for (int i = 0; i < 4; ++i) state_.printedLabels[i] = r.pages[i] == 1;
  }
  return {};
}

void PrintingSession::refresh() {
  // A partial print, a test print or a state without a number has no form to compare with the
  // ledger.
  if (!state_.definitive || state_.copyCode == 0 || state_.number == 0) return;
  const auto form = PrintLedger(db_).formInForce(key_);
  // Flags are taken only from the very form on screen; another series or number leaves the state
  // as it is.
  if (!form || form->integer("papelserie") != state_.series || form->integer("papelnumer") != state_.number) return;
  for (int i = 0; i < 4; ++i) {
    state_.pages[i] = int(form->integer(QString("imprepag%1").arg(i + 1)));
    state_.printedLabels[i] = state_.pages[i] == 1;
  }
}

Refusal PrintingSession::annul(const QString& observation) {
  if (Refusal refusal = PrintLedger::annulmentRefusal(observation)) return refusal;
  PrintLedger(db_).annul(key_, state_.series, state_.number, observation);
  state_.annulled();
  return {};
}

Refusal PrintingSession::checkSeries(qint64 typed, Refusal& builderRefusal) {
  if (Refusal refusal = state_.checkSeries(typed)) return refusal;
  if (typed >= reportchoice::kTwoPageSeries) builderRefusal = rebuild(PageSplit::Form::TwoPage);
  return {};
}

Refusal PrintingSession::checkNumber(qint64 typed) {
  // A number is refused as soon as it is typed when it is out of range or
  // another certificate holds its form (the series it goes with is the
  // establishment's, put back below if the box held another); the box is
  // then free for another number.
  Refusal refusal = paperform::numberRefusal(typed, range_);
  if (!refusal) refusal = PrintLedger(db_).heldElsewhere(key_, establishmentSeries_, typed);
  if (refusal) {
    state_.number = 0;
    return refusal;
  }
  state_.number = typed;
  if (state_.series != establishmentSeries_) {
    state_.series = establishmentSeries_;
    return Message::error("Número de Serie Incorrecto");
  }
  return {};
}

void PrintingSession::storeMargins(const PrintMargins& boxes) { PrintMargins::store(db_, boxes); }

PrintMargins PrintingSession::resetMargins() {
  PrintMargins::store(db_, defaults_);
  return defaults_;
}

PrintMargins PrintingSession::savedMargins() { return PrintMargins::current(db_); }

}  // namespace cal
