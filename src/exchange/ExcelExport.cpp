#include "exchange/ExcelExport.h"

#include <QDir>
#include <QFileInfo>

#include "store/Database.h"
#include "store/Record.h"
#include "store/Schema.h"

namespace cal::exchange {
namespace {

// A listed header: its document type and its program are the establishment's.
const char* kListed =
    " FROM alumnos a"
    " JOIN tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc"
    " JOIN carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera"
    " WHERE a.cue = ?1 AND a.anexo = ?2";

// The printings of a header, matched on the whole document number.
QString lastValid(const QString& field) {
  return "COALESCE((SELECT i." + field +
         " FROM impresiones i WHERE i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc"
         " AND rtrim(i.documento) = rtrim(a.documento) AND i.carrera = a.carrera AND i.anulado = 0"
         " ORDER BY i.nrotitulo DESC, i.rowid DESC LIMIT 1), 0)";
}

QString catalogueText(const QString& table, const QString& code) {
  return "(SELECT k.descrip FROM " + table + " k WHERE k.cue = g.cue AND k.anexo = g.anexo AND k.codigo = g." + code +
         " ORDER BY k.rowid LIMIT 1)";
}

// The type and width each worksheet column takes: a stored field's own, or
// the text that stands in for a code.
schema::Field column(const QString& name) {
  static const QHash<QString, schema::Field> own{
      {"tipodoc_text", {"tipodoc", schema::Type::C, 20}},  {"carrera", {"carrera", schema::Type::C, 240}},
      {"asigna", {"asigna", schema::Type::C, 100}},       {"califica2", {"califica2", schema::Type::C, 20}},
      {"condicion", {"condicion", schema::Type::C, 20}},  {"establecim", {"establecim", schema::Type::C, 50}},
      {"serie", {"serie", schema::Type::N, 4}},           {"planilla", {"planilla", schema::Type::N, 10}}};
  if (own.contains(name)) return own.value(name);
  for (const char* t : {"alumnos", "analitico", "impresiones"}) {
    const schema::Table& def = schema::table(t);
    if (def.has(name)) return def.field(name);
  }
  return {name, schema::Type::C, 10};
}

}  // namespace

qint64 ExcelExport::listed() {
  return db_.scalar(QString("SELECT count(*)") + kListed, {cue_, anexo_}).toLongLong();
}

excel::Sheet ExcelExport::sheet(const QStringList& columns, const QString& sql) {
  schema::Table def;
  excel::Sheet out;
  for (const QString& name : columns) {
    const schema::Field f = column(name);
    def.fields.append(f);
    const char type = f.type == schema::Type::C ? 'C' : f.type == schema::Type::N ? 'N' : f.type == schema::Type::D ? 'D' : 'T';
    out.columns.append({f.name, type, f.width, f.decimals});
  }
  db_.eachRow(sql, {cue_, anexo_}, [&](const QVariantList& row) {
    Record r(def);
    for (int i = 0; i < row.size(); ++i) r.setAt(i, row[i]);
    out.rows.append(r.values());
  });
  return out;
}

excel::Sheet ExcelExport::students() {
  const QStringList columns{"cue",       "anexo",    "apellido",  "nombres",   "tipodoc_text", "documento", "lugarnac",
                            "fechanac",  "promedio", "observacio", "fechagre", "libromatr",    "foliolibr", "fechaotor",
                            "carrera",   "cerrado",  "impreso",   "fechacerr", "fechaimpr",    "acta",      "copia",
                            "nrotitulo", "exportado", "serie",    "planilla"};
  const QString sql =
      "SELECT a.cue, a.anexo, a.apellido, a.nombres, t.descrip, a.documento, a.lugarnac, a.fechanac, a.promedio,"
      " a.observacio, a.fechagre, a.libromatr, a.foliolibr, a.fechaotor, c.descripci1, a.cerrado, a.impreso,"
      " a.fechacerr, a.fechaimpr, a.acta, a.copia, a.nrotitulo, a.exportado, " +
      lastValid("papelserie") + ", " + lastValid("papelnumer") + kListed + " ORDER BY a.apellido, a.nombres, a.rowid";
  return sheet(columns, sql);
}

excel::Sheet ExcelExport::lines() {
  const QStringList columns{"cue",       "anexo",     "tipodoc",    "documento",  "ano",        "carrera",    "asigna",
                            "califica",  "califica2", "condicion",  "mesasigna",  "anoasigna",  "nrotitulo",  "establecim",
                            "papelserie", "papelnumer", "fechalta", "anuladofec", "observacio"};
  const QString sql =
      "SELECT g.cue, g.anexo, g.tipodoc, g.documento, g.ano, c.descripci1, s.descripcio, g.califica, " +
      catalogueText("tipocali", "califica2") + ", " + catalogueText("condicion", "condicion") +
      ", g.mesasigna, g.anoasigna, g.nrotitulo, " + catalogueText("grillaestable", "establecim") +
      ", i.papelserie, i.papelnumer, i.fechalta, CASE WHEN i.anulado <> 0 THEN i.anuladofec END, i.observacio"
      " FROM analitico g"
      " JOIN carreras c ON c.cue = g.cue AND c.anexo = g.anexo AND c.codigo = g.carrera"
      " JOIN asignaturas s ON s.cue = g.cue AND s.anexo = g.anexo AND s.carrera = g.carrera AND s.ano = g.ano"
      "  AND s.codigo = g.asigna"
      " JOIN impresiones i ON i.cue = g.cue AND i.anexo = g.anexo AND i.tipodoc = g.tipodoc"
      "  AND rtrim(i.documento) = rtrim(g.documento) AND i.carrera = g.carrera"
      " WHERE g.cue = ?1 AND g.anexo = ?2 AND EXISTS (SELECT 1" +
      QString(kListed) +
      " AND a.tipodoc = g.tipodoc AND rtrim(a.documento) = rtrim(g.documento))"
      " ORDER BY g.tipodoc, g.documento, g.carrera, g.ano, g.asigna, i.nrotitulo, i.rowid";
  return sheet(columns, sql);
}

QStringList ExcelExport::write(const QString& studentsName, const QString& linesName) {
  QStringList paths = writeSplit(studentsName, students());
  paths += writeSplit(linesName, lines());
  return paths;
}

QString ExcelExport::withExtension(const QString& name) {
  return QFileInfo(name).suffix().isEmpty() ? name + ".xls" : name;
}

QStringList ExcelExport::writeSplit(const QString& name, const excel::Sheet& sheet, int perFile) {
  const QString first = withExtension(name);
  const QFileInfo info(first);
  QStringList paths;
  qsizetype from = 0;
  do {
    excel::Sheet part{sheet.columns, sheet.rows.mid(from, perFile)};
    const QString path = paths.isEmpty() ? first
                                         : info.dir().filePath(QString("%1_%2.%3").arg(info.completeBaseName())
                                                                   .arg(paths.size() + 1).arg(info.suffix()));
    excel::writeExcel2(path, part);
    paths.append(path);
    from += perFile;
  } while (from < sheet.rows.size());
  return paths;
}

}  // namespace cal::exchange
