/*
 * Reads a stored transcript and puts it in the editor's working tables in place of what they held.
 * load() deals the grade lines, then sets the header, the program copy and the printing record,
 * all from the one key. A save also uses headerOf() to refresh the header copy.
 */
#include "transcripts/TranscriptLoading.h"

#include "plans/Programs.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"
#include "transcripts/ProgramSummary.h"

namespace cal {
namespace {

namespace tt = transcript_tables;

// Fields copied from a stored grade line into a year-table row.
const char* kLineFields[] = {"cue",       "anexo",     "carrera",    "ano",      "descripcio", "califica",
                             "califica2", "condicion", "mesasigna",  "anoasigna", "establecim", "fechalta",
                             "fechbaja"};

}  // namespace

std::optional<Record> TranscriptLoading::firstProgram(const QString& cue, const QString& anexo) {
  return Programs(db_).firstOf(cue, anexo);
}

// The key comes from the grade lines, so a header without lines is not found here.
std::optional<TranscriptKey> TranscriptLoading::firstTranscript(const QString& cue, const QString& anexo,
                                                                qint64 program) {
  const EstablishmentKey key{cue, anexo};
  const auto r = db_.rows(
      "SELECT tipodoc, documento FROM analitico WHERE " + key.where() + " AND carrera = ? "
      "ORDER BY tipodoc, documento, ano, asigna LIMIT 1",
      key.params({program}));
  if (r.isEmpty()) return std::nullopt;
  return TranscriptKey{cue, anexo, r[0][0].toLongLong(), r[0][1].toString(), program};
}

WorkingTranscript::Years TranscriptLoading::storedLines(const TranscriptKey& key) {
  WorkingTranscript::Years years;
  // The year range in the query keeps the index below within 0 to 6: a line of year 3 goes to
  // years[2].
  const auto lines = db_.records(schema::table("analitico"), "analitico",
                                 "WHERE " + key.where() + " AND ano BETWEEN 1 AND 7 ORDER BY ano, asigna", key.params());
  for (const Record& line : lines) {
    Record row(tt::yearRow());
    for (const char* f : kLineFields) row.set(f, line.value(f));
    // The subject code is asigna in the stored line and codigo in the year row; saving maps it
    // back.
    row.set("codigo", line.value("asigna"));
    years[line.integer("ano") - 1].append(row);
  }
  return years;
}

// An inner join drops the header when its document type or program has no catalogue row; a left
// join keeps it with null texts.
std::optional<Record> TranscriptLoading::headerOf(const TranscriptKey& key, bool requireTexts) {
  QStringList columns;
  for (const QString& f : schema::table("alumnos").fieldNames()) columns.append("a.\"" + f + "\"");
  const QString join = requireTexts ? "JOIN" : "LEFT JOIN";
  // Ordered by "+a.rowid", SQLite finds the key through its index and sorts
  // the few rows found, instead of walking the program's transcripts in
  // stored order.
  const auto rows = db_.rows(
      QString("SELECT %1, t.descrip, c.descripci1 FROM alumnos a "
              "%2 tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc "
              "%2 carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera "
              "WHERE %3 ORDER BY +a.rowid, t.rowid, c.rowid LIMIT 1")
          .arg(columns.join(", "), join, key.where("a")),
      key.params());
  if (rows.isEmpty()) return std::nullopt;
  Record r(tt::header());
  // Values are set by position, so the header table must list the fields of alumnos in order,
  // followed by the two catalogue texts.
  for (int i = 0; i < rows[0].size(); ++i) r.setAt(i, rows[0][i]);
  return r;
}

// A missing header or program clears its copy; otherwise the previous transcript's values would
// stay beside the new lines.
QString TranscriptLoading::load(const TranscriptKey& key) {
  w_.setAllLines(storedLines(key));
  if (const auto header = headerOf(key, true))
    w_.setHeader(*header);
  else
    w_.clearHeader();
  const auto program = Programs(db_).find(key.cue, key.anexo, key.carrera);
  if (program)
    w_.setProgram(*program);
  else
    w_.clearProgram();
  w_.makePrintingRecord(key);
  return program ? programSummary(*program) : QString();
}

}  // namespace cal
