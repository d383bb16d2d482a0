/*
 * Turns two SQL statements into worksheets, the students and their transcript lines, pairing a
 * list of column names with each statement purely by position. There are two ways through:
 * students() and lines() build a whole sheet in memory by way of eachRow(), while write() streams
 * stored rows into files through writeRows(). Both take column types from column() and both use
 * LineLookups to put texts in place of the lines' codes. A change to a statement's columns must be
 * made in the matching name list too.
 */
#include "exchange/ExcelExport.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "exchange/LineLookups.h"
#include "exchange/StoredSheetCells.h"
#include "platform/RowTally.h"
#include "platform/ExcelParts.h"
#include "store/Database.h"
#include "store/Record.h"
#include "store/Schema.h"
#include "store/StoredRow.h"

namespace cal::exchange {
namespace {

const char* const kListed = LineLookups::kListed;

// The document number behind `alias` equals `other`'s, blanks at their ends
// aside: the expression the printings' look-up by document indexes.
QString sameDocument(const QString& alias, const QString& other) {
  return schema::documentKey(alias) + " = " + schema::documentKey(other);
}

// The printings of a header, matched on the whole document number. The
// unary plus keeps the planner from walking the title index for its order.
QString lastValid(const QString& field) {
  // The highest nrotitulo wins and the latest rowid breaks a tie, so two calls for different
  // fields read the same printing. A header with no valid printing gets 0. The field name is
  // pasted into the statement, so it must be a column of impresiones.
  return "COALESCE((SELECT i." + field +
         " FROM impresiones i WHERE i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc AND " +
         sameDocument("i", "a") +
         " AND i.carrera = a.carrera AND i.anulado = 0 ORDER BY +i.nrotitulo DESC, i.rowid DESC LIMIT 1), 0)";
}

// The type and width each worksheet column takes: a stored field's own, or
// the text that stands in for a code.
schema::Field column(const QString& name) {
  // These come before the schema's own fields because the sheet shows something else under the
  // name: carrera is a code in the tables but a title of up to 240 characters here. The key is the
  // name used in the column lists and the inner name is the heading, so tipodoc_text is headed
  // tipodoc.
  static const QHash<QString, schema::Field> own{
      {"tipodoc_text", {"tipodoc", schema::Type::C, 20}},  {"carrera", {"carrera", schema::Type::C, 240}},
      {"asigna", {"asigna", schema::Type::C, 100}},       {"califica2", {"califica2", schema::Type::C, 20}},
      {"condicion", {"condicion", schema::Type::C, 20}},  {"establecim", {"establecim", schema::Type::C, 50}},
      {"serie", {"serie", schema::Type::N, 4}},           {"planilla", {"planilla", schema::Type::N, 10}}};
  if (own.contains(name)) return own.value(name);
  // The first table that has the field settles its type and width, so this order decides for names
  // that several tables share, such as cue.
  for (const char* t : {"alumnos", "analitico", "impresiones"}) {
    const schema::Table& def = schema::table(t);
    if (def.has(name)) return def.field(name);
  }
  return {name, schema::Type::C, 10};
}

}  // namespace

qint64 ExcelExport::listed() {
  // studentsSql() reads from the same kListed text, so this count agrees with the rows of the
  // students' sheet.
  return db_.scalar(QString("SELECT count(*)") + kListed, establishment_.params()).toLongLong();
}

QList<excel::Column> ExcelExport::sheetColumns(const QStringList& columns) {
  QList<excel::Column> out;
  for (const QString& name : columns) {
    const schema::Field f = column(name);
    const char type = f.type == schema::Type::C ? 'C' : f.type == schema::Type::N ? 'N' : f.type == schema::Type::D ? 'D' : 'T';
    out.append({f.name, type, f.width, f.decimals});
  }
  return out;
}

void ExcelExport::eachRow(const QStringList& columns, const QString& sql,
                          const std::function<void(const QVariantList&)>& each, const Fill& fill) {
  schema::Table def;
  for (const QString& name : columns) def.fields.append(column(name));
  // One record serves the whole query and is overwritten cell by cell. A statement giving fewer
  // columns than are named would leave the previous row's values in the rest.
  Record r(def);
  QVariantList filled;
  db_.eachRow(sql, establishment_.params(), [&](const QVariantList& stored) {
    const QVariantList* row = &stored;
    if (fill) {
      // The stored row is const, so fill works on a copy; without a fill no copy is made.
      filled = stored;
      if (!fill(filled)) return;
      row = &filled;
    }
    for (int i = 0; i < row->size(); ++i) r.setAt(i, (*row)[i]);
    each(r.values());
  });
}

excel::Sheet ExcelExport::sheet(const QStringList& columns, const QString& sql, const Fill& fill) {
  excel::Sheet out;
  out.columns = sheetColumns(columns);
  eachRow(columns, sql, [&](const QVariantList& values) { out.rows.append(values); }, fill);
  return out;
}

ExcelExport::Fill ExcelExport::lineTexts() {
  // std::function needs a callable that can be copied, so the lookups sit behind a shared pointer
  // and copies of the fill use the same ones.
  return [lookups = std::make_shared<LineLookups>(db_, establishment_.cue, establishment_.anexo)](QVariantList& row) {
    return lookups->fill(row);
  };
}

QStringList ExcelExport::writeRows(const QString& name, const QStringList& columns, const QString& sql,
                                   RowTally& tally, LineLookups* lookups) {
  // One file's cells held at a time: a long sheet never sits whole in memory.
  excel::SheetParts parts(withExtension(name), sheetColumns(columns));
  QList<schema::Field> fields;
  for (const QString& c : columns) fields.append(column(c));
  const StoredSheetCells cells(fields);
  const int n = int(columns.size());
  LineLookups::Texts texts;
  db_.eachStoredRow(sql, establishment_.params(), [&](const StoredRow& row) {
    // Checked before beginRow(), so a line that is left out starts no row and is not tallied.
    if (lookups && !lookups->textsOf(row, texts)) return;
    excel::Excel2Rows& out = parts.beginRow();
    const int stored = std::min(n, row.columns());
    for (int i = 0; i < stored; ++i) {
      if (lookups) {
        // The indexes are places in lineColumns(), counted from 0: carrera stands at 5, asigna at
        // 6 and establecim at 13. Moving a column there or in linesSql() means moving these
        // constants as well. The other columns get nullptr and are written as stored.
        const QVariant* text = i == LineLookups::kCarrera     ? &texts.program
                               : i == LineLookups::kAsigna     ? &texts.subject
                               : i == LineLookups::kCalifica2  ? &texts.gradeType
                               : i == LineLookups::kCondicion  ? &texts.condition
                               : i == LineLookups::kEstablecim ? &texts.grid
                                                               : nullptr;
        if (text) {
          cells.put(out, i, *text);
          continue;
        }
      }
      cells.put(out, row, i);
    }
    // Columns the statement does not give take their field's empty value.
    for (int i = stored; i < n; ++i) cells.put(out, i, QVariant());
    parts.endRow();
    // Counts rows written, not rows read.
    tally.add();
  });
  return parts.finish();
}

QStringList ExcelExport::studentColumns() {
  return {"cue",       "anexo",    "apellido",  "nombres",   "tipodoc_text", "documento", "lugarnac",
                            "fechanac",  "promedio", "observacio", "fechagre", "libromatr",    "foliolibr", "fechaotor",
                            "carrera",   "cerrado",  "impreso",   "fechacerr", "fechaimpr",    "acta",      "copia",
                            "nrotitulo", "exportado", "serie",    "planilla"};
}

QString ExcelExport::studentsSql() {
  // The values follow studentColumns() one for one: t.descrip fills tipodoc_text, c.descripci1
  // fills carrera, and the two look-ups at the end fill serie and planilla.
  return "SELECT a.cue, a.anexo, a.apellido, a.nombres, t.descrip, a.documento, a.lugarnac, a.fechanac, a.promedio,"
      " a.observacio, a.fechagre, a.libromatr, a.foliolibr, a.fechaotor, c.descripci1, a.cerrado, a.impreso,"
      " a.fechacerr, a.fechaimpr, a.acta, a.copia, a.nrotitulo, a.exportado, " +
      lastValid("papelserie") + ", " + lastValid("papelnumer") + kListed + " ORDER BY a.apellido COLLATE es, a.nombres COLLATE es, a.rowid";
}

excel::Sheet ExcelExport::students() { return sheet(studentColumns(), studentsSql()); }

QStringList ExcelExport::lineColumns() {
  return {"cue",       "anexo",     "tipodoc",    "documento",  "ano",        "carrera",    "asigna",
                            "califica",  "califica2", "condicion",  "mesasigna",  "anoasigna",  "nrotitulo",  "establecim",
                            "papelserie", "papelnumer", "fechalta", "anuladofec", "observacio"};
}

// The codes that the sheet shows as texts come as they are stored; the
// lookups put the texts in their place and leave out the lines whose program
// or subject the establishment lacks.
QString ExcelExport::linesSql() {
  // The join gives a grade line once per printing of its program: printed twice it comes twice,
  // never printed it does not come at all. Annulled printings are included, and anuladofec is NULL
  // for the others.
  return "SELECT g.cue, g.anexo, g.tipodoc, g.documento, g.ano, g.carrera, g.asigna, g.califica, g.califica2,"
         " g.condicion, g.mesasigna, g.anoasigna, g.nrotitulo, g.establecim,"
         " i.papelserie, i.papelnumer, i.fechalta, CASE WHEN i.anulado <> 0 THEN i.anuladofec END, i.observacio"
         " FROM analitico g"
         " JOIN impresiones i ON i.cue = g.cue AND i.anexo = g.anexo AND i.tipodoc = g.tipodoc AND " +
         sameDocument("i", "g") +
         " AND i.carrera = g.carrera"
         " WHERE g.cue = ?1 AND g.anexo = ?2"
         " ORDER BY g.tipodoc, g.documento, g.carrera, g.ano, g.asigna, +i.nrotitulo, i.rowid";
}

excel::Sheet ExcelExport::lines() { return sheet(lineColumns(), linesSql(), lineTexts()); }

QStringList ExcelExport::write(const QString& studentsName, const QString& linesName, const Progress& progress) {
  // The grade lines stand in for the transcript lines, which they give once
  // per printing: counting those would cost as much as writing them.
  qint64 total = 0;
  // Without a progress callback the counting queries are skipped and the total stays 0.
  if (progress)
    total = listed() + db_.scalar("SELECT count(*) FROM analitico WHERE " + establishment_.where(),
                                  establishment_.params())
                           .toLongLong();
  RowTally tally(progress, total);
  QStringList paths = writeRows(studentsName, studentColumns(), studentsSql(), tally);
  LineLookups lookups(db_, establishment_.cue, establishment_.anexo);
  paths += writeRows(linesName, lineColumns(), linesSql(), tally, &lookups);
  // The tally rarely lands on the total by itself: with 10 headers and 100 grade lines the total
  // is 110, but if 5 of those lines were printed twice and the rest once, up to 115 rows are
  // written. This brings the progress to its end.
  tally.reach(total);
  return paths;
}

QString ExcelExport::withExtension(const QString& name) {
  // Only a missing suffix is filled in: "notas" becomes "notas.xls", while "notas.txt" stays as
  // typed.
  return QFileInfo(name).suffix().isEmpty() ? name + ".xls" : name;
}

QStringList ExcelExport::writeSplit(const QString& name, const excel::Sheet& sheet, int perFile) {
  return excel::writeParts(withExtension(name), sheet, perFile);
}

}  // namespace cal::exchange
