#include "conversion/FirstRunSetup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Paths.h"
#include "store/Database.h"
#include "conversion/FixedRows.h"
#include "store/Marker.h"
#include "conversion/Materias.h"
#include "conversion/PreviousQueryFailed.h"
#include "store/Settings.h"
#include "conversion/RescueBackup.h"
#include "conversion/UnfinishedStart.h"

namespace cal {

namespace {

// A setup stopped on the way: its box has the title of the start's errors.
Message stopped(const QString& text) { return {text, box::Warning, "Se ha producido un error"}; }

}  // namespace

FirstRunSetup::FirstRunSetup(Progress progress) : progress_(std::move(progress)) {}
FirstRunSetup::~FirstRunSetup() = default;

FirstRunSetup::Checked FirstRunSetup::check() {
  const QString install = paths::installFolder();
  if (!QFileInfo::exists(install)) {
    paths::ensureFolder(install);
    return {};
  }
  if (!QFileInfo::exists(paths::previousDatabase())) return {};
  auto opening = openPreviousVersion(paths::previousDatabase(), settings::previousDatabasePassword());
  if (!opening.source) {
    return {Result{Outcome::Stopped,
                   Message::error(opening.reason +
                                  "\rNo se modificó nada: el programa volverá a intentarlo en el próximo inicio.")},
            {}};
  }
  previous_ = std::move(opening.source);
  try {
    return {std::nullopt, previous_->check(progress_)};
  } catch (const PreviousQueryFailed& e) {
    return {Result{Outcome::Stopped, stopped(e.message())}, {}};
  }
}

FirstRunSetup::Result FirstRunSetup::finish() {
  const QString saved = protectExistingDatabase();
  if (!saved.isEmpty()) {
    notices_.append({"Se encontró una base de datos sin la marca de instalación. Se guardó una copia en " +
                         QDir::toNativeSeparators(saved) + " antes de crear la base de datos nueva.",
                     box::Information, "Resguardo de Información"});
  }
  deleteEarlierDatabase();

  {
    Database db(paths::databaseFile(), paths::workingDatabase());
    // Until the setup is done the next start makes it all again, so its many
    // commits need not each wait for the disk; the last one, made with every
    // wait again, puts all that came before it on the disk too.
    db.exec("PRAGMA synchronous=NORMAL");
    db.keepLogAtClose();
    unfinished::mark(db);
    createStoredTables(db);
    if (previous_) {
      try {
        previous_->convert(db, progress_);
      } catch (const PreviousQueryFailed& e) {
        return {Outcome::Stopped, stopped(e.message())};
      } catch (const Error& e) {
        // A value the new tables cannot hold: the conversion was rolled back
        // whole, and the school must correct that row before trying again.
        return {Outcome::Stopped,
                stopped("No se pudo convertir la base de datos anterior (Analiticos.mdb): " + e.message() +
                        "\rCorrija ese dato en Analiticos.mdb: el programa volverá a intentar la conversión en el "
                        "próximo inicio.")};
      }
    }
    deriveMaterias(db);
    if (db.count("materias") > 0) progress_("Seteando Códigos de Materias");
    resetSubjectCounters(db);
    runCatalogueFixUps(db, progress_);
    // Cleared before the marker is written: a start stopped between the two
    // finds a whole database without either, and saves it before rebuilding.
    db.exec("PRAGMA synchronous=FULL");
    unfinished::clear(db);
  }
  progress_(QString());
  marker::create();
  paths::ensureFolder(paths::backupFolder());
  return {Outcome::Done, {}};
}

QString FirstRunSetup::protectExistingDatabase() {
  if (!QFileInfo::exists(paths::databaseFile())) return {};
  Database db(paths::databaseFile(), paths::workingDatabase());
  // What our own unfinished first start left is made again, silently.
  if (unfinished::marked(db)) return {};
  return rescue::holdsData(db) ? rescue::save(db) : QString();
}

void FirstRunSetup::deleteEarlierDatabase() {
  for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(paths::databaseFile() + suffix);
}

}  // namespace cal
