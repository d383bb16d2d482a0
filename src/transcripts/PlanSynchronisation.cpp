/*
 * Compares the seven year tables with the study plan and, when the answers allow it, replaces
 * their rows. The decision and the rebuild are separate: decide only reads and asks, apply turns
 * its result into rows, and run chains the two. A caller with writes of its own can therefore ask
 * first and apply inside its own transaction. The rebuild reads stored grade lines and plan
 * subjects into memory and hands all seven years to the working transcript at once.
 */
#include "transcripts/PlanSynchronisation.h"

#include <QHash>
#include <QSet>

#include "store/Database.h"
#include "store/EstablishmentKey.h"

namespace cal {
namespace {

namespace tt = transcript_tables;

// Used on both sides of the comparison, the plan's subjects and the year table's rows, so that
// blank rows count on neither.
const char* kNamed = "trim(coalesce(descripcio, '')) <> ''";

// A catalogue's default entry for the rebuilt rows: the first marked in code
// order, else code 1 (the catalogues are seeded with their default first).
qint64 defaultCode(Database& db, const char* table, const QString& cue, const QString& anexo) {
  const EstablishmentKey key{cue, anexo};
  // Ordering by code, then rowid, gives a fixed choice when several entries are marked.
  const QVariant code = db.scalar(
      QString("SELECT codigo FROM %1 WHERE %2 AND elegir = 1 ORDER BY codigo, rowid LIMIT 1").arg(table, key.where()),
      key.params());
  return code.isNull() ? 1 : code.toLongLong();
}

}  // namespace

bool PlanSynchronisation::outOfStep(const QString& cue, const QString& anexo, qint64 program) {
  const EstablishmentKey key{cue, anexo};
  // Grouping yields a row only for years that have named active subjects, so a year absent from
  // the plan is not compared, whatever its table holds.
  const auto plan = db_.rows(QString("SELECT ano, count(*) FROM asignaturas WHERE %1 AND "
                                     "carrera = ? AND fechbaja IS NULL AND %2 AND ano BETWEEN 1 AND 7 GROUP BY ano")
                                 .arg(key.where(), kNamed),
                             key.params({program}));
  for (const QVariantList& year : plan) {
    const qint64 shown = db_.count(tt::yearTable(year[0].toInt()), kNamed);
    // Only the counts matter: 12 planned against 11 shown is a difference, while 12 against 12
    // passes even if a subject was exchanged for another.
    if (shown != year[1].toLongLong()) return true;
  }
  return false;
}

PlanSynchronisation::Decision PlanSynchronisation::decide(const TranscriptKey& key, const Questions& ask) {
  // The second question is put only after a Yes to the first, and neither is asked when the counts
  // agree.
  if (!outOfStep(key.cue, key.anexo, key.carrera)) return Decision::InStep;
  if (!ask.update()) return Decision::Declined;
  return ask.blank() ? Decision::Blank : Decision::Keep;
}

void PlanSynchronisation::apply(Decision decision, const TranscriptKey& key) {
  if (decision != Decision::Keep && decision != Decision::Blank) return;
  // The rows are complete before the transaction opens, so it covers only the replacement.
  const auto rows = rebuilt(key, decision == Decision::Keep);
  Database::Transaction tx(db_);
  w_.setAllLines(rows);
  tx.commit();
}

PlanSynchronisation::Decision PlanSynchronisation::run(const TranscriptKey& key, const Questions& ask) {
  const Decision d = decide(key, ask);
  apply(d, key);
  return d;
}

WorkingTranscript::Years PlanSynchronisation::rebuilt(const TranscriptKey& key, bool keep) {
  const qint64 condition = defaultCode(db_, "condicion", key.cue, key.anexo);
  const qint64 establishment = defaultCode(db_, "grillaestable", key.cue, key.anexo);

  // The stored lines by year and subject, read once.
  QHash<QPair<qint64, qint64>, Record> stored;
  // Without keep the map stays empty and the lookup below finds nothing, which is what leaves the
  // rows blank.
  if (keep)
    for (const Record& line : db_.records(schema::table("analitico"), "analitico", "WHERE " + key.where(),
                                          key.params()))
      stored.insert({line.integer("ano"), line.integer("asigna")}, line);

  WorkingTranscript::Years years;
  QSet<QPair<qint64, qint64>> added;
  const auto subjects = db_.records(schema::table("asignaturas"), "asignaturas",
                                    "WHERE " + EstablishmentKey::where() + " AND carrera = ? AND fechbaja IS NULL "
                                    "AND ano BETWEEN 1 AND 7 ORDER BY ano, codigo",
                                    key.establishment().params({key.carrera}));
  for (const Record& s : subjects) {
    const QPair<qint64, qint64> at{s.integer("ano"), s.integer("codigo")};
    // A year and code listed twice in the plan gives one row, from the first one read.
    if (added.contains(at)) continue;
    added.insert(at);
    Record r(tt::yearRow());
    r.set("cue", key.cue);
    r.set("anexo", key.anexo);
    r.set("carrera", key.carrera);
    r.set("ano", at.first);
    r.set("codigo", at.second);
    r.set("asigna", at.second);
    r.set("descripcio", s.value("descripcio"));
    r.set("fechalta", s.value("fechalta"));
    r.set("fechbaja", s.value("fechbaja"));
    r.set("condicion", condition);
    r.set("establecim", establishment);
    // Comes after the defaults are set, so a stored line's condition and establishment replace
    // them.
    if (const auto line = stored.constFind(at); line != stored.constEnd())
      for (const char* f : {"califica", "califica2", "condicion", "mesasigna", "anoasigna", "establecim"})
        r.set(f, line->value(f));
    // Years run from 1 and the list from 0: a year 3 subject goes to index 2. The query's range
    // keeps the index within 0 to 6.
    years[at.first - 1].append(r);
  }
  return years;
}

}  // namespace cal
