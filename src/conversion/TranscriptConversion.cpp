/*
 * Carries the students, their grade lines and their printing records from the previous tables into
 * alumnos, analitico and impresiones. The order matters: a grade line is kept if its student is
 * already in alumnos, and a printing record takes its program from the lines already in analitico.
 * Each step requires its columns, walks the rows in file order, starts a record with out.keyed(),
 * fills in the fields and passes it to out.add(). Document numbers go through documentNumber() in
 * all three, because these lookups compare the converted values.
 */
#include "conversion/TranscriptConversion.h"

#include "platform/DateText.h"
#include "store/EstablishmentKey.h"
#include "conversion/ConversionRules.h"
#include "conversion/ConvertedRows.h"
#include "conversion/GradeTypes.h"

namespace cal {
namespace {

using namespace conversion;

// An empty or unreadable date is stored as null, so no invalid date reaches the record.
QVariant datePart(const PreviousRow& row, const QString& column) {
  const QDateTime t = row.stamp(column);
  return t.isValid() ? QVariant(t.date()) : QVariant();
}

}  // namespace

// A column that students() reads has to be in this list: require() reports a missing one as an
// OdbcError, which counts as a failed query, while a lookup in the row would throw a plain Error.
const QStringList& TranscriptConversion::studentColumns() {
  static const QStringList columns = {"CUE",
                                      "CUE_ANEXO",
                                      "APELLIDO",
                                      "NOMBRES",
                                      "TIPODOCUMENTO",
                                      "NRODOCUMENTO",
                                      "LUGARNACIMIENTO",
                                      "FECHANACIMIENTO",
                                      "PROMEDIOGRAL",
                                      "OBSERVACIONES",
                                      "FECHAEGRESO",
                                      "NROLIBROMATRIZ",
                                      "NROFOLIOLIBROMATRIZ",
                                      "FECHAOTORGANALITICO",
                                      "COD_CARRERA",
                                      "CERRADO",
                                      "IMPRESO",
                                      "CERRADOFECHA",
                                      "IMPRESOFECHA",
                                      "VALIDACION",
                                      "ACTA",
                                      "COD_COPIA",
                                      "NROTITULO",
                                      "EXPORTADO",
                                      "ABM",
                                      "FECHAABM"};
  return columns;
}

void TranscriptConversion::run() {
  students();
  gradeLines();
  printingRecords();
}

void TranscriptConversion::students() {
  tables_.require("alumnos", studentColumns());
  ConvertedRows out(db_, progress_, "alumnos", "ALUMNOS");
  const QList<PreviousRow> rows = tables_.rows("alumnos");
  for (int i = 0; i < rows.size(); ++i) {
    const PreviousRow& s = rows[i];
    out.next(i + 1);
    const QString abm = s.text("ABM").trimmed();
    // A null mark leaves the student out as "B" does, but an empty text lets it through. The grade
    // lines of a student left out are dropped in gradeLines(), unless another row with the same
    // key was kept.
    if (s.isNull("ABM") || abm == "B") continue;  // withdrawn in the previous version
    Record r = out.keyed(s);
    ConvertedRows::setText(r, "apellido", s.text("APELLIDO").trimmed());
    ConvertedRows::setText(r, "nombres", s.text("NOMBRES").trimmed());
    r.set("tipodoc", s.number("TIPODOCUMENTO"));
    // gradeLines() looks for this converted form, so a change of the rule here has to be made
    // there too.
    ConvertedRows::setText(r, "documento", documentNumber(s.text("NRODOCUMENTO")));
    ConvertedRows::setText(r, "lugarnac", s.text("LUGARNACIMIENTO").trimmed());
    r.set("fechanac", datePart(s, "FECHANACIMIENTO"));
    r.set("promedio", decimalText(s.text("PROMEDIOGRAL")));
    ConvertedRows::setText(r, "observacio", observation(s.text("OBSERVACIONES")));
    r.set("fechagre", datePart(s, "FECHAEGRESO"));
    ConvertedRows::setText(r, "libromatr", s.text("NROLIBROMATRIZ").trimmed());
    ConvertedRows::setText(r, "foliolibr", s.text("NROFOLIOLIBROMATRIZ").trimmed());
    r.set("fechaotor", datePart(s, "FECHAOTORGANALITICO"));
    r.set("carrera", s.number("COD_CARRERA"));
    r.set("cerrado", s.flag("CERRADO") ? 1 : 0);
    r.set("impreso", s.flag("IMPRESO") ? 1 : 0);
    r.set("exportado", s.flag("EXPORTADO") ? 1 : 0);
    const QDateTime closed = s.stamp("CERRADOFECHA");
    // Just the day of closing is kept, while the printing stamp below keeps its time.
    r.set("fechacerr", closed.isValid() ? QVariant(datetext::stamp(closed.date())) : QVariant());
    r.set("fechaimpr", s.stamp("IMPRESOFECHA"));
    ConvertedRows::setText(r, "validacion", s.text("VALIDACION"));
    ConvertedRows::setText(r, "acta", s.text("ACTA"));
    r.set("copia", s.number("COD_COPIA"));
    r.set("nrotitulo", s.number("NROTITULO"));
    r.set("fechalta", s.stamp("FECHAABM"));
    // Mark A puts FECHAABM in fechalta alone; with another mark the same stamp also goes into
    // fechmodi.
    r.set("fechmodi", abm == "A" ? QVariant() : QVariant(s.stamp("FECHAABM")));
    out.add(r);
  }
}

void TranscriptConversion::gradeLines() {
  tables_.require("Analitico", {"CUE", "CUE_ANEXO", "TIPODOCUMENTO", "NRODOCUMENTO", "AÑO", "COD_CARRERA",
                                "COD_ASIGNATURA", "CALIFFINAL", "COD_CONDICION", "MESASIGNATURA", "AÑOASIGNATURA",
                                "COD_ESTABLECIMIENTO", "NROTITULO"});
  ConvertedRows out(db_, progress_, "analitico", "ANALITICO");
  GradeTypes gradeTypes(db_);
  const QList<PreviousRow> rows = tables_.rows("Analitico");
  for (int i = 0; i < rows.size(); ++i) {
    const PreviousRow& l = rows[i];
    out.next(i + 1);
    Record r = out.keyed(l);
    r.set("tipodoc", l.number("TIPODOCUMENTO"));
    ConvertedRows::setText(r, "documento", documentNumber(l.text("NRODOCUMENTO")));
    r.set("ano", l.number("AÑO"));
    r.set("carrera", l.number("COD_CARRERA"));
    r.set("asigna", l.number("COD_ASIGNATURA"));
    const QString grade = l.text("CALIFFINAL").trimmed();
    // The first character decides: 7,50 or 10 goes to califica, while a word such as Aprobado goes
    // to califica2 as a code. The test for empty text comes first because grade[0] needs a
    // character to read.
    if (!grade.isEmpty() && grade[0] >= '0' && grade[0] <= '9') {
      r.set("califica", decimalText(grade));
    } else if (r.text("cue").size() <= 7 && r.text("anexo").size() <= 2) {
      // An empty grade comes here too. With a cue over 7 characters or an anexo over 2 neither
      // grade field is set, though the line can still be added. codeFor() runs before the student
      // is looked up, so also for lines dropped later.
      r.set("califica2", gradeTypes.codeFor(r.text("cue"), r.text("anexo"), grade));
    }
    r.set("condicion", l.number("COD_CONDICION"));
    r.set("mesasigna", numberText(l.text("MESASIGNATURA")));
    r.set("anoasigna", numberText(l.text("AÑOASIGNATURA")));
    r.set("establecim", l.number("COD_ESTABLECIMIENTO"));
    r.set("nrotitulo", l.number("NROTITULO"));
    // The moment of the conversion, not a date from the previous table.
    r.set("fechalta", datetext::now());

    // Only the lines of a converted student, found by the whole document number.
    const bool student =
        db_.count("alumnos",
                  EstablishmentKey::where() + " AND tipodoc = ? AND documento = ? AND carrera = ? AND nrotitulo = ?",
                  EstablishmentKey::of(r).params(
                      {r.integer("tipodoc"), r.text("documento"), r.integer("carrera"), r.integer("nrotitulo")})) > 0;
    // The match takes establishment, document, program and title number together: a line of
    // program 4 is dropped if its student was converted with program 3 alone. The year is not
    // compared.
    if (student) out.add(r);
  }
}

void TranscriptConversion::printingRecords() {
  tables_.require("impresiones", {"CUE", "CUE_ANEXO", "TIPODOCUMENTO", "NRODOCUMENTO", "NROTITULO", "IMPRESO",
                                  "IMPRESOFECHA", "PAPELSERIE", "PAPELNUMERO", "IMPREPAG1", "IMPREPAG2", "IMPREPAG3",
                                  "IMPREPAG4", "COD_COPIA", "ANULADO", "ANULADOFECHA", "OBSERVACIONES"});
  ConvertedRows out(db_, progress_, "impresiones", "IMPRESIONES");
  const QList<PreviousRow> rows = tables_.rows("impresiones");
  for (int i = 0; i < rows.size(); ++i) {
    const PreviousRow& p = rows[i];
    out.next(i + 1);
    Record r = out.keyed(p);
    r.set("tipodoc", p.number("TIPODOCUMENTO"));
    ConvertedRows::setText(r, "documento", documentNumber(p.text("NRODOCUMENTO")));
    r.set("nrotitulo", p.number("NROTITULO"));
    r.set("impreso", p.flag("IMPRESO") ? 1 : 0);
    r.set("impresofec", p.stamp("IMPRESOFECHA"));
    r.set("papelserie", p.number("PAPELSERIE"));
    r.set("papelnumer", numberText(p.text("PAPELNUMERO")));
    for (const char* page : {"1", "2", "3", "4"})
      r.set(QString("imprepag") + page, p.flag(QString("IMPREPAG") + page) ? 1 : 0);
    r.set("cod_copia", p.number("COD_COPIA"));
    r.set("anulado", p.flag("ANULADO") ? 1 : 0);
    r.set("anuladofec", p.stamp("ANULADOFECHA"));
    ConvertedRows::setText(r, "observacio", p.text("OBSERVACIONES"));
    r.set("fechalta", datetext::now());
    // The previous version kept no program here: the student's lowest one
    // (the first line in the order of the analicarr tag), by the whole document number.
    r.set("carrera", db_.scalar("SELECT carrera FROM analitico WHERE " + EstablishmentKey::where() +
                                    " AND tipodoc = ? AND documento = ? ORDER BY carrera, ano, asigna LIMIT 1",
                                EstablishmentKey::of(r).params({r.integer("tipodoc"), r.text("documento")}))
                         .toLongLong());
    // A student with lines in programs 5 and 2 gets 2, whatever the title number of the record. No
    // search in alumnos is made here, so a printing record is added even when its student was left
    // out.
    out.add(r);
  }
}

}  // namespace cal
