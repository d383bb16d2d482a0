/*
 * Reads and writes an establishment's programs, their subjects and the subject texts on transcript
 * grade lines. load puts a plan together from find, closedTranscripts and subjectLines; add and
 * modify store one back within a transaction. Neither of them calls check, so a caller that wants
 * its refusals has to ask for them first. The materia column of a program holds the last subject
 * number given out, and modify numbers new subjects on from there.
 */
#include "plans/Programs.h"

#include "platform/DateText.h"
#include "store/Database.h"
#include "store/EstablishmentKey.h"

namespace cal {
namespace {

const schema::Table& programs() { return schema::table("carreras"); }
const schema::Table& subjects() { return schema::table("asignaturas"); }

// The keys of a program and of a subject: the establishment's, then their own.
const QString kProgramKey = EstablishmentKey::where() + " AND codigo = ?";
// The placeholders are filled by position, so the values must come as cue, anexo, carrera, ano,
// codigo, the order storeSubject uses.
const QString kSubjectKey = EstablishmentKey::where() + " AND carrera = ? AND ano = ? AND codigo = ?";

}  // namespace

std::optional<Record> Programs::find(const QString& cue, const QString& anexo, qint64 codigo) {
  return db_.first(programs(), "carreras", kProgramKey, {cue, anexo, codigo});
}

std::optional<Record> Programs::firstOf(const QString& cue, const QString& anexo) {
  const EstablishmentKey key{cue, anexo};
  return db_.first(programs(), "carreras", key.where(), key.params());
}

// Gaps are not filled: codes 1, 2 and 5 give 6. Without any program max is null, coalesce makes it
// 0 and the first code is 1.
qint64 Programs::nextCode(const QString& cue, const QString& anexo) {
  const EstablishmentKey key{cue, anexo};
  return db_.scalar("SELECT coalesce(max(codigo), 0) + 1 FROM carreras WHERE " + key.where(), key.params()).toLongLong();
}

qint64 Programs::closedTranscripts(const QString& cue, const QString& anexo, qint64 codigo) {
  const EstablishmentKey key{cue, anexo};
  return db_.count("alumnos", key.where() + " AND carrera = ? AND cerrado = 1", key.params({codigo}));
}

std::array<QList<Record>, StudyPlan::kYears> Programs::subjectLines(const QString& cue, const QString& anexo,
                                                                    qint64 codigo, qint64 cerrados) {
  std::array<QList<Record>, StudyPlan::kYears> years;
  // A subject stored with a year outside 1 to 7 stands on no page and is
  // never touched by a save.
  const EstablishmentKey key{cue, anexo};
  const auto stored = db_.records(subjects(), "asignaturas",
                                  "WHERE " + key.where() + " AND carrera = ? AND ano BETWEEN 1 AND 7 "
                                  "ORDER BY ano, codigo",
                                  key.params({codigo}));
  for (const Record& s : stored) {
    // Starting from a blank page line gives the record the editor's own columns as well, which the
    // stored subject does not have.
    Record line = StudyPlan::blankLine();
    line.assignFrom(s);
    // The box is not stored; it is worked out from the withdrawal stamp, and storeSubject turns it
    // back into one.
    line.set("baja", s.stamp("fechbaja").isValid() ? 1 : 0);
    line.set("cerrados", cerrados);
    // Year 3 goes to years[2]. The BETWEEN in the query is what keeps this index inside the array.
    years[s.integer("ano") - 1].append(line);
  }
  return years;
}

std::optional<StudyPlan> Programs::load(const QString& cue, const QString& anexo, qint64 codigo) {
  auto row = find(cue, anexo, codigo);
  if (!row) return std::nullopt;
  StudyPlan plan;
  plan.program = *row;
  plan.years = subjectLines(cue, anexo, codigo, closedTranscripts(cue, anexo, codigo));
  return plan;
}

// Stops at the first failure, so the order of the tests decides which message appears. A field of
// blanks counts as missing. Exactly 125 subjects pass and 126 are refused.
Refusal Programs::check(const StudyPlan& plan) {
  auto blank = [&plan](const char* field) { return plan.program.text(field).trimmed().isEmpty(); };
  if (blank("descripci1")) return Message::error("Falta Descripción de Título");
  if (blank("descripci2")) return Message::error("Falta Equivalencia Ley Nº 26.606");
  if (blank("normaprob")) return Message::error("Falta Norma de Aprobación");
  if (blank("valideznac")) return Message::error("Falta Otorgamiento de Validez Nacional");
  if (plan.subjectCount() > StudyPlan::kMaxSubjects)
    return Message::error("La carrera no pude tener más de 125 materias");
  return {};
}

Programs::Saved Programs::add(const QString& cue, const QString& anexo, StudyPlan& plan) {
  Database::Transaction tx(db_);
  // The code the plan arrives with serves only for this test; the new row takes the one from
  // nextCode, read inside the same transaction.
  if (find(cue, anexo, plan.program.integer("codigo"))) return Saved::AlreadyStored;
  const QDateTime now = datetext::now();
  const qint64 code = nextCode(cue, anexo);

  Record row(programs());
  row.assignFrom(plan.program);
  row.set("cue", cue);
  row.set("anexo", anexo);
  row.set("codigo", code);
  row.set("materia", 0);
  row.set("fechalta", now);
  row.set("fechbaja", QDateTime());
  db_.insert("carreras", row);

  // Whatever the lines carry (copied codes, stamps, a ticked box), a new
  // program's subjects are stored active and numbered in page order.
  qint64 counter = 0;
  // One counter runs through all the years: two subjects in year 1 and three in year 2 get codes 1
  // to 2 and 3 to 5. Lines without text are not stored and use up no number.
  for (int year = 1; year <= StudyPlan::kYears; ++year)
    for (const Record& line : plan.years[year - 1])
      if (StudyPlan::hasText(line)) insertSubject(cue, anexo, code, year, ++counter, line.text("descripcio"), now);
  db_.update("carreras", programs(), {{"materia", counter}}, kProgramKey, {cue, anexo, code});
  tx.commit();

  // The caller's plan is changed only after the commit, so a failed save leaves it as it was
  // typed.
  row.set("materia", counter);
  plan.program = row;
  return Saved::Done;
}

// The plan is const, so the codes given to new lines do not reach the caller's copy; it must load
// the plan again before another save, or those lines would still carry code 0 and be inserted
// anew.
Programs::Saved Programs::modify(const QString& cue, const QString& anexo, const StudyPlan& plan) {
  Database::Transaction tx(db_);
  const qint64 code = plan.program.integer("codigo");
  const auto stored = find(cue, anexo, code);
  if (!stored) return Saved::Missing;
  const QDateTime now = datetext::now();

  // Only these columns are taken from the screen. The program's start and withdrawal stamps stay
  // as stored, and materia is written separately once the lines are numbered.
  QVariantMap texts;
  for (const char* f : {"tipotitulo", "descripci1", "descrip", "descripci2", "normaprob", "normaratif", "nroinscrip",
                        "valideznac"})
    texts.insert(f, plan.program.value(f));
  db_.update("carreras", programs(), texts, kProgramKey, {cue, anexo, code});

  // The counter never goes back, whatever copy of it the screen holds.
  qint64 counter = std::max(stored->integer("materia"), plan.program.integer("materia"));
  for (int year = 1; year <= StudyPlan::kYears; ++year) {
    for (const Record& line : plan.years[year - 1]) {
      // A stored subject whose text was cleared is passed over too, so it keeps its stored text
      // and stamp.
      if (!StudyPlan::hasText(line)) continue;
      qint64 subject = line.integer("codigo");
      // Code 0 marks a line not stored yet. With 12 stored in materia and 10 on the screen, the
      // first new subject gets 13.
      if (subject == 0) {
        subject = ++counter;
        insertSubject(cue, anexo, code, year, subject, line.text("descripcio"), now);
      } else {
        storeSubject(cue, anexo, code, year, line, now);
      }
      rewriteGradeLines(cue, anexo, code, year, subject, line.text("descripcio"));
    }
  }
  db_.update("carreras", programs(), {{"materia", counter}}, kProgramKey, {cue, anexo, code});
  tx.commit();
  return Saved::Done;
}

void Programs::insertSubject(const QString& cue, const QString& anexo, qint64 program, int year, qint64 code,
                             const QString& text, const QDateTime& now) {
  Record s(subjects());
  s.set("cue", cue);
  s.set("anexo", anexo);
  s.set("ano", year);
  s.set("carrera", program);
  s.set("codigo", code);
  s.set("descripcio", text);
  s.set("fechalta", now);
  db_.insert("asignaturas", s);
}

void Programs::storeSubject(const QString& cue, const QString& anexo, qint64 program, int year, const Record& line,
                            const QDateTime& now) {
  const QVariantList key = {cue, anexo, program, year, line.integer("codigo")};
  const auto stored = db_.first(subjects(), "asignaturas", kSubjectKey, key);
  // A subject withdrawn earlier keeps the date it was withdrawn on; only a
  // newly ticked box takes the time of this save.
  QDateTime fechbaja;
  // With the box clear fechbaja stays null, and the update below then makes a withdrawn subject
  // active again.
  if (line.integer("baja") == 1)
    fechbaja = stored && stored->stamp("fechbaja").isValid() ? stored->stamp("fechbaja") : now;
  db_.update("asignaturas", subjects(), {{"descripcio", line.text("descripcio")}, {"fechbaja", fechbaja}},
             kSubjectKey, key);
}

void Programs::rewriteGradeLines(const QString& cue, const QString& anexo, qint64 program, int year, qint64 subject,
                                 const QString& text) {
  // Only transcripts still open and never exported follow the plan; withdrawn
  // transcripts are open ones too.
  const EstablishmentKey key{cue, anexo};
  // The EXISTS ties each grade line to its transcript by establishment, document and program, as
  // the conditions on cerrado and exportado are on alumnos. No matching line is no error: nothing
  // is changed.
  db_.update("analitico", schema::table("analitico"), {{"descripcio", text}},
             key.where() + " AND carrera = ? AND ano = ? AND asigna = ? AND EXISTS (SELECT 1 FROM alumnos a "
             "WHERE a.cue = analitico.cue AND a.anexo = analitico.anexo AND a.tipodoc = analitico.tipodoc "
             "AND a.documento = analitico.documento AND a.carrera = analitico.carrera "
             "AND a.cerrado = 0 AND a.exportado = 0)",
             key.params({program, year, subject}));
}

// Touches the program's row alone; its subjects keep their own stamps.
void Programs::setWithdrawal(const QString& cue, const QString& anexo, qint64 codigo, const QDateTime& fechbaja) {
  Database::Transaction tx(db_);
  db_.update("carreras", programs(), {{"fechbaja", fechbaja}}, kProgramKey, {cue, anexo, codigo});
  tx.commit();
}

}  // namespace cal
