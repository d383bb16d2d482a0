/*
 * Keeps the transcript on screen in tables of the work database. The establishment, program,
 * header and printing record are single rows, replaced by emptying the table and inserting one.
 * The subject lines lie in seven tables of one structure, where a line is known only by its place
 * in rowid order. make() must run before the other methods, which expect the tables to exist.
 */
#include "transcripts/WorkingTranscript.h"

#include "store/WorkingTables.h"
#include "store/Database.h"

namespace cal {
namespace {

namespace tt = transcript_tables;

// A row is found by its place in the table's stored order.
const char* kAtIndex = "rowid = (SELECT rowid FROM %1 ORDER BY rowid LIMIT 1 OFFSET ?)";

// mid(5) cuts the "work." prefix, as createTable takes the database name apart: "work.walumnos"
// becomes "walumnos". Names passed here must therefore start with that prefix.
void makeTable(Database& db, const schema::Table& def, const QString& qualified) {
  db.dropTable(qualified);
  db.createTable(def, qualified.mid(5), "work");
}

}  // namespace

// The seven year tables and wasignaturas must be made from the same definition, because gather()
// copies rows between them by column position.
void WorkingTranscript::make() {
  working::makeWorkingTable(db_, "westablecimientos", "establecimientos");
  working::makeWorkingTable(db_, "wcarreras", "carreras");
  working::makeWorkingTable(db_, "wimpresiones", "impresiones");
  makeTable(db_, tt::header(), "work.walumnos");
  for (int year = 1; year <= tt::kYears; ++year) makeTable(db_, tt::yearRow(), tt::yearTable(year));
  makeTable(db_, tt::yearRow(), "work.wasignaturas");
  makeTable(db_, tt::yearRow(), "work.wanaliticos");
}

std::optional<Record> WorkingTranscript::establishment() {
  return db_.first(schema::table("establecimientos"), "work.westablecimientos");
}

void WorkingTranscript::setEstablishment(const Record& row) {
  db_.exec("DELETE FROM work.westablecimientos");
  db_.insert("work.westablecimientos", row);
}

std::optional<Record> WorkingTranscript::program() { return db_.first(schema::table("carreras"), "work.wcarreras"); }

// Gives 0 when the table has no row; with a blank program row it is that row's codigo.
qint64 WorkingTranscript::programCode() {
  const auto row = program();
  return row ? row->integer("codigo") : 0;
}

// The row is copied into a record of the carreras structure, so the insert follows the table's
// fields and not the caller's.
void WorkingTranscript::setProgram(const Record& row) {
  clearProgram();
  Record copy(schema::table("carreras"));
  copy.assignFrom(row);
  db_.insert("work.wcarreras", copy);
}

void WorkingTranscript::clearProgram() { db_.exec("DELETE FROM work.wcarreras"); }

std::optional<Record> WorkingTranscript::header() { return db_.first(tt::header(), "work.walumnos"); }

// Replaces the whole header. To change one field, take header(), set the field and pass the record
// back.
void WorkingTranscript::setHeader(const Record& row) {
  clearHeader();
  Record copy(tt::header());
  copy.assignFrom(row);
  db_.insert("work.walumnos", copy);
}

void WorkingTranscript::clearHeader() { db_.exec("DELETE FROM work.walumnos"); }

QList<Record> WorkingTranscript::lines(int year) { return db_.records(tt::yearRow(), tt::yearTable(year)); }

// Years count from 1 and the array from 0, so year 3 is at out[2].
WorkingTranscript::Years WorkingTranscript::allLines() {
  Years out;
  for (int year = 1; year <= tt::kYears; ++year) out[year - 1] = lines(year);
  return out;
}

// The order of the list becomes the stored order, which setLine later counts by. An empty list
// empties the year.
void WorkingTranscript::setLines(int year, const QList<Record>& rows) {
  db_.exec("DELETE FROM " + tt::yearTable(year));
  for (const Record& r : rows) db_.insert(tt::yearTable(year), r);
}

void WorkingTranscript::setAllLines(const Years& years) {
  for (int year = 1; year <= tt::kYears; ++year) setLines(year, years[year - 1]);
}

// Writes every field of the row, so pass a complete record, not just the changed fields. Index 2
// skips two rowids and updates the third line. An index past the end matches no row, but SQLite
// takes a negative OFFSET as 0, so callers must rule that out first.
void WorkingTranscript::setLine(int year, int index, const Record& row) {
  QVariantMap values;
  for (const schema::Field& f : tt::yearRow().fields) values.insert(f.name, row.value(f.name));
  const QString table = tt::yearTable(year);
  db_.update(table, tt::yearRow(), values, QString(kAtIndex).arg(table), {index});
}

void WorkingTranscript::appendBlank(int year) { db_.insert(tt::yearTable(year), Record(tt::yearRow())); }

// The year tables keep their rows. With two lines in year 1 and one in year 2, the third gathered
// row is the one from year 2.
QList<Record> WorkingTranscript::gather() {
  db_.exec("DELETE FROM work.wasignaturas");
  // The tables share one structure, so their rows move over whole, year by year.
  for (int year = 1; year <= tt::kYears; ++year)
    db_.exec("INSERT INTO work.wasignaturas SELECT * FROM " + tt::yearTable(year) + " ORDER BY rowid");
  return db_.records(tt::yearRow(), "work.wasignaturas");
}

// Starts from a blank impresiones record, so only the fields the key writes are filled in.
void WorkingTranscript::makePrintingRecord(const TranscriptKey& key) {
  db_.exec("DELETE FROM work.wimpresiones");
  Record r(schema::table("impresiones"));
  key.writeInto(r);
  db_.insert("work.wimpresiones", r);
}

std::optional<Record> WorkingTranscript::printingRecord() {
  return db_.first(schema::table("impresiones"), "work.wimpresiones");
}

}  // namespace cal
