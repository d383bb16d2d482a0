#include <QDir>

#include "platform/ErrorFile.h"
#include "platform/OdbcSource.h"
#include "platform/Paths.h"
#include "store/CatalogueConversion.h"
#include "store/ConsistencyCheck.h"
#include "store/PlanConversion.h"
#include "store/PreviousQueryFailed.h"
#include "store/PreviousTables.h"
#include "store/PreviousVersion.h"
#include "store/TranscriptConversion.h"

namespace cal {
namespace {

// The previous database through ODBC: each table is read whole once, by the
// check, and the conversion works from those copies.
class AccessPreviousVersion : public PreviousVersion {
 public:
  AccessPreviousVersion() : tables_([this](const QString& table) { return source_.query("SELECT * FROM " + table); }) {}

  bool connect(const QString& connectionString) { return source_.connect(connectionString); }
  OdbcError connectError() const { return source_.connectError(); }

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
  OdbcSource source_;
  PreviousTables tables_;
};

}  // namespace

PreviousVersionOpening openPreviousVersion(const QString& mdbPath, const QString& password) {
  auto previous = std::make_unique<AccessPreviousVersion>();
  if (previous->connect(OdbcSource::connectionString(mdbPath, password))) return {std::move(previous), {}};
  const OdbcError why = previous->connectError();
  QString reason =
      "No se puede abrir la base de datos anterior " + QDir::toNativeSeparators(mdbPath) + ".\r" + why.message();
  try {
    writeOdbcErrorFile(paths::errorFile(), why);
    reason += "\rLos detalles se guardaron en el archivo " + QDir::toNativeSeparators(paths::errorFile()) + ".";
  } catch (const Error&) {
    // The message above already says what matters.
  }
  return {nullptr, reason};
}

}  // namespace cal
