/*
 * Ties each file of an exchange set to its tables and messages, and works out where every field
 * sits in its fixed-width line. A caller picks an entry with file() or walks files(), then passes
 * it to layout(), which builds all the layouts on its first call and afterwards hands out the same
 * ones. Both tables are static and constant, so the references returned stay good while the
 * program runs.
 */
#include "exchange/ExchangeFiles.h"

#include <QHash>
#include <QRegularExpression>
#include <stdexcept>

namespace cal::exchange {

// The closing number counts the control column too: of the 922 characters for the students, 292
// are the three added texts and 10 the control sum, which leaves 620 for the stored fields.
const QList<ExchangeFile>& files() {
  static const QList<ExchangeFile> all = {
      {"ALUMNOS.TXT", "alumnos", "walum", "werroralum", "Falta Archivo de Alumnos",
       "Nombre del Archivo de Errores de Alumnos:", "c:\\ERRORES_ALUMNOS", 922},
      {"ESTABLECIMIENTOS.TXT", "establecimientos", "westablecimientos", "werrorestable",
       "Falta Archivo de Establecimientos", "Nombre del Archivo de Errores de Establecimientos:",
       "c:\\ERRORES_ESTABLECIMIENTOS", 1093},
      {"CARRERAS.TXT", "carreras", "wcarreras", "werrorcarrera", "Falta Archivo de Carreras",
       "Nombre del Archivo de Errores de Carrera:", "c:\\ERRORES_CARRERAS", 728},
      {"ASIGNATURAS.TXT", "asignaturas", "wasignaturas", "werrorasigna", "Falta Archivo de Asignaturas",
       "Nombre del Archivo de Errores de Asignaturas:", "c:\\ERRORES_ASIGNATURAS", 171},
      {"ANALITICOS.TXT", "analitico", "wanaliticos", "werroranaliti", "Falta Archivo de Analiticos",
       "Nombre del Archivo de Errores de Analíticos:", "c:\\ERRORES_ANALITICO", 228},
      {"IMPRESIONES.TXT", "impresiones", "wimpresiones", "werrorimpres", "Falta Archivo de Impresiones",
       "Nombre del Archivo de Errores de Impresiones:", "c:\\ERRORES_IMPRESIONES", 409},
      {"CONDICION.TXT", "condicion", "wcondicion", "werrorcondic", "Falta Archivo de Condición",
       "Nombre del Archivo de Errores de Condiciones:", "c:\\ERRORES_CONDICIONES", 86},
      {"GRILLAESTABLE.TXT", "grillaestable", "wgrillaestable", "werrorgrilla",
       "Falta Archivo de Grilla de Establecimientos", "Nombre del Archivo de Errores de Grilla Establecimientos:",
       "c:\\ERRORES_GRILLAESTABLE", 122},
      {"TIPOCALI.TXT", "tipocali", "wtipocali", "werrortipocal", "Falta Archivo de Tipos de Calificación",
       "Nombre del Archivo de Errores de Tipos de Calificación:", "c:\\ERRORES_TIPOCALI", 86},
      {"TIPODOC.TXT", "tipodoc", "wtipodoc", "werrortipodoc", "Falta Archivo de Tipos de Documento",
       "Nombre del Archivo de Errores de Tipos de Documentos:", "c:\\ERRORES_TIPODOC", 86},
  };
  return all;
}

// Matches the stored table's name exactly, not the file's; an unknown name is a programming error
// and throws.
const ExchangeFile& file(const QString& storedTable) {
  for (const ExchangeFile& f : files())
    if (f.storedTable == storedTable) return f;
  throw std::logic_error(("no exchange file for " + storedTable).toStdString());
}

int lineWidth(const schema::Field& f) {
  switch (f.type) {
    case schema::Type::D: return 8;
    case schema::Type::T: return 14;
    default: return f.width;
  }
}

namespace {

// Fields must be appended in wire order, because the offsets follow from their order alone.
Layout build(const ExchangeFile& file) {
  Layout l;
  l.table.name = file.workTable;
  l.table.fields = schema::table(file.storedTable).fields;
  if (file.storedTable == "alumnos")
    l.table.fields.append({{"destipo", schema::Type::C, 20, 0},
                           {"descripci1", schema::Type::C, 240, 0},
                           {"descripci2", schema::Type::C, 32, 0}});
  l.table.fields.append({kControl, schema::Type::N, 10, 0});
  // The texts the receiver shows beside a student, and the coupon flag, which
  // came to the establishments after the sum was fixed, are carried unsummed.
  const int stored = int(schema::table(file.storedTable).fields.size());
  // The offset is taken before the width is added: widths 7, 2 and 8 give offsets 0, 7 and 9 and a
  // length of 17.
  for (int i = 0; i < l.table.fields.size(); ++i) {
    const schema::Field& f = l.table.fields[i];
    l.offsets.append(l.length);
    l.summed.append(i < stored && !(file.storedTable == "establecimientos" && f.name == "cupon"));
    l.length += lineWidth(f);
  }
  if (l.length != file.lineLength)
    throw std::logic_error(QString("the line of %1 is %2 characters, not %3")
                               .arg(file.name)
                               .arg(l.length)
                               .arg(file.lineLength)
                               .toStdString());
  return l;
}

}  // namespace

const Layout& layout(const ExchangeFile& f) {
  // One file whose length disagrees with the schema makes this throw for whichever file was asked
  // for; the static then stays unset and the next call builds again.
  static const QHash<QString, Layout> all = [] {
    QHash<QString, Layout> h;
    for (const ExchangeFile& x : files()) h.insert(x.name, build(x));
    return h;
  }();
  // Going through the iterator gives a reference into the hash, where value(key) would give a
  // temporary copy. The entry must come from files(), since a name not found is not checked.
  return all.find(f.name).value();
}

// Both are judged as text, so leading zeros count: anexo "01" passes and "1" does not. Only the
// first problem is told, the cue's before the anexo's.
QString establishmentKeyProblem(const QString& cue, const QString& anexo) {
  static const QRegularExpression seven("^[0-9]{7}$"), two("^[0-9]{2}$");
  if (!seven.match(cue).hasMatch()) return QString("El CUE \"%1\" no tiene 7 dígitos").arg(cue);
  if (!two.match(anexo).hasMatch()) return QString("El anexo \"%1\" no tiene 2 dígitos").arg(anexo);
  return {};
}

}  // namespace cal::exchange
