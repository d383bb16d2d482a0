/*
 * Builds print sheets from a transcript in the working tables and follows them as far as the
 * printed page. An `Editor` sets up a temporary install with a closed transcript, a test alters
 * tables through SQL where it needs to, and `SheetBuilder` then returns either a refusal or four
 * sets of rows, one for each page. The sets are compared by row and field, written to a folder,
 * laid out by the report renderer, or handed to `PagePress`, which puts the form's series, number
 * and copy on them. Alterations have to come before the build, since the sets hold what was read
 * at that moment.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>

#include "platform/Paths.h"
#include "platform/ReportLayoutParser.h"
#include "platform/ReportRenderer.h"
#include "printing/PagePress.h"
#include "printing/SheetBuilder.h"
#include "store/Database.h"
#include "support/Readers.h"
#include "support/Refusals.h"
#include "support/TempInstall.h"
#include "transcripts/TranscriptTables.h"
#include "transcripts/WorkingTranscript.h"

using namespace cal;
namespace tt = transcript_tables;

namespace {

const char* kCue = "0600001";

// A closed transcript on the editor's working tables, `perYear` subject lines
// in each year. Every fifth line has no grade and the placeholder grade type.
struct Editor {
  // Members are initialised in this order and destroyed in reverse: the database comes from the
  // install and the working transcript uses the database, so `machine` has to stay first.
  test::TempInstall machine;
  Database& db = machine.setUp();
  WorkingTranscript w{db};

  // Index 0 of `perYear` is year 1. A zero gives that year an empty list of lines, and years
  // beyond the end of the list are not set at all.
  explicit Editor(const QList<int>& perYear) {
    w.make();
    Record est(schema::table("establecimientos"));
    est.set("cue", kCue);
    est.set("anexo", "00");
    est.set("descripcio", "ESCUELA NORMAL");
    est.set("ciudad", "VILLA NUEVA");
    est.set("provincia", 6);
    est.set("cartera", "MINISTERIO DE EDUCACIÓN");
    est.set("director", "Prof. Juan Pérez");
    // Series 2016 with numbers 1 to 500 is the paper range. A zero in `serie` or `hasta` is enough
    // for the builder to refuse.
    est.set("serie", 2016);
    est.set("desde", 1);
    est.set("hasta", 500);
    est.set("cupon", 1);
    w.setEstablishment(est);
    Record program(schema::table("carreras"));
    program.set("cue", kCue);
    program.set("anexo", "00");
    program.set("codigo", 10);
    program.set("descripci1", "Profesorado de Educación Física");
    w.setProgram(program);
    // Set after the working copy was stored, so only the `carreras` table holds this text. A sheet
    // that shows RES 100/10 must have read the table and not the working program.
    program.set("normaprob", "RES 100/10");
    db.insert("carreras", program);
    Record h(tt::header());
    h.set("cue", kCue);
    h.set("anexo", "00");
    h.set("tipodoc", 1);
    h.set("documento", "30111222");
    h.set("carrera", 10);
    // The surname ends in a space, yet the sheets are expected to show the name with a single one:
    // `MUÑOZ ANA MARÍA`.
    h.set("apellido", "MUÑOZ ");
    h.set("nombres", "ANA MARÍA");
    h.set("fechagre", QDate(2017, 7, 10));
    h.set("descarr", "Profesorado de Educación Física");
    h.set("cerrado", 1);
    w.setHeader(h);
    catalogue("tipocali", 1, "----");
    catalogue("condicion", 1, "REGULAR");
    machine.insert("grillaestable", {{"cue", kCue}, {"anexo", "00"}, {"codigo", 1}, {"descrip2", "ESC. NORMAL"},
                                     {"fechbaja", QDateTime(QDate(2020, 1, 1), QTime(0, 0))}});
    for (int y = 0; y < perYear.size(); ++y) {
      QList<Record> lines;
      for (int i = 0; i < perYear[y]; ++i) {
        Record r(tt::yearRow());
        r.set("cue", kCue);
        r.set("anexo", "00");
        r.set("ano", y + 1);
        r.set("carrera", 10);
        // Codes are unique across years while a year has at most 100 lines: the third line of year
        // 2 gets 2 * 100 + 2 = 202.
        r.set("codigo", (y + 1) * 100 + i);
        r.set("asigna", (y + 1) * 100 + i);
        r.set("descripcio", QString("Materia %1.%2").arg(y + 1).arg(i + 1));
        const bool ungraded = i % 5 == 4;
        r.set("califica", ungraded ? 0.0 : 7.5);
        r.set("califica2", ungraded ? 1 : 0);
        r.set("condicion", 1);
        r.set("establecim", 1);
        r.set("mesasigna", 12);
        r.set("anoasigna", 2010 + y);
        lines.append(r);
      }
      w.setLines(y + 1, lines);
    }
  }

  void catalogue(const QString& table, int code, const QString& text) {
    machine.insert(table, {{"cue", kCue}, {"anexo", "00"}, {"codigo", code}, {"descrip", text}});
  }

  SheetBuilder::Build build(PageSplit::Form form = PageSplit::Form::FourPage) {
    return SheetBuilder(db).build({form, "Original", "D.N.I.", QDate(2017, 8, 1)});
  }
};

// Counts the rows that pad a page, known by the year 9999, which no line of an `Editor` has.
// Subtracting the result from the row count leaves the transcript's own lines.
int fillers(const SheetSet& set) {
  int n = 0;
  for (int i = 0; i < set.rows().size(); ++i) n += set.value(i, "ANO").toInt() == 9999;
  return n;
}

}  // namespace

TEST(SheetBuilder, RefusesATranscriptItCannotPrint) {
  struct Case {
    const char* what;
    // Runs on a freshly filled `Editor` and breaks one thing, so the refusal can be traced to it.
    std::function<void(Editor&)> spoil;
    QString documentType;
    // Empty where the build is expected to go through.
    QString message;
  };
  const Case cases[] = {
      {"a line without condition",
       [](Editor& e) { e.db.exec("UPDATE work.wtercero SET condicion = 0 WHERE rowid = 2"); }, "D.N.I.",
       "Debe completar datos de Condicion y Establecimiento"},
      {"a line without establishment",
       [](Editor& e) { e.db.exec("UPDATE work.wprimero SET establecim = 0"); }, "D.N.I.",
       "Debe completar datos de Condicion y Establecimiento"},
      {"a seventh-year line without condition",
       [](Editor& e) { e.db.exec("UPDATE work.wseptimo SET condicion = 0 WHERE rowid = 1"); }, "D.N.I.",
       "Debe completar datos de Condicion y Establecimiento"},
      {"no paper range", [](Editor& e) { e.db.exec("UPDATE work.westablecimientos SET hasta = 0"); }, "D.N.I.",
       "Debe actualizar datos de Serie y Números del Establecimiento"},
      {"no series", [](Editor& e) { e.db.exec("UPDATE work.westablecimientos SET serie = 0"); }, "D.N.I.",
       "Debe actualizar datos de Serie y Números del Establecimiento"},
      {"no transcript", [](Editor& e) { e.w.clearHeader(); }, "D.N.I.", "Debe seleccionar Alumno"},
      {"no document type", [](Editor&) {}, "  ", "Verifique Tipo de Documento"},
      // A year whose lines name no subject holds nothing to print.
      {"a year of blank lines",
       [](Editor& e) { e.db.exec("UPDATE work.wcuarto SET descripcio = '', condicion = 0, establecim = 0"); },
       "D.N.I.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Years 5 and 6 stay empty, which by itself must not cause a refusal. Year 7 has lines so that
    // its row can spoil one of them.
    Editor e({3, 3, 3, 3, 0, 0, 3});
    c.spoil(e);
    // Calls the builder directly because `Editor::build()` has a fixed document type. The type
    // made of two spaces has to be refused like a missing one.
    const auto b = SheetBuilder(e.db).build({PageSplit::Form::FourPage, "Original", c.documentType, {}});
    EXPECT_EQ(b.refusal, test::errorBox(c.message));
    // Sets come exactly when there is no refusal, so a caller never gets half a build.
    EXPECT_EQ(b.sets.isEmpty(), !c.message.isEmpty());
    // The document type's text reaches the header only with a build.
    const QString destipo = e.db.scalar("SELECT coalesce(destipo, '') FROM work.walumnos").toString();
    // The row without a transcript has cleared the header, so there is no document type to
    // compare. In the other refused rows the text must still be empty, which shows that a refusal
    // leaves the header as it was.
    if (e.w.header()) {
      EXPECT_EQ(destipo, c.message.isEmpty() ? "D.N.I." : "");
    }
  }
}

TEST(SheetBuilder, SplitsTheLinesOverTheFormsPages) {
  struct Case {
    const char* what;
    PageSplit::Form form;
    qint64 printedSeries;  // of a form printed before, in force; 0: none
    // Lines and fillers of pages 1 and 2 add up to a fixed total for each form. On four pages 67 +
    // 0 + 3 + 55 and 62 + 0 + 8 + 55 both make 125; the two-page form makes 67 + 0 + 3 + 54 = 124.
    // Five lines pushed off page 1 therefore turn up on page 2 with its fillers unchanged.
    int pageOneLines, pageOneFillers, pageTwoLines, pageTwoFillers;
  };
  const Case cases[] = {
      {"four-page form", PageSplit::Form::FourPage, 0, 67, 0, 3, 55},
      // Page 1 loses five rows once a two-page series was used.
      {"four-page form after a 2017 series", PageSplit::Form::FourPage, 2018, 62, 0, 8, 55},
      {"four-page form after series 2017 itself", PageSplit::Form::FourPage, 2017, 62, 0, 8, 55},
      {"four-page form after series 2016", PageSplit::Form::FourPage, 2016, 67, 0, 3, 55},
      {"two-page form", PageSplit::Form::TwoPage, 0, 67, 0, 3, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Seventy lines are more than page 1 takes, so the split always falls inside year 7.
    Editor e({10, 10, 10, 10, 10, 10, 10});
    if (c.printedSeries)
      e.machine.insert("impresiones", {{"cue", kCue}, {"anexo", "00"}, {"tipodoc", 1}, {"documento", "30111222"},
                                       {"carrera", 10}, {"papelserie", c.printedSeries}, {"papelnumer", 7}});
    // Neither an annulled print nor another program's counts.
    e.machine.insert("impresiones", {{"cue", kCue}, {"anexo", "00"}, {"tipodoc", 1}, {"documento", "30111222"},
                                     {"carrera", 10}, {"papelserie", 2019}, {"papelnumer", 8}, {"anulado", 1}});
    // Both extra prints are of series 2019, past the 2017 limit. If either counted, the rows
    // expecting 67 lines on page 1 would get 62.
    e.machine.insert("impresiones", {{"cue", kCue}, {"anexo", "00"}, {"tipodoc", 1}, {"documento", "30111222"},
                                     {"carrera", 11}, {"papelserie", 2019}, {"papelnumer", 9}});
    const auto b = e.build(c.form);
    ASSERT_TRUE(b.built()) << b.refusal->text.toStdString();
    // The two-page form gets four sets as well, though it has layouts for the first two only.
    ASSERT_EQ(b.sets.size(), 4);
    EXPECT_EQ(b.sets[0].rows().size() - fillers(b.sets[0]), c.pageOneLines);
    EXPECT_EQ(fillers(b.sets[0]), c.pageOneFillers);
    EXPECT_EQ(b.sets[1].rows().size() - fillers(b.sets[1]), c.pageTwoLines);
    EXPECT_EQ(fillers(b.sets[1]), c.pageTwoFillers);
    EXPECT_EQ(b.sets[2].rows().size(), 1);
    EXPECT_EQ(b.sets[3].rows().size(), 1);
    // Page 2 continues where page 1 stops.
    EXPECT_EQ(b.sets[1].value(0, "DESCRIPCIO").toString(), QString("Materia 7.%1").arg(c.pageOneLines - 60 + 1));
  }
}

TEST(SheetBuilder, FillsTheSetsFromTheTranscript) {
  // Five lines in year 1 bring in one ungraded line, the fifth. The empty year 2 shows whether a
  // gap leaves a row behind.
  Editor e({5, 0, 2});
  const auto b = e.build();
  ASSERT_TRUE(b.built()) << b.refusal->text.toStdString();
  EXPECT_EQ(b.copyCode, 1);
  EXPECT_EQ(b.coupon, 1);
  EXPECT_EQ(b.establishmentSeries, 2016);
  const SheetSet& one = b.sets[0];
  // Seven lines, then fillers up to 87 less year 3's heading rows.
  EXPECT_EQ(one.rows().size(), 87 - 8);
  // Row 5 follows directly on year 1's five lines: the year without lines takes no row.
  EXPECT_EQ(one.value(5, "DESCRIPCIO").toString(), "Materia 3.1");
  // A grade is printed with two decimals and then in words, with the decimals kept as digits: 7.5
  // becomes `7.50 (siete con 50)`.
  EXPECT_EQ(one.value(0, "DESNOTA").toString(), "7.50 (siete con 50)");
  EXPECT_EQ(one.value(0, "DESCONDI").toString(), "REGULAR");
  EXPECT_EQ(one.value(0, "DESCONDI2").toString(), "REGULAR");
  // A withdrawn grid establishment still names where a subject was passed.
  EXPECT_EQ(one.value(0, "DESESTABLE").toString(), "ESC. NORMAL");
  EXPECT_EQ(one.value(0, "MESASIGNA").toInt(), 12);
  // The fifth line is ungraded: its date and establishment are struck out.
  EXPECT_EQ(one.value(4, "DESCALIF").toString(), "----");
  EXPECT_EQ(one.value(4, "DESNOTA").toString(), "---------");
  EXPECT_EQ(one.value(4, "DESESTABLE").toString(), "--------------");
  EXPECT_EQ(one.value(4, "MESASIGNA").toInt(), 0);
  EXPECT_EQ(one.value(4, "ANOASIGNA").toInt(), 0);
  EXPECT_EQ(one.value(4, "DESCONDI").toString(), "REGULAR");
  // Every row, fillers too, carries the page's common values.
  for (int row : {0, int(one.rows().size()) - 1}) {
    EXPECT_EQ(one.value(row, "NOMBRE").toString(), "MUÑOZ ANA MARÍA");
    EXPECT_EQ(one.value(row, "CUEANEXO").toString(), "0600001-00");
    EXPECT_EQ(one.value(row, "FECHAEGRE").toString(), "10/07/2017");
    EXPECT_EQ(one.value(row, "TITULO").toString(), "Profesorado de Educación Física");
    EXPECT_EQ(one.value(row, "CARTERA").toString(), "MINISTERIO DE EDUCACIÓN");
    EXPECT_EQ(one.value(row, "COPIA").toInt(), 1);
    EXPECT_FALSE(one.value(row, "BARRAS").toString().isEmpty());
    EXPECT_TRUE(one.value(row, "RENG1T1").toString().contains("ESCUELA NORMAL"));
  }
  const SheetSet& two = b.sets[1];
  // Page 2 takes what page 1 leaves of 125 rows: 125 - 79 = 46, all of them fillers here because
  // the seven lines fit on page 1.
  EXPECT_EQ(two.rows().size(), 125 - 79);
  EXPECT_EQ(two.value(0, "DIRECTOR").toString(), "Prof. Juan Pérez");
  // This text is in the `carreras` table only, so the sheet has looked the program up there.
  EXPECT_TRUE(two.value(0, "NORMA").toString().contains("RES 100/10"));
  EXPECT_TRUE(two.value(0, "PIE").toString().contains("VILLA NUEVA"));
  EXPECT_EQ(b.sets[2].value(0, "copia").toInt(), 1);
  EXPECT_TRUE(b.sets[3].value(0, "Aprobacion").toString().contains("RES 100/10"));
  EXPECT_EQ(e.db.scalar("SELECT destipo FROM work.walumnos").toString(), "D.N.I.");

  const QString folder = e.machine.root() + "/sheets";
  // The folder is made first so that `write()` has somewhere to put its files.
  QDir().mkpath(folder);
  SheetBuilder::write(b, folder);
  for (const char* file : {"wasignaturas1.dbf", "wasignaturas1.xls", "wasignaturas2.dbf", "wasignaturas2.xls",
                           "wasignaturas3.xls", "wasignaturas4.xls"})
    EXPECT_TRUE(QFileInfo::exists(folder + "/" + file)) << file;
}

// What the builders make is what the layouts read: every page of both forms
// lays out on one sheet, and page 1 prints the transcript's own lines.
TEST(SheetBuilder, EveryLayoutOfTheFormPrintsTheBuiltSets) {
  struct Case {
    PageSplit::Form form;
    // The position in the list is the page number less one, which also picks the set that the
    // layout reads. Two files mean that sets 3 and 4 are not rendered for that form.
    QStringList files;  // pages 1 to 4
  };
  const Case cases[] = {
      {PageSplit::Form::FourPage, {"Analitico1.rpt", "Analitico2.rpt", "Analitico3.rpt", "Analitico4.rpt"}},
      {PageSplit::Form::TwoPage, {"Analitico1_unico.rpt", "Analitico2_unico.rpt"}},
  };
  for (const Case& c : cases) {
    Editor e({10, 10, 10, 10, 10, 10, 10});
    const auto b = e.build(c.form);
    ASSERT_TRUE(b.built()) << b.refusal->text.toStdString();
    for (int page = 1; page <= c.files.size(); ++page) {
      SCOPED_TRACE(c.files[page - 1].toStdString());
      // Takes the layouts from the program's own resources, not from the report folder, where a
      // school may have put its own.
      const report::ReportRenderer r(report::loadLayout(paths::resource("reports/" + c.files[page - 1])),
                                     b.sets[page - 1].data());
      EXPECT_EQ(r.pageCount(), 1);
      if (page != 1) continue;
      const QString pdf = e.machine.root() + "/page1.pdf";
      {
        // The writer finishes the PDF when it is destroyed, so it has to leave this scope before
        // the text is read back.
        QPdfWriter writer(pdf);
        r.print(writer, {});
      }
      // Text taken from a PDF can break between words, so runs of white space become one space
      // before the phrases are searched.
      const QString text = test::pdfText(pdf).replace(QRegularExpression("\\s+"), " ");
      for (const char* t : {"MUÑOZ ANA MARÍA", "Materia 1.1", "Materia 7.7", "7.50 (siete con 50)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
      // Page 1 holds 67 of the 70 lines, which ends it at `Materia 7.7`; the next one belongs to
      // page 2.
      EXPECT_FALSE(text.contains("Materia 7.8"));
    }
  }
}

TEST(SheetBuilder, APagePressPutsTheFormOnThePage) {
  struct Case {
    const char* what;
    int copy;
    bool closed;
    std::optional<Record> inForce;
    // Used only if the state opens for number entry. The rows with a form in force leave it at 0
    // and still expect 45, the form's own number.
    qint64 number;  // typed in number entry
    int page;
    PagePress::Next next;
    // `serie` and `numero` are compared on page 1 only and stay empty in rows for other pages. The
    // number is padded to eight digits, 45 giving `00000045`.
    QString file, serie, numero;
    // Not simply the copy number: a partial print of copy 1 is expected to carry 9, and a test
    // print 0.
    int copia;
  };
  Record printed(schema::table("impresiones"));
  printed.set("papelserie", 2016);
  printed.set("papelnumer", 45);
  // Only page 1 counts as printed. Pressing it again asks about a reprint, while page 3 of the
  // same form goes straight to the viewer.
  printed.set("imprepag1", 1);
  const Case cases[] = {
      {"a new form", 1, true, std::nullopt, 45, 1, PagePress::Next::Viewer, "Analitico1.rpt", "2016", "00000045", 1},
      {"no number typed", 1, true, std::nullopt, 0, 1, PagePress::Next::Refused, "Analitico1.rpt", "2016",
       "00000000", 1},
      {"outside the range", 1, true, std::nullopt, 600, 2, PagePress::Next::Refused, "Analitico2.rpt", "", "", 1},
      {"a printed page", 1, true, printed, 0, 1, PagePress::Next::ReprintQuestion, "Analitico1.rpt", "2016",
       "00000045", 1},
      {"the form's next page", 1, true, printed, 0, 3, PagePress::Next::Viewer, "Analitico3.rpt", "", "", 1},
      {"a test print", 0, true, std::nullopt, 0, 1, PagePress::Next::Viewer, "Analitico1.rpt", "0", "00000000", 0},
      {"a partial print", 1, false, std::nullopt, 0, 1, PagePress::Next::Viewer, "Analitico1.rpt", "0", "00000000",
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Editor e({3, 3});
    // Not const, because the press writes the series, the number and the copy into these sets. The
    // description has to agree with the copy given to `opening()` below: `Prueba Impresión` goes
    // with copy 0.
    auto b = SheetBuilder(e.db).build({PageSplit::Form::FourPage, c.copy ? "Original" : "Prueba Impresión",
                                       "D.N.I.", {}});
    ASSERT_TRUE(b.built());
    PrintingState s = PrintingState::opening(c.copy, c.closed, c.inForce, 2016);
    if (s.numberOpen) s.number = c.number;
    // The range {1, 500} is what turns 600 away, on page 2 as much as on page 1. A number of 0,
    // nothing typed, is refused too.
    const PagePress p = PagePress::press(c.page, s, 2016, {1, 500}, b);
    EXPECT_EQ(p.next, c.next);
    // The layout is named in every outcome, a refusal included, and on page 1 the series and
    // number are filled in then as well.
    EXPECT_EQ(p.reportFile, c.file);
    // A refusal comes with `Refused` and nothing else; the reprint question has its own outcome
    // and carries none.
    EXPECT_EQ(!p.refusal, c.next != PagePress::Next::Refused);
    if (c.page == 1) {
      EXPECT_EQ(b.sets[0].value(0, "SERIE").toString(), c.serie);
      EXPECT_EQ(b.sets[0].value(0, "NUMERO").toString(), c.numero);
    }
    EXPECT_EQ(b.sets[0].value(0, "COPIA").toInt(), c.copia);
  }
}

// Every value the sheets take from the transcript, its program and its
// establishment is given a text of its own, so a value read from the wrong
// field, or two swapped, shows in the set that prints it.
TEST(SheetBuilder, EachValueComesFromItsOwnField) {
  Editor e({2});
  e.db.exec("UPDATE carreras SET normaprob = 'APROB-11', normaratif = 'RATIF-22', nroinscrip = 'INSCR-33', "
            "valideznac = 'VALID-44', descripci2 = 'EQUIV-55'");
  // The working copy gets the same `descripci2` as the table, so that text is expected whichever
  // of the two it is read from. The other program texts are set in the table alone.
  e.db.exec("UPDATE work.wcarreras SET descripci2 = 'EQUIV-55'");
  e.db.exec("UPDATE work.walumnos SET observacio = 'OBSERV-66', libromatr = 'LIBRO-7', acta = 'ACTA-8', "
            "foliolibr = 'FOLIO-9', lugarnac = 'LUGAR-10', fechanac = '1990-04-12', promedio = 8.25, "
            "fechagre = '2017-07-10'");
  e.db.exec("UPDATE work.westablecimientos SET director = 'DIR-A', secretario = 'SEC-B', fundire = 'FDIR-C', "
            "funsecre = 'FSEC-D', terdire = 'TDIR-E', tersecre = 'TSEC-F', cartera = 'CART-G', area = 'AREA-H', "
            "normativa = 'NORM-I'");
  const auto b = e.build();
  ASSERT_TRUE(b.built()) << b.refusal->text.toStdString();
  // Set number counted from 1, field, and the text it must hold. The same text is expected in
  // several sets where more than one page prints it.
  const QList<std::tuple<int, const char*, const char*>> cases = {
      {1, "CARTERA", "CART-G"},          {1, "AREA", "AREA-H"},           {1, "NORMATIVA", "NORM-I"},
      {1, "RENG3T1", "LUGAR-10"},        {2, "OBSERVA", "OBSERV-66"},     {2, "NORMA", "APROB-11"},
      {2, "RATIF", "RATIF-22"},          {2, "INSCRIP", "INSCR-33"},      {2, "VALINAC", "VALID-44"},
      {2, "TEXTO2", "EQUIV-55"},         {2, "DIRECTOR", "DIR-A"},        {2, "SECRETARIO", "SEC-B"},
      {2, "FUNDIRE", "FDIR-C"},          {2, "FUNSECRE", "FSEC-D"},       {2, "TERDIRE", "TDIR-E"},
      {2, "TERSECRE", "TSEC-F"},         {2, "PROMEDIO", "8.25"},         {3, "Normajur", "NORM-I"},
      {3, "Cartera", "CART-G"},          {3, "Areadepen", "AREA-H"},      {3, "Aprobacion", "APROB-11"},
      {3, "Ratifica", "RATIF-22"},       {3, "Inscrip", "INSCR-33"},      {3, "Validez", "VALID-44"},
      {3, "Reng5", "EQUIV-55"},          {3, "Reng3", "LUGAR-10"},        {4, "Aprobacion", "APROB-11"},
      {4, "Ratifica", "RATIF-22"},       {4, "Inscrip", "INSCR-33"},      {4, "Validez", "VALID-44"},
      {4, "DIRECTOR", "DIR-A"},          {4, "TERSECRE", "TSEC-F"}};
  // No text here is part of another, which the search below relies on: `DIR-A` is not found in
  // `FDIR-C` or `TDIR-E` because the endings differ.
  const QStringList all = {"CART-G", "AREA-H",  "NORM-I",  "LUGAR-10", "OBSERV-66", "APROB-11",
                           "RATIF-22", "INSCR-33", "VALID-44", "EQUIV-55", "DIR-A",     "SEC-B",
                           "FDIR-C",  "FSEC-D",  "TDIR-E",  "TSEC-F"};
  for (const auto& [set, field, value] : cases) {
    const QString text = b.sets[set - 1].value(0, field).toString();
    // Looks for the text inside the field, since a field may put words of its own around the
    // value.
    EXPECT_TRUE(text.contains(value)) << set << " " << field << ": " << text.toStdString();
    for (const QString& other : all) {
      // The average, 8.25, is not in the list, so its row is checked against all the other texts.
      if (other == value) continue;
      EXPECT_FALSE(text.contains(other)) << set << " " << field << " holds " << other.toStdString();
    }
  }
  // The book, the record and the folio, each in its own place of one sentence.
  for (int set : {2, 3, 4}) {
    // Set 2 keeps the sentence under a different field name from sets 3 and 4. It is compared
    // whole, so book, record or folio in the wrong place fails.
    const QString book = b.sets[set - 1].value(0, set == 2 ? "LIBROFOL" : "Libro").toString();
    EXPECT_EQ(book, "Libro Matriz N° LIBRO-7 Acta N° ACTA-8 Folio N° FOLIO-9") << set;
  }
}
