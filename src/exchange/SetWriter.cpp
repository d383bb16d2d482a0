#include "exchange/SetWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <cerrno>

#include "exchange/LineWriter.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "platform/WriteFailure.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"
#include "store/KeyList.h"
#include "store/KillSwitch.h"

namespace cal::exchange {
namespace {

// Beside the set's folder while its files are written.
const char* kUnfinished = ".incompleto";

// The ticked transcripts' keys, which the other files' rows are chosen by.
void fillSelection(Database& db, const QList<qint64>& ticked) {
  db.exec("DROP TABLE IF EXISTS work.wsel");
  db.exec("CREATE TABLE work.wsel (cue TEXT, anexo TEXT, tipodoc INTEGER, documento TEXT, carrera INTEGER)");
  // Every grade line and printing of the establishment is looked up here.
  db.exec("CREATE INDEX work.wsel_key ON wsel (cue, anexo, tipodoc, documento)");
  // One statement whatever the number ticked.
  db.exec("INSERT INTO work.wsel SELECT a.cue, a.anexo, a.tipodoc, trim(a.documento), a.carrera"
          " FROM json_each(?) k CROSS JOIN alumnos a ON a.rowid = k.value ORDER BY k.key",
          {keyList(ticked)});
}

// The line's fields as stored, as the columns of table `t`; the students'
// line carries the document type's text and the program's two titles too.
QString columns(const ExchangeFile& f) {
  const QHash<QString, QString> joined{{"destipo", "d.descrip"}, {"descripci1", "c.descripci1"},
                                       {"descripci2", "c.descripci2"}};
  QStringList cols;
  for (const schema::Field& x : layout(f).table.fields)
    if (x.name != kControl)
      cols.append(f.storedTable == "alumnos" ? joined.value(x.name, "t.\"" + x.name + '"') : "t.\"" + x.name + '"');
  return cols.join(", ");
}

}  // namespace

QString SetWriter::folder(const QString& cue, const QString& anexo) const {
  const QString problem = establishmentKeyProblem(cue, anexo);
  if (!problem.isEmpty()) throw Error(problem);
  return QDir(paths::installFolder()).filePath("Exportacion/" + cue + anexo + "/" + kind_.leaf);
}

void SetWriter::moveAside(const QString& leaf) {
  movedAside_.clear();
  QDir dir(leaf);
  const QFileInfoList earlier = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
  if (earlier.isEmpty()) return;
  // Named after the newest file of the earlier set, so the folders sort as
  // the sets were written.
  const QString stamp = earlier.first().lastModified().toString("yyyyMMdd-HHmmss");
  QString target = leaf + " " + stamp;
  for (int n = 2; QFileInfo::exists(target); ++n) target = leaf + " " + stamp + "-" + QString::number(n);
  if (!QDir().rename(leaf, target))
    throw Error("No se puede apartar el envío anterior de la carpeta " + QDir::toNativeSeparators(leaf));
  movedAside_ = target;
}

void SetWriter::eachRow(const ExchangeFile& f, const QString& cue, const QString& anexo, std::optional<qint64> serie,
                        const std::function<void(const StoredRow&)>& each) {
  const QString sel = "EXISTS (SELECT 1 FROM work.wsel s WHERE s.cue = t.cue AND s.anexo = t.anexo";
  QString tail;
  QVariantList params;
  if (f.storedTable == "establecimientos") {
    tail = "t WHERE " + sel + ") ORDER BY t.cue, t.anexo, t.rowid";
  } else if (f.storedTable == "carreras") {
    tail = "t WHERE " + sel + " AND s.carrera = t.codigo) ORDER BY t.cue, t.anexo, t.codigo, t.rowid";
  } else if (f.storedTable == "asignaturas") {
    tail = "t WHERE " + sel + " AND s.carrera = t.carrera) ORDER BY t.cue, t.anexo, t.carrera, t.codigo, t.rowid";
  } else if (f.storedTable == "analitico") {
    tail = "t WHERE " + sel + " AND s.tipodoc = t.tipodoc AND s.documento = trim(t.documento))" +
           " ORDER BY t.cue, t.anexo, t.tipodoc, t.documento, t.carrera, t.asigna, t.rowid";
  } else if (f.storedTable == "impresiones") {
    tail = "t WHERE " + sel + " AND s.tipodoc = t.tipodoc AND s.documento = trim(t.documento))";
    if (serie) {
      tail += " AND t.papelserie = ?";
      params.append(*serie);
    }
    tail += " ORDER BY t.cue, t.anexo, t.tipodoc, trim(t.documento), t.rowid";
  } else {
    const EstablishmentKey key{cue, anexo};
    tail = "t WHERE " + key.where("t") + " ORDER BY t.rowid";
    params = key.params();
  }
  // The line's fields as stored, straight from the table to the file: a set
  // of a large installation is never held whole.
  const QString& table = f.storedTable;
  db_.eachStoredRow("SELECT " + columns(f) + " FROM " + table + " " + tail, params, each);
}

QString SetWriter::write(const QString& cue, const QString& anexo, const QList<qint64>& ticked,
                         std::optional<qint64> serie, const Progress& progress) {
  const QString leaf = folder(cue, anexo);
  // The set is written beside its folder and takes the folder's name only
  // when all ten files are complete: a set under that name is always whole,
  // and an earlier one stays there until then. What a run cut short left
  // beside it goes first.
  const QString writing = leaf + kUnfinished;
  QDir(writing).removeRecursively();
  try {
    if (!QDir().mkpath(writing)) throw Error("No se puede crear la carpeta " + QDir::toNativeSeparators(writing));
    fillSelection(db_, ticked);
    writeFiles(writing, cue, anexo, ticked, serie, progress);
    killswitch::point("envio-escrito");
    if (QFileInfo::exists(leaf)) moveAside(leaf);
  } catch (...) {
    QDir(writing).removeRecursively();
    throw;
  }
  killswitch::point("envio-apartado");
  if (!QDir().rename(writing, leaf)) {
    if (!movedAside_.isEmpty() && QDir().rename(movedAside_, leaf)) movedAside_.clear();
    QDir(writing).removeRecursively();
    throw Error("No se puede dar su nombre a la carpeta " + QDir::toNativeSeparators(leaf));
  }
  db_.exec("DROP TABLE IF EXISTS work.wsel");
  return QDir::toNativeSeparators(leaf);
}

void SetWriter::writeFiles(const QString& into, const QString& cue, const QString& anexo, const QList<qint64>& ticked,
                           std::optional<qint64> serie, const Progress& progress) {
  const QList<ExchangeFile>& all = files();
  for (int i = 0; i < all.size(); ++i) {
    const ExchangeFile& f = all[i];
    const Layout& l = layout(f);
    QSaveFile out(QDir(into).filePath(kind_.prefix + f.name));
    if (!out.open(QIODevice::WriteOnly)) throw Error::write(writefailure::fileMessage(out.fileName(), errno));
    LineWriter lines(l, out);
    qint64 written = 0;
    // The large files take a while: the screen is kept drawn meanwhile.
    const auto wrote = [&] {
      if (progress && ++written % 4096 == 0) progress(i, all.size());
    };
    const auto line = [&](const StoredRow& row) {
      lines.write(row);
      wrote();
    };
    if (f.storedTable == "alumnos") {
      // The ticked rows as the list shows them, a transcript listed twice
      // written twice; one gone since it was listed is left out.
      db_.eachStoredRow("SELECT " + columns(f) + " FROM json_each(?) k CROSS JOIN alumnos t ON t.rowid = k.value" +
                            " CROSS JOIN tipodoc d ON d.cue = t.cue AND d.anexo = t.anexo AND d.codigo = t.tipodoc" +
                            " CROSS JOIN carreras c ON c.cue = t.cue AND c.anexo = t.anexo AND c.codigo = t.carrera" +
                            " ORDER BY k.key",
                        {keyList(ticked)}, line);
    } else {
      eachRow(f, cue, anexo, serie, line);
    }
    lines.flush();
    if (!out.commit()) throw Error::write(writefailure::fileMessage(out.fileName(), errno));
    if (progress) progress(i + 1, all.size());
  }
}

}  // namespace cal::exchange
