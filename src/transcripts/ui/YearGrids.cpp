/*
 * Links the year pages to the session: cell events go in as rule calls or code changes, and the
 * resulting rows and average come back out. The session's lines are the data, and the pages show
 * copies refreshed by show(), showRow() or a rule's outcome. Choosing "OTRO" leaves a pending
 * request in asking_, which the quick-add screen later settles through answer() or restore().
 */
#include "transcripts/ui/YearGrids.h"

#include "widgets/FieldLock.h"
#include "catalogues/Catalogue.h"
#include "catalogues/CatalogueEntries.h"
#include "transcripts/TranscriptSession.h"
#include "transcripts/TranscriptTables.h"

namespace cal {
namespace {

// The field names are more than labels: edited(), left() and the quick-add answers pick their
// action by them, so a renamed field must change there too.
QList<GridColumn> columns() {
  return {GridColumn::text("Asignatura", "descripcio").locked().skipped().stretched(),
          GridColumn::number("", "califica").withDigits(2, 2),
          GridColumn::codes("Calificación", "califica2").withOther(),
          GridColumn::codes("Condición", "condicion").withOther(),
          GridColumn::number("Mes", "mesasigna").withDigits(2),
          GridColumn::number("Año", "anoasigna").withDigits(4),
          GridColumn::codes("Establecimiento", "establecim").withOther()};
}

// The quick-add screen of each list column.
const char* quickAddOf(const QString& field) {
  if (field == "califica2") return "gridcali";
  if (field == "condicion") return "gridcondi";
  return "gridestab";
}

}  // namespace

YearGrids::YearGrids(QTabWidget* frame, Database& db, TranscriptSession& session, std::function<QDate()> birth,
                     std::function<QDate()> graduation)
    : QObject(frame),
      db_(db),
      session_(session),
      birth_(std::move(birth)),
      graduation_(std::move(graduation)),
      pages_(new YearPages(frame, columns())) {
  connect(pages_, &YearPages::cellLeft, this, &YearGrids::left);
  connect(pages_, &YearPages::focusLeft, this, &YearGrids::left);
  connect(pages_, &YearPages::edited, this, &YearGrids::edited);
  connect(pages_, &YearPages::otherChosen, this, &YearGrids::otherChosen);
}

// Every page is built from the same columns, so page 1 can answer for all of them.
int YearGrids::columnOf(const QString& field) const { return pages_->rows(1)->columnOf(field); }

void YearGrids::show() {
  for (int year = 1; year <= transcript_tables::kYears; ++year)
    pages_->rows(year)->setRows(session_.working().lines(year));
}

void YearGrids::showRow(int year, int row) {
  const QList<Record> lines = session_.working().lines(year);
  if (row >= 0 && row < lines.size()) pages_->rows(year)->setRow(row, lines[row]);
}

// Without an establishment the lists are set empty, not left with earlier entries.
void YearGrids::fillLists(bool activeOnly) {
  const auto establishment = session_.working().establishment();
  for (const char* name : {"gridcali", "gridcondi", "gridestab"}) {
    const Catalogue& c = catalogues::named(name);
    QList<QPair<qint64, QString>> entries;
    if (establishment)
      entries = CatalogueEntries(db_, c, establishment->text("cue"), establishment->text("anexo"))
                    .listed(activeOnly, c.listedText);
    pages_->setEntries(columnOf(c.askingColumn), entries);
  }
}

void YearGrids::setEnabled(bool on) {
  // At rest the grids are read, not greyed.
  for (int year = 1; year <= transcript_tables::kYears; ++year) fields::setLocked(pages_->grid(year), !on);
}

// The grade type, califica2, is not taken here because it has a rule, which runs in left().
void YearGrids::edited(int year, int row, int column) {
  const QString field = pages_->rows(year)->column(column).field;
  // The lists without a rule of their own take the choice at once.
  if (field == "condicion" || field == "establecim")
    session_.setCode(year, row, field, pages_->rows(year)->row(row).integer(field));
}

// Hands the typed value to the session's rule and shows the row it returns, which replaces the
// whole row because a rule may touch other cells. The locked test matters since a resting grid can
// still be walked through.
void YearGrids::left(int year, int row, int column) {
  RecordTableModel* rows = pages_->rows(year);
  // A grid at rest runs no rule.
  if (row < 0 || row >= rows->rowCount() || fields::isLocked(pages_->grid(year))) return;
  const GridColumn& c = rows->column(column);
  if (c.field != "califica" && c.field != "califica2" && c.field != "mesasigna" && c.field != "anoasigna") return;
  const QVariant typed = rows->row(row).value(c.field);
  // A code that is not in the list gives a negative entry; the check below keeps it from indexing
  // the entries.
  const int entry = c.field == "califica2" ? c.entryOf(typed.toLongLong()) : -1;
  const bool otro = entry >= 0 && GridColumn::isOther(c.entries[entry].second);
  const CellOutcome out = session_.leaveCell(year, row, c.field, typed, otro, birth_(), graduation_());
  rows->setRow(row, out.row);
  // An unset value means the rule has no say, so the column stays as it was.
  if (out.gradeTypeColumnEnabled) rows->setColumnEnabled(columnOf("califica2"), *out.gradeTypeColumnEnabled);
  if (out.recomputeAverage) Q_EMIT averageChanged(session_.average());
}

// The request is recorded before the signal, because the answer is matched against it. A later
// "OTRO" replaces a request still pending.
void YearGrids::otherChosen(int year, int row, int column, qint64 previous) {
  const QString field = pages_->rows(year)->column(column).field;
  asking_ = Asking{year, row, field, previous};
  session_.setCode(year, row, field, pages_->rows(year)->row(row).integer(field));
  Q_EMIT quickAddWanted(quickAddOf(field), transcript_tables::pageName(year));
}

void YearGrids::refill(const QString& field, const QList<QPair<qint64, QString>>& entries) {
  pages_->setEntries(columnOf(field), entries);
}

// Only an answer for the same page and column as the pending request is taken; the row comes from
// the request. Clearing it afterwards makes a second answer do nothing.
void YearGrids::answer(const QString& field, const QString& page, qint64 code) {
  const int year = transcript_tables::yearOfPage(page);
  if (!asking_ || asking_->year != year || asking_->field != field) return;
  session_.setCode(year, asking_->row, field, code);
  showRow(year, asking_->row);
  asking_.reset();
}

// Cancelling is answering with the old code: if "OTRO" replaced 2 in row 5 of year 3, that row
// gets 2 again. With nothing pending the 0 is never stored, as answer() returns first.
void YearGrids::restore(const QString& field, const QString& page) { answer(field, page, asking_ ? asking_->previous : 0); }

}  // namespace cal
