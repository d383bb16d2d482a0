/*
 * Builds a school in stages: the establishment row, extra catalogue entries, then programs with
 * their plans. The establishment has to be stored first, because the later rows carry its cue and
 * anexo. Rows are read back after storing, so the GeneratedSchool returned holds the assigned
 * codes, which TranscriptWriter uses without querying the database. Random choices come from one
 * shared stream, so adding or moving a draw changes what follows it for the same seed.
 */
#include "generator/SchoolWriter.h"

#include "establishments/Establishments.h"
#include "generator/Names.h"
#include "generator/Stamps.h"
#include "plans/Programs.h"
#include "store/CatalogueRows.h"
#include "store/Database.h"

namespace cal::bench {
namespace {

// One numeral per plan year; addProgram indexes it from 0, so plans may not exceed seven years
// without a longer table.
const char* kRoman[] = {"I", "II", "III", "IV", "V", "VI", "VII"};

// The code of the establishment's default entry, the first in code order.
qint64 defaultEntry(Database& db, const QString& table, const QString& cue, const QString& anexo) {
  // The table name is one of the four catalogues, never data.
  return db
      .scalar(QString("SELECT codigo FROM \"%1\" WHERE cue = ? AND anexo = ? AND elegir = 1 ORDER BY codigo LIMIT 1")
                  .arg(table),
              {cue, anexo})
      .toLongLong();
}

}  // namespace

GeneratedSchool SchoolWriter::write(int index) {
  GeneratedSchool school;
  school.establishment = establishment(index);
  Establishments(db_).add(school.establishment);
  // Counts on finding the row just added; the later steps work from the stored version of it.
  school.establishment = *Establishments(db_).find(school.cue(), school.anexo());
  addCatalogueEntries(school);
  const int programs = index == 0 ? 6 : 3;
  for (int p = 0; p < programs; ++p) school.programs.append(addProgram(school, p));
  // An old program closed years ago still holds the transcripts issued under it.
  if (index == 0) {
    GeneratedProgram& old = school.programs.last();
    // The withdrawal goes to the database and to the copy in memory, because TranscriptWriter
    // looks at the copy's fechbaja to close this program's transcripts.
    Programs(db_).setWithdrawal(school.cue(), school.anexo(), old.program.integer("codigo"), stamps::withdrawn());
    old.program.set("fechbaja", stamps::withdrawn());
  }
  return school;
}

Record SchoolWriter::establishment(int index) {
  Record r(schema::table("establecimientos"));
  const QString number = QString::number(index + 1);
  // Index 1 gives 600137, padded to "0600137"; the step of 37 keeps each establishment's cue
  // distinct.
  r.set("cue", QString::number(600100 + index * 37).rightJustified(7, '0'));
  r.set("anexo", "00");
  r.set("normativa", "RESOLUCIÓN MINISTERIAL Nº " + QString::number(1000 + index) + "/98");
  r.set("descripcio", "ESCUELA SECUNDARIA Nº " + number);
  r.set("domicilio", "AV. SAN MARTÍN " + QString::number(100 + index * 250));
  r.set("ciudad", names::cities()[index % names::cities().size()]);
  r.set("provincia", 14);
  r.set("cartera", "MINISTERIO DE EDUCACIÓN");
  r.set("area", "DIRECCIÓN GENERAL DE EDUCACIÓN SECUNDARIA");
  r.set("copost", 5000 + index);
  r.set("gestion", 2);
  r.set("turnos", 1 + index % 6);
  r.set("situacion", 1);
  r.set("pagina", "www.escuela" + number + ".edu.ar");
  r.set("mailinstu", "secretaria@escuela" + number + ".edu.ar");
  r.set("maildirec", "direccion@escuela" + number + ".edu.ar");
  r.set("director", "PROF. " + random_.pick(names::givenNames()) + " " + random_.pick(names::surnames()));
  r.set("secretario", "PROF. " + random_.pick(names::givenNames()) + " " + random_.pick(names::surnames()));
  r.set("fundire", "DIRECTOR/A");
  r.set("funsecre", "SECRETARIO/A");
  r.set("telefono", "0351-44" + QString::number(10000 + index));
  r.set("pcs", 20);
  r.set("laser", 2);
  r.set("ink", 3);
  r.set("intbanda", 1);
  // Forms of series from 2017 on have two pages, earlier ones four: both kinds occur.
  static const int series[] = {2019, 2012, 2020, 2015};
  r.set("serie", series[index % 4]);
  r.set("planillas", 9999);
  // Ranges of 9999 forms, both ends included, that do not overlap: index 0 gets 100001 to 109999,
  // index 1 gets 200001 to 209999.
  r.set("desde", 100000 * (index + 1) + 1);
  r.set("hasta", 100000 * (index + 1) + 1 + 9999 - 1);
  r.set("cupon", 1);
  return r;
}

void SchoolWriter::addCatalogueEntries(GeneratedSchool& school) {
  const QString cue = school.cue(), anexo = school.anexo();
  auto add = [&](const QString& table, const QString& text, const std::optional<QString>& printed = std::nullopt) {
    // Asked for again before each insert, so that the entry added just before is taken into
    // account.
    const qint64 code = catalogue_rows::nextCode(db_, table, cue, anexo);
    db_.insert(table, catalogue_rows::entry(table, cue, anexo, code, text, 0, printed));
    return code;
  };
  Database::Transaction tx(db_);
  for (const char* t : {"APROBADO", "EQUIVALENCIA", "PROMOCIONADO"}) school.gradeTypes.append(add("tipocali", t));
  for (const auto& [name, printed] : QList<QPair<QString, QString>>{
           {"ESCUELA NORMAL SUPERIOR Nº 3", "E.N.S. Nº 3"},
           {"COLEGIO NACIONAL DE MONSERRAT", "COL. NAC. MONSERRAT"},
           {"INSTITUTO SAN JOSÉ", "INST. SAN JOSÉ"}})
    school.otherPlaces.append(add("grillaestable", name, printed));
  tx.commit();
  // Leaves writeLines the conditions it may draw besides the default; at least one must remain,
  // since pick cannot draw from an empty list.
  for (const Record& c : db_.records(schema::table("condicion"), "condicion", "WHERE cue = ? AND anexo = ?", {cue, anexo}))
    if (c.integer("elegir") == 0 && !c.text("descrip").startsWith("OTRO")) school.otherConditions.append(c.integer("codigo"));
  school.defaultGradeType = defaultEntry(db_, "tipocali", cue, anexo);
  school.defaultCondition = defaultEntry(db_, "condicion", cue, anexo);
  school.defaultPlace = defaultEntry(db_, "grillaestable", cue, anexo);
}

// Composes the plan in memory, stores it through Programs, then reads the subjects back to learn
// the codes they were given.
GeneratedProgram SchoolWriter::addProgram(const GeneratedSchool& school, int number) {
  StudyPlan plan;
  const QString title = names::programs()[number % names::programs().size()];
  plan.program.set("tipotitulo", number % 4 == 3 ? 2 : 1);
  plan.program.set("descripci1", title);
  plan.program.set("descripci2", "BACHILLER");
  plan.program.set("normaprob", "RESOLUCIÓN Nº " + QString::number(100 + number * 17) + "/05");
  plan.program.set("normaratif", "DICTAMEN Nº " + QString::number(2000 + number));
  plan.program.set("nroinscrip", "RA-" + QString::number(40000 + number * 3));
  plan.program.set("valideznac", "MINISTERIO DE EDUCACIÓN DE LA NACIÓN");
  plan.program.set("descrip", "ORIENTACIÓN " + QString::number(number + 1));
  const int years = random_.between(3, 7);
  for (int y = 0; y < years; ++y) {
    // A fresh copy for each year: takeAt removes what it draws, so a subject occurs once in a year
    // but may return in another, as "HISTORIA I" and "HISTORIA III".
    QStringList pool = names::subjects();
    const int count = random_.between(6, 10);
    for (int s = 0; s < count; ++s) {
      Record line = StudyPlan::blankLine();
      line.set("descripcio", pool.takeAt(random_.between(0, int(pool.size()) - 1)) + " " + kRoman[y]);
      plan.years[y].append(line);
    }
  }
  Programs(db_).add(school.cue(), school.anexo(), plan);
  // codigo is not set above, so it can be read only once add has stored the plan.
  const qint64 code = plan.program.integer("codigo");

  // A few subjects left the plan; transcripts closed before keep their lines.
  Database::Transaction tx(db_);
  const schema::Table& def = schema::table("asignaturas");
  GeneratedProgram out;
  out.program = plan.program;
  out.years = years;
  out.subjects = db_.records(def, "asignaturas", "WHERE cue = ? AND anexo = ? AND carrera = ? ORDER BY ano, codigo",
                             {school.cue(), school.anexo(), code});
  // About 4 in 100 subjects are withdrawn. Both the copy and the stored row are stamped, as
  // writeLines looks at the copy to skip withdrawn subjects in open transcripts.
  for (Record& s : out.subjects) {
    if (!random_.chance(4)) continue;
    s.set("fechbaja", stamps::withdrawn());
    db_.update("asignaturas", def, {{"fechbaja", stamps::withdrawn()}},
               "cue = ? AND anexo = ? AND carrera = ? AND ano = ? AND codigo = ?",
               {school.cue(), school.anexo(), code, s.integer("ano"), s.integer("codigo")});
  }
  tx.commit();
  return out;
}

}  // namespace cal::bench
