/*
 * Completes the catalogues in two passes within one transaction. The first goes through the
 * establishments and gives each the "OTRO" entries it lacks, filling empty short texts on the way.
 * The second looks for jumps in the codes of each table and adds filler entries, so it also sees
 * the codes given in the first.
 */
#include "conversion/CatalogueFixUps.h"

#include <QDateTime>

#include "store/CatalogueRows.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"
#include "conversion/GradeTypes.h"

namespace cal {

void runCatalogueFixUps(Database& db, const Progress& progress) { CatalogueFixUps(db, progress).run(); }

void CatalogueFixUps::run() {
  // One transaction covers both passes, so a run that stops midway commits nothing.
  Database::Transaction tx(db_);
  for (const QVariantList& e : db_.rows("SELECT DISTINCT cue, anexo FROM establecimientos ORDER BY cue, anexo")) {
    const QString cue = e[0].toString(), anexo = e[1].toString();
    progress_(QString::fromUtf8("Seteando \"OTRO\" en Tablas Básicas"));
    addOtro("condicion", cue, anexo);
    addOtro("grillaestable", cue, anexo);
    // Follows the insertion into grillaestable, so a new "OTRO" with a blank short text is covered
    // too. The update is not limited to the current establishment.
    fillShortTexts();
    addOtro("tipodoc", cue, anexo);
    addOtroGradeType(cue, anexo);
  }
  const QList<QPair<const char*, const char*>> catalogues = {{"condicion", "Condicion"},
                                                             {"grillaestable", "Grilla Estab."},
                                                             {"tipodoc", "Tipos Documento"},
                                                             {"tipocali", "Tipos Calif."}};
  for (const auto& [table, label] : catalogues) {
    progress_(QString::fromUtf8("Verificando consecutividad en Tablas Básicas - ") + label);
    fillGaps(table);
  }
  tx.commit();
}

// The new entry takes the code after the highest: with 1 to 4 in use, "OTRO" becomes 5.
void CatalogueFixUps::addOtro(const QString& table, const QString& cue, const QString& anexo) {
  if (GradeTypes::hasOtro(db_, table, cue, anexo)) return;
  db_.insert(table, catalogue_rows::entry(table, cue, anexo, catalogue_rows::nextCode(db_, table, cue, anexo), "OTRO"));
}

void CatalogueFixUps::addOtroGradeType(const QString& cue, const QString& anexo) {
  // Grade types exist only where some grade text named one; an installation
  // without any keeps none.
  if (GradeTypes::hasOtro(db_, "tipocali", cue, anexo) || db_.count("tipocali") == 0) return;
  // "OTRO" opens an establishment's grade types, so code 1 is free unless an
  // entry was typed in by other means.
  const EstablishmentKey key{cue, anexo};
  // With codes 2 and 3 in use "OTRO" gets 1; with 1 to 3 in use it gets 4.
  const qint64 code = db_.count("tipocali", key.where() + " AND codigo = 1", key.params())
                          ? catalogue_rows::nextCode(db_, "tipocali", cue, anexo)
                          : 1;
  db_.insert("tipocali", catalogue_rows::entry("tipocali", cue, anexo, code, "OTRO"));
}

void CatalogueFixUps::fillShortTexts() {
  // Cutting at ten characters can leave a blank at the end, which rtrim removes: "INSTITUTO
  // SUPERIOR" gives "INSTITUTO". Null short texts do not match the condition and stay null.
  db_.exec("UPDATE grillaestable SET descrip2 = rtrim(substr(descrip, 1, 10)) WHERE trim(descrip2) = ''");
}

void CatalogueFixUps::fillGaps(const QString& table) {
  // The walk sees only the entries there when it began; the fillers go in after it.
  QList<Record> fillers;
  const auto rows = db_.rows(QString("SELECT cue, anexo, codigo FROM %1 ORDER BY cue, anexo, codigo").arg(table));
  // Compares neighbouring rows, so a table with fewer than two entries needs no filler.
  for (int i = 0; i + 1 < rows.size(); ++i) {
    const QVariantList& a = rows[i];
    const QVariantList& b = rows[i + 1];
    // Both rows must belong to the same establishment. Codes 1, 2, 4 get a "----" entry as 3;
    // equal or consecutive codes get none, and a list starting at 2 is not given a 1.
    if (a[0] == b[0] && a[1] == b[1] && b[2].toLongLong() > a[2].toLongLong() + 1)
      fillers.append(catalogue_rows::entry(table, a[0].toString(), a[1].toString(), a[2].toLongLong() + 1, "----"));
  }
  for (const Record& f : fillers) db_.insert(table, f);
}

}  // namespace cal
