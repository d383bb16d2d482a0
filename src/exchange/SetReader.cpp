/*
 * Loads a folder of exchange files into the work tables and keeps the lines it refuses in parallel
 * error tables. prepare() has to run first, since read() deletes from and inserts into the tables
 * it creates. read() goes through files() in one transaction: a line is tried by QuickLine, then
 * by readLine, and a refused one is stored with its reason. studentKeys() and students() then page
 * through what read() left in work.walum.
 */
#include "exchange/SetReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <optional>

#include "exchange/LineCodec.h"
#include "exchange/QuickLine.h"
#include "platform/Error.h"
#include "store/BulkInsert.h"
#include "store/Database.h"
#include "store/KeyList.h"

namespace cal::exchange {

// Built once from files() and kept for the program's life, so the returned reference stays valid.
// The table is the file's layout under another name with motivo appended last. f.name must be one
// of files(), as the lookup result is used without a check.
const schema::Table& SetReader::errorTable(const ExchangeFile& f) {
  static const QHash<QString, schema::Table> all = [] {
    QHash<QString, schema::Table> h;
    for (const ExchangeFile& x : files()) {
      schema::Table t = layout(x).table;
      t.name = x.errorTable;
      t.fields.append({"motivo", schema::Type::C, 100, 0});
      h.insert(x.name, t);
    }
    return h;
  }();
  return all.find(f.name).value();
}

void SetReader::prepare() {
  for (const ExchangeFile& f : files()) {
    db_.dropTable("work." + f.workTable);
    db_.createTable(layout(f).table, f.workTable, "work");
    db_.dropTable("work." + f.errorTable);
    db_.createTable(errorTable(f), f.errorTable, "work");
  }
}

Refusal SetReader::missingFile(const QString& folder, const QString& prefix) {
  for (const ExchangeFile& f : files())
    if (!QFileInfo(QDir(folder).filePath(prefix + f.name)).isFile()) return Message::error(f.missing);
  return {};
}

SetReader::Outcome SetReader::read(const QString& folder, const QString& prefix, const Progress& progress) {
  qint64 total = 0, done = 0;
  for (const ExchangeFile& f : files()) total += QFileInfo(QDir(folder).filePath(prefix + f.name)).size();
  Outcome out;
  Database::Transaction t(db_);
  for (const ExchangeFile& f : files()) {
    const Layout& l = layout(f);
    const schema::Table& errors = errorTable(f);
    db_.exec("DELETE FROM work." + f.workTable);
    QFile in(QDir(folder).filePath(prefix + f.name));
    if (!in.open(QIODevice::ReadOnly))
      throw Error("No se puede leer el archivo " + QDir::toNativeSeparators(in.fileName()));
    // Prepared at the first row that needs them: most files of a set are
    // short or empty.
    std::optional<BulkInsert> accepted, rejected;
    LineReader lines(in);
    QByteArray line;
    Record wrong(errors);
    // Lines as the writer gives them go straight into the working table;
    // only the others are read field by field.
    QuickLine quick(l);
    qint64 added = 0;
    // An empty line's rejected row is the same every time: made once, and
    // while such lines follow one another, added again without binding it anew.
    std::optional<Record> emptyLine;
    // True while the values last bound to the rejected insert are those of emptyLine.
    bool emptyBound = false;
    while (lines.next(line)) {
      done += line.size() + 2;
      if (line.isEmpty()) {
        if (!rejected) rejected.emplace(db_, "work." + f.errorTable, errors);
        if (!emptyLine) {
          const ReadLine r = readLine(l, line);
          emptyLine.emplace(errors);
          emptyLine->assignFrom(r.row);
          emptyLine->set("motivo", r.reason.left(100));
        }
        if (emptyBound)
          rejected->addBound();
        else
          rejected->add(*emptyLine);
        emptyBound = true;
        ++out.rejected;
        if (progress && ++added % 2000 == 0) progress(done, total);
        continue;
      }
      if (!accepted) accepted.emplace(db_, "work." + f.workTable, l.table);
      if (quick.add(line, *accepted)) {
        if (f.storedTable == "alumnos") ++out.students;
        if (progress && ++added % 2000 == 0) progress(done, total);
        continue;
      }
      ReadLine r = readLine(l, line);
      // The establishment's key names folders and links every row.
      if (r.accepted) {
        // Runs on accepted rows alone, so it cannot overwrite a reason readLine gave; an empty
        // answer keeps the row accepted.
        r.reason = establishmentKeyProblem(r.row.text("cue"), r.row.text("anexo"));
        r.accepted = r.reason.isEmpty();
      }
      if (r.accepted) {
        accepted->add(r.row);
        if (f.storedTable == "alumnos") ++out.students;
      } else {
        if (!rejected) rejected.emplace(db_, "work." + f.errorTable, errors);
        wrong.assignFrom(r.row);
        // Cut to the 100 characters that errorTable gives motivo.
        wrong.set("motivo", r.reason.left(100));
        rejected->add(wrong);
        // This row's values have replaced the empty line's, so addBound() would now repeat the
        // wrong row; the next empty line must bind again.
        emptyBound = false;
        ++out.rejected;
      }
      if (progress && ++added % 2000 == 0) progress(done, total);
    }
  }
  t.commit();
  if (progress) progress(total, total);
  return out;
}

QList<qint64> SetReader::studentKeys() {
  QList<qint64> out;
  db_.eachRow("SELECT rowid FROM work.walum ORDER BY rowid", {},
              [&](const QVariantList& row) { out.append(row[0].toLongLong()); });
  return out;
}

// The keys travel as one JSON parameter, however many there are. Rows come back by rowid, not in
// the order of keys: 7, 3, 7 gives rows 3 and 7, once each.
QList<Record> SetReader::students(const QList<qint64>& keys) {
  return db_.records(layout(file("alumnos")).table, "work.walum",
                     "WHERE rowid IN (SELECT value FROM json_each(?)) ORDER BY rowid",
                     {keyList(keys)});
}

}  // namespace cal::exchange
