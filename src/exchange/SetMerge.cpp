#include "exchange/SetMerge.h"


#include "exchange/ExchangeFiles.h"
#include "platform/DateText.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"

namespace cal::exchange {
namespace {

// A document is taken without blanks at its ends in every step, so a grade
// line and a printing always find the header they belong to.
QString document(const Record& r) { return r.text("documento").trimmed(); }

}  // namespace

bool SetMerge::exists(const QString& table, const QString& where, const QVariantList& params) {
  return db_.count(table, where, params) > 0;
}

void SetMerge::eachChosen(const QString& storedTable, bool onlyTickedPeople,
                          const std::function<void(const Record&)>& each) {
  const ExchangeFile& f = file(storedTable);
  const schema::Table& def = layout(f).table;
  QStringList cols;
  for (const schema::Field& x : def.fields) cols.append("t.\"" + x.name + '"');
  const QString where = onlyTickedPeople ? " WHERE EXISTS (SELECT 1 FROM work.wmarca m WHERE m.cue = t.cue AND "
                                           "m.anexo = t.anexo AND m.tipodoc = t.tipodoc AND m.documento = "
                                           "trim(t.documento))"
                                         : QString();
  // A row at a time: the grade lines of a large set are never held whole.
  Record in(def);
  db_.eachRow("SELECT " + cols.join(", ") + " FROM work." + f.workTable + " t" + where + " ORDER BY t.rowid", {},
              [&](const QVariantList& row) {
                for (int i = 0; i < row.size(); ++i) in.setAt(i, row[i]);
                each(in);
                if (progress_ && ++handed_ % 4096 == 0) progress_(step_, steps_);
              });
}

void SetMerge::establishments() {
  const schema::Table& def = schema::table("establecimientos");
  eachChosen("establecimientos", false, [&](const Record& in) {
    const auto key = EstablishmentKey::of(in);
    if (exists("establecimientos", key.where(), key.params())) return;
    Record r(def);
    r.assignFrom(in);
    for (const char* f : {"fechbaja", "principal", "fechmodi", "cupon"}) r.set(f, QVariant());
    r.set("fechalta", datetext::now());
    for (const char* f : {"pagina", "mailinstu", "maildirec", "director", "secretario"}) r.set(f, r.text(f).trimmed());
    db_.insert("establecimientos", r);
  });
}

void SetMerge::students() {
  const schema::Table& def = schema::table("alumnos");
  // The stored headers a ticked student can meet, by their trimmed document,
  // found through the trimmed-document look-up from each ticked person (the
  // planner would otherwise walk every stored header once per person).
  db_.exec("DROP TABLE IF EXISTS work.wclavealum");
  db_.exec(
      "CREATE TABLE work.wclavealum AS SELECT t.cue, t.anexo, t.tipodoc, trim(t.documento) AS documento, t.carrera,"
      " t.rowid AS id FROM work.wmarcat m CROSS JOIN alumnos t INDEXED BY alumnos_documento ON t.cue = m.cue AND"
      " t.anexo = m.anexo AND t.tipodoc = m.tipodoc AND trim(t.documento) = m.documento ORDER BY t.rowid");
  db_.exec("CREATE INDEX work.wclavealum_key ON wclavealum (cue, anexo, tipodoc, documento, carrera, id)");
  const QList<Record> rows = db_.records(layout(file("alumnos")).table, "work.walum",
                                         "t WHERE t.rowid IN (SELECT id FROM work.wmarcados) ORDER BY t.rowid");
  const QString storedHeader =
      "SELECT a.rowid, a.cerrado, a.impreso FROM work.wclavealum k JOIN alumnos a ON a.rowid = k.id WHERE " +
      EstablishmentKey::where("k") + " AND k.tipodoc = ? AND k.documento = ? AND k.carrera = ? ORDER BY k.id LIMIT 1";
  for (const Record& in : rows) {
    const QVariantList key =
        EstablishmentKey::of(in).params({in.integer("tipodoc"), document(in), in.integer("carrera")});
    const auto stored = db_.rows(storedHeader, key);
    if (stored.isEmpty()) {
      Record r(def);
      r.assignFrom(in);
      r.set("documento", document(in));
      r.set("exportado", 0);
      r.set("fechmodi", QVariant());
      r.set("fechbaja", QVariant());
      db_.insert("alumnos", r);
      // A student the set lists again finds the header just stored.
      db_.exec("INSERT INTO work.wclavealum VALUES (?, ?, ?, ?, ?, last_insert_rowid())", key);
      continue;
    }
    // The closing and printing state come from the set, with their dates,
    // whenever the set has the transcript closed or printed (a reprint at the
    // source brings its new date); a set in which it is open or unprinted
    // never undoes what this installation closed or printed.
    QVariantMap values{{"exportado", 0}};
    if (in.integer("cerrado") != 0 || stored[0][1].toLongLong() == 0) {
      values.insert("cerrado", in.integer("cerrado"));
      values.insert("fechacerr", in.value("fechacerr"));
    }
    if (in.integer("impreso") != 0 || stored[0][2].toLongLong() == 0) {
      values.insert("impreso", in.integer("impreso"));
      values.insert("fechaimpr", in.value("fechaimpr"));
    }
    db_.update("alumnos", def, values, "rowid = ?", {stored[0][0]});
  }
}

void SetMerge::programs() {
  const schema::Table& def = schema::table("carreras");
  eachChosen("carreras", false, [&](const Record& in) {
    if (exists("carreras", EstablishmentKey::where() + " AND codigo = ?",
               EstablishmentKey::of(in).params({in.integer("codigo")})))
      return;
    Record r(def);
    r.assignFrom(in);
    r.set("fechbaja", QVariant());
    r.set("descrip", QString());
    db_.insert("carreras", r);
  });
}

void SetMerge::subjects() {
  const schema::Table& def = schema::table("asignaturas");
  eachChosen("asignaturas", false, [&](const Record& in) {
    if (exists("asignaturas", EstablishmentKey::where() + " AND carrera = ? AND ano = ? AND codigo = ?",
               EstablishmentKey::of(in).params({in.integer("carrera"), in.integer("ano"), in.integer("codigo")})))
      return;
    Record r(def);
    r.assignFrom(in);
    r.set("fechbaja", QVariant());
    db_.insert("asignaturas", r);
  });
}

void SetMerge::inStretches(const QString& sql) {
  const qint64 last = db_.scalar("SELECT coalesce(max(rowid), 0) FROM work.wanaliticos").toLongLong();
  for (qint64 from = 0; from < last; from += kStretch) {
    db_.exec(sql, {from, from + kStretch});
    if (progress_) progress_(step_, steps_);
  }
}

void SetMerge::gradeLines() {
  const schema::Table& def = schema::table("analitico");
  // The grade lines are the bulk of a set: they go in by a few statements
  // over whole tables, never row by row, in the set's order.
  QStringList cols, values;
  for (const schema::Field& f : def.fields) {
    cols.append('"' + f.name + '"');
    if (f.name == "documento")
      values.append("trimmed(t.documento)");
    else if (f.name == "nrotitulo")
      values.append("0");
    else if (f.name == "fechmodi" || f.name == "fechbaja")
      values.append("NULL");
    else
      values.append("t.\"" + f.name + '"');
  }
  const QString lines = " INTO analitico (" + cols.join(", ") + ") SELECT " + values.join(", ") +
                        " FROM work.wanaliticos t WHERE ";
  if (db_.scalar("SELECT NOT EXISTS (SELECT 1 FROM analitico)").toLongLong() != 0) {
    // Nothing stored to meet: the table's own key, which is the line's key
    // with its trimmed document, keeps the first line of each key.
    const QString where =
        "t.rowid > ?1 AND t.rowid <= ?2 AND EXISTS (SELECT 1 FROM work.wmarca m WHERE m.cue = t.cue AND"
        " m.anexo = t.anexo AND m.tipodoc = t.tipodoc AND m.documento = trim(t.documento)) ORDER BY t.rowid";
    inStretches("INSERT OR IGNORE" + lines + where);
    return;
  }
  // The keys met, stored or new, are gathered first: the ticked people's
  // stored lines, found by a trimmed document in one pass (no index serves
  // it), then the set's lines in their order, so that of two lines with one
  // key the first is the one stored.
  db_.exec("DROP TABLE IF EXISTS work.wclaves");
  db_.exec(
      "CREATE TABLE work.wclaves (cue, anexo, carrera, tipodoc, documento, ano, asigna, linea,"
      " PRIMARY KEY (cue, anexo, carrera, tipodoc, documento, ano, asigna)) WITHOUT ROWID");
  db_.exec(
      "INSERT OR IGNORE INTO work.wclaves SELECT t.cue, t.anexo, t.carrera, t.tipodoc, trim(t.documento), t.ano,"
      " t.asigna, NULL FROM analitico t WHERE EXISTS (SELECT 1 FROM work.wmarca m WHERE m.cue = t.cue AND"
      " m.anexo = t.anexo AND m.tipodoc = t.tipodoc AND m.documento = trim(t.documento))");
  inStretches(
      "INSERT OR IGNORE INTO work.wclaves SELECT t.cue, t.anexo, t.carrera, t.tipodoc, trimmed(t.documento), t.ano,"
      " t.asigna, t.rowid FROM work.wanaliticos t WHERE t.rowid > ?1 AND t.rowid <= ?2 AND EXISTS (SELECT 1 FROM"
      " work.wmarca m WHERE m.cue = t.cue AND m.anexo = t.anexo AND m.tipodoc = t.tipodoc AND"
      " m.documento = trim(t.documento)) ORDER BY t.rowid");
  db_.exec("CREATE INDEX work.wclaves_linea ON wclaves (linea)");
  const QString where = "t.rowid IN (SELECT linea FROM work.wclaves WHERE linea > ?1 AND linea <= ?2) ORDER BY t.rowid";
  inStretches("INSERT" + lines + where);
  db_.exec("DROP TABLE work.wclaves");
}

void SetMerge::printings() {
  const schema::Table& def = schema::table("impresiones");
  // The stored paper forms a ticked student's printing can meet, as for the headers.
  db_.exec("DROP TABLE IF EXISTS work.wclaveimpr");
  db_.exec(
      "CREATE TABLE work.wclaveimpr AS SELECT t.cue, t.anexo, t.tipodoc, trim(t.documento) AS documento,"
      " t.papelserie, t.papelnumer, t.rowid AS id FROM work.wmarcat m CROSS JOIN impresiones t INDEXED BY"
      " impresiones_documento ON t.cue = m.cue AND t.anexo = m.anexo AND t.tipodoc = m.tipodoc AND"
      " trim(t.documento) = m.documento ORDER BY t.rowid");
  db_.exec(
      "CREATE INDEX work.wclaveimpr_key ON wclaveimpr (cue, anexo, tipodoc, documento, papelserie, papelnumer, id)");
  const QString storedForms =
      "SELECT i.rowid, i.anulado, i.impreso, i.anuladofec, i.observacio, i.imprepag1, i.imprepag2, i.imprepag3,"
      " i.imprepag4 FROM work.wclaveimpr k JOIN impresiones i ON i.rowid = k.id WHERE " + EstablishmentKey::where("k") +
      " AND k.tipodoc = ? AND k.documento = ? AND k.papelserie = ? AND k.papelnumer = ? ORDER BY k.id";
  eachChosen("impresiones", true, [&](const Record& in) {
    const QVariantList key = EstablishmentKey::of(in).params(
        {in.integer("tipodoc"), document(in), in.integer("papelserie"), in.integer("papelnumer")});
    const auto stored = db_.rows(storedForms, key);
    if (stored.isEmpty()) {
      Record r(def);
      r.assignFrom(in);
      r.set("documento", document(in));
      db_.insert("impresiones", r);
      db_.exec("INSERT INTO work.wclaveimpr VALUES (?, ?, ?, ?, ?, ?, last_insert_rowid())", key);
      return;
    }
    for (const QVariantList& s : stored) {
      QVariantMap values;
      for (const char* f : {"nrotitulo", "impreso", "impresofec", "fechalta", "observacio", "cod_copia", "anulado",
                            "anuladofec", "fechmodi", "fechbaja", "carrera"})
        values.insert(f, in.value(f));
      // What this installation recorded stays: an annulment with its stamp and
      // observation, and every page already printed. A form annulled at the
      // source arrives with its page flags as the set has them (cleared), so
      // an annulled form never looks printed.
      const bool annulledHere = s[1].toLongLong() != 0;
      if (annulledHere) {
        values.insert("anulado", s[1]);
        values.insert("impreso", s[2]);
        values.insert("anuladofec", s[3]);
        values.insert("observacio", s[4]);
      }
      const bool annulledThere = !annulledHere && in.integer("anulado") != 0;
      for (int page = 1; page <= 4; ++page) {
        const QString f = QString("imprepag%1").arg(page);
        values.insert(f, annulledThere ? in.integer(f) : std::max(in.integer(f), s[4 + page].toLongLong()));
      }
      db_.update("impresiones", def, values, "rowid = ?", {s[0]});
    }
  });
}

void SetMerge::catalogue(const QString& table) {
  const schema::Table& def = schema::table(table);
  eachChosen(table, false, [&](const Record& in) {
    const auto key = EstablishmentKey::of(in);
    if (exists(table, key.where() + " AND codigo = ?", key.params({in.integer("codigo")}))) return;
    Record r(def);
    for (const char* f : {"cue", "anexo", "codigo", "descrip", "descrip2", "elegir"})
      if (def.has(f)) r.set(f, in.value(f));
    r.set("fechalta", datetext::now());
    // An establishment keeps one default entry per catalogue: an imported
    // entry is the default only where the establishment has none; a document
    // type never is.
    if (table == "tipodoc" || exists(table, key.where() + " AND elegir = 1", key.params())) r.set("elegir", 0);
    db_.insert(table, r);
  });
}

void SetMerge::merge(const QList<qint64>& ticked, const Progress& progress) {
  Database::Transaction t(db_);
  db_.exec("DROP TABLE IF EXISTS work.wmarcados");
  db_.exec("CREATE TABLE work.wmarcados (id INTEGER PRIMARY KEY)");
  for (qint64 id : ticked) db_.exec("INSERT OR IGNORE INTO work.wmarcados VALUES (?)", {id});
  db_.exec("DROP TABLE IF EXISTS work.wmarca");
  db_.exec(
      "CREATE TABLE work.wmarca AS SELECT DISTINCT cue, anexo, tipodoc, trim(documento) AS documento FROM work.walum"
      " WHERE rowid IN (SELECT id FROM work.wmarcados)");
  // Every grade line and printing of the set is looked up here.
  db_.exec("CREATE INDEX work.wmarca_key ON wmarca (cue, anexo, tipodoc, documento)");
  // The same people by their documents as the merge trims them: a stored row
  // it may match has one of these.
  db_.exec("DROP TABLE IF EXISTS work.wmarcat");
  db_.exec(
      "CREATE TABLE work.wmarcat AS SELECT DISTINCT cue, anexo, tipodoc, trimmed(documento) AS documento FROM"
      " work.walum WHERE rowid IN (SELECT id FROM work.wmarcados)");
  db_.exec("CREATE INDEX work.wmarcat_key ON wmarcat (cue, anexo, tipodoc, documento)");
  const QList<std::function<void()>> steps = {
      [this] { establishments(); }, [this] { students(); },   [this] { programs(); },
      [this] { subjects(); },       [this] { gradeLines(); }, [this] { printings(); },
      [this] { catalogue("grillaestable"); }, [this] { catalogue("condicion"); },
      [this] { catalogue("tipodoc"); },       [this] { catalogue("tipocali"); }};
  progress_ = progress;
  steps_ = steps.size();
  for (int i = 0; i < steps.size(); ++i) {
    step_ = i;
    steps[i]();
    if (progress) progress(i + 1, steps.size());
  }
  progress_ = {};
  db_.exec("DELETE FROM work.walum");
  t.commit();
}

}  // namespace cal::exchange
