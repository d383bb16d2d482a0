/*
 * Copies an installation's database into a temporary folder, points ProgramFiles at it and opens
 * the program's Database and the plain connection on the copy. Only then does it query the copy
 * for the establishment, program and open transcripts the steps work on. The constructor throws
 * Error if a needed file or row is lacking.
 */
#include "benchmark/BenchInstall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/Schema.h"

namespace cal::bench {

BenchInstall::BenchInstall(const QString& programFiles) {
  const QString from = QDir(programFiles).filePath("Caldrimo");
  if (!QFileInfo::exists(QDir(from).filePath("validez.db")))
    throw Error("No hay una instalación en " + QDir::toNativeSeparators(from));
  const QString to = QDir(scratch_.path()).filePath("Caldrimo");
  QDir().mkpath(QDir(to).filePath("install_"));
  // The -wal file can hold committed rows not yet moved into validez.db, which a copy without it
  // would lose. An absent file is passed over; a failed copy throws.
  for (const char* f : {"validez.db", "validez.db-wal", "install_/initial.dbf"})
    if (QFileInfo::exists(QDir(from).filePath(f)) && !QFile::copy(QDir(from).filePath(f), QDir(to).filePath(f)))
      throw Error(QString("No se puede copiar %1").arg(f));
  // Has to precede the paths calls below, which are meant to lead into the copy.
  qputenv("ProgramFiles", scratch_.path().toUtf8());

  db_ = std::make_unique<Database>(paths::databaseFile(), paths::workingDatabase());
  // The look-ups a start makes when the database lacks them, as an
  // installation generated before them lacks them.
  for (const schema::Table& def : schema::storedTables()) db_->createLookups(def);
  plain_ = std::make_unique<PlainConnection>(paths::databaseFile().toStdString(),
                                             QDir(paths::workingFolder()).filePath("work-plain.db").toStdString());

  const auto est = db_->rows("SELECT cue, anexo FROM establecimientos WHERE principal = 1 ORDER BY rowid LIMIT 1");
  if (est.isEmpty()) throw Error("La instalación no tiene Establecimiento Principal de Carga");
  cue = est[0][0].toString();
  anexo = est[0][1].toString();
  // Groups by student as well as program, so the single longest transcript decides: one of 45
  // lines beats a program with 1000 transcripts of 10. A tie goes to the lower carrera.
  largestProgram = db_->scalar("SELECT carrera FROM analitico WHERE cue = ? AND anexo = ? GROUP BY carrera, tipodoc, "
                               "documento ORDER BY count(*) DESC, carrera LIMIT 1",
                               {cue, anexo})
                       .toLongLong();
  const auto keys = db_->rows(
      "SELECT a.tipodoc, a.documento FROM alumnos a WHERE a.cue = ? AND a.anexo = ? AND a.carrera = ? AND "
      "a.cerrado = 0 AND a.impreso = 0 AND a.exportado = 0 AND a.fechbaja IS NULL ORDER BY a.rowid LIMIT 64",
      {cue, anexo, largestProgram});
  for (const QVariantList& k : keys) open.append({cue, anexo, k[0].toLongLong(), k[1].toString(), largestProgram});
  if (open.size() < 4) throw Error("La instalación es demasiado pequeña para medir");
}

// Run 3 gives 900000003 for the program and 910000003 for the plain reference; the two ranges stay
// apart while run is below 10,000,000.
TranscriptKey BenchInstall::newKey(int run, bool plain) const {
  // Generated document numbers have eight digits; these have nine.
  return {cue, anexo, 1, QString::number((plain ? 910000000 : 900000000) + run), largestProgram};
}

}  // namespace cal::bench
