/*
 * Stores the working transcript under the key built from the typed header, the principal
 * establishment and the program copy. save() settles refusals and the key question before it opens
 * the transaction, then moves the old key if it changed, writes the header and writes the lines.
 * Afterwards it reads the header back and makes a new printing record, so the working tables
 * follow what was stored.
 */
#include "transcripts/TranscriptSave.h"

#include "platform/DateText.h"
#include "store/BulkInsert.h"
#include "store/Database.h"
#include "transcripts/TranscriptLoading.h"

namespace cal {
namespace {

const schema::Table& alumnos() { return schema::table("alumnos"); }
const schema::Table& analitico() { return schema::table("analitico"); }

// The first header row of a key: look-ups by the key's five parts take it.
// Ordered by "+rowid", SQLite finds the key through its own index and sorts
// the few rows found; by a bare rowid it would walk every transcript of the
// program in stored order to spare that sort.
QString firstOfKey(const TranscriptKey& key) {
  // Limits an update to one header row when several share the key; its placeholders take
  // key.params().
  return "rowid = (SELECT rowid FROM alumnos WHERE " + key.where() + " ORDER BY +rowid LIMIT 1)";
}

// The key's parts are left out: only moveKey() or the insert of a new header writes them.
QVariantMap headerValues(const Record& typed) {
  QVariantMap v;
  for (const char* f : {"apellido", "nombres", "lugarnac", "observacio"}) v.insert(f, typed.text(f).trimmed());
  for (const char* f : {"fechanac", "promedio", "fechagre", "libromatr", "foliolibr", "fechaotor", "acta", "copia"})
    v.insert(f, typed.value(f));
  return v;
}

}  // namespace

// The order decides the message: a header both printed and closed gives "Analítico Impreso".
Refusal TranscriptSave::lockedRefusal(const Record& header, bool exported) {
  if (exported && header.integer("exportado") == 1) return Message::error(kExported);
  if (header.integer("impreso") == 1) return Message::error("Analítico Impreso");
  if (header.integer("cerrado") == 1) return Message::error("Analítico Cerrado");
  if (header.stamp("fechbaja").isValid()) return Message::error("Alumno dado de Baja");
  return std::nullopt;
}

// Lines without a header, or a header without lines, are enough to occupy the key.
bool TranscriptSave::exists(const TranscriptKey& key) {
  return db_.count("alumnos", key.where(), key.params()) > 0 || db_.count("analitico", key.where(), key.params()) > 0;
}

TranscriptSave::Outcome TranscriptSave::save(const Record& typed, EditorMode mode,
                                             const std::optional<TranscriptKey>& loaded,
                                             const std::function<bool()>& confirmKeyChange) {
  Outcome out;
  const auto establishment = w_.establishment();
  // Without a principal establishment nothing is written and the result stays Declined.
  if (!establishment) return out;
  out.key = TranscriptKey{establishment->text("cue"), establishment->text("anexo"), typed.integer("tipodoc"),
                          TranscriptKey::storedDocument(typed.text("documento")), w_.programCode()};
  out.mode = mode == EditorMode::Adding ? EditorMode::Adding : EditorMode::Modifying;
  std::optional<TranscriptKey> from = mode == EditorMode::Adding ? std::nullopt : loaded;

  if (mode == EditorMode::Adding) {
    // A certificate already closed, printed, exported or withdrawn is never
    // written over by a new transcript typed onto its key.
    const TranscriptKey& key = out.key;
    const auto stored =
        db_.records(alumnos(), "alumnos", "WHERE " + key.where() + " ORDER BY +rowid LIMIT 1", key.params());
    if (!stored.isEmpty()) {
      if (auto refusal = lockedRefusal(stored.first(), true)) {
        out.result = Result::Refused;
        out.message = refusal;
        return out;
      }
    }
    // Stored lines turn the save into a modification, so they are updated and not inserted again.
    // A header alone leaves the mode at Adding: that header is updated and every line is inserted.
    if (db_.count("analitico", out.key.where(), out.key.params()) > 0) out.mode = EditorMode::Modifying;
  }

  const bool keyChanged = from && *from != out.key;
  if (keyChanged) {
    // Checked before the question, so the user is not asked to confirm a key that is already
    // taken.
    if (exists(out.key)) {
      out.result = Result::Refused;
      out.message = Message::error(kKeyTaken);
      return out;
    }
    if (!confirmKeyChange()) return out;
  }

  Database::Transaction tx(db_);
  // The move comes first because the writes below look for rows under the new key; without it they
  // would insert a second header.
  if (keyChanged) moveKey(*from, out.key);
  writeHeader(out.key, typed);
  // A transcript without stored lines takes every line as new.
  writeLines(out.key, out.mode == EditorMode::Adding);
  tx.commit();

  TranscriptLoading loading(db_, w_);
  // Read without requiring the catalogue texts, so the header copy is refreshed even when one is
  // missing.
  if (const auto header = loading.headerOf(out.key, false)) w_.setHeader(*header);
  w_.makePrintingRecord(out.key);
  out.result = Result::Saved;
  return out;
}

// Printing records follow the transcript to its new key. When the program changes from 3 to 5, the
// lines of 3 are deleted, and writeLines() then finds none to update under 5 and inserts them all.
void TranscriptSave::moveKey(const TranscriptKey& from, const TranscriptKey& to) {
  const QVariantMap moved{{"tipodoc", to.tipodoc}, {"documento", to.documento}, {"carrera", to.carrera}};
  db_.update("impresiones", schema::table("impresiones"), moved, from.where(), from.params());
  db_.update("alumnos", alumnos(), moved, from.where(), from.params());
  if (from.carrera != to.carrera) {
    // The old program's lines go; the year tables hold the new program's.
    db_.exec("DELETE FROM analitico WHERE " + from.where(), from.params());
  } else {
    db_.update("analitico", analitico(), {{"tipodoc", to.tipodoc}, {"documento", to.documento}}, from.where(),
               from.params());
  }
}

void TranscriptSave::writeHeader(const TranscriptKey& key, const Record& typed) {
  const QVariantMap values = headerValues(typed);
  // An existing header keeps its fechalta; only a new one is stamped.
  if (db_.count("alumnos", key.where(), key.params()) > 0) {
    db_.update("alumnos", alumnos(), values, firstOfKey(key), key.params());
    return;
  }
  Record r(alumnos());
  for (auto it = values.begin(); it != values.end(); ++it) r.set(it.key(), it.value());
  key.writeInto(r);
  r.set("fechalta", datetext::now());
  db_.insert("alumnos", r);
}

// Each subject line is updated by year and code, and inserted when no stored line matches. Stored
// lines without a row in the year tables are left alone.
void TranscriptSave::writeLines(const TranscriptKey& key, bool allNew) {
  const QDateTime now = datetext::now();
  const QString where = key.where() + " AND ano = ? AND asigna = ?";
  const char* written[] = {"califica", "califica2", "condicion", "mesasigna", "anoasigna", "establecim", "descripcio"};
  BulkInsert inserted(db_, "analitico", analitico());
  for (const Record& row : w_.gather()) {
    if (row.integer("codigo") == 0) continue;  // a year's placeholder row carries no subject
    if (!allNew) {
      QVariantMap values;
      for (const char* f : written) values.insert(f, row.value(f));
      db_.update("analitico", analitico(), values, where,
                 key.params() + QVariantList{row.integer("ano"), row.integer("codigo")});
      // SQLite counts a matched row as changed even if its values stay the same, so an unaltered
      // line is not inserted twice.
      if (db_.changes() > 0) continue;
    }
    Record line(analitico());
    for (const char* f : written) line.set(f, row.value(f));
    key.writeInto(line);
    line.set("ano", row.integer("ano"));
    line.set("asigna", row.integer("codigo"));
    line.set("fechalta", now);
    inserted.add(line);
  }
}

}  // namespace cal
