/*
 * Runs a fixed list of reference checks over the previous database's tables and turns the rows
 * that fail into messages and Excel workbooks. checks() holds the data, offending() turns one
 * entry into a query, and run() gathers the rows into three groups before writeWorkbooks() puts
 * them on disk. The group number ties these parts together: a Check's errorTable picks both the
 * entry of `found` and the workbook name in kErrorTables. A further check needs only a list entry,
 * as long as its group keeps to one reported table.
 */
#include "conversion/ConsistencyCheck.h"

#include <QDir>

#include "platform/ExcelWriter.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "conversion/PreviousQueryFailed.h"

namespace cal {
namespace {

using Link = QPair<const char*, const char*>;  // column of the reported row, column of the other table

// One check as data: a row of `reported` is an error when `other` has no matching row. Checks with
// the same errorTable must name the same reported table, because their rows share one sheet whose
// columns are taken from that table.
struct Check {
  const char* progress;
  int errorTable;  // 0 alumnos, 1 grade lines, 2 subjects
  const char* reported;
  const char* other;
  QList<Link> links;  // besides the establishment
  const char* reason;
  const char* failure;
  // Column of the reported table that must be non-zero for a row to be checked; null means no such
  // condition. The Impresiones check sets it, so a student not marked `impreso` needs no row
  // there.
  const char* onlyWhenTrue = nullptr;
};

// The list order is the order of the progress labels and of the rows inside a workbook. A grade
// line whose student does not exist fails both student checks, with and without Cod_Carrera, so it
// appears twice, each time with its own reason.
const QList<Check>& checks() {
  static const QList<Check> list = {
      {"Validación Alumnos - Establecimientos",
       0,
       "alumnos",
       "establecimientos",
       {},
       "Establecimiento Inexistente",
       "Error select alumnos - cue_anexo"},
      {"Validación Alumnos - Tipos de documento",
       0,
       "alumnos",
       "Tipos_Documento",
       {{"TipoDocumento", "codigo"}},
       "Tipo de documento Inexistente",
       "Error select alumnos - Tipos_Documento"},
      {"Validación Alumnos - Carreras",
       0,
       "alumnos",
       "Carreras",
       {{"Cod_Carrera", "codigo"}},
       "Código de Carrera Inexistente",
       "Error select alumnos - Carreras"},
      {"Validación Alumnos - Impresiones",
       0,
       "alumnos",
       "Impresiones",
       {{"nrotitulo", "nrotitulo"}, {"TipoDocumento", "TipoDocumento"}, {"NroDocumento", "NroDocumento"}},
       "Falta Registro de Impresión",
       "Error select alumnos - Impresiones",
       "impreso"},
      {"Validación Analiticos - Alumnos",
       1,
       "Analitico",
       "alumnos",
       {{"TipoDocumento", "TipoDocumento"}, {"NroDocumento", "NroDocumento"}},
       "No existe Alumno",
       "Error select Analiticos - Alumnos"},
      {"Validación Analiticos - Alumnos - Carreras",
       1,
       "Analitico",
       "alumnos",
       {{"TipoDocumento", "TipoDocumento"}, {"NroDocumento", "NroDocumento"}, {"Cod_Carrera", "Cod_Carrera"}},
       "Código de Carrera Inexistente para este Alumno",
       "Error select Analiticos - Alumnos - Carreras"},
      {"Validación Analiticos - Carreras",
       1,
       "Analitico",
       "Carreras",
       {{"Cod_Carrera", "codigo"}},
       "Código de Carrera Inexistente",
       "Error select Analiticos - Carreras"},
      {"Validación Analiticos - Asignaturas",
       1,
       "Analitico",
       "Asignaturas",
       {{"Cod_Carrera", "Cod_Carrera"}, {"Cod_Asignatura", "codigo"}},
       "Código de Asignatura Inexistente",
       "Error select Analiticos - Asignaturas"},
      {"Validación Analiticos - Grilla_Establecimientos",
       1,
       "Analitico",
       "Establecimientos_grilla",
       {{"Cod_Establecimiento", "codigo"}},
       "Código de Establecimiento Inexistente",
       "Error select Analiticos - Grilla_Establecimientos"},
      {"Validación Analiticos - Tipos_Condicion",
       1,
       "Analitico",
       "Tipos_condicion",
       {{"Cod_condicion", "codigo"}},
       "Tipo de Condición Inexistente",
       "Error select Analiticos - Tipos_Condicion"},
      {"Validación Asignaturas - Carreras",
       2,
       "Asignaturas",
       "Carreras",
       {{"Cod_Carrera", "codigo"}},
       "No existe Carrera",
       "Error select Asignaturas - Carreras"},
  };
  return list;
}

// Indexed by Check::errorTable and used as the workbooks' file names, so the order must match
// groups 0, 1 and 2.
const char* const kErrorTables[] = {"ERRORES_ALUMNOS", "ERRORES_ANALITICOS", "ERRORES_ASIGNATURAS"};

// The reported table's rows that have no row of the other table in the same
// establishment with the linked values; every column, in the file's order.
QList<QVariantList> offending(PreviousTables& t, const Check& c) {
  // The establishment columns are linked in each check, so an entry with no links of its own, such
  // as alumnos against establecimientos, still compares cue and cue_anexo.
  QList<Link> links = {{"cue", "cue"}, {"cue_anexo", "cue_anexo"}};
  links += c.links;
  QStringList reportedColumns, otherColumns;
  for (const Link& l : links) {
    reportedColumns.append(l.first);
    otherColumns.append(l.second);
  }
  if (c.onlyWhenTrue) reportedColumns.append(c.onlyWhenTrue);
  t.require(c.reported, reportedColumns);
  t.require(c.other, otherColumns);

  QStringList on, keys;
  for (const Link& l : links) {
    // In SQL a NULL equals nothing, so a reported row with a NULL in a linked column finds no
    // partner and counts as an error.
    on.append(QString("o.%1 = r.%2").arg(t.sqlColumn(c.other, l.second), t.sqlColumn(c.reported, l.first)));
    keys.append(t.sqlColumn(c.other, l.second));
  }
  const QString other = t.sqlTable(c.other);
  // Lets the NOT EXISTS below look rows up instead of scanning the other table for each reported
  // row. The name is built from table and columns, so checks that link the same columns, like the
  // three against Carreras, share one index.
  t.exec(QString("CREATE INDEX IF NOT EXISTS %1_%2 ON %1 (%3)").arg(other, keys.join("_"), keys.join(", ")));
  // A NULL flag is not "<> 0" either, so such a row is left out of the check.
  const QString filter = c.onlyWhenTrue ? QString("r.%1 <> 0 AND ").arg(t.sqlColumn(c.reported, c.onlyWhenTrue)) : "";
  return t.query(QString("SELECT r.* FROM %1 r WHERE %2NOT EXISTS (SELECT 1 FROM %3 o WHERE %4) ORDER BY r.rowid")
                     .arg(t.sqlTable(c.reported), filter, other, on.join(" AND ")));
}

}  // namespace

CheckFindings ConsistencyCheck::run() {
  QList<Found> found(3);
  for (const Check& c : checks()) {
    progress_(QString::fromUtf8(c.progress));
    QList<QVariantList> rows;
    try {
      rows = offending(tables_, c);
    } catch (const OdbcError& e) {
      // This throws PreviousQueryFailed, so one failed query ends the whole run before any
      // workbook is written.
      previousQueryFailed(e, QString::fromUtf8(c.failure));
    }
    Found& f = found[c.errorTable];
    f.table = QString::fromUtf8(c.reported);
    for (QVariantList& r : rows) {
      // Values are typed by their column position, so this has to happen before the reason is
      // appended: the reason has no column in the previous table.
      for (int i = 0; i < r.size(); ++i) r[i] = tables_.typed(f.table, i, r[i]);
      r.append(QString::fromUtf8(c.reason));
      f.rows.append(r);
    }
  }

  bool any = false;
  for (const Found& f : found) any = any || !f.rows.isEmpty();
  CheckFindings out;
  if (!any) {
    out.messages.append({"Validación Correcta de Consistencia de Información", box::Warning, "Finalización de Validación"});
    return out;
  }
  out.messages.append({"Existen errores de Consistencia de Información", box::Warning, "Se ha producido un error"});
  bool onDesktop = false;
  QStringList cut;
  const QString folder = writeWorkbooks(found, onDesktop, cut);
  out.messages.append({onDesktop ? QString("Las Planillas Excel con los errores se han copiado en el Escritorio de su PC")
                                 : "Las Planillas Excel con los errores se han copiado en la carpeta " +
                                       QDir::toNativeSeparators(folder) + " (no se encontró el Escritorio de su PC)",
                       box::Information, "Información"});
  for (const QString& c : cut) out.messages.append({c, box::Information, "Información"});
  out.askToGoOn = true;
  return out;
}

QString ConsistencyCheck::writeWorkbooks(const QList<Found>& found, bool& onDesktop, QStringList& cut) {
  QString folder = paths::desktopFolder();
  onDesktop = !folder.isEmpty();
  if (!onDesktop) folder = paths::installFolder();
  for (int i = 0; i < found.size(); ++i) {
    const Found& f = found[i];
    // A group without errors gets no workbook.
    if (f.rows.isEmpty()) continue;
    excel::Sheet sheet;
    for (const PreviousTables::Column& c : tables_.columns(f.table))
      sheet.columns.append({c.name, c.type, c.type == 'C' ? c.width : 10, 0});
    // Matches the reason that run() appended as the last value of each row; the columns before it
    // must stay in the order of the SELECT.
    sheet.columns.append({"ERROR", 'C', 100, 0});
    // A sheet holds only so many rows; the rest of the errors are counted, not
    // dropped silently, and the question still follows.
    sheet.rows = f.rows.mid(0, excel::kMaxRecords);
    if (f.rows.size() > excel::kMaxRecords)
      cut.append(QString("La planilla %1 muestra los primeros %2 de los %3 registros con errores")
                     .arg(kErrorTables[i])
                     .arg(excel::kMaxRecords)
                     .arg(f.rows.size()));
    excel::writeExcel5(QDir(folder).filePath(QString(kErrorTables[i]) + ".xls"), sheet);
  }
  return folder;
}

}  // namespace cal
