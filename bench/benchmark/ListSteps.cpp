/*
 * Pairs the lists behind the export, Excel and backup screens with plain SQL over the same tables,
 * and returns the pairs as steps. The lambdas share one Shared object: the prepare hooks put the
 * series and the marking step's keys into it, so they have to run before the two sides that read
 * them. Opening a screen is set against the plain statement that reads the list in full. Marking
 * is the one step here that writes transcripts, and its after hooks clear the flags again.
 */
#include "benchmark/ListSteps.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <stdexcept>

#include "backup/ui/BackupScreen.h"
#include "benchmark/BenchInstall.h"
#include "benchmark/PlainStatement.h"
#include "exchange/ExportList.h"
#include "exchange/SetKind.h"
#include "exchange/ui/ExcelScreen.h"
#include "exchange/ui/ExportScreen.h"
#include "store/Database.h"

namespace cal::bench {
namespace {

// The common head of the list statements. It ends in a blank because a tail is appended directly
// to it. The joins are inner, so a transcript whose document type or program has no row drops out.
const char* kPlainColumns =
    "SELECT a.*, t.descrip, c.descripci1, c.descripci2 FROM main.alumnos a "
    "JOIN main.tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc "
    "JOIN main.carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera ";
// Gives one row per printing that is not annulled, so a transcript printed twice in the series
// comes twice. This tail has a third parameter, the series.
const char* kPlainAuthority =
    "JOIN main.impresiones i ON i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc "
    "AND i.documento = a.documento AND i.carrera = a.carrera "
    "WHERE a.cue = ? AND a.anexo = ? AND i.papelserie = ? AND i.anulado = 0 ORDER BY a.rowid, i.rowid";
// Closed, neither printed nor exported. The rowid at the end settles the order of people with
// equal names.
const char* kPlainPending =
    "WHERE a.cue = ? AND a.anexo = ? AND a.cerrado = 1 AND a.impreso = 0 AND a.exportado = 0 "
    "ORDER BY a.apellido, a.nombres, a.rowid";
const char* kPlainEvery = "WHERE a.cue = ? AND a.anexo = ? ORDER BY a.apellido, a.nombres, a.rowid";
// Every establishment's transcripts (the two parameters bound but not asked).
const char* kPlainListed = "WHERE ?1 IS NOT NULL AND ?2 IS NOT NULL ORDER BY a.apellido, a.nombres, a.rowid";
// Takes a single parameter, a JSON array of five-part arrays, one for each transcript. CROSS JOIN
// makes SQLite keep json_each as the outer loop, so alumnos is looked up once per key instead of
// being the table walked first.
const char* kPlainMark =
    "UPDATE main.alumnos SET exportado = 1 WHERE rowid IN (SELECT a.rowid FROM json_each(?) k CROSS JOIN "
    "main.alumnos a ON a.cue = k.value ->> 0 AND a.anexo = k.value ->> 1 AND a.tipodoc = k.value ->> 2 AND "
    "a.documento = k.value ->> 3 AND a.carrera = k.value ->> 4)";

// The rows a screen's grid reads at a time.
constexpr int kFirstRows = 256;

}  // namespace

// Holds what the steps find once and use again. It contains a QWidget, so the QApplication must
// exist before a ListSteps is made.
struct ListSteps::Shared {
  explicit Shared(BenchInstall& in) : install(in), db(in.db()) {}

  // The series most of the establishment's forms were printed on.
  void gathered() {
    // Four steps call this from their prepare hook; 0 means not looked up yet, so after a
    // successful first call the others return at once.
    if (serie != 0) return;
    serie = db.scalar("SELECT papelserie FROM impresiones WHERE cue = ? AND anexo = ? GROUP BY papelserie "
                      "ORDER BY count(*) DESC LIMIT 1",
                      {install.cue, install.anexo})
                .toLongLong();
    // Throws rather than let the steps measure empty lists.
    if (serie == 0 || exchange::ExportList(db).forPrintingKeys(install.cue, install.anexo).isEmpty())
      throw std::runtime_error("the installation has no printed or pending transcript");
  }
  // The transcripts the export for printing elsewhere lists, every one
  // ticked: held for the marking step alone, so the lists' steps do not
  // carry them.
  void ticked() {
    // An empty list means not read yet. The rowids are kept for our side and their key parts, as
    // JSON text, for the plain side.
    if (!pending.isEmpty()) return;
    pending = exchange::ExportList(db).forPrintingKeys(install.cue, install.anexo);
    // The reference is handed the same rows' key parts, as stored.
    QJsonArray list;
    for (qint64 k : pending) list.append(k);
    // The inner ORDER BY k.key is there to keep the parts in the order of pending: rowids [7,3]
    // give the parts of row 7 and then those of row 3.
    keys = db.scalar("SELECT json_group_array(json_array(a.cue, a.anexo, a.tipodoc, a.documento, a.carrera))"
                     " FROM (SELECT a.cue, a.anexo, a.tipodoc, a.documento, a.carrera FROM json_each(?) k"
                     " CROSS JOIN alumnos a ON a.rowid = k.value ORDER BY k.key) a",
                     {QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact))})
               .toString()
               .toStdString();
  }
  // Prepares the statement anew at each call and steps through all its rows without reading their
  // columns. Pass withSerie only with a tail that has the third parameter.
  void plainList(const std::string& tail, bool withSerie) {
    PlainStatement st(install.plain().raw(), kPlainColumns + tail);
    st.bind(1, install.cue.toStdString()).bind(2, install.anexo.toStdString());
    if (withSerie) st.bind(3, sqlite3_int64(serie));
    st.run();
  }
  // Goes through the program's connection after either side, since both mark rows of the same
  // database.
  void unmark() { db.exec("UPDATE alumnos SET exportado = 0 WHERE exportado = 1 AND cue = ? AND anexo = ? AND cerrado = 1 "
                          "AND impreso = 0", {install.cue, install.anexo}); }

  BenchInstall& install;
  Database& db;
  qint64 serie = 0;
  QList<qint64> pending;
  std::string keys;
  QWidget opener;  // stands for the main window a screen disables
};

ListSteps::ListSteps(BenchInstall& install) : s_(std::make_unique<Shared>(install)) {}
ListSteps::~ListSteps() = default;

QList<Step> ListSteps::steps() {
  // The lambdas refer to this object and do not own it, so the ListSteps must outlive the steps it
  // returns.
  Shared& s = *s_;
  QList<Step> out;
  // What a screen waits for: the list's keys in order and its first page of rows.
  const auto firstPage = [&s](const QList<qint64>& keys) { exchange::ExportList(s.db).rows(keys.mid(0, kFirstRows)); };
  // Our side fetches the keys of the whole list but the rows of the first 256 only: 1000 keys lead
  // to 256 rows read, 40 keys to 40. The plain side steps through the full list.
  Step authority{"export list for the higher authority (one series)",
                 [&s, firstPage](int) {
                   firstPage(exchange::ExportList(s.db).forAuthorityKeys(s.install.cue, s.install.anexo, s.serie));
                 },
                 [&s](int) { s.plainList(kPlainAuthority, true); }};
  authority.prepare = [&s] { s.gathered(); };
  out.append(authority);
  Step printing{"export list for printing elsewhere",
                [&s, firstPage](int) { firstPage(exchange::ExportList(s.db).forPrintingKeys(s.install.cue, s.install.anexo)); },
                [&s](int) { s.plainList(kPlainPending, false); }};
  printing.prepare = [&s] { s.gathered(); };
  out.append(printing);
  // Both sides mark the same transcripts, ours from rowids and the plain one from key parts.
  Step marking{"mark every listed transcript exported",
               [&s](int) { exchange::ExportList(s.db).markExported(s.pending); },
               [&s](int) {
                 PlainStatement st(s.install.plain().raw(), kPlainMark);
                 st.bind(1, s.keys).run();
               }};
  marking.prepare = [&s] { s.ticked(); };
  // Marking a whole list is the export's long work, behind its progress
  // bar: judged as the other long steps are.
  marking.aimMs = 0;
  marking.aimRatio = 1.2;
  // The screens as a person opens them: the list shown and drawn.
  const auto shown = [](QWidget* screen) {
    // With this attribute off, the delete below is the only one. Left on, a close while events are
    // processed could delete the screen first.
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    screen->show();
    QApplication::processEvents();
    delete screen;
  };
  Step authorityScreen{"open the export screen for the higher authority",
                       [&s, shown](int) { shown(new ExportScreen(s.db, &s.opener, exchange::SetKind::forAuthority())); },
                       [&s](int) { s.plainList(kPlainAuthority, true); }};
  authorityScreen.prepare = [&s] { s.gathered(); };
  authorityScreen.aimRatio = 0;
  out.append(authorityScreen);
  Step printingScreen{"open the export screen for printing elsewhere",
                      [&s, shown](int) { shown(new ExportScreen(s.db, &s.opener, exchange::SetKind::forPrinting())); },
                      [&s](int) { s.plainList(kPlainPending, false); }};
  printingScreen.prepare = [&s] { s.gathered(); };
  printingScreen.aimRatio = 0;
  out.append(printingScreen);
  // Needs no prepare hook: its plain statement takes just the establishment's two parameters, not
  // the series.
  Step excelScreen{"open the Excel export screen", [&s, shown](int) { shown(new ExcelScreen(s.db, &s.opener)); },
                   [&s](int) { s.plainList(kPlainEvery, false); }};
  excelScreen.aimRatio = 0;
  out.append(excelScreen);
  Step backupScreen{"open the backup screen", [&s, shown](int) { shown(new BackupScreen(s.db, &s.opener)); },
                    [&s](int) { s.plainList(kPlainListed, false); }};
  backupScreen.aimRatio = 0;
  out.append(backupScreen);
  // Both sides need the hook. Otherwise the second one would find the rows already marked, and the
  // pending list would stay without them.
  marking.afterOurs = [&s](int) { s.unmark(); };
  marking.afterPlain = [&s](int) { s.unmark(); };
  out.append(marking);
  return out;
}

}  // namespace cal::bench
