/*
 * Reads and writes one establishment's rows in the table that a Catalogue names. The establishment
 * key narrows each lookup and update, and keyWhere() with key() adds the code for a single entry.
 * add() and modify() do not validate, so a caller runs check() first; both then write the entry
 * and clear the other defaults in one transaction.
 */
#include "catalogues/CatalogueEntries.h"

#include "platform/DateText.h"
#include "platform/Text.h"
#include "store/CatalogueRows.h"
#include "store/Database.h"

namespace cal {
namespace {

// The code column holds four digits.
constexpr qint64 kLastCode = 9999;

}  // namespace

// Holds the catalogue by reference, so it must outlive this object. Trailing blanks are cut so
// that padded keys still match.
CatalogueEntries::CatalogueEntries(Database& db, const Catalogue& c, const QString& cue, const QString& anexo)
    : db_(db), c_(c), establishment_{text::trimRight(cue), text::trimRight(anexo)} {}

Refusal CatalogueEntries::check(const Catalogue& c, const Record& typed, bool refuseOtro) {
  const QString descrip = typed.text("descrip").trimmed();
  if (descrip.isEmpty()) return Message::error("Debe Ingresar la descripción");
  if (c.hasSecondText() && typed.text("descrip2").trimmed().isEmpty())
    return Message::error("Debe Ingresar descripción de Impresión");
  // Tested on the trimmed text as a case-sensitive prefix: " OTROS" is refused, "VARIOS OTRO"
  // passes.
  if (refuseOtro && descrip.startsWith("OTRO")) return Message::error("Descripción No Permitida");
  return {};
}

QString CatalogueEntries::keyWhere() const { return establishment_.where() + " AND codigo = ?"; }

// The code goes last because keyWhere() puts its placeholder after the establishment's.
QVariantList CatalogueEntries::key(qint64 code) const { return establishment_.params({code}); }

std::optional<Record> CatalogueEntries::first() const {
  return db_.first(c_.def(), c_.table, establishment_.where(), establishment_.params());
}

std::optional<Record> CatalogueEntries::find(qint64 code) const {
  return db_.first(c_.def(), c_.table, keyWhere(), key(code));
}

QList<Record> CatalogueEntries::all() const {
  return db_.records(c_.def(), c_.table, "WHERE " + establishment_.where(), establishment_.params());
}

QList<QPair<qint64, QString>> CatalogueEntries::listed(bool activeOnly, const QString& textField) const {
  QString where = "WHERE " + establishment_.where();
  if (activeOnly) where += " AND fechbaja IS NULL";
  where += " ORDER BY codigo, rowid";
  QList<QPair<qint64, QString>> out;
  for (const Record& r : db_.records(c_.def(), c_.table, where, establishment_.params()))
    out.append({r.integer("codigo"), r.text(textField)});
  return out;
}

qint64 CatalogueEntries::nextCode() const {
  return catalogue_rows::nextCode(db_, c_.table, establishment_.cue, establishment_.anexo);
}

CatalogueEntries::Saved CatalogueEntries::add(Record& shown) {
  Database::Transaction tx(db_);
  // A row that already carries a stored code is no new entry. This return and the next leave
  // before anything is written.
  if (find(shown.integer("codigo"))) return Saved::AlreadyStored;
  const qint64 code = nextCode();
  // With 41 as the highest code the entry gets 42; with 9999 the next would be 10000, which is
  // refused.
  if (code > kLastCode) return Saved::Full;
  Record r = catalogue_rows::entry(c_.table, establishment_.cue, establishment_.anexo, code,
                                   shown.text("descrip").trimmed(), shown.integer("elegir") == 1 ? 1 : 0,
                                   c_.hasSecondText() ? std::optional(shown.text("descrip2").trimmed()) : std::nullopt);
  db_.insert(c_.table, r);
  if (r.integer("elegir") == 1) clearOtherDefaults(code);
  tx.commit();
  // Done after the commit, so on the earlier returns the caller's row stays as typed.
  shown = r;
  return Saved::Done;
}

CatalogueEntries::Saved CatalogueEntries::modify(const Record& shown) {
  Database::Transaction tx(db_);
  const qint64 code = shown.integer("codigo");
  if (!find(code)) return Saved::Missing;
  // An elegir other than 1 is stored as 0. The code is left out because it identifies the row and
  // does not change.
  QVariantMap values{{"descrip", shown.text("descrip").trimmed()}, {"elegir", shown.integer("elegir") == 1 ? 1 : 0}};
  if (c_.hasSecondText()) values.insert("descrip2", shown.text("descrip2").trimmed());
  if (c_.stampsModification()) values.insert("fechmodi", datetext::now());
  db_.update(c_.table, c_.def(), values, keyWhere(), key(code));
  if (values.value("elegir").toInt() == 1) clearOtherDefaults(code);
  tx.commit();
  return Saved::Done;
}

QDateTime CatalogueEntries::toggleWithdrawal(qint64 code, bool withdraw) {
  // A null stamp marks the entry as active again.
  const QDateTime stamp = withdraw ? datetext::now() : QDateTime();
  Database::Transaction tx(db_);
  db_.update(c_.table, c_.def(), {{"fechbaja", stamp}}, keyWhere(), key(code));
  tx.commit();
  return stamp;
}

// Runs inside the transaction of add() or modify(), so the old default is never dropped without
// the new one being kept. Withdrawn entries lose the flag too.
void CatalogueEntries::clearOtherDefaults(qint64 keptCode) {
  db_.update(c_.table, c_.def(), {{"elegir", 0}}, establishment_.where() + " AND codigo <> ? AND elegir = 1",
             establishment_.params({keptCode}));
}

}  // namespace cal
