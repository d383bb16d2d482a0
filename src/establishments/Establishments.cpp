#include "establishments/Establishments.h"

#include <QRegularExpression>

#include "platform/DateText.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "store/CatalogueRows.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"

namespace cal {
namespace {

// The fields taken from the typed row by both add() and modify(). The key, principal and the dates
// are absent on purpose of these methods' rules: typed input cannot change them here.
const QStringList kWritten = {"normativa", "descripcio", "domicilio", "ciudad",    "provincia", "cartera",
                              "area",      "copost",     "gestion",   "turnos",    "situacion", "pagina",
                              "mailinstu", "maildirec",  "director",  "secretario", "telefono", "celular",
                              "pcs",       "laser",      "ink",       "intbanda",  "intele",    "serie",
                              "planillas", "desde",      "hasta",     "fundire",   "funsecre",  "terdire",
                              "tersecre",  "cupon"};
// Stored without their leading blanks.
const QStringList kLeftTrimmed = {"pagina", "mailinstu", "maildirec", "director", "secretario",
                                  "fundire", "funsecre", "terdire", "tersecre"};

// Only plain spaces at the start are cut: "  A B" becomes "A B", and a text of nothing but spaces
// becomes empty.
QVariant written(const Record& r, const QString& field) {
  if (kLeftTrimmed.contains(field)) {
    QString s = r.text(field);
    qsizetype i = 0;
    while (i < s.size() && s[i] == QLatin1Char(' ')) ++i;
    return s.mid(i);
  }
  return r.value(field);
}

const schema::Table& def() { return schema::table("establecimientos"); }

}  // namespace

Refusal Establishments::check(const Record& t, bool provinceChosen) {
  if (text::leadingNumber(t.text("cue")) == 0) return Message::error("C.U.E. Incorrecto");
  if (t.text("descripcio").trimmed().isEmpty()) return Message::error("Debe Ingresar Nombre del Establecimiento");
  if (t.text("domicilio").trimmed().isEmpty()) return Message::error("Debe Ingresar Domicilio del Establecimiento");
  if (t.integer("copost") == 0) return Message::error("Debe Ingresar Código Postal");
  if (t.integer("gestion") == 0) return Message::error("Debe seleccionar Gestión");
  if (t.integer("turnos") == 0) return Message::error("Debe seleccionar Turno");
  if (t.integer("situacion") == 0) return Message::error("Debe seleccionar Situación");
  if (!provinceChosen) return Message::error("Debe seleccionar Provincia");
  return {};
}

std::optional<Record> Establishments::find(const QString& cue, const QString& anexo) {
  const EstablishmentKey key{text::trimRight(cue), text::trimRight(anexo)};
  return db_.first(def(), "establecimientos", key.where(), key.params());
}

bool Establishments::none() { return db_.count("establecimientos") == 0; }

// The fallback does not look at fechbaja, so a withdrawn establishment can be shown; the result is
// empty only when the table is.
std::optional<Record> Establishments::shownAtOpening() {
  if (auto r = db_.first(def(), "establecimientos", "principal = 1")) return r;
  return db_.first(def(), "establecimientos");
}

Establishments::Saved Establishments::add(const Record& typed) {
  Database::Transaction tx(db_);
  if (find(typed.text("cue"), typed.text("anexo"))) return Saved::AlreadyStored;
  Record r(def());
  r.set("cue", typed.text("cue"));
  r.set("anexo", typed.text("anexo"));
  for (const QString& f : kWritten) r.set(f, written(typed, f));
  r.set("fechalta", datetext::now());
  // Counted before the insert, as afterwards the count could no longer be 0.
  const bool first = db_.count("establecimientos") == 0;
  r.set("principal", first ? 1 : 0);
  db_.insert("establecimientos", r);
  // An establishment without its catalogues could not be worked on.
  seedCatalogues(db_, r.text("cue"), r.text("anexo"));
  tx.commit();
  return Saved::Done;
}

Establishments::Saved Establishments::modify(const Record& typed) {
  Database::Transaction tx(db_);
  if (!find(typed.text("cue"), typed.text("anexo"))) return Saved::Missing;
  QVariantMap values;
  for (const QString& f : kWritten) values.insert(f, written(typed, f));
  values.insert("fechmodi", datetext::now());
  const auto key = EstablishmentKey::of(typed);
  db_.update("establecimientos", def(), values,
             "rowid = (SELECT min(rowid) FROM establecimientos WHERE " + key.where() + ")", key.params());
  tx.commit();
  return Saved::Done;
}

QDateTime Establishments::toggleWithdrawal(const QString& cue, const QString& anexo, bool withdraw) {
  const QDateTime stamp = withdraw ? datetext::now() : QDateTime();
  QVariantMap values{{"fechbaja", stamp}};
  if (withdraw) values.insert("principal", 0);
  Database::Transaction tx(db_);
  const EstablishmentKey key{text::trimRight(cue), text::trimRight(anexo)};
  db_.update("establecimientos", def(), values,
             "rowid = (SELECT min(rowid) FROM establecimientos WHERE " + key.where() + ")", key.params());
  tx.commit();
  return stamp;
}

// Call it once per establishment, since it does not look for entries already there. add() calls it
// with its own transaction open, so Database::Transaction has to allow nesting.
void seedCatalogues(Database& db, const QString& cue, const QString& anexo) {
  auto entry = [&](const QString& table, int code, const QString& text, int elegir,
                   const std::optional<QString>& printed = std::nullopt) {
    db.insert(table, catalogue_rows::entry(table, cue, anexo, code, text, elegir, printed));
  };
  Database::Transaction tx(db);
  const QStringList condiciones = {"REGULAR", "LIBRE", "EQUIV.", "SAB.ADQ.", "OTRO"};
  // Codes follow the position in the list: REGULAR gets 1 and is the default, OTRO gets 5.
  // Reordering the list would give new establishments other codes than those already seeded.
  for (int i = 0; i < condiciones.size(); ++i) entry("condicion", i + 1, condiciones[i], i == 0 ? 1 : 0);
  entry("grillaestable", 1, "EN ESTE ESTABLECIMIENTO", 1, "ESTE ESTABLEC.");
  entry("grillaestable", 2, "OTRO", 0, "OTRO");
  const QStringList documentos = {
      "D.N.I.",          "PAS. BRASILERO",   "CÉDULA IDENTIDAD", "CÉDULA MERCOSUR",  "CÉDULA PARAGUAYA",
      "CÉDULA URUGUAYA", "CÉDULA BOLIVIANA", "CÉDULA PERUANA",   "CÉDULA BRASILERA", "CÉDULA VENEZOLANA",
      "CÉDULA COLOMBIANA", "LIBRETA CÍVICA", "LIBRETA ENROLAM.", "PASAPORTE",        "PAS. ESPAÑOL",
      "PAS. DOMINICANO", "PAS. MEXICANO",    "PAS. COLOMBIANO",  "PAS. CANADIENSE",  "PAS. EEUU",
      "PAS. PARAGUAYO",  "PAS. ITALIANO",    "PAS. URUGUAYO",    "PAS. COMUNITARIO", "PAS. VENEZOLANO",
      "PAS. BOLIVIANO",  "PAS. PERUANO",     "PAS. CHILENO",     "PARTIDA NACIM.",   "PAS. FRANCES",
      "OTRO"};
  // The same numbering runs from D.N.I. as 1, the default, to OTRO as 31, so the next document
  // type added gets 32.
  for (int i = 0; i < documentos.size(); ++i) entry("tipodoc", i + 1, documentos[i], i == 0 ? 1 : 0);
  entry("tipocali", 1, "----", 1);
  entry("tipocali", 2, "OTRO", 0);
  tx.commit();
}

// Rows come in stored order, which need not be code order.
QList<QPair<qint64, QString>> codeList(Database& db, const QString& table) {
  QList<QPair<qint64, QString>> out;
  // The table name is one of the fixed code tables, never user text.
  for (const QVariantList& r : db.rows(QString("SELECT codigo, descrip FROM \"%1\" ORDER BY rowid").arg(table)))
    out.append({r[0].toLongLong(), r[1].toString()});
  return out;
}

QList<QPair<qint64, QString>> provinceList(Database& db) { return codeList(db, "provincias"); }

// Looks up the text for the code, then returns the position of the first item whose text begins
// with it. An unknown code gives 0, the first item, and an empty list gives -1.
int provinceIndex(const QList<QPair<qint64, QString>>& list, qint64 code) {
  QString wanted;
  bool found = false;
  for (const auto& [c, t] : list)
    if (c == code) {
      wanted = t.trimmed();
      found = true;
      break;
    }
  if (!found || list.isEmpty()) return list.isEmpty() ? -1 : 0;
  for (int i = 0; i < list.size(); ++i)
    if (list[i].second.trimmed().startsWith(wanted)) return i;
  return 0;
}

// Both parts are padded to a fixed width, so "12345" and "1" give "001234501". Without padding,
// "1" with "12" and "11" with "2" would share the name "112".
QString establishmentFolderName(const QString& cue, const QString& anexo) {
  static const QRegularExpression digits7("^[0-9]{1,7}$"), digits2("^[0-9]{1,2}$");
  const QString c = cue.trimmed(), a = anexo.trimmed();
  // Accepting digits alone also keeps blanks and path separators out of the folder name; an empty
  // part is refused too.
  if (!digits7.match(c).hasMatch() || !digits2.match(a).hasMatch())
    throw Error(QString("El C.U.E. \"%1\" y el Anexo \"%2\" deben ser números de 7 y 2 dígitos para nombrar una carpeta")
                    .arg(cue, anexo));
  return c.rightJustified(7, '0') + a.rightJustified(2, '0');
}

}  // namespace cal
