#pragma once
#include <QDate>
#include <QString>
#include <QVariantList>

#include "store/EstablishmentKey.h"
#include "store/Record.h"

namespace cal {

// The criteria of the transcript search, taken from its filter fields when
// "Filtrar" is pressed; an empty text, a null date and a 0 set no condition.
// Rows are those of the search's list (TranscriptSearchList::table()).
struct TranscriptSearchFilter {
  qint64 tipodoc = 0;
  QString documento;    // a stored number that begins with it, blanks at its start aside, passes
  QString apellido;     // contained anywhere, letter case and accents aside (text::folded)
  QString nombres;      // likewise
  QString title;        // contained in descripci1
  QString equivalence;  // contained in descripci2
  QDate closed, printed;
  qint64 serie = 0;

  bool keeps(const Record& row) const;
  // The same test as a condition on the list's table, its values appended
  // to `params`: "1 = 1" when nothing is set.
  QString where(QVariantList& params) const;
  // The same test where every name is one the key of names folds (the list
  // read through the index of names, its view's k1 and k2 the keys): first
  // conditions of SQL's own, which every kept row meets, on the names' keys
  // that index holds (the rows they pass over are never read from the
  // table); then where()'s, only on the rows those pass.
  QString keyedWhere(QVariantList& params) const;
  // The statement of the rowids of the school's transcripts whose stored
  // document begins with the typed number, found through the look-up by
  // document, its values appended to `params`; empty when none is typed.
  QString documentRows(QVariantList& params, const EstablishmentKey& school) const;
};

}  // namespace cal
