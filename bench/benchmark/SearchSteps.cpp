/*
 * Builds the benchmark's steps for the transcript search, the hand-back into the editor, closing,
 * reopening and plan synchronisation. Each step pairs a call of the program's own classes with
 * hand-written SQL, and both sides draw on one Shared state that the lambdas refer to. The run
 * number picks the transcript or the typed text, so repeated runs meet different rows. Set-ups
 * load or mark the transcript a side needs, and tidy-ups set it open again before another side or
 * run can meet it.
 */
#include "benchmark/SearchSteps.h"

#include <QStringList>
#include <limits>
#include <stdexcept>

#include "benchmark/BenchInstall.h"
#include "benchmark/PlainEditor.h"
#include "benchmark/PlainStatement.h"
#include "store/Database.h"
#include "transcripts/PlanSynchronisation.h"
#include "transcripts/SearchHandBack.h"
#include "transcripts/TranscriptClosing.h"
#include "transcripts/TranscriptSearchFilter.h"
#include "transcripts/TranscriptSearchList.h"
#include "transcripts/TranscriptSession.h"

namespace cal::bench {
namespace {

// The search's list as plain SQL: the same rows copied whole into a working table of its own.
const char* kPlainList =
    "DROP TABLE IF EXISTS work.wplainalum; CREATE TABLE work.wplainalum AS SELECT a.*, t.descrip AS destipo, c.descripci1, "
    "c.descripci2, CASE WHEN a.impreso = 1 THEN coalesce((SELECT i.papelserie FROM main.impresiones i WHERE "
    "i.cue = a.cue AND i.anexo = a.anexo AND i.tipodoc = a.tipodoc AND i.documento = a.documento AND "
    "i.carrera = a.carrera AND i.anulado = 0 ORDER BY i.rowid DESC LIMIT 1), 0) ELSE 0 END AS serie "
    "FROM main.alumnos a JOIN main.tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc "
    "JOIN main.carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera ORDER BY a.impreso = 1, "
    "a.apellido, a.nombres, a.rowid";

// The rows the screen reads at a time.
constexpr int kFirstRows = 256;

// plainClosing writes the last two dates again as SQL text, so a change here has to be made there
// too for both sides to store the same values.
const QDate kBirth(2000, 3, 5), kGraduation(2018, 12, 15), kEmission(2019, 2, 1);

}  // namespace

// The program's side works through db and session, the reference through plain and
// install.plain(). Both editors are opened once here, outside any timed run.
struct SearchSteps::Shared {
  explicit Shared(BenchInstall& in) : install(in), db(in.db()), session(in.db()), plain(in.plain()) {
    session.open();
    plain.open();
  }
  // The list the filters narrow, made by the first step that filters.
  void listed() {
    // Filled rows mean that both lists below exist, so of all the filter steps only the first one
    // run pays for making them.
    if (!rows.isEmpty()) return;
    start = TranscriptSearchList(db).make(install.cue, install.anexo);
    // Of each row only what the filters are typed from, so the steps carry
    // no more than the screen, which holds the pages it showed.
    static const schema::Table typed = [] {
      schema::Table t;
      for (const char* f : {"apellido", "documento", "descripci1"}) t.fields.append(TranscriptSearchList::listed().field(f));
      return t;
    }();
    // A copy goes through the pages, so start still marks the head of the list for kept(). The
    // loop ends at the first empty page.
    TranscriptSearchList::Cursor at = start;
    for (QList<Record> page; !(page = TranscriptSearchList(db).page({}, at, 4096)).isEmpty();)
      for (const Record& r : page) rows.append(Record(typed, {r.value("apellido"), r.value("documento"), r.value("descripci1")}));
    // sample() takes a remainder by rows.size(), which must not be zero.
    if (rows.isEmpty()) throw std::runtime_error("the installation holds no transcript to search");
    // Made here as well as in the opening step, so that the filter steps find the table when the
    // opening step is not among the wanted ones. The script drops an earlier copy first.
    install.plain().exec(kPlainList);
  }
  BenchInstall& install;
  Database& db;
  TranscriptSession session;
  PlainEditor plain;
  QList<Record> rows;  // the search's list, what the filters are typed from; empty until listed()
  TranscriptSearchList::Cursor start;  // where a reading of the list starts

  // install.open must not be empty. With 3 keys, run 2 takes index 2 and run 3 starts again at
  // index 0.
  const TranscriptKey& key(int run) const { return install.open[run % install.open.size()]; }
  // What the user types into a filter field, one keystroke more each run.
  QString typed(const QString& whole, int run) const { return whole.left(1 + run % std::max(1, int(whole.size()))); }
  // The multiplier spreads the runs over the list instead of taking neighbours: with 1000 rows,
  // run 1 takes row 919 and run 2 row 838.
  const Record& sample(int run) const { return rows[(run * 7919) % rows.size()]; }

  // The first rows the filter keeps, as the screen reads them.
  int kept(const TranscriptSearchFilter& f) const {
    // Each reading starts from a fresh copy of start, so one filter's reading leaves the next
    // one's starting point alone.
    TranscriptSearchList::Cursor at = start;
    return int(TranscriptSearchList(db).page(f, at, kFirstRows).size());
  }
  // Has no LIMIT, unlike kept(), which asks for one page of kFirstRows. The condition is pasted
  // into the SQL and must hold a single parameter, number 1, for the value.
  void plainCount(const char* where, const std::string& value) {
    PlainStatement st(install.plain().raw(), std::string("SELECT rowid FROM work.wplainalum WHERE ") + where);
    st.bind(1, value).run();
  }
  static TranscriptClosing::Input input(bool close) { return {close, false, kBirth, kGraduation, kEmission, 1}; }
  // Constant answers, yes to the first question and no to the second, so no run waits for a person
  // and all runs take the same course.
  static PlanSynchronisation::Questions keep() {
    return {[] { return true; }, [] { return false; }};
  }
  // Flag and stamp change together, a closed row with a fixed time and an open one with NULL, the
  // same pairing that plainClosing keeps. The steps call it from their untimed hooks.
  void setClosed(const TranscriptKey& k, bool closed) {
    db.exec(QString("UPDATE alumnos SET cerrado = %1, fechacerr = %2 WHERE ").arg(closed ? 1 : 0).arg(
                closed ? "'2019-02-01 10:00:00'" : "NULL") +
                k.where(),
            k.params());
  }
  // The reference for closing and for reopening: two reads whose results are dropped, as only
  // their cost counts, then the writes in one transaction. Reopening writes twice, the
  // transcript's row and the subject names of its grade lines, yet pays for a single commit.
  void plainClosing(const TranscriptKey& k, bool close) {
    sqlite3* raw = install.plain().raw();
    PlainStatement tipocali(raw, "SELECT codigo, descrip FROM main.tipocali WHERE cue = ? AND anexo = ?");
    tipocali.bind(1, k.cue.toStdString()).bind(2, k.anexo.toStdString()).run();
    PlainStatement printed(raw, "SELECT count(*) FROM main.impresiones WHERE cue = ? AND anexo = ? AND tipodoc = ? AND "
                                "documento = ? AND carrera = ? AND anulado = 0");
    bindKey(printed, k, 1);
    printed.run();
    install.plain().exec("BEGIN");
    PlainStatement write(raw, close ? "UPDATE main.alumnos SET fechagre = '2018-12-15', fechaotor = '2019-02-01', "
                                      "copia = 1, cerrado = 1, fechacerr = datetime('now') WHERE cue = ? AND anexo = ? "
                                      "AND tipodoc = ? AND documento = ? AND carrera = ?"
                                    : "UPDATE main.alumnos SET cerrado = 0, fechacerr = NULL WHERE cue = ? AND anexo = ? "
                                      "AND tipodoc = ? AND documento = ? AND carrera = ?");
    bindKey(write, k, 1);
    write.run();
    if (!close) {
      // Copies each subject's present name from the plan into the transcript's grade lines. A line
      // whose year and code match no subject keeps the name it has.
      PlainStatement names(raw, "UPDATE main.analitico SET descripcio = s.descripcio FROM main.asignaturas s WHERE "
                                "s.cue = analitico.cue AND s.anexo = analitico.anexo AND s.carrera = analitico.carrera "
                                "AND s.ano = analitico.ano AND s.codigo = analitico.asigna AND analitico.cue = ? AND "
                                "analitico.anexo = ? AND analitico.tipodoc = ? AND analitico.documento = ? AND "
                                "analitico.carrera = ?");
      bindKey(names, k, 1);
      names.run();
    }
    install.plain().exec("COMMIT");
  }
  // Counts the named subjects in force per year, then the named rows of that year's work table. A
  // year without such subjects yields no group, so its work table is not read. The steps load the
  // transcript in beforePlain, ahead of this.
  void plainPlanCount(const TranscriptKey& k) {
    PlainStatement plan(install.plain().raw(),
                        "SELECT ano, count(*) FROM main.asignaturas WHERE cue = ? AND anexo = ? AND carrera = ? AND "
                        "fechbaja IS NULL AND trim(coalesce(descripcio, '')) <> '' AND ano BETWEEN 1 AND 7 GROUP BY ano");
    plan.bind(1, k.cue.toStdString()).bind(2, k.anexo.toStdString()).bind(3, sqlite3_int64(k.carrera));
    static const char* years[] = {"wprimero", "wsegundo", "wtercero", "wcuarto", "wquinto", "wsexto", "wseptimo"};
    while (plan.step()) {
      // The query's BETWEEN 1 AND 7 keeps this index within the seven names: year 3 reads index 2,
      // wtercero. Widening the range needs more names.
      PlainStatement shown(install.plain().raw(), std::string("SELECT count(*) FROM work.") + years[plan.integer(0) - 1] +
                                                      " WHERE trim(coalesce(descripcio, '')) <> ''");
      shown.run();
    }
  }
  // Fills five parameters in a row from first, so the statement must name them in the order cue,
  // anexo, tipodoc, documento, carrera. SQLite numbers parameters from 1.
  static void bindKey(PlainStatement& st, const TranscriptKey& k, int first) {
    st.bind(first, k.cue.toStdString())
        .bind(first + 1, k.anexo.toStdString())
        .bind(first + 2, sqlite3_int64(k.tipodoc))
        .bind(first + 3, k.documento.toStdString())
        .bind(first + 4, sqlite3_int64(k.carrera));
  }
};

SearchSteps::SearchSteps(BenchInstall& install) : s_(std::make_unique<Shared>(install)) {}
SearchSteps::~SearchSteps() = default;

QList<Step> SearchSteps::steps() {
  // The lambdas keep this reference, so the steps may run only while the SearchSteps object lives;
  // StepTable::made holds the two together.
  Shared& s = *s_;
  QList<Step> out;
  out.append({"open the search (list and filter lists)",
              [&s](int) {
                // What the screen does: the list made, its first rows read, the filter lists filled.
                TranscriptSearchList list(s.db);
                TranscriptSearchList::Cursor at = list.make(s.install.cue, s.install.anexo);
                list.page({}, at, kFirstRows);
                list.choices(s.install.cue, s.install.anexo);
              },
              [&s](int) {
                s.install.plain().exec(kPlainList);
                // CREATE TABLE AS numbers its rows in the order of its SELECT, so rowid order is
                // the list's order. The limit repeats kFirstRows and has to change with it.
                PlainStatement(s.install.plain().raw(), "SELECT * FROM work.wplainalum ORDER BY rowid LIMIT 256").run();
              }});
  // The filters narrow the list the screen already holds.
  const auto filtering = [&s](Step step) {
    // Runs untimed and before the peak memory is restarted, so making the list counts neither in
    // the filter's time nor in its peak.
    step.prepare = [&s] { s.listed(); };
    return step;
  };
  out.append(filtering({"search filter, surname as typed",
              [&s](int run) {
                TranscriptSearchFilter f;
                // A six-letter surname is typed as one letter in run 0, whole in run 5 and as one
                // letter again in run 6. An empty one stays empty, the divisor being held at 1 or
                // more.
                f.apellido = s.typed(s.sample(run).text("apellido"), run);
                s.kept(f);
              },
              [&s](int run) {
                s.plainCount("instr(upper(trim(apellido)), ?) > 0",
                             s.typed(s.sample(run).text("apellido"), run).toUpper().toStdString());
              }}));
  out.append(filtering({"search filter, document as typed",
              [&s](int run) {
                TranscriptSearchFilter f;
                f.documento = s.typed(s.sample(run).text("documento"), run);
                s.kept(f);
              },
              [&s](int run) {
                // Compares from the first character, where the surname's instr finds the text
                // anywhere: "30" keeps 30123456 and drops 12305678. Both uses of ?1 share one
                // binding.
                s.plainCount("substr(documento, 1, length(?1)) = ?1",
                             s.typed(s.sample(run).text("documento"), run).toStdString());
              }}));
  // Typed text no row holds: the whole list is gone through to find that.
  out.append(filtering({"search filter, surname matching nothing",
              [&s](int) {
                TranscriptSearchFilter f;
                f.apellido = "QXZ";
                s.kept(f);
              },
              [&s](int) { s.plainCount("instr(upper(trim(apellido)), ?) > 0", "QXZ"); }}));
  out.append(filtering({"search filter, document matching nothing",
              [&s](int) {
                TranscriptSearchFilter f;
                f.documento = "X";
                s.kept(f);
              },
              [&s](int) { s.plainCount("substr(documento, 1, length(?1)) = ?1", "X"); }}));
  out.append(filtering({"search filter, program title",
              [&s](int run) {
                TranscriptSearchFilter f;
                f.title = s.sample(run).text("descripci1");
                s.kept(f);
              },
              [&s](int run) { s.plainCount("instr(descripci1, ?) > 0", s.sample(run).text("descripci1").toStdString()); }}));
  out.append({"search hand-back into the editor",
              [&s](int run) {
                const TranscriptKey& k = s.key(run);
                // The row is made up from the key, so this step needs no search list and no
                // prepare.
                Record row(TranscriptSearchList::table());
                k.writeInto(row);
                transcript_search::handBack(s.session, row);
              },
              [&s](int run) { s.plain.load(s.key(run)); }});

  // The two sides close different transcripts: with 3 keys, run 2 closes index 2 through the
  // program and index 0 through plain SQL.
  Step close{"close a transcript",
             [&s](int run) {
               TranscriptClosing(s.db, s.session.working(), s.key(run))
                   .change(Shared::input(true), [] { return true; }, Shared::keep());
             },
             [&s](int run) { s.plainClosing(s.key(run + 1), true); }};
  // The closing works on the session's working data, so the transcript is loaded first, outside
  // the timed part.
  close.beforeOurs = [&s](int run) { s.session.load(s.key(run)); };
  close.afterOurs = [&s](int run) { s.setClosed(s.key(run), false); };
  // The next run's own side takes this same key, so it has to be open again by then.
  close.afterPlain = [&s](int run) { s.setClosed(s.key(run + 1), false); };
  out.append(close);

  Step reopen{"reopen a transcript",
              [&s](int run) {
                TranscriptClosing(s.db, s.session.working(), s.key(run))
                    .change(Shared::input(false), [] { return true; }, Shared::keep());
              },
              [&s](int run) {
                s.plainPlanCount(s.key(run + 1));
                s.plainClosing(s.key(run + 1), false);
              }};
  reopen.beforeOurs = [&s](int run) {
    // Marked closed before the load, so that the session reads the transcript in its closed state.
    s.setClosed(s.key(run), true);
    s.session.load(s.key(run));
  };
  reopen.afterOurs = [&s](int run) { s.setClosed(s.key(run), false); };
  reopen.beforePlain = [&s](int run) {
    s.setClosed(s.key(run + 1), true);
    // plainPlanCount reads the work tables of the years, so the load has to come before the timed
    // part.
    s.plain.load(s.key(run + 1));
  };
  reopen.afterPlain = [&s](int run) { s.setClosed(s.key(run + 1), false); };
  out.append(reopen);

  // The timed plain side runs only SELECTs here, so both sides can take the same key.
  Step sync{"plan synchronisation (Modificar)",
            [&s](int run) { PlanSynchronisation(s.db, s.session.working()).run(s.key(run), Shared::keep()); },
            [&s](int run) { s.plainPlanCount(s.key(run)); }};
  sync.beforeOurs = [&s](int run) { s.session.load(s.key(run)); };
  sync.beforePlain = [&s](int run) { s.plain.load(s.key(run)); };
  out.append(sync);
  return out;
}

}  // namespace cal::bench
