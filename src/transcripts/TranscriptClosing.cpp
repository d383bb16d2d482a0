/*
 * Decides what happens when the user changes the closed box of a transcript. The same refusals are
 * tried first for closing and reopening; then closing asks for confirmation and stores the dates,
 * copy kind and closed mark, while reopening clears the mark and may rebuild the year tables from
 * the plan. The result also tells the caller how the box must stand, which is the stored state
 * unless a change went through. Stored header and working header copy are both updated, since
 * later checks read the copy.
 */
#include "transcripts/TranscriptClosing.h"

#include "platform/DateText.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"

namespace cal {
namespace {

namespace tt = transcript_tables;

// A printing record of the transcript's own program, not annulled, with a
// page printed. The document number links whole: "123" is not "1234".
const char* kPrintedForm =
    "anulado = 0 AND (impreso = 1 OR imprepag1 = 1 OR imprepag2 = 1 OR imprepag3 = 1 OR imprepag4 = 1)";

}  // namespace

// The year must be 1 to 7, as it indexes the list of ordinals; yearWithOtro gives 0 for none,
// which must not be passed here.
QString TranscriptClosing::otroMessage(int year) {
  static const char* ordinals[] = {"1er", "2do", "3er", "4to", "5to", "6to", "7mo"};
  return QString::fromUtf8("No pueder ir \"OTRO\" como Calificación en %1 Año").arg(ordinals[year - 1]);
}

// Reads the working header copy; without a header the transcript counts as not closed.
bool TranscriptClosing::storedClosed() {
  const auto header = w_.header();
  return header && header->integer("cerrado") == 1;
}

// The header's own flag answers first. The printing records are searched only when it is not set,
// and without a key there are none to search.
bool TranscriptClosing::printed() {
  const auto header = w_.header();
  if (header && header->integer("impreso") == 1) return true;
  if (!key_) return false;
  return db_.count("impresiones", key_->where() + " AND " + kPrintedForm, key_->params()) > 0;
}

// Gives the first year holding such a grade type, or 0, which the caller's condition takes as no
// year found. The codes are looked up by text because each establishment has its own catalogue.
int TranscriptClosing::yearWithOtro() {
  const auto establishment = w_.establishment();
  if (!establishment) return 0;
  QList<qint64> otro;
  for (const QVariantList& entry : db_.rows("SELECT codigo, descrip FROM tipocali WHERE " + EstablishmentKey::where(),
                                            EstablishmentKey::of(*establishment).params()))
    if (text::looseEquals(entry[1].toString().trimmed(), "OTRO")) otro.append(entry[0].toLongLong());
  // Without such an entry no row can match, so the seven year tables need not be read.
  if (otro.isEmpty()) return 0;
  for (int year = 1; year <= tt::kYears; ++year)
    for (const Record& row : w_.lines(year))
      if (otro.contains(row.integer("califica2"))) return year;
  return 0;
}

// One message at a time: the first failing test wins. The tests on dates use the values handed in,
// while those on grades and printing read the working tables and printing records.
std::optional<TranscriptClosing::Outcome> TranscriptClosing::refusal(const Input& in) {
  Outcome out;
  // Whatever the user did to the box, it goes back to what is stored.
  out.ticked = storedClosed();
  const auto header = w_.header();
  // The hint to go and complete the dates, where the transcript can be modified.
  const bool modifiable = header && !out.ticked && header->integer("impreso") == 0 &&
                          header->integer("exportado") == 0;
  // Unsaved input comes first because the later tests and the closing itself rely on stored data.
  if (in.unsaved) {
    out.message = Message::error("Primero debe Guardar Datos");
  } else if (!in.graduation.isValid() || !in.emission.isValid()) {
    out.message = Message::error(QString::fromUtf8("Debe Carga Fecha de Egreso y de Emisión"));
    out.modificar = modifiable;
  } else if (!in.birth.isValid()) {
    out.message = Message::error("La Fecha de Nacimiento es obligatoria");
    out.modificar = modifiable;
  } else if (const int year = yearWithOtro()) {
    out.message = Message::error(otroMessage(year));
    out.year = year;
  } else if (printed()) {
    out.message = Message::error(QString::fromUtf8("Formulario ya Impreso, Debe Anular la Impresión"));
  } else if (in.copyKind == 0) {
    out.message = Message{QString::fromUtf8("Tipo de Copia Inválido"), box::Warning, "se ha producido un Error"};
  } else {
    // Nothing stands in the way, so the outcome prepared above is dropped and the caller goes on.
    return std::nullopt;
  }
  return out;
}

TranscriptClosing::Outcome TranscriptClosing::change(const Input& in, const std::function<bool()>& confirmClose,
                                                     const PlanSynchronisation::Questions& ask) {
  // A refusal ends the step before either question is asked or anything is written.
  if (auto refused = refusal(in)) return *refused;
  return in.close ? close(in, confirmClose) : reopen(ask);
}

TranscriptClosing::Outcome TranscriptClosing::close(const Input& in, const std::function<bool()>& confirmClose) {
  Outcome out;
  out.ticked = storedClosed();
  // Asked before the transaction opens, so it is not held while the user thinks, and a No leaves
  // everything as it was.
  if (!confirmClose()) {
    out.result = Result::Declined;
    return out;
  }
  // Set ahead of the early returns below; it is replaced by Closed only once the commit is done.
  out.result = Result::NothingStored;
  if (!key_) return out;
  const QDateTime now = datetext::now();
  // One map feeds both the stored row and the header copy, so the two receive the same values, the
  // closing time included.
  const QVariantMap values{{"fechagre", in.graduation}, {"fechaotor", in.emission}, {"copia", in.copyKind},
                           {"cerrado", 1},              {"fechacerr", now}};
  Database::Transaction tx(db_);
  db_.update("alumnos", schema::table("alumnos"), values, key_->where(), key_->params());
  // A transcript without a stored header has nothing to close: no
  // confirmation, and the box stays as it was.
  if (db_.changes() == 0) return out;
  tx.commit();
  // The copy follows only after the commit, so a failed write does not leave it showing a closed
  // transcript.
  if (auto header = w_.header()) {
    for (auto it = values.begin(); it != values.end(); ++it) header->set(it.key(), it.value());
    w_.setHeader(*header);
  }
  out.result = Result::Closed;
  out.ticked = true;
  out.year = 1;
  out.message =
      Message{"Datos Grabados Correctamente", box::Information, QString::fromUtf8("Confirmación de grabación")};
  return out;
}

// Clears the closed mark, applies the plan decision and refreshes subject names in one
// transaction. Declining the plan update does not stop the reopening: apply then does nothing and
// the rest still runs.
TranscriptClosing::Outcome TranscriptClosing::reopen(const PlanSynchronisation::Questions& ask) {
  Outcome out;
  out.ticked = storedClosed();
  out.result = Result::NothingStored;
  if (!key_) return out;
  PlanSynchronisation sync(db_, w_);
  // The questions come before any write, so the reopening lands whole.
  const auto decision = sync.decide(*key_, ask);
  Database::Transaction tx(db_);
  db_.update("alumnos", schema::table("alumnos"), {{"cerrado", 0}, {"fechacerr", QDateTime()}}, key_->where(),
             key_->params());
  // No stored header row matched the key, so it leaves before the year tables are touched, and the
  // box keeps its stored state.
  if (db_.changes() == 0) return out;
  // Comes before the name updates, so that they run over the rows the transcript ends up with,
  // rebuilt or not.
  sync.apply(decision, *key_);
  // The plan's names as they are now, withdrawn subjects' too, into the
  // transcript's stored lines and into the year tables.
  db_.exec("UPDATE analitico SET descripcio = s.descripcio FROM asignaturas s WHERE s.cue = analitico.cue AND "
           "s.anexo = analitico.anexo AND s.carrera = analitico.carrera AND s.ano = analitico.ano AND "
           "s.codigo = analitico.asigna AND " + key_->where("analitico"),
           key_->params());
  for (int year = 1; year <= tt::kYears; ++year) {
    // The update names its target with the schema, but its condition refers to the table's columns
    // by the bare name; mid(5) drops the five characters of "work.".
    const QString table = tt::yearTable(year), name = table.mid(5);
    db_.exec(QString("UPDATE %1 SET descripcio = s.descripcio FROM asignaturas s WHERE %3 "
                     "AND s.carrera = ? AND s.ano = ? AND s.codigo = %2.codigo")
                 .arg(table, name, EstablishmentKey::where("s")),
             key_->establishment().params({key_->carrera, year}));
  }
  // The header copy must lose the mark too, or storedClosed would still report the transcript as
  // closed.
  if (auto header = w_.header()) {
    header->set("cerrado", 0);
    header->set("fechacerr", QDateTime());
    w_.setHeader(*header);
  }
  tx.commit();
  out.result = Result::Reopened;
  out.ticked = false;
  // Tells the caller that the reopened transcript can be modified again.
  out.modificar = true;
  return out;
}

}  // namespace cal
