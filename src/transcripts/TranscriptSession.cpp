/*
 * Runs the transcript editor's steps against the working tables and, for a withdrawal or a save,
 * against the stored ones. open() must come first, since it makes the tables that the other steps
 * read. The tables hold the establishment, program, header and lines on screen; the members keep
 * the mode, the loaded key, the summary and the last average. Steps that change a row read it from
 * its table, alter the copy and write it back, because a record read is only a copy.
 */
#include "transcripts/TranscriptSession.h"

#include "establishments/PrincipalEstablishment.h"
#include "platform/DateText.h"
#include "plans/Programs.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"
#include "transcripts/ProgramChoice.h"
#include "transcripts/ProgramSummary.h"
#include "transcripts/TranscriptAverage.h"
#include "transcripts/TranscriptLoading.h"

namespace cal {

namespace tt = transcript_tables;

TranscriptSession::TranscriptSession(Database& db) : db_(db), w_(db) {}

TranscriptSession::Opened TranscriptSession::open() {
  // The working tables are made and filled as one write: a commit per table
  // and per grade line costs more than the rows themselves.
  Database::Transaction tx(db_);
  // Every outcome is committed, the blocked ones included, so the working tables exist whichever
  // value is returned.
  const Opened opened = makeAndLoad();
  tx.commit();
  return opened;
}

// Clears the tables and members, then goes down from establishment to program to transcript and
// stops at the first one not found. Each early return leaves the later tables empty.
TranscriptSession::Opened TranscriptSession::makeAndLoad() {
  w_.make();
  mode_ = EditorMode::Rest;
  loaded_.reset();
  start_.reset();
  summary_.clear();
  const auto establishment = principal::find(db_);
  if (!establishment) return Opened::NoEstablishment;
  // A valid fechbaja marks a withdrawn establishment. Returning before setEstablishment leaves its
  // table empty, so defaultDocumentType gives 0 and chooseProgram does nothing.
  if (establishment->stamp("fechbaja").isValid()) return Opened::Withdrawn;
  w_.setEstablishment(*establishment);
  const QString cue = establishment->text("cue"), anexo = establishment->text("anexo");
  TranscriptLoading loading(db_, w_);
  const auto program = loading.firstProgram(cue, anexo);
  if (!program) return Opened::NoProgram;
  const auto first = loading.firstTranscript(cue, anexo, program->integer("codigo"));
  if (!first) {
    // The first program is not kept: a new transcript must choose one.
    w_.setHeader(Record(tt::header()));
    // A blank row, not an empty table: program() still finds a record, and programCode() reads its
    // codigo.
    w_.setProgram(Record(schema::table("carreras")));
    return Opened::Empty;
  }
  load(*first);
  return Opened::Loaded;
}

Refusal TranscriptSession::openingMessage(Opened opened) {
  if (opened == Opened::NoEstablishment) return Message::error(principal::kMissing);
  if (opened == Opened::Withdrawn) return Message::error(principal::kWithdrawn);
  return std::nullopt;
}

EditorControls TranscriptSession::controlsAfterOpening(Opened opened) {
  switch (opened) {
    case Opened::NoEstablishment:
    case Opened::Withdrawn: return EditorControls::blocked();
    case Opened::NoProgram: return EditorControls::nothingLoaded(false);
    case Opened::Empty: return EditorControls::nothingLoaded(true);
    case Opened::Loaded: break;
  }
  // Only Loaded gets here; its controls depend on the state of the header just loaded.
  return EditorControls::loaded(w_.header());
}

// Among the establishment's types with elegir = 1 the highest codigo wins, the later rowid on a
// tie. With 2 and 5 marked and 9 not, the result is 5.
qint64 TranscriptSession::defaultDocumentType() {
  const auto establishment = w_.establishment();
  if (!establishment) return 0;
  return db_
      .scalar("SELECT codigo FROM tipodoc WHERE " + EstablishmentKey::where() +
                  " AND elegir = 1 ORDER BY codigo DESC, rowid DESC LIMIT 1",
              EstablishmentKey::of(*establishment).params())
      .toLongLong();
}

// The loading fills the year tables, so it must run before the average is computed from them. The
// key is kept only once the loading has returned; the mode is left as it was.
void TranscriptSession::load(const TranscriptKey& key) {
  summary_ = TranscriptLoading(db_, w_).load(key);
  loaded_ = key;
  recomputeAverage();
}

// Joins the seven years into one list, so the average is taken over all lines together and not as
// a mean of yearly means. Only the working header gets the result; alumnos is not written. Without
// a header row just average_ changes.
double TranscriptSession::recomputeAverage() {
  QList<Record> lines;
  for (const QList<Record>& year : w_.allLines()) lines.append(year);
  average_ = transcriptAverage(lines);
  if (auto header = w_.header()) {
    header->set("promedio", average_);
    w_.setHeader(*header);
  }
  return average_;
}

// Dropping the loaded key makes shownKey() empty, so "Modificar" and "Dar de Baja" are refused
// until a save or a load sets a key again.
void TranscriptSession::agregar() {
  mode_ = EditorMode::Adding;
  loaded_.reset();
  w_.setProgram(Record(schema::table("carreras")));
  Record header(tt::header());
  header.set("tipodoc", defaultDocumentType());
  w_.setHeader(header);
  w_.setAllLines({});
  summary_.clear();
}

// A key counts as shown only when one is loaded and the working header has a cue that reads as a
// nonzero number. A cue of "000" gives 0 and so counts as none.
std::optional<TranscriptKey> TranscriptSession::shownKey() {
  const auto header = w_.header();
  if (!header || header->text("cue").trimmed().isEmpty() || header->text("cue").trimmed().toLongLong() == 0 ||
      !loaded_)
    return std::nullopt;
  return loaded_;
}

Refusal TranscriptSession::modifyRefusal(bool& turnOff) {
  turnOff = false;
  if (!shownKey()) return Message::error("Debe seleccionar Alumno");
  // shownKey() gives a key only when a header row exists, so the header can be dereferenced here.
  const Record header = *w_.header();
  auto refusal = TranscriptSave::lockedRefusal(header, false);
  // A printed or closed transcript stays so; a withdrawn one may be recovered.
  turnOff = refusal && (header.integer("impreso") == 1 || header.integer("cerrado") == 1);
  return refusal;
}

// The typed key goes to start_ and leaves loaded_ alone, which still names the stored row. The
// placeholder gives an empty year a row at index 0; leaveCell and setCode ignore an index that has
// no row.
void TranscriptSession::modificar(const TranscriptKey& typedStart) {
  mode_ = EditorMode::Modifying;
  start_ = typedStart;
  for (int year = 1; year <= tt::kYears; ++year)
    if (w_.lines(year).isEmpty()) w_.appendBlank(year);
}

// The program is looked up under the working establishment's cue and anexo. If either is not
// found, the program, summary and lines on screen stay as they are. Otherwise the lines of all
// seven years are replaced.
void TranscriptSession::chooseProgram(qint64 program, qint64 tipodoc, const QString& documento) {
  const auto establishment = w_.establishment();
  if (!establishment) return;
  const QString cue = establishment->text("cue"), anexo = establishment->text("anexo");
  const auto row = Programs(db_).find(cue, anexo, program);
  if (!row) return;
  w_.setProgram(*row);
  summary_ = programSummary(*row);
  w_.setAllLines(ProgramChoice(db_).rows(cue, anexo, program, tipodoc, documento));
}

// Mode and key move on only when the result is Saved. After any other result the next try is still
// compared with the key loaded before.
TranscriptSave::Outcome TranscriptSession::save(const Record& typed, const std::function<bool()>& confirmKeyChange) {
  auto out = TranscriptSave(db_, w_).save(typed, mode_, loaded_, confirmKeyChange);
  if (out.result == TranscriptSave::Result::Saved) {
    mode_ = out.mode;
    loaded_ = out.key;
  }
  return out;
}

Refusal TranscriptSession::withdrawalRefusal() {
  if (!shownKey()) return Message::error("Debe seleccionar Alumno");
  return std::nullopt;
}

bool TranscriptSession::withdrawn() {
  const auto header = w_.header();
  return header && header->stamp("fechbaja").isValid();
}

// Switches between withdrawn now and not withdrawn, going by the working header. An invalid result
// means that the withdrawal was lifted, or that no transcript was shown and nothing was written.
QDateTime TranscriptSession::toggleWithdrawal() {
  const auto key = shownKey();
  if (!key) return {};
  const QDateTime stamp = withdrawn() ? QDateTime() : datetext::now();
  Database::Transaction tx(db_);
  db_.update("alumnos", schema::table("alumnos"), {{"fechbaja", stamp}}, key->where(), key->params());
  tx.commit();
  // The working header follows only after the commit, so a failed write to alumnos does not show
  // as done. The next call reads this copy to choose its direction.
  Record header = *w_.header();
  header.set("fechbaja", stamp);
  w_.setHeader(header);
  return stamp;
}

// The column picks the rule, which gets the row as stored before the edit and returns the row to
// store. Another column just takes the typed value. An index without a row returns a blank row and
// writes nothing.
CellOutcome TranscriptSession::leaveCell(int year, int index, const QString& column, const QVariant& typed,
                                         bool typedIsOtro, const QDate& birth, const QDate& graduation) {
  const QList<Record> lines = w_.lines(year);
  if (index < 0 || index >= lines.size()) return CellOutcome{Record(tt::yearRow())};
  const Record& before = lines[index];
  CellOutcome out{before};
  if (column == "califica")
    out = grid_rules::gradeLeft(before, typed.toDouble());
  else if (column == "califica2")
    out = grid_rules::gradeTypeLeft(before, typed.toLongLong(), typedIsOtro);
  else if (column == "mesasigna")
    out = grid_rules::monthLeft(before, typed.toLongLong(), graduation);
  else if (column == "anoasigna")
    out = grid_rules::yearLeft(before, typed.toLongLong(), birth, graduation);
  else
    out.row.set(column, typed);
  // The row must be stored before the average is recomputed, since recomputeAverage reads the year
  // tables and not this copy.
  w_.setLine(year, index, out.row);
  if (out.recomputeAverage) recomputeAverage();
  return out;
}

// Applies no grid rule and leaves the average alone. An index outside the year's rows is ignored.
void TranscriptSession::setCode(int year, int index, const QString& column, qint64 code) {
  const QList<Record> lines = w_.lines(year);
  if (index < 0 || index >= lines.size()) return;
  Record row = lines[index];
  row.set(column, code);
  w_.setLine(year, index, row);
}

}  // namespace cal
