/*
 * Keeps the rows of impresiones and the printed state in alumnos in step. A recording first looks
 * for a reason to refuse, which also finds an earlier row of the form; then write makes or reuses
 * that row, flags the page and, once the form is complete, marks the transcript printed. An
 * annulment clears the flags and that mark again. In both, the checks run before the transaction
 * opens and the commit comes after the last write.
 */
#include "printing/PrintLedger.h"

#include <QSet>

#include "platform/Error.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"

namespace cal {

namespace {

const schema::Table& impresiones() { return schema::table("impresiones"); }
const schema::Table& alumnos() { return schema::table("alumnos"); }

QString formText(qint64 series, qint64 number) {
  return QString("(Serie : %1 - Número : %2)").arg(series).arg(number);
}

// The page becomes part of a column name, so it must be 1 to 4; record turns other pages away
// before write gets here.
QString flagColumn(int page) { return QString("imprepag%1").arg(page); }

}  // namespace

int PrintLedger::pagesOfForm(qint64 series) { return series >= 2017 ? 2 : 4; }

Refusal PrintLedger::annulmentRefusal(const QString& observation) {
  // The text is trimmed first, so an observation of spaces alone counts as empty.
  if (!observation.trimmed().isEmpty()) return std::nullopt;
  return Message::error("Debe ingresar la observación de Anulación");
}

std::optional<Record> PrintLedger::formInForce(const TranscriptKey& key) {
  // The order makes the choice repeatable when several unannulled rows match: the lowest nrotitulo
  // wins, then the lowest rowid.
  const QList<Record> rows = db_.records(
      impresiones(), "impresiones", "WHERE " + key.where() + " AND anulado = 0 ORDER BY nrotitulo, rowid LIMIT 1",
      key.params());
  if (rows.isEmpty()) return std::nullopt;
  return rows.first();
}

Refusal PrintLedger::heldElsewhere(const TranscriptKey& k, qint64 series, qint64 number) {
  // The form as this establishment's other students hold it, unannulled.
  const QList<QVariantList> others = db_.rows(
      "SELECT tipodoc, documento FROM impresiones WHERE " + EstablishmentKey::where() +
          " AND papelserie = ? AND papelnumer = ? AND anulado = 0 AND NOT (tipodoc = ? AND documento = ?)"
          " ORDER BY rowid LIMIT 1",
      k.establishment().params({series, number, k.tipodoc, k.documento}));
  if (!others.isEmpty())
    return Message::error(
        QString("La Planilla %1 ya está registrada para el alumno de Documento %2, no se puede imprimir")
            .arg(formText(series, number), others.first().at(1).toString().trimmed()));
  // The query above leaves this student out altogether, so the student's own rows are searched
  // here. A row of the same program is no conflict; otherwise the second page of a form could not
  // follow the first.
  const QList<QVariantList> programs = db_.rows(
      "SELECT carrera FROM impresiones WHERE " + EstablishmentKey::where() +
          " AND tipodoc = ? AND documento = ? AND papelserie = ? AND papelnumer = ? AND carrera <> ? AND anulado = 0"
          " ORDER BY rowid LIMIT 1",
      k.establishment().params({k.tipodoc, k.documento, series, number, k.carrera}));
  if (!programs.isEmpty())
    return Message::error(
        QString("La Planilla %1 ya está registrada para otra Carrera (%2) del alumno, no se puede imprimir")
            .arg(formText(series, number))
            .arg(programs.first().at(0).toLongLong()));
  return {};
}

namespace {
// One student's paper form: the establishment's key, the document and the form's own.
const QString kStudentForm =
    EstablishmentKey::where() + " AND tipodoc = ? AND documento = ? AND papelserie = ? AND papelnumer = ?";

// The values follow the order of the question marks in kStudentForm, the establishment's first. A
// caller that adds a condition on carrera must append its value last.
QVariantList studentForm(const TranscriptKey& k, qint64 series, qint64 number) {
  return k.establishment().params({k.tipodoc, k.documento, series, number});
}
QVariantList studentForm(const PrintLedger::Page& p) { return studentForm(p.key, p.series, p.number); }
}  // namespace

PrintLedger::Recording PrintLedger::record(const Page& p) {
  Recording out;
  // Test prints and partial prints leave no trace: neither is a certificate.
  if (p.copyCode == 0 || !p.definitive || p.page < 1 || p.page > 4) return out;
  // Filled by refusal while it checks, and handed on so that write knows whether to reuse a row or
  // insert one.
  std::optional<Record> earlier;
  out.refusal = refusal(p, earlier);
  if (out.refusal) {
    out.result = Recording::Result::Refused;
    return out;
  }
  return write(p, earlier);
}

Refusal PrintLedger::refusal(const Page& p, std::optional<Record>& earlier) {
  const TranscriptKey& k = p.key;
  // A numbered certificate needs its numbered paper form.
  if (p.series == 0 || p.number == 0) return Message::error("Debe Ingresar Serie y Número del Analítico");
  if (Refusal held = heldElsewhere(k, p.series, p.number)) return held;
  const QString student = kStudentForm;

  // This program's row is taken whether annulled or not: the next page of a form in force finds
  // its row here, and so does an annulled form being taken back.
  earlier = db_.first(impresiones(), "impresiones", student + " AND carrera = ?",
                      studentForm(p) + QVariantList{k.carrera});
  if (earlier) return {};
  // Reached only when this program has no row on the form. An annulled row of another program
  // stays in earlier, for write to take over.
  earlier = db_.first(impresiones(), "impresiones", student + " AND carrera <> ?",
                      studentForm(p) + QVariantList{k.carrera});
  if (earlier && earlier->integer("anulado") == 0)
    return Message::error(
        QString("La Planilla %1 ya está registrada para otra Carrera (%2) del alumno, no se puede imprimir")
            .arg(formText(p.series, p.number))
            .arg(earlier->integer("carrera")));
  return {};
}

PrintLedger::Recording PrintLedger::write(const Page& p, const std::optional<Record>& earlier) {
  Recording out;
  const TranscriptKey& k = p.key;
  const QString student = kStudentForm;
  const QVariantList studentParams = studentForm(p);
  // Read once, so that the row's dates, the transcript's fechaimpr and the stamp returned all
  // agree.
  const QDateTime now = QDateTime::currentDateTime();
  Database::Transaction tx(db_);
  QString row;
  if (earlier) {
    // An annulled form printed again is the same paper form taken back: its
    // row is reused (the ledger's key allows one row per student and form),
    // and a row annulled for another program passes to this one.
    const Record& r = *earlier;
    // Looked up by the carrera the row has now, which may be another program's, because the update
    // below changes it. From then on the rowid identifies the row.
    row = db_.rows("SELECT rowid FROM impresiones WHERE " + student + " AND carrera = ? ORDER BY rowid LIMIT 1",
                   studentParams + QVariantList{r.integer("carrera")})
              .first()
              .first()
              .toString();
    // The next page of a form in force also passes here; its anulado and carrera already hold
    // these values.
    db_.update("impresiones", impresiones(),
               {{"anulado", 0}, {"anuladofec", QVariant()}, {"carrera", k.carrera}}, "rowid = ?", {row});
  } else {
    Record r(impresiones());
    k.writeInto(r);
    r.set("nrotitulo", 1);
    r.set("papelserie", p.series);
    r.set("papelnumer", p.number);
    r.set("impreso", 1);
    r.set("impresofec", now);
    r.set("fechalta", now);
    r.set("observacio", p.observation);
    r.set("cod_copia", p.copyCode);
    db_.insert("impresiones", r);
    // Gives the rowid of the latest insert on this connection, so no other insert may come
    // between.
    row = db_.scalar("SELECT last_insert_rowid()").toString();
  }
  // Touches this page's flag alone, so pages can be recorded in any order and a page printed twice
  // still counts once.
  db_.update("impresiones", impresiones(), {{flagColumn(p.page), 1}}, "rowid = ?", {row});

  // Read back after the update, so the flags include the page just recorded.
  const QList<QVariantList> flags =
      db_.rows("SELECT imprepag1, imprepag2, imprepag3, imprepag4 FROM impresiones WHERE rowid = ?", {row});
  int sum = 0;
  for (int i = 0; i < 4; ++i) {
    out.pages[i] = flags.first().at(i).toInt();
    sum += out.pages[i];
  }
  // With series 2016, three flagged pages give 3 >= 4, not complete, and the fourth completes the
  // form; with series 2017, two pages are enough.
  out.completed = sum >= pagesOfForm(p.series);
  if (out.completed) markPrinted(k, true, now);
  tx.commit();

  out.result = Recording::Result::Recorded;
  out.stamp = now;
  return out;
}

void PrintLedger::annul(const TranscriptKey& k, qint64 series, qint64 number, const QString& observation) {
  if (const Refusal refusal = annulmentRefusal(observation)) throw Error(refusal->text);
  const QString& form = kStudentForm;
  const QVariantList params = studentForm(k, series, number);

  // Every transcript that had a page on this form is no longer printed.
  QSet<qint64> programs{k.carrera};
  // The set starts with the key's own program, so that transcript is cleared even when no row
  // matches, and a program found again is not handled twice.
  for (const QVariantList& r : db_.rows("SELECT DISTINCT carrera FROM impresiones WHERE " + form, params))
    programs.insert(r.first().toLongLong());

  const QDateTime now = QDateTime::currentDateTime();
  Database::Transaction tx(db_);
  // The rows are kept and marked, not deleted, which lets a later recording find and reuse them.
  // The condition names no carrera, so one update covers the student's programs on this form.
  db_.update("impresiones", impresiones(),
             {{"impreso", 0},
              {"anulado", 1},
              {"observacio", observation.trimmed()},
              {"anuladofec", now},
              {"imprepag1", 0},
              {"imprepag2", 0},
              {"imprepag3", 0},
              {"imprepag4", 0}},
             form, params);
  for (qint64 program : programs) {
    TranscriptKey t = k;
    t.carrera = program;
    markPrinted(t, false, {});
  }
  tx.commit();
}

void PrintLedger::markPrinted(const TranscriptKey& k, bool printed, const QDateTime& stamp) {
  // Without a printing the date is stored as null whatever the stamp, so annul can pass an empty
  // one.
  const QVariantMap values{{"impreso", printed ? 1 : 0}, {"fechaimpr", printed ? QVariant(stamp) : QVariant()}};
  db_.update("alumnos", alumnos(), values, k.where(), k.params());
  // The editor's header copy shows the transcript on screen: it follows when
  // it is this transcript.
  if (db_.tableExists("walumnos", "work"))
    db_.update("work.walumnos", alumnos(), values, k.where(), k.params());
}

}  // namespace cal
