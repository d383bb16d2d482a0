#include "generator/InstallGenerator.h"

#include <QDir>
#include <QFileInfo>

#include "generator/SchoolWriter.h"
#include "generator/Stamps.h"
#include "generator/TranscriptWriter.h"
#include "platform/Error.h"
#include "platform/Paths.h"
#include "store/BulkInsert.h"
#include "store/Database.h"
#include "conversion/FixedRows.h"
#include "store/Marker.h"
#include "conversion/Upgrades.h"

namespace cal::bench {
namespace {

// Every stamp the operations took from the clock becomes a fixed one.
void fixStamps(Database& db) {
  for (const char* t : {"establecimientos", "tipodoc", "condicion", "grillaestable", "tipocali", "carreras",
                        "asignaturas"})
    db.update(t, schema::table(t), {{"fechalta", stamps::created()}}, {}, {});
}

}  // namespace

GeneratedCounts InstallGenerator::run() {
  if (QFileInfo::exists(paths::databaseFile()) || marker::exists())
    throw Error("La carpeta " + QDir::toNativeSeparators(paths::installFolder()) + " ya tiene una instalación");
  if (size_.establishments < 1 || size_.transcripts < 0) throw Error("Tamaño de instalación no válido");
  paths::ensureFolder(paths::installFolder());

  GeneratedCounts counts;
  Seeded random(size_.seed);
  {
    Database db(paths::databaseFile(), paths::workingDatabase());
    createStoredTables(db);
    // The grade lines' three keys are written in no order: a large page cache
    // keeps the batch from spilling into the journal before its commit.
    db.exec("PRAGMA cache_size = -262144");
    QList<GeneratedSchool> schools;
    for (int i = 0; i < size_.establishments; ++i) {
      schools.append(SchoolWriter(db, random).write(i));
      counts.programs += schools.last().programs.size();
      for (const GeneratedProgram& p : schools.last().programs) counts.subjects += p.subjects.size();
    }
    counts.establishments = schools.size();

    Database::Transaction tx(db);
    BulkInsert headers(db, "alumnos", schema::table("alumnos"));
    BulkInsert lines(db, "analitico", schema::table("analitico"));
    BulkInsert printings(db, "impresiones", schema::table("impresiones"));
    TranscriptWriter writer(random, headers, lines, printings);
    // The principal establishment is the large school; the others hold a twentieth each.
    const int others = size_.transcripts / 20;
    const int first = std::max(0, size_.transcripts - others * (size_.establishments - 1));
    for (int i = 0; i < schools.size(); ++i) writer.write(schools[i], i == 0 ? first : others, counts);
    fixStamps(db);
    tx.commit();

    marker::create();
    applyUpgradeSteps(db);
  }
  paths::ensureFolder(paths::backupFolder());
  return counts;
}

}  // namespace cal::bench
