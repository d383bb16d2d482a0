/*
 * Builds and inserts converted rows for one table. A caller announces each source row with next(),
 * fills a record from keyed() or blank(), and passes it to add(), which reports a refused row by
 * returning false.
 */
#include "conversion/ConvertedRows.h"

#include "platform/Error.h"
#include "conversion/ConversionRules.h"

namespace cal {

Record ConvertedRows::keyed(const PreviousRow& row) const {
  Record r = blank();
  r.set("cue", conversion::cueKey(row.text("CUE")));
  r.set("anexo", conversion::anexoKey(row.text("CUE_ANEXO")));
  return r;
}

void ConvertedRows::next(int position) {
  current_ = label_ + " : Registro " + QString::number(position);
  progress_(current_);
}

void ConvertedRows::setText(Record& r, const QString& field, const QString& text) {
  // The replacement of characters comes before the cut, so the width is applied to the text as it
  // will be stored.
  r.set(field, conversion::storable(text).left(r.table().field(field).width));
}

// One match on one enforced tag is enough; tags that are not enforced may repeat.
bool ConvertedRows::keyTaken(const Record& r) {
  for (const schema::Tag& tag : r.table().tags) {
    if (!tag.enforced) continue;
    QStringList where;
    QVariantList params;
    for (const QString& f : tag.fields) {
      where.append('"' + f + "\" = ?");
      params.append(Database::toSql(r.table().field(f), r.value(f)));
    }
    if (db_.count(table_, where.join(" AND "), params) > 0) return true;
  }
  return false;
}

bool ConvertedRows::add(const Record& r) {
  // A key longer than its field would not be the same establishment any more.
  for (const char* key : {"cue", "anexo"})
    if (r.table().has(key) && r.text(key).size() > r.table().field(key).width) return false;
  try {
    if (keyTaken(r)) return false;
    db_.insert(table_, r);
  } catch (const Error& e) {
    // The label set by next() tells the user which source row to correct.
    throw Error(current_ + " de Analiticos.mdb: " + e.message());
  }
  return true;
}

}  // namespace cal
