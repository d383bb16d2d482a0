/*
 * Tests one row of the search list against the typed criteria, dropping it at the first condition
 * it fails. Names are compared trimmed and in upper case, the title and equivalence exactly as
 * given.
 */
#include "transcripts/TranscriptSearchFilter.h"

namespace cal {
namespace {

bool holds(const QString& stored, const QString& typed) {
  return typed.trimmed().isEmpty() || stored.trimmed().toUpper().contains(typed.trimmed().toUpper());
}

// A row whose stamp is null has an invalid date, which differs from a valid day, so it drops out.
bool onDate(const QDateTime& stamp, const QDate& day) { return !day.isValid() || stamp.date() == day; }

}  // namespace

bool TranscriptSearchFilter::keeps(const Record& row) const {
  if (tipodoc != 0 && row.integer("tipodoc") != tipodoc) return false;
  const QString number = documento.trimmed();
  if (!number.isEmpty() && !row.text("documento").trimmed().startsWith(number)) return false;
  if (!holds(row.text("apellido"), apellido) || !holds(row.text("nombres"), nombres)) return false;
  if (!title.isEmpty() && !row.text("descripci1").contains(title)) return false;
  if (!equivalence.isEmpty() && !row.text("descripci2").contains(equivalence)) return false;
  if (!onDate(row.stamp("fechacerr"), closed) || !onDate(row.stamp("fechaimpr"), printed)) return false;
  return serie == 0 || row.integer("serie") == serie;
}

}  // namespace cal
