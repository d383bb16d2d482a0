/*
 * Builds the year-table rows for a program picked in the chooser. The stored grade lines are tried
 * first, and the plan is read only when the student has none for that program. Both paths start a
 * row with the same helper and then fill in what differs: stored grades in one, catalogue defaults
 * in the other. Nothing is written here; the rows are returned to the caller.
 */
#include "transcripts/ProgramChoice.h"

#include "plans/ProgramList.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"
#include "transcripts/TranscriptKey.h"

namespace cal {
namespace {

namespace tt = transcript_tables;

// A name made only of blanks counts as no name, and both paths leave such subjects out.
bool named(const QString& text) { return !text.trimmed().isEmpty(); }

// Fills what stored and plan rows share. The subject code goes into both codigo and asigna, so the
// row can be matched by either field.
Record rowOf(const QString& cue, const QString& anexo, qint64 program, qint64 year, qint64 code,
             const QString& name) {
  Record r(tt::yearRow());
  r.set("cue", cue);
  r.set("anexo", anexo);
  r.set("carrera", program);
  r.set("ano", year);
  r.set("codigo", code);
  r.set("asigna", code);
  r.set("descripcio", name);
  return r;
}

}  // namespace

QList<Record> ProgramChoice::list(const QString& cue, const QString& anexo) {
  return ProgramList(db_).build(cue, anexo, true);
}

// A catalogue without a marked entry gives a null value, which toLongLong turns into 0, the same
// as the struct's initial values.
ProgramChoice::Defaults ProgramChoice::defaults(const QString& cue, const QString& anexo) {
  const EstablishmentKey key{cue, anexo};
  const auto code = [&](const char* table) {
    return db_
        .scalar(QString("SELECT codigo FROM %1 WHERE %2 AND elegir = 1 ORDER BY codigo, rowid LIMIT 1")
                    .arg(table, key.where()),
                key.params())
        .toLongLong();
  };
  return {code("tipocali"), code("condicion"), code("grillaestable")};
}

WorkingTranscript::Years ProgramChoice::rows(const QString& cue, const QString& anexo, qint64 program,
                                             qint64 tipodoc, const QString& documento) {
  bool any = false;
  // The document is put through storedDocument first, because the query compares it for exact
  // equality with the stored column.
  auto stored = storedRows(cue, anexo, program, tipodoc, TranscriptKey::storedDocument(documento), any);
  return any ? stored : planRows(cue, anexo, program);
}

WorkingTranscript::Years ProgramChoice::storedRows(const QString& cue, const QString& anexo, qint64 program,
                                                   qint64 tipodoc, const QString& documento, bool& any) {
  WorkingTranscript::Years years;
  const EstablishmentKey key{cue, anexo};
  // The left join keeps a grade line whose subject is no longer in the plan, with an empty name.
  // The join does not look at fechbaja, so lines of withdrawn subjects still get their name.
  const auto lines = db_.rows(
      "SELECT a.ano, a.asigna, coalesce(s.descripcio, ''), a.califica, a.califica2, a.condicion, a.mesasigna, "
      "a.anoasigna, a.establecim, a.nrotitulo FROM analitico a LEFT JOIN asignaturas s ON s.cue = a.cue "
      "AND s.anexo = a.anexo AND s.carrera = a.carrera AND s.ano = a.ano AND s.codigo = a.asigna "
      "WHERE " + key.where("a") + " AND a.carrera = ? AND a.tipodoc = ? AND a.documento = ? "
      "ORDER BY a.ano, a.asigna",
      key.params({program, tipodoc, documento}));
  // Set from the lines found, before the filter below. A student whose lines are all dropped
  // therefore gets empty years and not the plan's rows.
  any = !lines.isEmpty();
  for (const QVariantList& l : lines) {
    const qint64 year = l[0].toLongLong();
    const QString name = l[2].toString();
    // The year is checked before it serves as an index, since this query, unlike the plan's, sets
    // no range on it.
    if (year < 1 || year > tt::kYears || !named(name)) continue;
    Record r = rowOf(cue, anexo, program, year, l[1].toLongLong(), name);
    const char* fields[] = {"califica", "califica2", "condicion", "mesasigna", "anoasigna", "establecim",
                            "nrotitulo"};
    // The names must stay in the order of the query's columns 3 to 9: califica is l[3] and
    // nrotitulo is l[9].
    for (int i = 0; i < 7; ++i) r.set(fields[i], l[3 + i]);
    years[year - 1].append(r);
  }
  return years;
}

// The defaults are read once for the whole program, then copied into each row.
WorkingTranscript::Years ProgramChoice::planRows(const QString& cue, const QString& anexo, qint64 program) {
  WorkingTranscript::Years years;
  const Defaults d = defaults(cue, anexo);
  const EstablishmentKey key{cue, anexo};
  const auto subjects = db_.records(schema::table("asignaturas"), "asignaturas",
                                    "WHERE " + key.where() + " AND carrera = ? AND fechbaja IS NULL "
                                    "AND ano BETWEEN 1 AND 7 ORDER BY ano, codigo",
                                    key.params({program}));
  for (const Record& s : subjects) {
    if (!named(s.text("descripcio"))) continue;
    Record r = rowOf(cue, anexo, program, s.integer("ano"), s.integer("codigo"), s.text("descripcio"));
    r.set("califica2", d.gradeType);
    r.set("condicion", d.condition);
    r.set("establecim", d.establishment);
    r.set("fechalta", s.value("fechalta"));
    // The query admits years 1 to 7 only, so the index lies between 0 and 6.
    years[s.integer("ano") - 1].append(r);
  }
  return years;
}

}  // namespace cal
