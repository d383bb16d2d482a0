/*
 * Carries three catalogues of the previous database into the current tables. Each step reads its
 * source through inKeyOrder(), builds the common columns with entry(), adds its own and hands the
 * row to ConvertedRows. The conditions also depend on the key order to tell where an establishment
 * ends.
 */
#include "conversion/CatalogueConversion.h"

#include "platform/DateText.h"
#include "store/CatalogueRows.h"
#include "store/EstablishmentKey.h"
#include "conversion/ConversionRules.h"
#include "conversion/ConvertedRows.h"

namespace cal {
namespace {

using namespace conversion;

Record entry(const ConvertedRows& out, const PreviousRow& row) {
  Record r = out.blank();
  r.set("cue", cueKey(row.text("CUE")));
  r.set("anexo", anexoKey(row.text("CUE_ANEXO")));
  r.set("codigo", row.number("CODIGO"));
  ConvertedRows::setText(r, "descrip", catalogueText(row.text("DESCRIPCION")));
  // The entry date is the moment of conversion, not one read from the source.
  r.set("fechalta", datetext::now());
  return r;
}

}  // namespace

void CatalogueConversion::run() {
  gridEstablishments();
  conditions();
  documentTypes();
}

QList<PreviousRow> CatalogueConversion::inKeyOrder(const QString& table, const QStringList& columns) {
  // Comes first, since the column names looked up next go straight into the SQL.
  tables_.require(table, columns);
  const QString cue = tables_.sqlColumn(table, "CUE"), anexo = tables_.sqlColumn(table, "CUE_ANEXO"),
                code = tables_.sqlColumn(table, "CODIGO");
  // The rowid settles ties, so among rows with the same key the one stored first is read first.
  // Null, zero and negative codes are left out.
  return tables_.rows(table, QString("WHERE %3 > 0 ORDER BY %1, %2, %3, rowid").arg(cue, anexo, code));
}

void CatalogueConversion::gridEstablishments() {
  const auto rows =
      inKeyOrder("establecimientos_grilla", {"CUE", "CUE_ANEXO", "CODIGO", "DESCRIPCION", "SIGLA", "PORDEFECTO"});
  ConvertedRows out(db_, progress_, "grillaestable", "GRILLA ESTABLEC.");
  for (int i = 0; i < rows.size(); ++i) {
    const PreviousRow& g = rows[i];
    out.next(i + 1);
    Record r = entry(out, g);
    // Only a null SIGLA falls back to the description: "ESCUELA NORMAL" gives "ESCUELA NO". An
    // empty one is passed on as it is.
    ConvertedRows::setText(r, "descrip2", g.isNull("SIGLA") ? g.text("DESCRIPCION").left(10) : g.text("SIGLA"));
    r.set("elegir", g.flag("PORDEFECTO") ? 1 : 0);
    out.add(r);
  }
}

void CatalogueConversion::conditions() {
  const auto rows = inKeyOrder("tipos_condicion", {"CUE", "CUE_ANEXO", "CODIGO", "DESCRIPCION", "PORDEFECTO"});
  ConvertedRows out(db_, progress_, "condicion", "CONDICION");
  for (int i = 0; i < rows.size(); ++i) {
    const PreviousRow& c = rows[i];
    out.next(i + 1);
    Record r = entry(out, c);
    r.set("elegir", c.flag("PORDEFECTO") ? 1 : 0);
    out.add(r);
    // Looks one row ahead and compares converted keys. With annexes 00, 00, 01 the closing entry
    // is added after the second and third rows. The size test must stay first, as it keeps rows[i
    // + 1] within the list.
    const bool last = i + 1 == rows.size() || cueKey(rows[i + 1].text("CUE")) != r.text("cue") ||
                      anexoKey(rows[i + 1].text("CUE_ANEXO")) != r.text("anexo");
    if (last) endWithSabAdq(r.text("cue"), r.text("anexo"));
  }
}

void CatalogueConversion::endWithSabAdq(const QString& cue, const QString& anexo) {
  // A cue over seven characters or an anexo over two gets no closing entry.
  if (cue.size() > 7 || anexo.size() > 2) return;
  const EstablishmentKey key{cue, anexo};
  // Position 1 means the trimmed text begins with the mark: "SAB.ADQ. 2010" counts as present,
  // "POR SAB.ADQ." does not.
  if (db_.count("condicion", key.where() + " AND instr(trim(descrip), 'SAB.ADQ.') = 1", key.params()) > 0) return;
  // Rows come in code order, so this is the code after the last one read.
  db_.insert("condicion", catalogue_rows::entry("condicion", cue, anexo,
                                                catalogue_rows::nextCode(db_, "condicion", cue, anexo), "SAB.ADQ."));
}

void CatalogueConversion::documentTypes() {
  const auto rows = inKeyOrder("tipos_documento", {"CUE", "CUE_ANEXO", "CODIGO", "DESCRIPCION"});
  ConvertedRows out(db_, progress_, "tipodoc", "TIPOS DOCUM.");
  for (int i = 0; i < rows.size(); ++i) {
    out.next(i + 1);
    Record r = entry(out, rows[i]);
    r.set("elegir", 0);  // no converted document type is a default
    out.add(r);
  }
}

}  // namespace cal
