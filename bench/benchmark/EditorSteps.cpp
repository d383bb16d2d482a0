/*
 * Pairs the transcript editor's operations with the same ones in PlainEditor. One session stays
 * open across the steps, so the hook before each save first brings it to the state that save
 * expects. That hook also fills a shared Record, which the timed lambda then only has to save. New
 * transcripts are deleted after each run, while a key change is undone by the run that follows it.
 * The lambdas refer to the Shared object, so the EditorSteps must outlive its list.
 */
#include "benchmark/EditorSteps.h"

#include <stdexcept>

#include "benchmark/BenchInstall.h"
#include "benchmark/PlainEditor.h"
#include "store/Database.h"
#include "transcripts/ProgramChoice.h"
#include "transcripts/TranscriptSession.h"
#include "transcripts/TranscriptTables.h"

namespace cal::bench {
namespace {

// A save that stored nothing would time nothing: the benchmark stops instead.
void mustSave(const TranscriptSave::Outcome& outcome) {
  if (outcome.result != TranscriptSave::Result::Saved) throw std::runtime_error("the transcript was not saved");
}

}  // namespace

struct EditorSteps::Shared {
  explicit Shared(BenchInstall& in) : install(in), db(in.db()), session(in.db()), plain(in.plain()) {
    session.open();
  }
  BenchInstall& install;
  Database& db;
  TranscriptSession session;  // the open editor that every step after the opening works in
  PlainEditor plain;

  // Cycles through the open transcripts: with 64 of them, run 64 takes the first again.
  const TranscriptKey& loaded(int run) const { return install.open[run % install.open.size()]; }
  // A transcript and the same one under another number, taken in turn.
  TranscriptKey moved(const TranscriptKey& k, int run, bool to) const {
    // With number 12345678, run 0 goes from 12345678 to 123456780 and run 1 goes back. Each run
    // starts from what the previous one stored, so runs must follow one another from 0 without
    // gaps; after an even count the transcript has its own number again.
    TranscriptKey out = k;
    if ((run % 2 == 0) == to) out.documento += "0";
    return out;
  }

  // The list is built as the chooser would do and then dropped, so that its cost counts in the
  // step.
  void choose(const TranscriptKey& key) {
    ProgramChoice(db).list(key.cue, key.anexo);
    session.chooseProgram(key.carrera, key.tipodoc, key.documento);
  }
  // "Agregar", the program chosen, a grade typed on every line.
  Record typeNewTranscript(const TranscriptKey& key) {
    session.agregar();
    choose(key);
    // This is a copy; the grades reach the session only through setAllLines below.
    auto years = session.working().allLines();
    for (QList<Record>& year : years)
      for (Record& line : year) {
        line.set("califica", 8.0);
        line.set("califica2", 0);
      }
    session.working().setAllLines(years);
    Record typed(transcript_tables::header());
    typed.set("tipodoc", key.tipodoc);
    typed.set("documento", key.documento);
    typed.set("apellido", "PRUEBA");
    typed.set("nombres", "RENDIMIENTO");
    typed.set("lugarnac", "CÓRDOBA");
    typed.set("fechanac", QDate(2004, 5, 6));
    // Agrees with the lines, which all carry an 8.
    typed.set("promedio", 8.0);
    typed.set("libromatr", "12");
    typed.set("foliolibr", "34");
    typed.set("acta", "56");
    return typed;
  }
  // Deletes straight from both tables, so the added transcripts do not pile up from run to run.
  void remove(const TranscriptKey& key) {
    db.exec("DELETE FROM analitico WHERE " + key.where(), key.params());
    db.exec("DELETE FROM alumnos WHERE " + key.where(), key.params());
  }
};

EditorSteps::EditorSteps(BenchInstall& install) : s_(std::make_unique<Shared>(install)) {}
EditorSteps::~EditorSteps() = default;

QList<Step> EditorSteps::steps() {
  Shared& s = *s_;
  // Handed to save as its callback; it answers true each time, so no one has to be asked.
  const auto yes = [] { return true; };
  QList<Step> out;
  // Opens a session of its own in each run, since the shared one is already open.
  out.append({"open the editor", [&s](int) { TranscriptSession(s.db).open(); }, [&s](int) { s.plain.open(); }});
  out.append({"load a transcript", [&s](int run) { s.session.load(s.loaded(run)); },
              [&s](int run) { s.plain.load(s.loaded(run)); }});
  out.append({"chooser and hand-back (stored lines)", [&s](int run) { s.choose(s.loaded(run)); },
              [&s](int run) { s.plain.choose(s.loaded(run)); }});
  // newKey matches no stored transcript, so there are no stored lines to hand back and the plan
  // has to supply them.
  out.append({"chooser and hand-back (plan)", [&s](int run) { s.choose(s.install.newKey(run, false)); },
              [&s](int run) { s.plain.choose(s.install.newKey(run, true)); }});

  // Held by shared_ptr because the lambdas run after steps() has returned, when a local Record
  // would be gone. Both save steps use it, and each refills it before its own save.
  auto typed = std::make_shared<Record>();
  Step add{"save a new transcript", [&s, typed, yes](int) { mustSave(s.session.save(*typed, yes)); },
           [&s](int run) { s.plain.saveNew(s.install.newKey(run, true)); }};
  add.beforeOurs = [&s, typed](int run) { *typed = s.typeNewTranscript(s.install.newKey(run, false)); };
  add.afterOurs = [&s](int run) { s.remove(s.install.newKey(run, false)); };
  // Brings the plain side to the same point as typeNewTranscript: program chosen, lines graded,
  // nothing saved.
  add.beforePlain = [&s](int run) {
    s.plain.choose(s.install.newKey(run, true));
    s.plain.gradeEveryLine();
  };
  add.afterPlain = [&s](int run) { s.plain.remove(s.install.newKey(run, true)); };
  out.append(add);

  // Each side moves a transcript of its own; with a shared one, the first side's save would take
  // away the number the other expects to find.
  const TranscriptKey ourMoved = s.install.open[0], plainMoved = s.install.open[1];
  Step key{"save a key change", [&s, typed, yes](int) { mustSave(s.session.save(*typed, yes)); },
           [&s, plainMoved](int run) {
             s.plain.changeKey(s.moved(plainMoved, run, false), s.moved(plainMoved, run, true));
           }};
  key.beforeOurs = [&s, typed, ourMoved](int run) {
    const TranscriptKey from = s.moved(ourMoved, run, false);
    s.session.load(from);
    s.session.modificar(from);
    *typed = *s.session.working().header();
    // The header is otherwise as loaded, so the new number alone makes this save a key change.
    typed->set("documento", s.moved(ourMoved, run, true).documento);
  };
  key.beforePlain = [&s, plainMoved](int run) { s.plain.load(s.moved(plainMoved, run, false)); };
  out.append(key);
  return out;
}

}  // namespace cal::bench
