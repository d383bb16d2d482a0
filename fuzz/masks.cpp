// What a user can leave in the screens' date and number fields, through the
// core functions the screens hand it to: a date or a refusal, a number that
// fits its field or a refusal, a grade between 0 and 10.
#include <cmath>

#include "FuzzSupport.h"
#include "listings/DateBounds.h"
#include "platform/DateText.h"
#include "platform/Error.h"
#include "store/Database.h"
#include "store/Record.h"
#include "transcripts/GridRules.h"
#include "transcripts/TranscriptChecks.h"
#include "transcripts/TranscriptTables.h"

using namespace cal;

namespace {

void dates(const QString& typed) {
  const QDate d = datetext::parseDate(typed);
  if (d.isValid()) fuzz::require(datetext::parseDate(datetext::date(d)) == d, "a date reads back");
  const QDateTime t = datetext::parseDateTime(typed);
  if (t.isValid()) fuzz::require(datetext::parseDateTime(datetext::dateTime(t)) == t, "a date-time reads back");
}

void bounds(const QString& desde, const QString& hasta, bool printed) {
  listings::Request request;
  request.kind = printed ? listings::Kind::Printed : listings::Kind::Pending;
  request.desde = desde;
  request.hasta = hasta;
  const listings::BoundsReading r = listings::readBounds(request);
  if (r.refusal) {
    fuzz::require(!r.refusal->text.isEmpty(), "a refused date says which");
    return;
  }
  if (r.bounds.lower.isValid() && r.bounds.upper.isValid()) {
    fuzz::require(r.bounds.lower.time() == QTime(23, 59, 59), "the lower bound ends its day");
  }
}

// A typed number or date as the record forms hand it on: parsed, set into
// the field, checked against its width before anything is written.
void fieldValue(const schema::Table& table, const schema::Field& f, const QString& typed) {
  QVariant v;
  switch (f.type) {
    case schema::Type::N: v = f.decimals ? QVariant(typed.trimmed().toDouble()) : QVariant(typed.trimmed().toLongLong()); break;
    case schema::Type::D: v = datetext::parseDate(typed); break;
    case schema::Type::T: v = datetext::parseDateTime(typed); break;
    case schema::Type::C: v = typed; break;
  }
  const QVariant stored = Record::normalise(f, v);
  try {
    Database::checkFits(table, f, stored);
  } catch (const Error& e) {
    fuzz::require(!e.message().isEmpty(), "a refusal says why");
    return;
  }
  if (f.type == schema::Type::N) fuzz::require(std::isfinite(stored.toDouble()), "a stored number is real");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const quint8 choice = in.byte();
  const QString first = QString::fromUtf8(in.part());
  const QString second = QString::fromUtf8(in.rest());

  dates(first);
  bounds(first, second, choice & 1);

  // The year grid's grade and the header's average.
  bool ok = false;
  const double typed = first.trimmed().toDouble(&ok);
  if (ok && std::isfinite(typed)) {
    const Record before(transcript_tables::yearRow());
    const CellOutcome out = grid_rules::gradeLeft(before, typed);
    const double grade = out.row.number("califica");
    fuzz::require(grade >= 0 && grade <= 10, "a grade lies between 0 and 10");
    const double average = transcript_checks::averageLeft(typed, 7.5);
    fuzz::require(average >= 0 && average <= 10, "an average lies between 0 and 10");
  }

  const schema::Table& header = transcript_tables::header();
  const schema::Field& f = header.fields[choice % header.fields.size()];
  fieldValue(header, f, first);
  return 0;
}
