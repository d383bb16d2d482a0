/*
 * Generates transcripts row by row through three bulk inserts, without reading the database. For
 * each one, write picks a student and a program, decides whether it is closed and how many years
 * are graded, and lets writeLines add the grade lines and return the average for the header. A
 * closed transcript may then go to writePrinting, which takes paper numbers from a counter shared
 * by the whole school. The header is added last, once its average and printing fields are known.
 */
#include "generator/TranscriptWriter.h"

#include "generator/Names.h"
#include "generator/Stamps.h"
#include "store/BulkInsert.h"

namespace cal::bench {
namespace {

// A fixed year instead of the clock's, so that the same seed keeps giving the same dates.
constexpr int kLastYear = 2025;
const schema::Table& headerTable() { return schema::table("alumnos"); }
const schema::Table& lineTable() { return schema::table("analitico"); }
const schema::Table& printingTable() { return schema::table("impresiones"); }

}  // namespace

void TranscriptWriter::write(const GeneratedSchool& school, int transcripts, GeneratedCounts& counts) {
  // One writer serves several schools, so the paper counter restarts at each school's first form.
  nextPaper_ = school.establishment.integer("desde");
  Student student;
  QList<int> studentPrograms;
  for (int i = 0; i < transcripts; ++i) {
    // Some students hold a transcript in a second program.
    const bool sameStudent = i > 0 && studentPrograms.size() < school.programs.size() && random_.chance(5);
    if (!sameStudent) {
      student = newStudent(i);
      studentPrograms.clear();
    }
    // If the student already has the drawn program, the next free one is taken, wrapping round.
    // The loop ends because a student kept from the previous pass still lacks at least one
    // program.
    int index = random_.between(0, int(school.programs.size()) - 1);
    while (studentPrograms.contains(index)) index = (index + 1) % int(school.programs.size());
    studentPrograms.append(index);
    const GeneratedProgram& program = school.programs[index];

    Progress p;
    p.closed = program.program.stamp("fechbaja").isValid() || random_.chance(60);
    if (p.closed) {
      // The last start allowed puts the final school year in 2024, so issue and printing, at most
      // 330 days after 20 December, still fall in 2025.
      p.startYear = random_.between(1990, kLastYear - program.years);
      p.gradedYears = program.years;
    } else {
      // The plan is still running: with five years and a start in 2023, 2023 and 2024 are graded
      // and 2025 is not.
      p.startYear = random_.between(kLastYear - program.years + 1, kLastYear);
      p.gradedYears = std::min(program.years, kLastYear - p.startYear);
    }

    Record h(headerTable());
    h.set("cue", school.cue());
    h.set("anexo", school.anexo());
    h.set("apellido", student.apellido);
    h.set("nombres", student.nombres);
    h.set("tipodoc", student.tipodoc);
    h.set("documento", student.documento);
    h.set("lugarnac", student.lugarnac);
    h.set("fechanac", student.fechanac);
    h.set("promedio", writeLines(school, program, student, p, counts));
    // A new number every three years: starts in 1990 to 1992 give 1, 1993 gives 2.
    h.set("libromatr", QString::number(1 + (p.startYear - 1990) / 3));
    h.set("foliolibr", QString::number(random_.between(1, 400)));
    h.set("acta", QString::number(random_.between(1, 9000)));
    h.set("carrera", program.program.integer("codigo"));
    h.set("fechalta", QDateTime(QDate(p.startYear, 3, 10), QTime(10, 0)));
    if (p.closed) {
      const QDate graduation(p.startYear + program.years - 1, 12, 20);
      const QDate emission = graduation.addDays(random_.between(30, 300));
      h.set("fechagre", graduation);
      h.set("fechaotor", emission);
      h.set("cerrado", 1);
      h.set("fechacerr", QDateTime(emission, QTime(11, 0)));
      if (random_.chance(45) && nextPaper_ <= school.establishment.integer("hasta")) {
        h.set("impreso", 1);
        h.set("copia", 1);
        h.set("fechaimpr", QDateTime(emission.addDays(random_.between(1, 30)), QTime(12, 0)));
        // Needs the key columns, copia and fechaimpr already set in h, since the printing records
        // copy them.
        writePrinting(school, h, counts);
      } else if (random_.chance(3)) {
        h.set("exportado", 1);
      }
    } else if (random_.chance(4)) {
      h.set("fechbaja", stamps::withdrawn());
    }
    headers_.add(h);
    ++counts.transcripts;
  }
}

TranscriptWriter::Student TranscriptWriter::newStudent(qint64 number) {
  Student s;
  s.tipodoc = random_.chance(92) ? 1 : random_.between(2, 30);
  // Increasing numbers with gaps: unique within the establishment, of varying length.
  s.documento = QString::number(20000000 + number * 3 + random_.between(0, 2));
  s.apellido = random_.pick(names::surnames());
  if (random_.chance(30)) s.apellido += " " + random_.pick(names::surnames());
  s.nombres = random_.pick(names::givenNames());
  s.lugarnac = random_.pick(names::cities());
  s.fechanac = QDate(random_.between(1972, 2012), random_.between(1, 12), random_.between(1, 28));
  return s;
}

double TranscriptWriter::writeLines(const GeneratedSchool& school, const GeneratedProgram& program, const Student& s,
                                    const Progress& p, GeneratedCounts& counts) {
  qint64 cents = 0;  // the grades' sum in hundredths, so the average rounds exactly
  // Counts numeric grades only; lines with a grade type stay out of the average. For 7.25 and 8.00
  // the sum is 1525, and (3050 + 2) / 4 gives 763, so 7.63; with no grades the average is 0.
  qint64 graded = 0;
  for (const Record& subject : program.subjects) {
    // A transcript still open follows the plan as it stands now.
    if (!p.closed && subject.stamp("fechbaja").isValid()) continue;
    const int year = int(subject.integer("ano"));
    Record l(lineTable());
    l.set("cue", school.cue());
    l.set("anexo", school.anexo());
    l.set("tipodoc", s.tipodoc);
    l.set("documento", s.documento);
    l.set("ano", year);
    l.set("carrera", subject.integer("carrera"));
    l.set("asigna", subject.integer("codigo"));
    l.set("descripcio", subject.text("descripcio"));
    l.set("fechalta", QDateTime(QDate(p.startYear, 3, 10), QTime(10, 0)));
    if (year <= p.gradedYears) {
      if (random_.chance(8)) {
        l.set("califica2", random_.pick(school.gradeTypes));
      } else {
        // Quarter steps from 6.00 to 10.00, which a double holds exactly.
        const double grade = random_.between(24, 40) / 4.0;
        l.set("califica", grade);
        cents += qRound64(grade * 100);
        ++graded;
      }
      l.set("condicion", random_.chance(90) ? school.defaultCondition : random_.pick(school.otherConditions));
      l.set("establecim", random_.chance(95) ? school.defaultPlace : random_.pick(school.otherPlaces));
      const int month = random_.pick(QList<int>{12, 12, 12, 7, 3});
      l.set("mesasigna", month);
      // Year 1 is the start year, and month 3 falls in the following calendar year: start 2015,
      // year 2, month 3 gives 2017.
      l.set("anoasigna", p.startYear + year - 1 + (month == 3 ? 1 : 0));
    } else {
      l.set("califica2", school.defaultGradeType);
      l.set("condicion", school.defaultCondition);
      l.set("establecim", school.defaultPlace);
    }
    lines_.add(l);
    ++counts.gradeLines;
  }
  // Halves of a cent away from zero, as the editor rounds its average.
  return graded ? double((2 * cents + graded) / (2 * graded)) / 100.0 : 0.0;
}

void TranscriptWriter::writePrinting(const GeneratedSchool& school, const Record& header, GeneratedCounts& counts) {
  const qint64 series = school.establishment.integer("serie");
  auto form = [&](bool annulled) {
    Record r(printingTable());
    for (const char* f : {"cue", "anexo", "tipodoc", "documento", "carrera"}) r.set(f, header.value(f));
    r.set("nrotitulo", 1);
    r.set("impreso", annulled ? 0 : 1);
    r.set("impresofec", header.stamp("fechaimpr"));
    r.set("papelserie", series);
    r.set("papelnumer", nextPaper_++);
    // Forms of series 2017 and later have two pages.
    const int pages = series >= 2017 ? 2 : 4;
    for (int page = 1; page <= 4; ++page) r.set(QString("imprepag%1").arg(page), page <= pages ? 1 : 0);
    r.set("cod_copia", header.integer("copia"));
    r.set("fechalta", header.stamp("fechaimpr"));
    if (annulled) {
      r.set("anulado", 1);
      r.set("anuladofec", header.stamp("fechaimpr"));
      r.set("observacio", "PAPEL DAÑADO EN LA IMPRESORA");
    }
    printings_.add(r);
    ++counts.printings;
  };
  // write has checked that one form is left; an annulled one comes first only if a second remains
  // for the good printing. With hasta and the next number both 109999, it is skipped.
  if (random_.chance(4) && nextPaper_ + 1 <= school.establishment.integer("hasta")) form(true);
  form(false);
}

}  // namespace cal::bench
