#include "store/Schema.h"

#include <QHash>
#include <stdexcept>

#include "store/NameKey.h"

namespace cal::schema {
namespace {

// "name C25" / "name N5.2" / "name D" / "name T", comma-separated.
QList<Field> parseFields(const char* fieldList) {
  // "promedio N5.2" gives a numeric field of width 5 with 2 decimals, and "fechanac D" a date of
  // width 8. The order of the text becomes the order of the fields, which is also the order of a
  // Record's values.
  QList<Field> out;
  for (const QString& part : QString::fromLatin1(fieldList).split(',', Qt::SkipEmptyParts)) {
    const QStringList w = part.simplified().split(' ');
    Field f;
    f.name = w[0];
    // Each part must have a name and a type: w[1] is read without a check.
    const QString t = w[1];
    switch (t[0].toLatin1()) {
      case 'C': f.type = Type::C; f.width = t.mid(1).toInt(); break;
      case 'N': {
        f.type = Type::N;
        const QStringList wd = t.mid(1).split('.');
        f.width = wd[0].toInt();
        // "N4" splits into one piece only and so has no decimals.
        f.decimals = wd.size() > 1 ? wd[1].toInt() : 0;
        break;
      }
      case 'D': f.type = Type::D; f.width = 8; break;
      case 'T': f.type = Type::T; f.width = 8; break;
      // The lists are parsed on first use, so a wrong type letter shows up as an exception from
      // the first call that needs the tables, not when compiling.
      default: throw std::logic_error("bad field list");
    }
    out.append(f);
  }
  return out;
}

// Key expressions as the tags give them; the ":w" key widths only shape the
// look-up keys of the old table store, so here the fields alone matter.
Tag tag(const char* name, const char* expr, bool unique = false, bool enforced = true) {
  Tag t;
  t.name = QString::fromLatin1(name);
  // "cue+anexo+tipodoc:4" leaves the fields cue, anexo and tipodoc, in that order.
  for (const QString& p : QString::fromLatin1(expr).split('+')) t.fields.append(p.trimmed().section(':', 0, 0));
  t.unique = unique;
  // A tag that is not unique is never enforced, although the parameter defaults to true; passing
  // false marks a unique tag whose rule is not to be held.
  t.enforced = unique && enforced;
  return t;
}
// Lets the third argument of tag read as a mark in the definitions below.
constexpr bool U = true;

// The look-up of a person's rows by their document as compared, blanks at
// its ends aside, with `more` key fields after it.
Lookup byDocument(const QStringList& more) {
  return {"documento", QStringList{"cue", "anexo", "tipodoc", documentKey({})} + more};
}

// Shared by tipodoc, condicion and tipocali, whose codes are kept per cue and anexo; a change here
// alters all three.
const char* kCatalogue = "cue C7, anexo C2, codigo N4, descrip C20, elegir N1, fechalta T, fechmodi T, fechbaja T";
// These tables have no cue or anexo, so codigo alone is their unique key.
const char* kFixed = "codigo N2, descrip C20";

QList<Table> build() {
  QList<Table> t;
  // The compiler joins the adjacent pieces of a field list into one text, so a piece that others
  // follow must end in a comma, or two fields would run together. Here nrotitulo is part of the
  // unique key: one document may have several rows for the same carrera under different title
  // numbers.
  t.append({"alumnos",
            parseFields("cue C7, anexo C2, apellido C25, nombres C25, tipodoc N4, documento C10, lugarnac C53,"
                        "fechanac D, promedio N5.2, observacio C250, fechagre D, libromatr C20, foliolibr C20,"
                        "fechaotor D, carrera N10, cerrado N1, impreso N1, fechacerr T, fechaimpr T,"
                        "validacion C64, acta C20, copia N4, nrotitulo N4, exportado N1, fechalta T, fechmodi T,"
                        "fechbaja T"),
            {tag("Alumnos", "cue+anexo+tipodoc:4+documento+carrera:10+nrotitulo:4", U), tag("Carrera", "carrera")}});
  // Analitico and analicarr hold the same seven fields in a different order, so they set the same
  // uniqueness rule but sort differently. nrotitulo is in neither.
  t.append({"analitico",
            parseFields("cue C7, anexo C2, tipodoc N4, documento C10, ano N4, carrera N10, asigna N10,"
                        "descripcio C100, califica N5.2, califica2 N4, condicion N4, mesasigna N2, anoasigna N4,"
                        "establecim N4, nrotitulo N6, fechalta T, fechmodi T, fechbaja T"),
            {tag("Analitico", "cue+anexo+carrera:10+tipodoc:4+documento+ano:4+asigna:10", U),
             tag("asignatur", "carrera:10+ano:4+asigna:10"),
             tag("analicarr", "cue+anexo+tipodoc:4+documento+carrera:10+ano:4+asigna:10", U)}});
  // Only Numero is unique: the same title may have several rows as long as papelserie or
  // papelnumer differs.
  t.append({"impresiones",
            parseFields("cue C7, anexo C2, tipodoc N4, documento C10, nrotitulo N6, impreso N2, impresofec T,"
                        "papelserie N10, papelnumer N8, imprepag1 N2, imprepag2 N2, imprepag3 N2, imprepag4 N2,"
                        "cod_copia N10, anulado N2, anuladofec T, observacio C250, fechalta T, fechmodi T,"
                        "fechbaja T, carrera N10"),
            {tag("Impresion", "cue+anexo+tipodoc:4+documento+carrera:10+nrotitulo:10"),
             tag("Titulo", "cue+anexo+nrotitulo:6"),
             tag("Numero", "cue+anexo+tipodoc:4+documento+papelserie:4+papelnumer:8+nrotitulo:6", U),
             tag("Serie", "cue+anexo+papelserie:4+papelnumer:8")}});
  t.append({"carreras",
            parseFields("cue C7, anexo C2, codigo N10, tipotitulo N1, descripci1 C240, descripci2 C32,"
                        "normaprob C50, normaratif C39, nroinscrip C19, valideznac C40, materia N10, fechalta T,"
                        "fechbaja T, descrip C240"),
            {tag("carreras", "cue+anexo+codigo:10", U)}});
  // The key includes ano, so a codigo may appear again in another year of the same carrera.
  t.append({"asignaturas",
            parseFields("cue C7, anexo C2, ano N4, carrera N10, codigo N10, descripcio C100, fechalta T, fechbaja T"),
            {tag("Asignatura", "cue+anexo+carrera:10+ano:4+codigo:10", U)}});
  t.append({"establecimientos",
            parseFields("cue C7, anexo C2, normativa C80, descripcio C60, domicilio C60, ciudad C60, provincia N2,"
                        "cartera C80, area C80, copost N4, gestion N2, turnos N2, situacion N2, pagina C50,"
                        "mailinstu C50, maildirec C50, director C70, secretario C70, telefono C30, celular C30,"
                        "pcs N4, laser N4, ink N4, intbanda N1, intele N1, serie N10, planillas N4, desde N10,"
                        "hasta N10, fechbaja T, principal N1, fechalta T, fechmodi T, fundire C50, funsecre C50,"
                        "terdire C50, tersecre C50, cupon N1"),
            {tag("Establecim", "cue+anexo", U)}});
  t.append({"provincias", parseFields(kFixed), {tag("PROVINCIAS", "codigo", U), tag("DESCRIP", "descrip")}});
  t.append({"margenes",
            parseFields("codigo N2, descrip C50, p1_t N5.2, p1_l N5.2, p2_t N5.2, p2_l N5.2, p3_t N5.2, p3_l N5.2,"
                        "p4_t N5.2, p4_l N5.2"),
            {tag("Margenes", "codigo", U)}});
  t.append({"tipodoc", parseFields(kCatalogue), {tag("TIPODOC", "cue+anexo+codigo:4", U)}});
  t.append({"condicion", parseFields(kCatalogue), {tag("CODIGO", "cue+anexo+codigo:4", U)}});
  for (const char* name : {"copias", "gestion", "turnos", "situinmu", "tipotitu"})
    t.append({name, parseFields(kFixed), {tag("TIPODOC", "codigo", U)}});
  // Has its own field list because its descrip is wider than the catalogues', it adds descrip2 and
  // it has no fechmodi.
  t.append({"grillaestable",
            parseFields("cue C7, anexo C2, codigo N4, descrip C50, descrip2 C20, elegir N1, fechalta T, fechbaja T"),
            {tag("CODIGO", "cue+anexo+codigo:4", U)}});
  // Its DESCRIP tag is unique in name only: the editors store repeated texts
  // and a look-up by text takes the first row in stored order.
  t.append({"tipocali", parseFields(kCatalogue),
            {tag("CODIGO", "cue+anexo+codigo:4", U), tag("DESCRIP", "cue+anexo+descrip", U, false)}});
  return t;
}

}  // namespace

QString documentKey(const QString& alias) {
  return alias.isEmpty() ? QStringLiteral("trim(documento)") : "trim(" + alias + ".documento)";
}

const QList<Lookup>& lookups(const QString& table) {
  // The grade lines have none: kept up on every line written, restored and
  // made at the start of a large installation, it would cost more than the
  // look-ups of the lines it would serve.
  // The search lists a school's transcripts unprinted first, then by name;
  // its filters of names are tested on the keys it holds (not the document:
  // holding it, the index would serve every join of a transcript by its
  // key, read whole for each joined row); the export list of every
  // transcript reads its names from the same index alone, which holds no
  // mark written on many rows at once (exported, closed), so such a mark
  // rewrites no folded key;
  // the rows whose names the key does not fold are found at once, so that
  // their school's lists know to sort every row. Its filter lists offer the
  // days of closing and of printing, each found once. The listing of the
  // transcripts not yet printed reads them in their stored order; a look-up
  // of only those rows, as one of every row in stored order would draw the
  // planner of any query by school that asks for stored order; it holds
  // every value that listing reads, so no row of the table is read.
  // The export list for printing elsewhere, the closed transcripts neither
  // printed nor exported, reads its rows' names from a look-up of only
  // those rows: marking transcripts exported takes them out of it, the
  // price of opening that list without reading the table.
  // The backup screen lists every school's transcripts by surname and
  // names, as "ALUMNOS" is written, a page at a time from this look-up.
  static const QHash<QString, QList<Lookup>> all{{"alumnos",
                                                  {byDocument({"carrera"}),
                                                   {"nombre", {"cue", "anexo", "coalesce(impreso = 1, -1)", nameKey("apellido"),
                                                               nameKey("nombres"), "apellido", "nombres", "tipodoc",
                                                               "carrera"}},
                                                   {"otrasletras", {"cue", "anexo"}, outsideAlphabet({})},
                                                   {"cierre", {"cue", "anexo", "substr(fechacerr, 1, 10)"}},
                                                   {"pendiente",
                                                    {"cue", "anexo", "apellido", "nombres", "carrera", "tipodoc",
                                                     "copia", "fechaotor", "fechacerr", "fechaimpr"},
                                                    "fechaimpr IS NULL"},
                                                   {"porexportar",
                                                    {"cue", "anexo", "apellido", "nombres", "tipodoc", "carrera",
                                                     "cerrado", "impreso", "exportado"},
                                                    "cerrado = 1 AND impreso = 0 AND exportado = 0"},
                                                   {"impresion", {"cue", "anexo", "substr(fechaimpr, 1, 10)"}},
                                                   {"apellido", {"apellido", "nombres"}}}},
                                                 {"impresiones", {byDocument({"carrera"})}}};
  static const QList<Lookup> none;
  const auto it = all.constFind(table);
  return it == all.constEnd() ? none : *it;
}

// The comparison is exact, capitals included, unlike the look-up of tables; -1 means that the
// table has no such field.
int Table::indexOf(const QString& f) const {
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].name == f) return i;
  return -1;
}

const Field& Table::field(const QString& f) const {
  int i = indexOf(f);
  if (i < 0) throw std::logic_error(("unknown field " + name + "." + f).toStdString());
  return fields[i];
}

QStringList Table::fieldNames() const {
  QStringList out;
  for (const Field& f : fields) out.append(f.name);
  return out;
}

const QList<Table>& storedTables() {
  static const QList<Table> tables = build();
  return tables;
}

// Not part of storedTables, so code that walks that list does not meet it; it has no tags either.
const Table& materias() {
  static const Table t{"materias", parseFields("cue C7, anexo C2, carrera N10, codigo N10"), {}};
  return t;
}

const Table& marker() {
  static const Table t{"initial", parseFields("inicio N1"), {}};
  return t;
}

namespace {

// The name asked for is lowered but the keys are not, so a table must be defined in lower case to
// be found: "Alumnos" finds "alumnos". An unknown name gives null.
const Table* find(const QString& name) {
  static const QHash<QString, const Table*> byName = [] {
    QHash<QString, const Table*> h;
    // The loop must bind by reference: the map keeps the address of the element in the static
    // list, and that of a copy would dangle.
    for (const Table& t : storedTables()) h.insert(t.name, &t);
    h.insert(materias().name, &materias());
    h.insert(marker().name, &marker());
    return h;
  }();
  return byName.value(name.toLower());
}

}  // namespace

bool hasTable(const QString& name) { return find(name) != nullptr; }

// For names known to be in the schema; test any other with hasTable first, as an unknown one
// throws.
const Table& table(const QString& name) {
  const Table* t = find(name);
  if (!t) throw std::logic_error(("unknown table " + name).toStdString());
  return *t;
}

}  // namespace cal::schema
