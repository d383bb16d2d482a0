#include <QDir>
#include <QFile>

#include "platform/AccessFile.h"
#include "platform/ErrorFile.h"
#include "platform/OdbcSource.h"
#include "platform/Paths.h"
#include "platform/StderrCapture.h"
#include "conversion/CatalogueConversion.h"
#include "conversion/ConsistencyCheck.h"
#include "conversion/PlanConversion.h"
#include "conversion/PreviousQueryFailed.h"
#include "conversion/PreviousTables.h"
#include "conversion/PreviousVersion.h"
#include "conversion/TranscriptConversion.h"

namespace cal {
namespace {

// The tables that the check and the conversion read.
const QStringList& tablesUsed() {
  static const QStringList names = {"alumnos",          "Analitico",        "impresiones",
                                    "carreras",         "Asignaturas",      "Establecimientos",
                                    "establecimientos_grilla", "tipos_condicion", "tipos_documento"};
  return names;
}

// A file that reads short: nothing of it is to be checked or converted.
class Damaged : public Error {
 public:
  using Error::Error;
};

// The previous database through ODBC: each table is read whole once, before
// the check, and the check and the conversion work from those copies.
class AccessPreviousVersion : public PreviousVersion {
 public:
  explicit AccessPreviousVersion(QString copy)
      : copy_(std::move(copy)), tables_([this](const QString& table) { return readWhole(table); }) {}
  ~AccessPreviousVersion() override {
    source_.disconnect();
    QFile::remove(copy_);
  }

  bool connect(const QString& connectionString) {
    StderrCapture capture;
    const bool ok = source_.connect(connectionString);
    complaint_ = capture.finish();
    return ok;
  }
  OdbcError connectError() const { return source_.connectError(); }
  const QString& connectComplaint() const { return complaint_; }

  // Reads every table used that the file has, so that a short read is found
  // before anything is checked; a table it lacks is left for the check,
  // which tells of it as a failed query.
  void readAll(std::optional<QHash<QString, qint64>> declared) {
    declared_ = std::move(declared);
    if (!declared_) return;
    for (const QString& table : tablesUsed()) {
      if (!declared_->contains(table.toLower())) continue;
      try {
        tables_.require(table, {});
      } catch (const OdbcError& e) {
        throw Damaged("no se puede leer la tabla " + table + ": " + e.message());
      }
    }
  }

  CheckFindings check(const Progress& progress) override { return ConsistencyCheck(tables_, progress).run(); }

  void convert(Database& db, const Progress& progress) override {
    try {
      // One transaction: a conversion that stops half-way leaves empty tables
      // behind, and the next start repeats it from the beginning.
      Database::Transaction tx(db);
      TranscriptConversion(tables_, db, progress).run();
      PlanConversion(tables_, db, progress).run();
      CatalogueConversion(tables_, db, progress).run();
      tx.commit();
    } catch (const OdbcError& e) {
      previousQueryFailed(e, "No se pudo convertir la base de datos anterior (Analiticos.mdb): " + e.message());
    }
  }

 private:
  // A read counts only when the driver said nothing on the error output and
  // gave every row the table's definition declares.
  OdbcResult readWhole(const QString& table) {
    StderrCapture capture;
    OdbcResult result = source_.query("SELECT * FROM " + table);
    const QString complaint = capture.finish();
    if (!complaint.isEmpty())
      throw Damaged(QString("al leer la tabla %1 el controlador informó: %2").arg(table, complaint.section('\n', 0, 0)));
    if (declared_) {
      const auto declared = declared_->constFind(table.toLower());
      if (declared != declared_->constEnd() && *declared != result.rows.size())
        throw Damaged(QString("la tabla %1 tiene %2 registros y solo se pudieron leer %3")
                          .arg(table)
                          .arg(*declared)
                          .arg(result.rows.size()));
    }
    return result;
  }

  QString copy_;
  OdbcSource source_;
  PreviousTables tables_;
  std::optional<QHash<QString, qint64>> declared_;
  QString complaint_;
};

QString damagedReason(const QString& mdbPath, const QString& why) {
  return "La base de datos anterior " + QDir::toNativeSeparators(mdbPath) + " está dañada: " + why +
         ".\rNo se convirtió nada. Reemplácela por una copia sana (por ejemplo, la de un resguardo) para que el "
         "programa la convierta.";
}

// The driver is given a copy in the working folder: its path is one that the
// connection string can hold (the install folder's may have a ";"), and the
// user's own file is never opened by it.
QString privateCopy(const QString& mdbPath, QString& reason) {
  const QString copy = QDir(paths::workingFolder()).filePath("anterior.mdb");
  QFile::remove(copy);
  if (copy.contains(';')) {
    reason = "No se puede abrir la base de datos anterior: la carpeta de trabajo " + QDir::toNativeSeparators(copy) +
             " tiene un \";\" en su nombre.";
    return {};
  }
  if (!QFile::copy(mdbPath, copy)) {
    reason = "No se puede copiar la base de datos anterior " + QDir::toNativeSeparators(mdbPath) +
             " a la carpeta de trabajo " + QDir::toNativeSeparators(paths::workingFolder()) + ".";
    QFile::remove(copy);
    return {};
  }
  QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return copy;
}

}  // namespace

PreviousVersionOpening openPreviousVersion(const QString& mdbPath, const QString& password) {
  QString reason;
  const QString copy = privateCopy(mdbPath, reason);
  if (copy.isEmpty()) return {nullptr, reason};
  auto previous = std::make_unique<AccessPreviousVersion>(copy);

  const QString cut = access::sizeProblem(copy);
  if (!cut.isEmpty()) return {nullptr, damagedReason(mdbPath, cut)};
  std::optional<QHash<QString, qint64>> declared;
  QString unreadable;
  try {
    declared = access::declaredRows(copy);
  } catch (const Error& e) {
    unreadable = e.message();
  }

  if (previous->connect(OdbcSource::connectionString(copy, password))) {
    // What mdbtools cannot read of the file's tables, the driver that reads
    // through it gives nothing sound of either.
    if (!unreadable.isEmpty()) return {nullptr, damagedReason(mdbPath, unreadable)};
    if (!previous->connectComplaint().isEmpty())
      return {nullptr, damagedReason(mdbPath, "al abrirla el controlador informó: " +
                                                  previous->connectComplaint().section('\n', 0, 0))};
    try {
      previous->readAll(std::move(declared));
    } catch (const Damaged& e) {
      return {nullptr, damagedReason(mdbPath, e.message())};
    }
    return {std::move(previous), {}};
  }
  const OdbcError why = previous->connectError();
  reason = "No se puede abrir la base de datos anterior " + QDir::toNativeSeparators(mdbPath) + ".\r" + why.message();
  try {
    writeOdbcErrorFile(paths::errorFile(), why);
    reason += "\rLos detalles se guardaron en el archivo " + QDir::toNativeSeparators(paths::errorFile()) + ".";
  } catch (const Error&) {
    // The message above already says what matters.
  }
  return {nullptr, reason};
}

}  // namespace cal
