/*
 * Builds the table of write paths that the crash and lock tests look up by name. Each entry pairs
 * a prepare step, which lays out an installation, with a run step that may execute in another
 * process on a copy of it. The two share nothing in memory: run finds what it needs in the
 * database or under the install folder. The refusals checked here are turned into a thrown Error,
 * so a path that was refused cannot pass for one that completed.
 */
#include "crash/CrashPaths.h"

#include <QDir>
#include <QFile>

#include "backup/BackupReader.h"
#include "backup/TableBackup.h"
#include "backup/TableRestore.h"
#include "establishments/Establishments.h"
#include "exchange/ExportList.h"
#include "exchange/SetMerge.h"
#include "exchange/SetReader.h"
#include "exchange/SetWriter.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "printing/PrintLedger.h"
#include "printing/PrintMargins.h"
#include "store/Database.h"
#include "support/Fixtures.h"
#include "support/TempInstall.h"
#include "transcripts/TranscriptClosing.h"
#include "transcripts/TranscriptSession.h"
#include "transcripts/TranscriptTables.h"
#include "crash/ExchangeSet.h"

namespace cal::test {
namespace {

const char* kCue = "1234567";
const char* kAnexo = "00";
const QDate kBirth(2000, 3, 5), kGraduation(2018, 12, 15), kEmission(2019, 2, 1);
// A fixed clock from which the dates below are counted, so the prepared rows do not depend on the
// day of the run: 30 days back is 5 February 2026.
const QDateTime kNow(QDate(2026, 3, 7), QTime(10, 30));

// Both ones must agree with the tipodoc and carrera that header() stores, or the key would name no
// stored transcript.
TranscriptKey key(const QString& doc) { return {kCue, kAnexo, 1, doc, 1}; }

// The insert calls replace any cue or anexo already in the map, so a row cannot land in another
// establishment. The map is taken by value and the caller's stays as it was.
void row(TempInstall& m, const QString& table, QVariantMap values) {
  values.insert("cue", kCue);
  values.insert("anexo", kAnexo);
  m.insert(table, values);
}

void header(TempInstall& m, const QString& doc, const QVariantMap& extra = {}) {
  QVariantMap v{{"tipodoc", 1},        {"documento", doc},    {"carrera", 1},
                {"apellido", "PÉREZ"}, {"nombres", "ANA"},    {"lugarnac", "CÓRDOBA"},
                {"fechanac", kBirth},  {"fechalta", kNow.addYears(-1)}};
  // Runs after the defaults are set, so a field in extra replaces the default of the same name,
  // and one without a default, such as "cerrado", is added.
  for (auto it = extra.begin(); it != extra.end(); ++it) v.insert(it.key(), it.value());
  row(m, "alumnos", v);
  // The year and subject pairs (1,1), (1,2) and (2,3) are those school() stores in asignaturas for
  // program 1. Change both lists together, or a grade is left without its plan subject.
  for (auto [year, subject, grade] : {std::tuple{1, 1, 8.0}, std::tuple{1, 2, 7.0}, std::tuple{2, 3, 9.5}})
    row(m, "analitico", {{"tipodoc", 1}, {"documento", doc}, {"carrera", 1}, {"ano", year}, {"asigna", subject},
                         {"descripcio", "MATERIA"}, {"califica", grade}, {"condicion", 1}, {"establecim", 1}});
}

void printing(TempInstall& m, const QString& doc, qint64 number) {
  row(m, "impresiones", {{"tipodoc", 1}, {"documento", doc}, {"carrera", 1}, {"nrotitulo", 1}, {"impreso", 1},
                         {"papelserie", 2016}, {"papelnumer", number}, {"cod_copia", 1}, {"imprepag1", 1},
                         {"imprepag2", 1}, {"fechalta", kNow.addMonths(-2)}});
}

// A working school: establishment 1234567-00 with its catalogues, program 1
// with three plan subjects, an open transcript "600", a closed one "500"
// and a printed one "400" with its paper form.
void school(TempInstall& m) {
  m.setUp();
  row(m, "establecimientos", {{"descripcio", "ESCUELA Nº 5"}, {"principal", 1}, {"serie", 2016}, {"cupon", 1}});
  seedCatalogues(m.db(), kCue, kAnexo);
  row(m, "carreras", {{"codigo", 1}, {"tipotitulo", 1}, {"descripci1", "BACHILLER"}, {"descripci2", "EQUIVALE"},
                      {"normaprob", "RES 1"}, {"nroinscrip", "INS-1"}});
  for (auto [year, code, text] : {std::tuple{1, 1, "MATEMÁTICA"}, std::tuple{1, 2, "LENGUA"},
                                  std::tuple{2, 3, "FÍSICA"}})
    row(m, "asignaturas", {{"carrera", 1}, {"ano", year}, {"codigo", code}, {"descripcio", text}});
  header(m, "600");
  header(m, "500", {{"cerrado", 1}, {"fechacerr", kNow.addDays(-30)}, {"fechagre", kGraduation},
                    {"fechaotor", kEmission}, {"copia", 1}});
  header(m, "400", {{"cerrado", 1}, {"fechacerr", kNow.addDays(-60)}, {"impreso", 1}, {"copia", 1}});
  printing(m, "400", 45);
}

// The names and birthplace differ from those header() stores, so saving this over a loaded
// transcript changes more than its key.
Record typed(const QString& doc) {
  Record r(transcript_tables::header());
  r.set("apellido", "GÓMEZ");
  r.set("nombres", "LUIS");
  r.set("tipodoc", 1);
  r.set("documento", doc);
  r.set("lugarnac", "SALTA");
  r.set("fechanac", kBirth);
  return r;
}

// A save that is refused returns an outcome instead of throwing; without this check the path would
// end as if it had written.
void mustSave(const TranscriptSave::Outcome& out) {
  if (out.result != TranscriptSave::Result::Saved) throw Error("el analítico no se guardó");
}

// The transcript has to be loaded first, because the closing is built from the session's working
// transcript and loaded key. The questions are answered in advance: yes to the confirmation and to
// the first of the plan questions, no to the second.
TranscriptClosing::Outcome changeClosing(Database& db, const QString& doc, bool close) {
  TranscriptSession s(db);
  s.open();
  s.load(key(doc));
  TranscriptClosing closing(db, s.working(), s.loadedKey());
  const PlanSynchronisation::Questions ask{[] { return true; }, [] { return false; }};
  return closing.change({close, false, kBirth, kGraduation, kEmission, 1}, [] { return true; }, ask);
}

// The export screen's "Generar" for the set to print elsewhere: the set,
// then (when `mark`) the marks on the transcripts it carries.
void exportForPrinting(Database& db, bool mark) {
  const exchange::SetKind& kind = exchange::SetKind::forPrinting();
  exchange::ExportList list(db);
  const QList<qint64> ticked = list.forPrintingKeys(kCue, kAnexo);
  if (ticked.isEmpty()) throw Error("no hay analíticos para exportar");
  const QString folder = exchange::SetWriter(db, kind).write(kCue, kAnexo, ticked);
  if (exchange::SetReader::missingFile(folder, kind.prefix)) throw Error("el envío quedó incompleto");
  // Marking comes last, so a kill before it leaves a set whose transcripts are unmarked, rather
  // than marks without a complete set.
  if (mark) list.markExported(ticked);
}

// Worked out again on each call, because run may be on a copied machine with another install
// folder; a path kept from prepare would lead back to the original.
QString backupOf(const QString& name) { return QDir(paths::installFolder()).filePath("crash-" + name); }

QList<CrashPath> all() {
  QList<CrashPath> out;
  for (const char* mdb : {"clean.mdb", "with-errors.mdb"}) {
    // The part before the first dot goes into the name: "with-errors.mdb" gives
    // "primer-inicio-with-errors".
    out.append({QString("primer-inicio-") + QString(mdb).section('.', 0, 0),
                [mdb](TempInstall& m) {
                  // The folder must exist before the copy, since QFile::copy does not create it.
                  // setUp() is not called here, and run stays empty because StartedProgram itself
                  // carries out the first start.
                  paths::ensureFolder(m.install());
                  QFile::copy(fixture(QString("previous-version/") + mdb),
                              QDir(m.install()).filePath("Analiticos.mdb"));
                },
                {}, true, false});
  }
  out.append({"guardar-analitico", school, [](Database& db) {
                 TranscriptSession s(db);
                 s.open();
                 s.agregar();
                 // The document must be the one typed() is given below, so that the new transcript
                 // is chosen and saved under the same number.
                 s.chooseProgram(1, 1, "3045");
                 s.leaveCell(1, 0, "califica", 7, false, {}, {});
                 mustSave(s.save(typed("3045"), [] { return true; }));
               }});
  out.append({"cambio-de-clave", school, [](Database& db) {
                 TranscriptSession s(db);
                 s.open();
                 // Loaded as "600" and saved with "601" typed, so the save meets a key that
                 // differs from the loaded one.
                 s.load(key("600"));
                 bool off = false;
                 if (s.modifyRefusal(off)) throw Error("no se puede modificar");
                 s.modificar(key("600"));
                 mustSave(s.save(typed("601"), [] { return true; }));
               }});
  out.append({"cierre", school, [](Database& db) {
                 if (changeClosing(db, "600", true).result != TranscriptClosing::Result::Closed)
                   throw Error("el analítico no se cerró");
               }});
  out.append({"reapertura", school, [](Database& db) {
                 if (changeClosing(db, "500", false).result != TranscriptClosing::Result::Reopened)
                   throw Error("el analítico no se reabrió");
               }});
  out.append({"pagina-impresa", school, [](Database& db) {
                 WorkingTranscript w(db);
                 w.make();
                 Record h(transcript_tables::header());
                 key("500").writeInto(h);
                 w.setHeader(h);
                 // Number 77 differs from the 45 that school() already recorded in series 2016 for
                 // "400", so this page uses a form of its own.
                 PrintLedger::Page page{key("500"), 1, true, 1, 2016, 77, {}};
                 if (PrintLedger(db).record(page).result == PrintLedger::Recording::Result::Refused)
                   throw Error("la página no se registró");
               }});
  // Transcript "400", series 2016 and number 45 are those of the row printing() stores in
  // school(); change them together.
  out.append({"anulacion", school,
              [](Database& db) { PrintLedger(db).annul(key("400"), 2016, 45, "rota al imprimir"); }, false,
              true});
  out.append({"fusion",
              [](TempInstall& m) {
                school(m);
                writeExchangeSet(QDir(m.install()).filePath("crash-set"));
              },
              [](Database& db) {
                exchange::SetReader reader(db);
                reader.prepare();
                if (!reader.read(QDir(paths::installFolder()).filePath("crash-set"), "PIM_").accepted())
                  throw Error("el envío no se aceptó");
                QList<qint64> ticked;
                // Ticks every row the reader left in work.walum, so the merge is asked for the
                // whole set.
                for (const QVariantList& r : db.rows("SELECT rowid FROM work.walum")) ticked.append(r[0].toLongLong());
                exchange::SetMerge(db).merge(ticked);
              },
              false, true});
  out.append({"restauracion",
              [](TempInstall& m) {
                school(m);
                // The backup holds the school as it was; "3045" came later.
                QDir().rename(backup::makeDayBackup(m.db(), paths::backupFolder(), kNow.date().addDays(-1)),
                              backupOf("resguardo"));
                header(m, "3045");
              },
              [](Database& db) {
                backup::BackupReader reader(backupOf("resguardo"));
                backup::TableRestore(db, reader).run(paths::backupFolder(), kNow);
              },
              false, true});
  out.append({"resguardo",
              [](TempInstall& m) {
                school(m);
                // The day's earlier backup, which the new one replaces.
                backup::makeDayBackup(m.db(), paths::backupFolder(), kNow.date());
                // Added between two backups of the same date, so the contents of the old one and
                // the new one differ.
                header(m, "3045");
              },
              [](Database& db) { backup::makeDayBackup(db, paths::backupFolder(), kNow.date()); }, false, true,
              false, {"resguardo-apartado", "resguardo-reemplazado"}});
  out.append({"exportacion",
              [](TempInstall& m) {
                school(m);
                // The establishment's earlier set, which the new one moves aside.
                exportForPrinting(m.db(), false);
              },
              [](Database& db) { exportForPrinting(db, true); }, false, false, true,
              {"envio-escrito", "envio-apartado"}});
  out.append({"margenes", school, [](Database& db) {
                 // Starts from the stored margins and changes two of them. The values are
                 // absolute, not increments, so a second run sets the same ones.
                 PrintMargins m = PrintMargins::current(db);
                 m.setTop(1, 2.5);
                 m.setLeft(3, 1.25);
                 PrintMargins::store(db, m);
               },
              false, true});
  return out;
}

}  // namespace

const QList<CrashPath>& crashPaths() {
  // Built once, on the first call, and const from then on, so the pointers crashPath() returns
  // into it stay valid.
  static const QList<CrashPath> paths = all();
  return paths;
}

// Gives null for an unknown name. The lock tests use the result without checking it, so a path
// renamed above must be renamed there too.
const CrashPath* crashPath(const QString& name) {
  for (const CrashPath& p : crashPaths())
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace cal::test
