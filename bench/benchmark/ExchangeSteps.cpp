#include "benchmark/ExchangeSteps.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "benchmark/BenchInstall.h"
#include "benchmark/PlainConnection.h"
#include "benchmark/PlainStatement.h"
#include "benchmark/SchemaTarget.h"
#include "benchmark/SqliteCli.h"
#include "exchange/ExportList.h"
#include "exchange/LineCodec.h"
#include "exchange/SetMerge.h"
#include "exchange/SetReader.h"
#include "exchange/SetWriter.h"
#include "platform/Paths.h"
#include "store/Database.h"
#include "conversion/FixedRows.h"

namespace cal::bench {
namespace {

// The printed transcripts of the principal establishment, chosen inside the
// script so that no value of the data becomes script text; chosen before the
// timing, as the program's list is, into a database of its own.
QString selectionScript(const QString& source) {
  // The printings' keys first, by their trimmed document and indexed, so
  // that each header is looked up there once: a join of two trimmed
  // documents would walk every header of the establishment per printing.
  return QString("ATTACH '%1' AS src;\n").arg(source) +
         "CREATE TEMP TABLE printed AS SELECT DISTINCT i.cue, i.anexo, i.tipodoc, trim(i.documento) AS documento,"
         " i.carrera FROM src.impresiones i"
         " WHERE i.anulado = 0 AND EXISTS (SELECT 1 FROM src.copias k WHERE k.codigo = i.cod_copia);\n"
         "CREATE INDEX temp.printed_key ON printed (cue, anexo, tipodoc, documento, carrera);\n"
         "CREATE TABLE sel AS SELECT DISTINCT a.cue, a.anexo, a.tipodoc, trim(a.documento) AS documento, a.carrera"
         " FROM src.alumnos a WHERE EXISTS (SELECT 1 FROM printed p WHERE p.cue = a.cue AND p.anexo = a.anexo"
         " AND p.tipodoc = a.tipodoc AND p.documento = trim(a.documento) AND p.carrera = a.carrera)"
         " AND (a.cue, a.anexo) = (SELECT cue, anexo FROM src.establecimientos WHERE principal = 1 ORDER BY rowid"
         " LIMIT 1);\n"
         "CREATE INDEX sel_key ON sel (cue, anexo, tipodoc, documento);\n";
}

// The same ten selections the set's files hold, in the order the set's
// files hold them, each into its own CSV file.
QString exportScript(const QString& selection, const QString& folder) {
  const QString people = "EXISTS (SELECT 1 FROM chosen.sel s WHERE s.cue = t.cue AND s.anexo = t.anexo";
  const QString own = "(t.cue, t.anexo) = (SELECT cue, anexo FROM chosen.sel LIMIT 1) ORDER BY t.rowid";
  const QList<QPair<QString, QString>> files = {
      {"alumnos", people + " AND s.tipodoc = t.tipodoc AND s.documento = trim(t.documento) AND s.carrera = t.carrera)"},
      {"establecimientos", people + ") ORDER BY t.cue, t.anexo, t.rowid"},
      {"carreras", people + " AND s.carrera = t.codigo) ORDER BY t.cue, t.anexo, t.codigo, t.rowid"},
      {"asignaturas", people + " AND s.carrera = t.carrera) ORDER BY t.cue, t.anexo, t.carrera, t.codigo, t.rowid"},
      {"analitico", people + " AND s.tipodoc = t.tipodoc AND s.documento = trim(t.documento))"
                    " ORDER BY t.cue, t.anexo, t.tipodoc, t.documento, t.carrera, t.asigna, t.rowid"},
      {"impresiones", people + " AND s.tipodoc = t.tipodoc AND s.documento = trim(t.documento))"
                      " ORDER BY t.cue, t.anexo, t.tipodoc, trim(t.documento), t.rowid"},
      {"condicion", own},
      {"grillaestable", own},
      {"tipocali", own},
      {"tipodoc", own}};
  QString script = QString(".headers on\n.mode csv\nATTACH '%1' AS chosen;\n").arg(selection);
  for (const auto& [table, where] : files)
    script += QString(".once '%1'\nSELECT t.* FROM %2 t WHERE %3;\n").arg(QDir(folder).filePath(table + ".csv"), table, where);
  return script;
}

// Into the program's own tables and indexes, made empty beforehand; the
// files' first rows are the names.
QString importScript(const QString& folder) {
  QString script;
  for (const QString& f : QDir(folder).entryList({"*.csv"}, QDir::Files))
    script += QString(".import --csv --skip 1 '%1' %2\n").arg(QDir(folder).filePath(f), f.chopped(4));
  return script;
}

QStringList importedTables(const QString& folder) {
  QStringList out;
  for (const QString& f : QDir(folder).entryList({"*.csv"}, QDir::Files)) out.append(f.chopped(4));
  return out;
}

// Each empty line of the file stored as the reader's rejected-row table
// holds it (blank fields, its reason), in one transaction, into a database
// kept as the working one is (no journal, no syncs).
void plainRejections(const std::string& file, const std::string& database, const schema::Table& errors,
                     const std::string& reason) {
  PlainConnection db(database, ":memory:");
  db.exec("PRAGMA journal_mode=OFF");
  db.exec("PRAGMA synchronous=OFF");
  std::string columns, values;
  for (const schema::Field& f : errors.fields) {
    const bool text = f.type == schema::Type::C, number = f.type == schema::Type::N;
    columns += std::string(columns.empty() ? "" : ", ") + "\"" + f.name.toStdString() + "\" " +
               (text ? "TEXT NOT NULL DEFAULT ''" : number ? (f.decimals ? "REAL NOT NULL DEFAULT 0" : "INTEGER NOT NULL DEFAULT 0") : "TEXT");
    values += std::string(values.empty() ? "" : ", ") + (f.name == "motivo" ? "?" : text ? "''" : number ? "0" : "NULL");
  }
  db.exec("CREATE TABLE rejected (" + columns + ")");
  db.exec("BEGIN");
  PlainStatement insert(db.raw(), "INSERT INTO rejected VALUES (" + values + ")");
  insert.bind(1, reason);
  std::FILE* in = std::fopen(file.c_str(), "rb");
  if (!in) throw std::runtime_error("cannot read " + file);
  char line[4096];
  while (std::fgets(line, sizeof line, in))
    if (line[0] == '\n' || (line[0] == '\r' && line[1] == '\n')) {
      sqlite3_reset(insert.raw());
      insert.step();
    }
  std::fclose(in);
  db.exec("COMMIT");
}

}  // namespace

struct ExchangeSteps::Shared {
  explicit Shared(BenchInstall& in) : install(in), db(in.db()) {}

  // Every printed transcript, once however many forms it was printed on,
  // gathered by the first step that writes.
  void gathered() {
    if (!printed.isEmpty()) return;
    exchange::ExportList list(db);
    QSet<QString> seen;
    for (const QVariantList& serie :
         db.rows("SELECT DISTINCT papelserie FROM impresiones WHERE cue = ? AND anexo = ? ORDER BY 1",
                 {install.cue, install.anexo}))
    {
      QJsonArray keys;
      for (qint64 k : list.forAuthorityKeys(install.cue, install.anexo, serie[0].toLongLong())) keys.append(k);
      db.eachRow("SELECT k.value, a.tipodoc, trim(a.documento), a.carrera FROM json_each(?) k"
                 " CROSS JOIN alumnos a ON a.rowid = k.value ORDER BY k.key",
                 {QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))},
                 [&](const QVariantList& r) {
                   const QString key = QStringList{r[1].toString(), r[2].toString(), r[3].toString()}.join('|');
                   if (!seen.contains(key)) {
                     seen.insert(key);
                     printed.append(r[0].toLongLong());
                   }
                 });
    }
    if (printed.isEmpty()) throw std::runtime_error("the installation has no printed transcript");
    sqliteCli(selection(), selectionScript(paths::databaseFile()));
  }

  // The set the reading steps read, written unless the writing step left one.
  void written() {
    if (!setFolder.isEmpty()) return;
    gathered();
    QDir(QDir(paths::installFolder()).filePath("Exportacion")).removeRecursively();
    setFolder = exchange::SetWriter(db, exchange::SetKind::forAuthority()).write(install.cue, install.anexo, printed);
    QDir().mkpath(csv());
    sqliteCli(paths::databaseFile(), exportScript(selection(), csv()));
  }

  // A copy of the set whose printing file begins with emptyLines() empty
  // lines, each to be rejected: a hostile set of 2 KB per transcript of the
  // installation, 20 MB at most (so from 10,000 transcripts on), which keeps
  // the small run of every build quick.
  void hostileWritten() {
    if (!hostile().isEmpty() && QDir(hostile()).exists()) return;
    written();
    QDir().mkpath(hostile());
    const QString prefix = exchange::SetKind::forAuthority().prefix;
    for (const exchange::ExchangeFile& f : exchange::files()) {
      const QString from = QDir(setFolder).filePath(prefix + f.name), to = QDir(hostile()).filePath(prefix + f.name);
      if (f.storedTable != "impresiones") {
        QFile::copy(from, to);
        continue;
      }
      QFile in(from), out(to);
      if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot copy the set");
      const QByteArray empty(1 << 16, '\n');
      for (qint64 n = 0; n < emptyLines(); n += empty.size()) out.write(empty);
      out.write(in.readAll());
      hostileFile = to;
    }
  }
  qint64 emptyLines() const { return std::clamp<qint64>(db.count("alumnos") * 2048, 1 << 16, qint64(20) << 20); }

  // An empty installation for a merge to land in, with the fixed rows a
  // first start stores.
  void makeTarget(const QString& folder) {
    target.reset();
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    target = std::make_unique<Database>(QDir(folder).filePath("validez.db"), QDir(folder).filePath("trabajo.db"));
    createStoredTables(*target);
  }

  BenchInstall& install;
  Database& db;
  QList<qint64> printed;
  QString setFolder;     // the last set written by the program
  QTemporaryDir scratch;  // the CSV files, the empty installations
  std::unique_ptr<Database> target;
  QString selection() const { return QDir(scratch.path()).filePath("selection.db"); }
  QString csv() const { return QDir(scratch.path()).filePath("csv"); }
  QString ours() const { return QDir(scratch.path()).filePath("ours"); }
  QString plain() const { return QDir(scratch.path()).filePath("plain"); }
  QString hostile() const { return QDir(scratch.path()).filePath("hostile"); }
  QString hostileFile;
};

ExchangeSteps::ExchangeSteps(BenchInstall& install) : s_(std::make_unique<Shared>(install)) {}
ExchangeSteps::~ExchangeSteps() = default;

QList<Step> ExchangeSteps::steps() {
  Shared& s = *s_;
  QList<Step> out;
  Step write{"write the AOS set (printed)",
             [&s](int) {
               s.setFolder = exchange::SetWriter(s.db, exchange::SetKind::forAuthority())
                                 .write(s.install.cue, s.install.anexo, s.printed);
             },
             [&s](int) { sqliteCli(paths::databaseFile(), exportScript(s.selection(), s.csv())); }};
  // Each run writes into an empty folder, as a first export does; the last
  // set stays for the reading step.
  write.beforeOurs = [](int) { QDir(QDir(paths::installFolder()).filePath("Exportacion")).removeRecursively(); };
  write.beforePlain = [&s](int) {
    QDir(s.csv()).removeRecursively();
    QDir().mkpath(s.csv());
  };
  write.prepare = [&s] { s.gathered(); };
  write.aimMs = 0;
  write.aimRatio = 1.2;
  out.append(write);

  Step read{"read, check, merge the AOS set",
            [&s](int) {
              exchange::SetReader reader(*s.target);
              reader.prepare();
              const auto outcome = reader.read(s.setFolder, exchange::SetKind::forAuthority().prefix);
              if (!outcome.accepted()) throw std::runtime_error("the set written was not accepted");
              QList<qint64> all;
              for (const QVariantList& r : s.target->rows("SELECT rowid FROM work.walum")) all.append(r[0].toLongLong());
              exchange::SetMerge(*s.target).merge(all);
            },
            [&s](int) { sqliteCli(QDir(s.plain()).filePath("import.db"), importScript(s.csv())); }};
  read.beforeOurs = [&s](int) { s.makeTarget(s.ours()); };
  read.afterOurs = [&s](int run) {
    // A merge that stored no grade line would have timed nothing.
    if (run == 0 && s.target->count("analitico") == 0) throw std::runtime_error("the merge stored no grade line");
    s.target.reset();
  };
  read.beforePlain = [&s](int) { schemaTarget(s.plain(), importedTables(s.csv())); };
  // Run alone (--step), the reading step writes the set it reads itself.
  read.prepare = [&s] { s.written(); };
  read.aimMs = 0;
  read.aimRatio = 1.2;
  out.append(read);

  // The reference reads the same lines and stores each empty one with its
  // reason, by plain calls.
  Step hostile{"read a set with empty lines (up to 20 MB)",
               [&s](int) {
                 exchange::SetReader reader(*s.target);
                 reader.prepare();
                 const auto outcome = reader.read(s.hostile(), exchange::SetKind::forAuthority().prefix);
                 if (outcome.rejected < s.emptyLines()) throw std::runtime_error("the empty lines were not rejected");
               },
               [&s](int) {
                 const exchange::ExchangeFile& f = exchange::file("impresiones");
                 plainRejections(s.hostileFile.toStdString(), QDir(s.plain()).filePath("lines.db").toStdString(),
                                 exchange::SetReader::errorTable(f),
                                 exchange::readLine(exchange::layout(f), {}).reason.toStdString());
               }};
  hostile.beforeOurs = [&s](int) { s.makeTarget(s.ours()); };
  hostile.afterOurs = [&s](int) { s.target.reset(); };
  hostile.beforePlain = [&s](int) {
    QDir(s.plain()).removeRecursively();
    QDir().mkpath(s.plain());
  };
  hostile.prepare = [&s] { s.hostileWritten(); };
  hostile.aimMs = 0;
  hostile.aimRatio = 1.2;
  hostile.runs = 3;
  out.append(hostile);
  return out;
}

}  // namespace cal::bench
