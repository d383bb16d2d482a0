/*
 * Converts the previous programs, subjects and establishments into the new tables, reading each
 * source table whole and writing row by row through ConvertedRows. Subjects also give their text
 * to the grade lines in analitico, so those lines must already be converted when run() is called,
 * and provincias must already be seeded.
 */
#include "conversion/PlanConversion.h"

#include "platform/DateText.h"
#include "store/EstablishmentKey.h"
#include "conversion/ConversionRules.h"
#include "conversion/ConvertedRows.h"

namespace cal {

using namespace conversion;

void PlanConversion::run() {
  programs();
  subjects();
  establishments();
}

void PlanConversion::programs() {
  tables_.require("carreras", {"CUE", "CUE_ANEXO", "CODIGO", "TIPOTITULO", "DESCRIPCION1", "DESCRIPCION2",
                               "NORMAAPROBACION", "NORMARATIFICACION", "NROINSCRIPCION", "VALIDEZNACIONAL"});
  ConvertedRows out(db_, progress_, "carreras", "CARRERAS");
  const QList<PreviousRow> rows = tables_.rows("carreras");
  for (int i = 0; i < rows.size(); ++i) {
    const PreviousRow& p = rows[i];
    out.next(i + 1);
    // A row without an establishment key is skipped after next(), so the numbers shown still match
    // the row's position in the source table.
    if (p.isNull("CUE") || p.isNull("CUE_ANEXO")) continue;
    Record r = out.keyed(p);
    r.set("codigo", p.number("CODIGO"));
    // A text beginning with "TÍTULO" gives 1 and any other gives 2, the two codes seeded in
    // tipotitu.
    r.set("tipotitulo", titleType(p.text("TIPOTITULO")));
    ConvertedRows::setText(r, "descripci1", p.text("DESCRIPCION1"));
    ConvertedRows::setText(r, "descripci2", p.text("DESCRIPCION2"));
    ConvertedRows::setText(r, "normaprob", p.text("NORMAAPROBACION"));
    ConvertedRows::setText(r, "normaratif", p.text("NORMARATIFICACION"));
    ConvertedRows::setText(r, "nroinscrip", p.text("NROINSCRIPCION"));
    ConvertedRows::setText(r, "valideznac", p.text("VALIDEZNACIONAL"));
    r.set("fechalta", datetext::now());
    // The result is not needed here: when a program key repeats, the first row stays and later
    // ones are dropped.
    out.add(r);
  }
}

void PlanConversion::subjects() {
  tables_.require("Asignaturas", {"CUE", "CUE_ANEXO", "AÑO", "COD_CARRERA", "CODIGO", "DESCRIPCION"});
  ConvertedRows out(db_, progress_, "asignaturas", "ASIGNATURAS");
  const QList<PreviousRow> rows = tables_.rows("Asignaturas");
  for (int i = 0; i < rows.size(); ++i) {
    const PreviousRow& s = rows[i];
    out.next(i + 1);
    if (s.isNull("CUE") || s.isNull("CUE_ANEXO")) continue;
    Record r = out.keyed(s);
    r.set("ano", s.number("AÑO"));
    r.set("carrera", s.number("COD_CARRERA"));
    r.set("codigo", s.number("CODIGO"));
    ConvertedRows::setText(r, "descripcio", s.text("DESCRIPCION"));
    r.set("fechalta", datetext::now());
    // Without this check a repeated subject, though not inserted, would still overwrite the text
    // that the first one gave to the grade lines.
    if (!out.add(r)) continue;  // the first subject of a key gives the lines their text
    // Matches lines by establishment, program, year and subject code, using the converted values
    // in `r`, as analitico holds converted keys.
    db_.update("analitico", schema::table("analitico"), {{"descripcio", r.text("descripcio")}},
               EstablishmentKey::where() + " AND carrera = ? AND ano = ? AND asigna = ?",
               EstablishmentKey::of(r).params({r.integer("carrera"), r.integer("ano"), r.integer("codigo")}));
  }
}

void PlanConversion::establishments() {
  tables_.require("Establecimientos", {"CUE", "CUE_ANEXO", "NORMATIVAJURISDICCIONALM", "DESCRIPCION", "DOMICILIO",
                                       "CIUDAD", "COD_PROVINCIA", "CARTERA_EDUCATIVA", "AREA_DEPENDENCIA"});
  // The old jurisdiction numbers follow the order in which the provinces are seeded.
  QList<qint64> seeded;
  // Ordered by rowid because position matters, not code: the list begins 2, 6, 14, so the old
  // number 2 becomes 6.
  for (const QVariantList& p : db_.rows("SELECT codigo FROM provincias ORDER BY rowid"))
    seeded.append(p[0].toLongLong());
  ConvertedRows out(db_, progress_, "establecimientos", "ESTABLECIMIENTOS");
  const QList<PreviousRow> rows = tables_.rows("Establecimientos");
  for (int i = 0; i < rows.size(); ++i) {
    const PreviousRow& e = rows[i];
    out.next(i + 1);
    Record r = out.keyed(e);
    // Trimmed before setText() cuts to the field's width, so leading blanks do not take the place
    // of real text; the other texts below follow the same rule.
    ConvertedRows::setText(r, "normativa", e.text("NORMATIVAJURISDICCIONALM").trimmed());
    ConvertedRows::setText(r, "descripcio", e.text("DESCRIPCION").trimmed());
    ConvertedRows::setText(r, "domicilio", e.text("DOMICILIO").trimmed());
    ConvertedRows::setText(r, "ciudad", e.text("CIUDAD").trimmed());
    // A number outside the seeded positions is kept as it is.
    r.set("provincia", province(e.number("COD_PROVINCIA"), seeded));
    ConvertedRows::setText(r, "cartera", e.text("CARTERA_EDUCATIVA").trimmed());
    ConvertedRows::setText(r, "area", e.text("AREA_DEPENDENCIA").trimmed());
    r.set("fechalta", datetext::now());
    // Each converted establishment starts with 1 here, whatever the source row holds.
    r.set("cupon", 1);
    out.add(r);
  }
}

}  // namespace cal
