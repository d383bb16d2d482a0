/*
 * Merges one written set of exchange files into fresh installations and checks what the stored
 * tables hold afterwards. The path is the same throughout: SetUp writes the set from a source
 * installation, a test puts its own rows into a target, SetReader loads the files into the work.*
 * tables, and SetMerge carries the headers picked by their rowid in work.walum into the stored
 * tables. The order matters: prepare comes before read, and read before merge. Tests that need a
 * set other than the written one change the work.* tables between reading and merging. The set
 * holds student 123 in programs 1 and 2, student 1234 in program 1, and the paper forms 5
 * (annulled) and 6 (in force, page 1 printed).
 */
#include <gtest/gtest.h>

#include <functional>

#include "exchange/SetMerge.h"
#include "exchange/SetReader.h"
#include "platform/Error.h"
#include "store/Database.h"
#include "ExchangeFixture.h"

namespace {

using namespace cal;
using namespace cal::exchange;
using cal::test::at;
using cal::test::ExchangeFixture;
using cal::test::TempInstall;

// The fixture's set for printing, every transcript of it.
class SetMergeTest : public ::testing::Test {
 protected:
  // The fixture object is local and ends with this function; only the folder name is kept for the
  // tests, while source_ stays alive as a member.
  void SetUp() override {
    ExchangeFixture fx(source_);
    folder_ = fx.writePrintSet();
  }

  // Reads the set into the target and merges the students that `tick` keeps.
  void merge(TempInstall& target, const std::function<bool(const QString& doc)>& tick = {}) {
    // A set that is refused ends only this helper, since ASSERT_TRUE returns from the function it
    // stands in. The calling test goes on to its queries against a target into which nothing was
    // merged.
    SetReader reader(target.db());
    reader.prepare();
    ASSERT_TRUE(reader.read(folder_, "PIM_").accepted());
    QList<qint64> ticked;
    // An empty function keeps all headers. The choice is made by document, not by transcript, so
    // keeping "123" ticks two rows, its headers in programs 1 and 2.
    for (const QVariantList& r : target.db().rows("SELECT rowid, documento FROM work.walum"))
      if (!tick || tick(r[1].toString())) ticked.append(r[0].toLongLong());
    SetMerge(target.db()).merge(ticked);
  }

  // The establishment key is put in last and replaces one given by the caller. A row for another
  // annex therefore has to go through TempInstall::insert directly. The map is taken by value, so
  // the caller's copy keeps its contents.
  static void row(TempInstall& t, const QString& table, QVariantMap values) {
    values.insert("cue", ExchangeFixture::kCue);
    values.insert("anexo", ExchangeFixture::kAnexo);
    t.insert(table, values);
  }

  // Merges every student of the set read last.
  static void mergeAll(Database& db) {
    // Reads no files, unlike merge(), so changes made to work.walum and its sister tables after
    // the reading reach SetMerge. The rowids are fetched at this moment, which means headers a
    // test has added are ticked too.
    QList<qint64> ticked;
    for (const QVariantList& r : db.rows("SELECT rowid FROM work.walum")) ticked.append(r[0].toLongLong());
    SetMerge(db).merge(ticked);
  }

  // Each row of the query as one text, its values joined.
  static QStringList rowTexts(Database& db, const QString& sql, QChar between) {
    // A NULL comes out as an empty text, so it shows as two separators in a row or as a separator
    // at the end. Queries that must tell NULL from an empty text ask with IS NULL in the SQL.
    QStringList out;
    for (const QVariantList& r : db.rows(sql)) {
      QStringList parts;
      for (const QVariant& v : r) parts.append(v.toString());
      out.append(parts.join(between));
    }
    return out;
  }

  TempInstall source_;
  // Where the set's files lie, named with the prefix PIM_ that the reader is given.
  QString folder_;
};

// Each case stores its rows in an installation of its own, merges the whole set and runs one
// counting query. The conditions of the query are chosen so that the wanted outcome alone gives
// the expected number.
TEST_F(SetMergeTest, EachStepWithItsRowPresentAndMissing) {
  struct Case {
    const char* what;
    std::function<void(TempInstall&)> stored;  // rows the receiver holds before
    const char* query;                         // counts 1 after the merge
    // 1 where a single row is looked for; 2 or 3 where rows that must stay apart are counted
    // together, the untouched one beside those that came from the set.
    qint64 expected;
  };
  // The header of student 123 in program 1 as the receiver might hold it: open and marked as
  // exported. The merge clears exportado on a header it updates, so a row that still has 1 there
  // was not taken for the set's transcript. The cases about keys below rest on this.
  const QVariantMap pending{{"apellido", "OTRO NOMBRE"}, {"tipodoc", 1}, {"documento", "123"}, {"carrera", 1},
                            {"exportado", 1}};
  const Case cases[] = {
      {"a transcript present takes the closing state and stops being exported, its names stay",
       [&](TempInstall& t) { row(t, "alumnos", pending); },
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND carrera = 1 AND apellido = 'OTRO NOMBRE'"
       " AND cerrado = 1 AND fechacerr = '2023-04-30 14:05:00' AND exportado = 0",
       1},
      {"a transcript printed here stays printed",
       [&](TempInstall& t) {
         // The set's own header is closed but not printed, so the printed state and its date can
         // only come from this row.
         QVariantMap v = pending;
         v.insert("impreso", 1);
         v.insert("fechaimpr", at(2024, 1, 2));
         row(t, "alumnos", v);
       },
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND carrera = 1 AND impreso = 1"
       " AND fechaimpr = '2024-01-02 10:00:00'",
       1},
      {"a stored document with one more digit is another student's",
       [&](TempInstall& t) {
         // Both documents of the set, 123 and 1234, are beginnings of 12345. A comparison by
         // prefix would update this row and clear its exportado.
         QVariantMap v = pending;
         v.insert("documento", "12345");
         row(t, "alumnos", v);
       },
       "SELECT count(*) FROM alumnos WHERE documento = '12345' AND exportado = 1", 1},
      {"the student of the file arrives beside it",
       [&](TempInstall& t) {
         // The same stored row as in the case before, now with the other half of the question:
         // 1234 must be inserted, not matched with 12345.
         QVariantMap v = pending;
         v.insert("documento", "12345");
         row(t, "alumnos", v);
       },
       "SELECT count(*) FROM alumnos WHERE documento = '1234' AND apellido = 'GÓMEZ'", 1},
      {"a printing annulled here stays annulled and its pages stay printed",
       [&](TempInstall& t) {
         // Stored with page 2 printed, while the set's form 6 has page 1. Afterwards both flags
         // are 1: the pages are joined, not replaced. The printing date is missing here and comes
         // from the set, whereas the annulment and its observation stay.
         row(t, "impresiones", {{"tipodoc", 1}, {"documento", "123"}, {"papelserie", 2016}, {"papelnumer", 6},
                                {"anulado", 1}, {"anuladofec", at(2024, 2, 2)}, {"observacio", "MANCHADA"},
                                {"imprepag2", 1}, {"carrera", 1}});
       },
       "SELECT count(*) FROM impresiones WHERE papelnumer = 6 AND anulado = 1 AND observacio = 'MANCHADA'"
       " AND imprepag1 = 1 AND imprepag2 = 1 AND impresofec = '2023-05-03 00:30:00'",
       1},
      {"a printing stored with blanks around its document is updated, not doubled",
       [&](TempInstall& t) {
         row(t, "impresiones", {{"tipodoc", 1}, {"documento", " 123"}, {"papelserie", 2016}, {"papelnumer", 6},
                                {"carrera", 1}});
       },
       "SELECT count(*) FROM impresiones WHERE papelnumer = 6 AND imprepag1 = 1", 1},
      {"a stored establishment keeps its names and flags",
       [&](TempInstall& t) { row(t, "establecimientos", {{"descripcio", "PROPIA"}, {"principal", 1}, {"cupon", 1}}); },
       "SELECT count(*) FROM establecimientos WHERE descripcio = 'PROPIA' AND principal = 1 AND cupon = 1", 1},
      {"a catalogue code already stored keeps its text",
       [&](TempInstall& t) { row(t, "condicion", {{"codigo", 2}, {"descrip", "PROPIO"}}); },
       "SELECT count(*) FROM condicion WHERE codigo = 2 AND descrip = 'PROPIO'", 1},
      {"an imported default entry does not make a second default",
       [&](TempInstall& t) { row(t, "condicion", {{"codigo", 9}, {"descrip", "PROPIO"}, {"elegir", 1}}); },
       "SELECT count(*) FROM condicion WHERE elegir = 1 AND codigo = 9", 1},
      {"and is the default where none is stored", [](TempInstall&) {},
       "SELECT count(*) FROM condicion WHERE elegir = 1 AND codigo = 1", 1},
      {"a program stored keeps its texts",
       [&](TempInstall& t) { row(t, "carreras", {{"codigo", 1}, {"descripci1", "PROPIA"}}); },
       "SELECT count(*) FROM carreras WHERE codigo = 1 AND descripci1 = 'PROPIA'", 1},
      // Every part of a header's key: another annex, document type or program is another transcript.
      {"the same document in another annex is another school's transcript",
       [&](TempInstall& t) {
         // Inserted without row(), which would set the annex back to that of the set. The count of
         // 2 is this untouched header of annex 02 and the closed one that arrives for annex 01.
         QVariantMap v = pending;
         v.insert("cue", ExchangeFixture::kCue);
         v.insert("anexo", "02");
         t.insert("alumnos", v);
       },
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND carrera = 1 AND"
       " (anexo = '02' AND exportado = 1 AND cerrado = 0 OR anexo = '01' AND cerrado = 1)",
       2},
      {"the same number under another document type is another person",
       [&](TempInstall& t) {
         QVariantMap v = pending;
         v.insert("tipodoc", 2);
         row(t, "alumnos", v);
       },
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND carrera = 1 AND"
       " (tipodoc = 2 AND exportado = 1 AND cerrado = 0 OR tipodoc = 1 AND cerrado = 1)",
       2},
      {"the same person in another program keeps that transcript apart",
       [&](TempInstall& t) {
         // Three rows: program 3 as stored, and the set's programs 1 and 2 for the same document.
         QVariantMap v = pending;
         v.insert("carrera", 3);
         row(t, "alumnos", v);
       },
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND"
       " (carrera = 3 AND exportado = 1 AND cerrado = 0 OR carrera IN (1, 2) AND cerrado = 1)",
       3},
      {"a printing on another series or of another person is another paper form",
       [&](TempInstall& t) {
         // Each of the two rows differs from the set's form 6 in one part of the key, the series
         // here and the document type below. Neither may receive page 1, and the set's form
         // arrives as the third row.
         row(t, "impresiones", {{"tipodoc", 1}, {"documento", "123"}, {"papelserie", 2017}, {"papelnumer", 6},
                                {"carrera", 1}});
         row(t, "impresiones", {{"tipodoc", 2}, {"documento", "123"}, {"papelserie", 2016}, {"papelnumer", 6},
                                {"carrera", 1}});
       },
       "SELECT count(*) FROM impresiones WHERE papelnumer = 6 AND (imprepag1 = 0 AND (papelserie = 2017 OR"
       " tipodoc = 2) OR imprepag1 = 1 AND papelserie = 2016 AND tipodoc = 1)",
       3},
      {"a grade stored is not updated",
       [&](TempInstall& t) {
         // The set brings 7.5 for this subject. A grade line whose key is stored is left out as a
         // whole, unlike a header or a printing, which is updated.
         row(t, "analitico", {{"tipodoc", 1}, {"documento", "123"}, {"ano", 1}, {"carrera", 1}, {"asigna", 1},
                              {"califica", 4}});
       },
       "SELECT count(*) FROM analitico WHERE documento = '123' AND carrera = 1 AND asigna = 1 AND califica = 4", 1},
  };
  for (const Case& c : cases) {
    // A new installation for each case, since rows left by an earlier one would enter the counts.
    // The stored rows must be in place before the merge for it to find them.
    TempInstall target;
    target.setUp();
    c.stored(target);
    merge(target);
    EXPECT_EQ(target.db().scalar(c.query).toLongLong(), c.expected) << c.what;
  }
}

// Here the set's state and the receiver's disagree. An annulment or a closing on either side
// holds; where both sides have it, a form keeps the receiver's stamp and a header takes the set's
// date.
TEST_F(SetMergeTest, TheSetsClosingPrintingAndAnnulmentArriveOverWhatIsStored) {
  struct Case {
    const char* what;
    const char* table;       // the receiver's row of student 123, program 1, before
    QVariantMap stored;
    const char* setChange;   // an UPDATE of the set as read, before the merge; empty: none
    const char* query;       // counts 1 after the merge
  };
  const QVariantMap header{{"tipodoc", 1}, {"documento", "123"}, {"carrera", 1}};
  // Values in `more` replace those of the same key in `base`. As `base` is a copy, header and form
  // can be extended again and again without one case leaking into the next.
  auto with = [](QVariantMap base, const QVariantMap& more) {
    for (auto it = more.begin(); it != more.end(); ++it) base.insert(it.key(), it.value());
    return base;
  };
  // Everything but the form number, which decides what the case meets in the set: 5 is annulled
  // there with no page printed, 6 is in force with page 1 printed.
  const QVariantMap form = with(header, {{"papelserie", 2016}, {"cod_copia", 1}});
  const Case cases[] = {
      {"a form annulled at the source over a form printed here takes the set's cleared pages", "impresiones",
       with(form, {{"papelnumer", 5}, {"impreso", 1}, {"imprepag1", 1}, {"imprepag2", 1}, {"imprepag3", 1},
                   {"imprepag4", 1}}),
       "",
       "SELECT count(*) FROM impresiones WHERE papelnumer = 5 AND anulado = 1 AND impreso = 0 AND"
       " anuladofec = '2023-05-02 10:00:00' AND imprepag1 + imprepag2 + imprepag3 + imprepag4 = 0"},
      {"a form in force at the source keeps the pages printed here", "impresiones",
       with(form, {{"papelnumer", 6}, {"impreso", 1}, {"imprepag2", 1}}), "",
       "SELECT count(*) FROM impresiones WHERE papelnumer = 6 AND anulado = 0 AND imprepag1 = 1 AND imprepag2 = 1"},
      {"a form annulled here stays annulled over the set's form in force", "impresiones",
       with(form, {{"papelnumer", 6}, {"anulado", 1}, {"anuladofec", at(2024, 2, 2)}, {"observacio", "MANCHADA"}}),
       "", "SELECT count(*) FROM impresiones WHERE papelnumer = 6 AND anulado = 1 AND observacio = 'MANCHADA'"},
      {"a form annulled here and at the source keeps this installation's stamp, observation and pages",
       "impresiones",
       with(form, {{"papelnumer", 5}, {"anulado", 1}, {"anuladofec", at(2024, 2, 2)}, {"observacio", "MANCHADA"},
                   {"imprepag3", 1}}),
       "",
       "SELECT count(*) FROM impresiones WHERE papelnumer = 5 AND anulado = 1 AND anuladofec = '2024-02-02 10:00:00'"
       " AND observacio = 'MANCHADA' AND imprepag3 = 1"},
      {"a transcript closed here takes the set's closing date", "alumnos",
       with(header, {{"cerrado", 1}, {"fechacerr", at(2020, 1, 1)}}), "",
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND carrera = 1 AND cerrado = 1"
       " AND fechacerr = '2023-04-30 14:05:00'"},
      {"a transcript printed here takes the date of a reprint at the source", "alumnos",
       with(header, {{"cerrado", 1}, {"fechacerr", at(2020, 1, 1)}, {"impreso", 1}, {"fechaimpr", at(2024, 1, 2)}}),
       "UPDATE work.walum SET impreso = 1, fechaimpr = '2025-06-07 08:09:10'",
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND carrera = 1 AND impreso = 1"
       " AND fechaimpr = '2025-06-07 08:09:10'"},
      {"a transcript closed and not printed here is not reopened by a set in which it is open", "alumnos",
       with(header, {{"cerrado", 1}, {"fechacerr", at(2024, 1, 2)}}),
       "UPDATE work.walum SET cerrado = 0, fechacerr = NULL",
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND carrera = 1 AND cerrado = 1"
       " AND fechacerr = '2024-01-02 10:00:00' AND impreso = 0 AND exportado = 0"},
      {"an open transcript takes the set's open state", "alumnos", with(header, {{"exportado", 1}}),
       "UPDATE work.walum SET cerrado = 0, fechacerr = NULL",
       "SELECT count(*) FROM alumnos WHERE documento = '123' AND carrera = 1 AND cerrado = 0 AND fechacerr IS NULL"
       " AND exportado = 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempInstall target;
    target.setUp();
    row(target, c.table, c.stored);
    SetReader reader(target.db());
    reader.prepare();
    ASSERT_TRUE(reader.read(folder_, "PIM_").accepted());
    // Must stand between the reading, which fills the work tables, and the merge, which takes its
    // values from them. That is why this test does not use merge(), which does both in one go.
    if (*c.setChange) target.db().exec(c.setChange);
    mergeAll(target.db());
    EXPECT_EQ(target.db().scalar(c.query).toLongLong(), 1);
  }
}

// Each of the two guards of a stored header, closed and printed, with each
// state it may meet here and in the set: a state the set has comes with the
// set's date; the set's open or unprinted state undoes nothing done here.
TEST_F(SetMergeTest, EachStateOfAStoredHeaderMeetsEachStateOfTheSet) {
  // Four different dates, so that the date found in the result tells which side it came from.
  const QString closedHere = "2020-01-01 10:00:00", printedHere = "2020-02-02 10:00:00";
  const QString closedThere = "2025-03-03 10:00:00", printedThere = "2025-04-04 10:00:00";
  for (int hereClosed : {0, 1})
    for (int herePrinted : {0, 1})
      for (int thereClosed : {0, 1})
        for (int therePrinted : {0, 1}) {
          // The digits are closed and printed, in this order, for each side: "here 10, there 01"
          // is a header closed here and printed in the set.
          SCOPED_TRACE(QString("here %1%2, there %3%4").arg(hereClosed).arg(herePrinted).arg(thereClosed).arg(therePrinted).toStdString());
          TempInstall target;
          target.setUp();
          row(target, "alumnos",
              {{"tipodoc", 1}, {"documento", "123"}, {"carrera", 1}, {"cerrado", hereClosed}, {"impreso", herePrinted},
               {"fechacerr", hereClosed ? QVariant(closedHere) : QVariant()},
               {"fechaimpr", herePrinted ? QVariant(printedHere) : QVariant()}});
          SetReader reader(target.db());
          reader.prepare();
          ASSERT_TRUE(reader.read(folder_, "PIM_").accepted());
          // Overwrites both states on the set's headers, because the written set has them closed.
          // A state of 0 gets a NULL date, as a date left over could otherwise be mistaken for one
          // the merge took.
          target.db().exec("UPDATE work.walum SET cerrado = ?, fechacerr = ?, impreso = ?, fechaimpr = ?",
                           {thereClosed, thereClosed ? QVariant(closedThere) : QVariant(), therePrinted,
                            therePrinted ? QVariant(printedThere) : QVariant()});
          mergeAll(target.db());
          // The expected state and date of one guard: the set's if the set has the state,
          // otherwise the receiver's, otherwise 0 with no date. For "here 10, there 01" the two
          // calls give "1|2020-01-01 10:00:00" and "1|2025-04-04 10:00:00", which shows that the
          // guards do not influence each other.
          const auto taken = [](int here, int there, const QString& dateHere, const QString& dateThere) {
            if (there) return "1|" + dateThere;
            return here ? "1|" + dateHere : QString("0|");
          };
          EXPECT_EQ(rowTexts(target.db(),
                             "SELECT cerrado, fechacerr, impreso, fechaimpr FROM alumnos WHERE documento = '123'"
                             " AND carrera = 1",
                             '|'),
                    QStringList{taken(hereClosed, thereClosed, closedHere, closedThere) + "|" +
                                taken(herePrinted, therePrinted, printedHere, printedThere)});
        }
}

// Lines the set repeats, lines stored already under a document with blanks,
// a ticked student's line under a blanked document, an unticked student's
// line: the first line of each key arrives, in the set's order, and nothing
// stored changes.
TEST_F(SetMergeTest, GradeLinesArriveOncePerKeyInTheSetsOrder) {
  // Run once into an empty grade table and once with a line stored before, since a merge could
  // take a different course when there is nothing to compare with.
  for (bool storedBefore : {false, true}) {
    TempInstall target;
    target.setUp();
    // Its key equals that of the set's line for 123, program 2, year 1, subject 1, apart from the
    // blank before the document. That line must then stay out, and the 4 and the title number 8
    // remain.
    if (storedBefore)
      row(target, "analitico", {{"tipodoc", 1}, {"documento", " 123"}, {"ano", 1}, {"carrera", 2}, {"asigna", 1},
                                {"califica", 4}, {"nrotitulo", 8}});
    SetReader reader(target.db());
    reader.prepare();
    ASSERT_TRUE(reader.read(folder_, "PIM_").accepted());
    Database& db = target.db();
    // A second line for a key already in the set, one under the document with
    // blanks around it, a new one under a blanked document, one for nobody ticked.
    const QString copy =
        "INSERT INTO work.wanaliticos SELECT cue, anexo, tipodoc, ?, ano, carrera, ?, descripcio, ?, califica2,"
        " condicion, mesasigna, anoasigna, establecim, nrotitulo, fechalta, fechmodi, fechbaja, controlr FROM"
        " work.wanaliticos WHERE trim(documento) = ? AND carrera = 1 AND asigna = 1";
    // Two of them far on in the set, as a large set's lines are.
    const QString farOn = "UPDATE work.wanaliticos SET rowid = ? WHERE rowid = (SELECT max(rowid) FROM work.wanaliticos)";
    // Repeats the key of the line with 7.5 under a higher rowid, so the 3 must not arrive. farOn
    // picks the highest rowid and therefore has to follow directly on the copy it is meant to
    // move.
    db.exec(copy, {"123", 1, 3.0, "123"});
    db.exec(farOn, {140000});
    db.exec(copy, {" 1234", 1, 2.0, "1234"});
    // By now the condition matches two lines, the file's and the blanked one just added, so two
    // equal lines for subject 7 go in. farOn moves one of them to rowid 70000 and the other stays
    // beyond 140000; one line of that key may arrive.
    db.exec(copy, {"  1234", 7, 6.0, "1234"});
    db.exec(farOn, {70000});
    db.exec(copy, {"999", 1, 5.0, "1234"});
    mergeAll(db);
    const QStringList lines = rowTexts(db,
                                       "SELECT documento, carrera, ano, asigna, califica, nrotitulo, fechalta,"
                                       " fechmodi IS NULL, fechbaja IS NULL FROM analitico ORDER BY rowid",
                                       ' ');
    // In the set's order, with the first grade of each key: 7.5 and not 3, 9 and not 2. The line
    // for subject 7 arrives with its document freed of blanks, and 999 is absent because no ticked
    // header has that document.
    QStringList expected = {"123 1 1 1 7.5 0 2022-06-01 10:00:00 1 1", "123 1 2 2 10 0 2022-06-01 10:00:00 1 1",
                            "123 2 1 1 0 0 2022-06-01 10:00:00 1 1", "1234 1 1 1 9 0 2022-06-01 10:00:00 1 1",
                            "1234 1 1 7 6 0 2022-06-01 10:00:00 1 1"};
    // The set's line for program 2 gives way to the stored one, which comes first because it was
    // there before the merge. Its two blanks in a row are the missing fechalta.
    if (storedBefore) {
      expected.removeAt(2);
      expected.prepend(" 123 2 1 1 4 8  1 1");
    }
    EXPECT_EQ(lines, expected) << storedBefore;
    // The keys of the stored lines still hold.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'analitico'")
                  .toLongLong(),
              3);
    // Repeats the key of the subject 7 line that has just arrived. The refusal shows that the
    // unique key is in force again for merged lines, not merely that an index of some kind exists.
    EXPECT_THROW(row(target, "analitico", {{"tipodoc", 1}, {"documento", "1234"}, {"ano", 1}, {"carrera", 1},
                                           {"asigna", 7}}),
                 Error);
  }
}

// A transcript the set lists twice (once per printing) is stored by its
// first row and updated by the second; a printing listed twice likewise; a
// header stored under a blanked document is the one updated.
// The year is a part of a grade line's key: a set's seventh-year line
// arrives beside a stored first-year line of the same subject code, which stays.
TEST_F(SetMergeTest, ASeventhYearLineIsNotTheFirstYearsLine) {
  TempInstall target;
  target.setUp();
  row(target, "analitico", {{"tipodoc", 1}, {"documento", "123"}, {"ano", 1}, {"carrera", 1}, {"asigna", 1},
                            {"califica", 4}});
  SetReader reader(target.db());
  reader.prepare();
  ASSERT_TRUE(reader.read(folder_, "PIM_").accepted());
  // Moves the set's line to year 7, so it differs from the stored line in the year alone. Were the
  // year not compared, the 6 would be dropped as already stored.
  target.db().exec("UPDATE work.wanaliticos SET ano = 7, califica = 6 WHERE documento = '123' AND carrera = 1"
                   " AND asigna = 1");
  mergeAll(target.db());
  EXPECT_EQ(rowTexts(target.db(),
                     "SELECT ano, califica FROM analitico WHERE documento = '123' AND carrera = 1 AND asigna = 1"
                     " ORDER BY ano",
                     ' '),
            (QStringList{"1 4", "7 6"}));
}

TEST_F(SetMergeTest, HeadersAndPrintingsTheSetRepeatsAreStoredOnce) {
  TempInstall target;
  target.setUp();
  // Stored under " 123" in program 2. It must be closed and lose its export mark while keeping
  // PROPIO and the blank; no second header for 123 in program 2 may appear.
  row(target, "alumnos", {{"apellido", "PROPIO"}, {"tipodoc", 1}, {"documento", " 123"}, {"carrera", 2},
                          {"exportado", 1}});
  SetReader reader(target.db());
  reader.prepare();
  ASSERT_TRUE(reader.read(folder_, "PIM_").accepted());
  Database& db = target.db();
  // The copy gets the highest rowid, which is how the next statement finds it. The header of 1234
  // is thus first inserted as not printed and then updated to printed with the date of 2024.
  db.exec("INSERT INTO work.walum SELECT * FROM work.walum WHERE documento = '1234'");
  db.exec("UPDATE work.walum SET impreso = 1, fechaimpr = '2024-03-04 15:16:17' WHERE rowid = (SELECT max(rowid)"
          " FROM work.walum)");
  // The first row of form 6 has page 1 and the copy has page 2 only. Since an update never takes
  // back a page of a form in force, the result below is 6:11 and not 6:01.
  db.exec("INSERT INTO work.wimpresiones SELECT * FROM work.wimpresiones WHERE papelnumer = 6");
  db.exec("UPDATE work.wimpresiones SET imprepag2 = 1, imprepag1 = 0 WHERE rowid = (SELECT max(rowid) FROM"
          " work.wimpresiones)");
  mergeAll(db);
  EXPECT_EQ(rowTexts(db,
                     "SELECT documento, carrera, apellido, cerrado, impreso, fechaimpr, exportado FROM alumnos"
                     " ORDER BY rowid",
                     '|'), QStringList({" 123|2|PROPIO|1|0||0", "1234|1|GÓMEZ|1|1|2024-03-04 15:16:17|0", "123|1|PÉREZ|1|0||0"}));
  EXPECT_EQ(db.scalar("SELECT group_concat(papelnumer || ':' || imprepag1 || imprepag2, ' ') FROM (SELECT * FROM"
                      " impresiones ORDER BY rowid)")
                .toString(),
            "5:00 6:11");
}

TEST_F(SetMergeTest, TheSameSetTwiceInsertsNothingTheSecondTime) {
  TempInstall target;
  target.setUp();
  merge(target);
  QMap<QString, qint64> first;
  // Counts the stored table of each exchange file, so catalogues, programs and establishments are
  // covered as well as the students' tables.
  for (const ExchangeFile& f : files()) first[f.storedTable] = target.db().count(f.storedTable);
  merge(target);
  for (const ExchangeFile& f : files()) EXPECT_EQ(target.db().count(f.storedTable), first[f.storedTable]) << f.name.toStdString();
  // The comparison above would also hold if neither merge stored anything; these fixed numbers
  // rule that out.
  EXPECT_EQ(first["alumnos"], 3);
  EXPECT_EQ(first["analitico"], 4);
  EXPECT_EQ(first["impresiones"], 2);
}

// Student 1234 has one transcript with one grade line, and both paper forms belong to 123.
// Programs do not depend on the ticks: both arrive, although 1234 is in program 1 only.
TEST_F(SetMergeTest, OnlyTheTickedStudentsArriveWithTheirLinesAndPrintings) {
  TempInstall target;
  target.setUp();
  merge(target, [](const QString& doc) { return doc == "1234"; });
  EXPECT_EQ(target.db().count("alumnos"), 1);
  EXPECT_EQ(target.db().count("analitico"), 1);
  EXPECT_EQ(target.db().count("impresiones"), 0);
  EXPECT_EQ(target.db().count("carreras"), 2);
}

// The stored rows differ in their title number alone, so they are accepted at first. The merge
// matches both with the set's form 6, and giving both the set's title number breaks the unique key
// partway through.
TEST_F(SetMergeTest, AFailureLeavesTheStoredTablesAsTheyWere) {
  TempInstall target;
  target.setUp();
  // Two stored records of one paper form: the set's title number would give
  // them the same key.
  for (int title : {1, 2})
    row(target, "impresiones", {{"tipodoc", 1}, {"documento", "123"}, {"papelserie", 2016}, {"papelnumer", 6},
                                {"nrotitulo", title}, {"carrera", 1}});
  SetReader reader(target.db());
  reader.prepare();
  reader.read(folder_, "PIM_");
  QList<qint64> all;
  for (const QVariantList& r : target.db().rows("SELECT rowid FROM work.walum")) all.append(r[0].toLongLong());
  EXPECT_THROW(SetMerge(target.db()).merge(all), Error);
  // The target had no headers before, so 0 means that nothing the merge wrote ahead of the failure
  // remains. The stored forms keep their titles 1 and 2, and the set as read is still there with
  // its 3 headers.
  EXPECT_EQ(target.db().count("alumnos"), 0);
  EXPECT_EQ(target.db().count("establecimientos"), 0);
  EXPECT_EQ(target.db().count("impresiones", "nrotitulo IN (1, 2)"), 2);
  EXPECT_EQ(target.db().count("work.walum"), 3);
}

}  // namespace
