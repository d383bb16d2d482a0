/*
 * Builds a catalogue entry as a Record and works out an establishment's next code; neither
 * function writes to the database.
 */
#include "store/CatalogueRows.h"

#include "platform/DateText.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"

namespace cal::catalogue_rows {

Record entry(const QString& table, const QString& cue, const QString& anexo, qint64 code, const QString& text,
             int elegir, const std::optional<QString>& printedText) {
  Record r(schema::table(table));
  r.set("cue", cue);
  r.set("anexo", anexo);
  r.set("codigo", code);
  r.set("descrip", text);
  // Only a missing printed text falls back to the entry's own; an empty one given is kept.
  if (r.table().has("descrip2")) r.set("descrip2", printedText.value_or(text));
  r.set("elegir", elegir);
  r.set("fechalta", datetext::now());
  return r;
}

qint64 nextCode(Database& db, const QString& table, const QString& cue, const QString& anexo) {
  // The table name is one of the four catalogues, never user text.
  const EstablishmentKey key{cue, anexo};
  // Gaps are not filled: codes 1, 2 and 7 give 8. With no rows max is NULL, which coalesce turns
  // into 0.
  return db.scalar(QString("SELECT coalesce(max(codigo), 0) + 1 FROM \"%1\" WHERE %2").arg(table, key.where()),
                   key.params())
      .toLongLong();
}

}  // namespace cal::catalogue_rows
