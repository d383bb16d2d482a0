/*
 * Checks the exchange below the screens: which transcripts are listed, the files written for them,
 * how these are read back, and the merge into another installation. ExportList gives row keys,
 * SetWriter turns them into a folder of ten text files, SetReader gathers the lines in work tables
 * with the refused ones apart, and SetMerge takes the chosen rows from there. prepare() has to run
 * before the first read() on a database. The tests build their own temporary installations, and
 * several alter bytes of a written set to see what the reader refuses.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "exchange/ErrorSheets.h"
#include "exchange/LineCodec.h"
#include "exchange/SetMerge.h"
#include "exchange/SetReader.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "store/Database.h"
#include "support/Python.h"
#include "ExchangeFixture.h"

namespace {

using namespace cal;
using namespace cal::exchange;
using cal::test::ExchangeFixture;
using cal::test::TempInstall;

// An empty file gives no lines, which is right for an empty catalogue. A file that can't be opened
// fails here with its path, so the two are not confused.
QList<QByteArray> linesOf(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return splitLines(f.readAll());
}

// Every row of a stored table, as texts, in a fixed order.
QStringList dump(Database& db, const QString& table, const QStringList& skip = {}) {
  // The columns come from the schema, less those in skip. Rows are sorted by all the columns kept,
  // so two installations compare equal whatever order their rows were stored in.
  QStringList cols;
  for (const schema::Field& f : schema::table(table).fields)
    if (!skip.contains(f.name)) cols.append('"' + f.name + '"');
  QStringList out;
  for (const QVariantList& r : db.rows("SELECT " + cols.join(", ") + " FROM " + table + " ORDER BY " + cols.join(", "))) {
    QStringList v;
    for (const QVariant& x : r) v.append(x.toString());
    out.append(v.join('|'));
  }
  return out;
}

TEST(ExchangeExport, ThePrintSetHoldsTheTickedTranscriptsAndWhatTheyReach) {
  TempInstall install;
  ExchangeFixture fx(install);
  ExportList list(install.db());
  const QList<Record> listed = list.forPrinting(fx.kCue, fx.kAnexo);
  // GÓMEZ comes first, then the two transcripts of "123" by program; index 1 is therefore "123" in
  // program 1.
  ASSERT_EQ(listed.size(), 3);
  EXPECT_EQ(listed[0].text("apellido"), "GÓMEZ");
  EXPECT_EQ(listed[1].text("destipo"), "DNI");
  EXPECT_EQ(listed[1].text("descripci1"), "BACHILLER 1");
  // Only "123" in program 1 ticked.
  const QString folder =
      SetWriter(install.db(), SetKind::forPrinting()).write(fx.kCue, fx.kAnexo, {list.forPrintingKeys(fx.kCue, fx.kAnexo)[1]});
  EXPECT_EQ(QDir::fromNativeSeparators(folder), install.install() + "/Exportacion/123456701/Para Imprimir");
  // File name without its prefix, and the number of lines it must have.
  struct Expect {
    const char* file;
    int lines;
  };
  // The grade lines and printings of both programs of the person, not the
  // other student's whose document begins the same; one program and its
  // whole plan, the withdrawn subject included; an empty catalogue still
  // gives its file.
  const Expect expected[] = {{"ALUMNOS.TXT", 1},   {"ESTABLECIMIENTOS.TXT", 1}, {"CARRERAS.TXT", 1},
                             {"ASIGNATURAS.TXT", 2}, {"ANALITICOS.TXT", 3},     {"IMPRESIONES.TXT", 2},
                             {"CONDICION.TXT", 2}, {"GRILLAESTABLE.TXT", 0},    {"TIPOCALI.TXT", 2},
                             {"TIPODOC.TXT", 2}};
  for (const Expect& e : expected) {
    const QList<QByteArray> lines = linesOf(QDir(folder).filePath(QString("PIM_") + e.file));
    EXPECT_EQ(lines.size(), e.lines) << e.file;
    // The table is the file's name in lower case without ".TXT", as in TIPODOC.TXT to tipodoc.
    // ANALITICOS.TXT is the exception, its table being the singular analitico.
    const QString table = e.file == QString("ANALITICOS.TXT") ? "analitico" : QString(e.file).chopped(4).toLower();
    // What the writer produces must pass the reader's own check, control sum included.
    for (const QByteArray& l : lines) EXPECT_TRUE(readLine(layout(file(table)), l).accepted) << e.file;
  }
  // Fields sit at fixed places: after the 7 characters of the cue and the 2 of the anexo, the
  // surname starts at 9. In code page 1252 "PÉREZ" takes 5 bytes, where UTF-8 would need 6. The
  // birth date at 126 is written as year, month and day without separators.
  const QByteArray student = linesOf(QDir(folder).filePath("PIM_ALUMNOS.TXT"))[0];
  EXPECT_EQ(student.mid(9, 5), cp1252::encode("PÉREZ"));
  EXPECT_EQ(student.mid(126, 8), "20010305");
}

// Other installations read these bytes: any change to a file of the small
// fixture's set, however made, shows here.
TEST(ExchangeExport, TheSetKeepsItsBytes) {
  TempInstall install;
  ExchangeFixture fx(install);
  const QString folder = fx.writePrintSet();
  // Expected length and SHA-256 of a file. These depend on the fixture's rows as much as on the
  // writer, so a change to either alters them.
  struct Golden {
    const char* file;
    qint64 size;
    const char* sha256;
  };
  const Golden golden[] = {
      {"ALUMNOS.TXT", 2772, "3368223f9f9d2acd8b21f1f18872cc845ad4629a1cbdc4311afa9d16add6dd3c"},
      {"ESTABLECIMIENTOS.TXT", 1095, "6cb631afc8a7aeccc1f45f7eb3fac13a7adf13b61286ba13d0af42151c1b68bf"},
      {"CARRERAS.TXT", 1460, "35e5c344f36d7dc61242cb23e06259b3a42f1af834f15da0283db58303d69e5f"},
      {"ASIGNATURAS.TXT", 519, "76f6d1f48fb161aaca39b3c93e70e8dda3a773dc25cb73519624938717d173ad"},
      {"ANALITICOS.TXT", 920, "a4a7574af07656e1438f4386b20f9ffda2e9a49ff73b0994c15d8a4ab9467d24"},
      {"IMPRESIONES.TXT", 822, "450aeb48881de519089d495eb51c327268249627c4b69771039568a462f4d866"},
      {"CONDICION.TXT", 176, "6dd3fe71e2ea268969583ccef358f31bc4e56797534b68f968b6e8d8cd9e8824"},
      {"GRILLAESTABLE.TXT", 0, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"TIPOCALI.TXT", 176, "be29613ff6b4abfe429f50ac7fea1294a6a826dc0ac71a316af6d4917ddd0444"},
      {"TIPODOC.TXT", 176, "aa785158fc1a39e1d9a32c5a39f1d0a7504b502732a9f1d45fdbda97bab3e7e6"},
  };
  for (const Golden& g : golden) {
    QFile f(QDir(folder).filePath(QString("PIM_") + g.file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << g.file;
    const QByteArray bytes = f.readAll();
    // The length is checked apart from the hash: lines have a fixed width, 2772 / 3 = 924 bytes
    // for a student, so a wrong length points to a changed layout or row count and a wrong hash
    // alone to changed contents.
    EXPECT_EQ(bytes.size(), g.size) << g.file;
    EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), QByteArray(g.sha256)) << g.file;
  }
}

TEST(ExchangeExport, OnlyTheTickedAreMarkedExportedAndListedNoMore) {
  TempInstall install;
  ExchangeFixture fx(install);
  ExportList list(install.db());
  // The key names one transcript and not the person: "123" in program 2 stays unmarked and listed,
  // along with "1234".
  list.markExported({list.forPrintingKeys(fx.kCue, fx.kAnexo)[1]});
  EXPECT_EQ(install.db().count("alumnos", "exportado = 1"), 1);
  EXPECT_EQ(install.db().count("alumnos", "exportado = 1 AND documento = '123' AND carrera = 1"), 1);
  EXPECT_EQ(list.forPrinting(fx.kCue, fx.kAnexo).size(), 2);
}

TEST(ExchangeExport, TheAuthorityListHoldsThePrintingsOnTheSeriesNotAnnulled) {
  TempInstall install;
  ExchangeFixture fx(install);
  ExportList list(install.db());
  // Form 5 is annulled and form 6 is in force, which leaves one row. Series 2017 has no printings.
  EXPECT_EQ(list.forAuthority(fx.kCue, fx.kAnexo, 2016).size(), 1);
  EXPECT_EQ(list.forAuthority(fx.kCue, fx.kAnexo, 2017).size(), 0);
  // A second form on the series lists the transcript twice; one of an
  // unknown copy kind does not.
  install.insert("impresiones", {{"cue", fx.kCue}, {"anexo", fx.kAnexo}, {"tipodoc", 1}, {"documento", "123"},
                                 {"papelserie", 2016}, {"papelnumer", 7}, {"cod_copia", 2}, {"carrera", 1}});
  install.insert("impresiones", {{"cue", fx.kCue}, {"anexo", fx.kAnexo}, {"tipodoc", 1}, {"documento", "123"},
                                 {"papelserie", 2016}, {"papelnumer", 8}, {"cod_copia", 99}, {"carrera", 1}});
  const auto rows = list.forAuthorityKeys(fx.kCue, fx.kAnexo, 2016);
  // Forms 6 and 7 give the same transcript twice; form 8, with a copy kind that isn't in the
  // catalogue, gives nothing.
  ASSERT_EQ(rows.size(), 2);
  const QString folder =
      SetWriter(install.db(), SetKind::forAuthority()).write(fx.kCue, fx.kAnexo, rows, qint64(2016));
  // The student's line is written once per listed row, hence 2. The printings are not doubled:
  // forms 5 to 8 appear once each, the annulled one and the one of unknown kind included, hence 4.
  EXPECT_EQ(linesOf(QDir(folder).filePath("AOS_ALUMNOS.TXT")).size(), 2);
  EXPECT_EQ(linesOf(QDir(folder).filePath("AOS_IMPRESIONES.TXT")).size(), 4);
  EXPECT_EQ(install.db().count("alumnos", "exportado = 1"), 0);
}

// Each condition of the two lists on its own, on "123" in program 1: the
// print list takes closed, unprinted, unexported transcripts with their
// document type and program, withdrawn or not; the authority list takes
// the printing in force whatever the transcript's state.
TEST(ExchangeExport, EachListLeavesOutWhatItMustAndOnlyThat) {
  // One change to the stored rows and whether each list must still hold the transcript.
  struct Case {
    const char* what;
    const char* table;  // whose row of "123" in program 1 changes; empty: none
    const char* set;
    bool forPrinting, forAuthority;
  };
  const Case cases[] = {
      {"as stored: closed, printed on a form in force", "", "", true, true},
      {"open", "alumnos", "cerrado = 0", false, true},
      {"fully printed", "alumnos", "impreso = 1", false, true},
      {"exported", "alumnos", "exportado = 1", false, true},
      {"withdrawn", "alumnos", "fechbaja = '2024-01-01 00:00:00'", true, true},
      {"without its document type", "alumnos", "tipodoc = 9", false, false},
      {"without its program", "alumnos", "carrera = 9", false, false},
      {"its form annulled", "impresiones", "anulado = 1", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new installation for each case, so that the changes don't add up.
    TempInstall install;
    ExchangeFixture fx(install);
    // The first case names no table and is checked with the rows as stored.
    if (*c.table)
      install.db().exec(QString("UPDATE %1 SET %2 WHERE documento = '123' AND carrera = 1").arg(c.table, c.set));
    ExportList list(install.db());
    // Counts instead of answering yes or no, so that a transcript listed twice fails as well.
    const auto holds = [](const QList<Record>& rows) {
      int n = 0;
      for (const Record& r : rows) n += r.text("documento") == "123" && r.integer("carrera") == 1;
      return n;
    };
    const QList<Record> printing = list.forPrinting(fx.kCue, fx.kAnexo);
    EXPECT_EQ(holds(printing), c.forPrinting ? 1 : 0);
    // The change must not reach the neighbours: "123" in program 2 and "1234" in program 1.
    EXPECT_EQ(printing.size() - holds(printing), 2);  // the other two stay listed
    EXPECT_EQ(holds(list.forAuthority(fx.kCue, fx.kAnexo, 2016)), c.forAuthority ? 1 : 0);
  }
}

TEST(ExchangeExport, AnEarlierSetIsMovedAsideNotOverwritten) {
  TempInstall install;
  ExchangeFixture fx(install);
  const QString first = fx.writePrintSet();
  QFile marker(QDir(first).filePath("PIM_ALUMNOS.TXT"));
  // Kept in memory, because the same path leads to another file after the second write.
  const QByteArray before = linesOf(marker.fileName()).join("\n");
  SetWriter writer(install.db(), SetKind::forPrinting());
  // No keys at all still makes a complete set, with an empty students' file, and that is enough to
  // displace the earlier one.
  writer.write(fx.kCue, fx.kAnexo, {});
  ASSERT_FALSE(writer.movedAside().isEmpty());
  // Just the beginning of the new name is compared; what follows is left open.
  EXPECT_TRUE(QFileInfo(writer.movedAside()).fileName().startsWith("Para Imprimir 2"));
  EXPECT_EQ(linesOf(QDir(writer.movedAside()).filePath("PIM_ALUMNOS.TXT")).join("\n"), before);
  // The usual path now holds the new, empty file.
  EXPECT_TRUE(linesOf(marker.fileName()).isEmpty());
}

// Written beside its folder, the set takes the folder's name only once all
// ten files are there; the earlier set stays whole under it until then, and
// what a run cut short left beside it is cleared first.
TEST(ExchangeExport, ASetTakesItsFolderOnlyWhenAllTenFilesAreWritten) {
  TempInstall install;
  ExchangeFixture fx(install);
  const QString leaf = QDir::fromNativeSeparators(fx.writePrintSet());
  // The working folder lies beside the final one, under the same name with ".incompleto" added.
  const QString writing = leaf + ".incompleto";
  const QByteArray earlier = linesOf(QDir(leaf).filePath("PIM_ALUMNOS.TXT")).join("\n");
  ASSERT_FALSE(earlier.isEmpty());
  QDir().mkpath(writing);
  // Plays the remains of an interrupted run. PIM_TIPODOC.TXT is the last file of a set, so if it
  // were not cleared, the count in the callback would be one too high from the first file on.
  QFile leftover(QDir(writing).filePath("PIM_TIPODOC.TXT"));
  ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
  leftover.write("cortado");
  leftover.close();

  // The first write marked nothing, so all three transcripts are still listed.
  const QList<qint64> listed = ExportList(install.db()).forPrintingKeys(fx.kCue, fx.kAnexo);
  SetWriter writer(install.db(), SetKind::forPrinting());
  qint64 seen = 0;
  // Called after each file with the number written so far. At every call the earlier set must be
  // complete under its name, and the working folder must hold exactly that many files. At the
  // fifth it throws, as a failing write would.
  const Progress cutAtFive = [&](qint64 done, qint64) {
    seen = done;
    EXPECT_EQ(SetReader::missingFile(leaf, "PIM_"), std::nullopt) << done;
    EXPECT_EQ(QDir(writing).entryList(QDir::Files).size(), done);
    if (done == 5) throw Error("No se puede escribir el archivo");
  };
  // The error must reach the caller, and the run must clean up after itself: the working folder is
  // gone, nothing was moved aside and the earlier set has its old contents.
  EXPECT_THROW(writer.write(fx.kCue, fx.kAnexo, listed, std::nullopt, cutAtFive), Error);
  EXPECT_EQ(seen, 5);
  EXPECT_FALSE(QFileInfo::exists(writing));
  EXPECT_TRUE(writer.movedAside().isEmpty());
  EXPECT_EQ(linesOf(QDir(leaf).filePath("PIM_ALUMNOS.TXT")).join("\n"), earlier);

  // A run that isn't interrupted, now with one transcript. Not until this one succeeds does the
  // earlier set move aside, and it does so unchanged.
  EXPECT_EQ(QDir::fromNativeSeparators(writer.write(fx.kCue, fx.kAnexo, listed.mid(0, 1))), leaf);
  EXPECT_FALSE(QFileInfo::exists(writing));
  EXPECT_EQ(SetReader::missingFile(leaf, "PIM_"), std::nullopt);
  EXPECT_EQ(linesOf(QDir(leaf).filePath("PIM_ALUMNOS.TXT")).size(), 1);
  EXPECT_EQ(linesOf(QDir(writer.movedAside()).filePath("PIM_ALUMNOS.TXT")).join("\n"), earlier);
}

// A transcript deleted after the list was shown is neither written nor
// marked; the others ticked with it are, in the list's order.
TEST(ExchangeExport, ATranscriptGoneSinceItWasListedIsLeftOut) {
  TempInstall install;
  ExchangeFixture fx(install);
  ExportList list(install.db());
  const QList<qint64> listed = list.forPrintingKeys(fx.kCue, fx.kAnexo);
  ASSERT_EQ(listed.size(), 3);
  // Deletes the transcript in the middle while its key stays among those ticked.
  install.db().exec("DELETE FROM alumnos WHERE rowid = ?", {listed[1]});
  // The keys are passed in reverse, so the outcome does not rest on their arriving sorted.
  const QList<qint64> ticked{listed[2], listed[1], listed[0]};
  const QString folder = SetWriter(install.db(), SetKind::forPrinting()).write(fx.kCue, fx.kAnexo, ticked);
  const QList<QByteArray> lines = linesOf(QDir(folder).filePath("PIM_ALUMNOS.TXT"));
  ASSERT_EQ(lines.size(), 2);
  // The expected order comes from ExportList::rows() for the two keys that are left. Both surnames
  // have five letters, which is why five bytes are compared.
  const QList<Record> kept = list.rows({listed[2], listed[0]});
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(lines[i].mid(9, 5), cp1252::encode(kept[i].text("apellido").left(5))) << i;
  // The key without a row is passed here as well; it changes nothing, and the other two are
  // marked.
  list.markExported(ticked);
  EXPECT_EQ(install.db().count("alumnos", "exportado = 1"), 2);
}

TEST(ExchangeExport, AKeyThatIsNotDigitsNeverBecomesAPath) {
  TempInstall install;
  install.setUp();
  SetWriter writer(install.db(), SetKind::forPrinting());
  // The two parts of the key become a folder name, so they must be 7 and 2 digits. The cases are a
  // cue with path parts, a cue one digit short and an anexo with a slash; folder() refuses them
  // before any directory is made.
  for (auto [cue, anexo] : {std::pair{"../../x", "01"}, std::pair{"123456", "01"}, std::pair{"1234567", "1/"}})
    EXPECT_THROW(writer.folder(cue, anexo), Error) << cue << anexo;
  EXPECT_FALSE(QDir(install.install()).exists("Exportacion"));
}

TEST(ExchangeImport, TheFirstMissingFileIsToldInSetOrder) {
  TempInstall install;
  ExchangeFixture fx(install);
  const QString folder = fx.writePrintSet();
  EXPECT_EQ(SetReader::missingFile(folder, "PIM_"), std::nullopt);
  // No file with this prefix exists, so the first of the ten is reported.
  EXPECT_EQ(SetReader::missingFile(folder, "AOS_"), Message::error("Falta Archivo de Alumnos"));
  // One message per entry of files(), in the same order, as the loop below uses one index for
  // both.
  const QStringList messages = {"Falta Archivo de Alumnos", "Falta Archivo de Establecimientos",
                                "Falta Archivo de Carreras", "Falta Archivo de Asignaturas",
                                "Falta Archivo de Analiticos", "Falta Archivo de Impresiones",
                                "Falta Archivo de Condición", "Falta Archivo de Grilla de Establecimientos",
                                "Falta Archivo de Tipos de Calificación", "Falta Archivo de Tipos de Documento"};
  // Removing the files from the last one back: each time the one just
  // removed is the first missing.
  for (int i = int(files().size()) - 1; i >= 0; --i) {
    // At i = 9 the document types go and are reported. At i = 8 two files are missing, and the one
    // earlier in the set must be named.
    QFile::remove(QDir(folder).filePath("PIM_" + files()[i].name));
    EXPECT_EQ(SetReader::missingFile(folder, "PIM_"), Message::error(messages[i]));
  }
}

TEST(ExchangeImport, AControlColumnLeftBlankIsTakenUncheckedAs0) {
  // Other installations leave the control column blank: such a set reads whole.
  struct Case {
    // How the printings' file is altered before it is read, and how many of its two lines must be
    // refused.
    const char* what;
    QByteArray control;  // put over every line's control column; empty: the sum as written
    bool changeAField;
    int rejected;
  };
  const Case cases[] = {
      {"the sums as written", {}, false, 0},
      {"blank control columns", QByteArray(10, ' '), false, 0},
      {"blank control columns over changed fields", QByteArray(10, ' '), true, 0},
      {"control columns of 0 over changed fields", QByteArray("         0"), true, 0},
      {"the sums over changed fields", {}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempInstall install;
    ExchangeFixture fx(install);
    const QString folder = fx.writePrintSet();
    QFile printings(QDir(folder).filePath("PIM_IMPRESIONES.TXT"));
    ASSERT_TRUE(printings.open(QIODevice::ReadOnly));
    // Splitting at '\n' leaves the '\r' at the end of a line, so the control column is the 10
    // characters before the last one: it starts at size - 11.
    QList<QByteArray> lines = printings.readAll().split('\n');
    printings.close();
    for (QByteArray& line : lines) {
      // Skips the empty piece that the split leaves after the last line end.
      if (line.size() < 11) continue;
      // Just the first line is changed, hence at most one rejection. The new character replaces
      // another, so the length still fits.
      if (c.changeAField && &line == &lines.first()) line[100] = 'X';
      // A replacement has to be 10 characters wide as well, or the line would be refused for its
      // length.
      if (!c.control.isEmpty()) line.replace(line.size() - 11, 10, c.control);
    }
    ASSERT_TRUE(printings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    printings.write(lines.join('\n'));
    printings.close();

    SetReader reader(install.db());
    reader.prepare();
    const SetReader::Outcome out = reader.read(folder, "PIM_");
    EXPECT_EQ(out.rejected, c.rejected);
    // What isn't refused must have been gathered: 2 printings, or 1 when the sum catches the
    // change.
    EXPECT_EQ(install.db().count("work.wimpresiones"), 2 - c.rejected);
  }
}

TEST(ExchangeImport, ARejectedLineIsKeptApartWithItsReasonAndSavedAsAWorksheet) {
  TempInstall install;
  ExchangeFixture fx(install);
  const QString folder = fx.writePrintSet();
  // One character changed in a printing; a row from another establishment
  // whose cue is not seven digits.
  QFile printings(QDir(folder).filePath("PIM_IMPRESIONES.TXT"));
  ASSERT_TRUE(printings.open(QIODevice::ReadWrite));
  QByteArray content = printings.readAll();
  // Falls within the first line, which keeps its length but no longer matches its control sum.
  content[100] = 'X';
  printings.seek(0);
  printings.write(content);
  printings.close();
  // This row goes through writeLine(), so its length and sum are right and the letter in the cue
  // is the one thing to object to.
  Record odd(layout(file("tipodoc")).table);
  odd.set("cue", "12A4567");
  odd.set("anexo", "01");
  QFile types(QDir(folder).filePath("PIM_TIPODOC.TXT"));
  ASSERT_TRUE(types.open(QIODevice::Append));
  types.write(writeLine(layout(file("tipodoc")), odd));
  types.close();

  SetReader reader(install.db());
  reader.prepare();
  const SetReader::Outcome out = reader.read(folder, "PIM_");
  // Students are counted even when other files have rejections. The 2 are the changed printing and
  // the added document type.
  EXPECT_EQ(out.students, 3);
  EXPECT_EQ(out.rejected, 2);
  EXPECT_FALSE(out.accepted());
  // The intact printing is gathered although the set as a whole is not accepted.
  EXPECT_EQ(install.db().count("work.wimpresiones"), 1);
  EXPECT_EQ(install.db().scalar("SELECT motivo FROM work.werrortipodoc").toString(),
            "El CUE \"12A4567\" no tiene 7 dígitos");
  EXPECT_TRUE(install.db().scalar("SELECT motivo FROM work.werrorimpres").toString().startsWith("La suma de control es"));
  // A second read gathers its rejections beside the first's.
  reader.read(folder, "PIM_");
  EXPECT_EQ(install.db().count("work.werrorimpres"), 2);

  ErrorSheets sheets(install.db());
  // Just the files with rejections are returned, in set order: printings first, then document
  // types.
  const QList<ExchangeFile> withRows = sheets.withRows();
  ASSERT_EQ(withRows.size(), 2);
  EXPECT_EQ(withRows[0].errorDefault, "c:\\ERRORES_IMPRESIONES");
  const QStringList written = sheets.write(withRows[0], install.root() + "/ERRORES_IMPRESIONES");
  ASSERT_EQ(written.size(), 1);
  const QString path = written[0];
  EXPECT_TRUE(path.endsWith(".xls"));
  // Runs the test script read_xls.py on the sheet and takes its output as JSON, so the workbook is
  // checked by a reader other than the code that wrote it.
  const QString program = "import runpy, sys; sys.argv = sys.argv[0:1] + sys.argv[1:]; runpy.run_path('" +
                          QStringLiteral(CALDRIMO_TEST_SCRIPTS) + "/read_xls.py', run_name='__main__')";
  const QJsonObject book = QJsonDocument::fromJson(cal::test::python(program, {path}).toUtf8()).object();
  EXPECT_EQ(book["biff"].toInt(), 21);
  // The header and the two rejected printings. The sheet shows the table's columns, with the
  // control column and the reason as the last two.
  EXPECT_EQ(book["nrows"].toInt(), 3);
  const QJsonArray header = book["rows"].toArray()[0].toArray();
  EXPECT_EQ(header[0].toObject()["v"].toString(), "cue");
  EXPECT_EQ(header[header.size() - 2].toObject()["v"].toString(), "controlr");
  EXPECT_EQ(header[header.size() - 1].toObject()["v"].toString(), "motivo");
  // Column 3 is the document, which must arrive in the cell as text.
  EXPECT_EQ(book["rows"].toArray()[1].toArray()[3].toObject()["v"].toString(), "123");
}

TEST(ExchangeImport, EmptyLinesAmongLinesAreRejectedEachAndAtTheEndAreNone) {
  TempInstall install;
  ExchangeFixture fx(install);
  const QString folder = fx.writePrintSet();
  QFile printings(QDir(folder).filePath("PIM_IMPRESIONES.TXT"));
  ASSERT_TRUE(printings.open(QIODevice::ReadOnly));
  const QByteArray content = printings.readAll();
  printings.close();
  const QList<QByteArray> lines = splitLines(content);
  ASSERT_FALSE(lines.isEmpty());
  // A content for the file and what it must give. In the last case two empty lines precede the
  // first record, one stands between the first and the wrong one and one between that and the
  // third, 4 in all; those after the last record don't count. That gives 4 + 1 = 5 rejections and
  // 2 accepted lines.
  const struct {
    QByteArray content;
    qint64 rejected, accepted, wrong;
  } cases[] = {
      {QByteArray(5000, '\n') + content, 5000, lines.size(), 0},
      {content + QByteArray(5000, '\n'), 0, lines.size(), 0},
      // Between two lines, one with a wrong sum: both runs of empty lines and the line.
      {"\r\n\r\n" + lines[0] + "\r\n\r\n" + lines[0].chopped(1) + "9\r\n\r\n" + lines[0] + "\r\n\r\n", 4, 2, 1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(printings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    printings.write(c.content);
    printings.close();
    // All cases share one installation, so prepare() must empty the tables of the read before;
    // otherwise the counts below would add up.
    SetReader reader(install.db());
    reader.prepare();
    const SetReader::Outcome out = reader.read(folder, "PIM_");
    EXPECT_EQ(out.rejected, c.rejected + c.wrong) << c.content.size();
    EXPECT_EQ(install.db().count("work.wimpresiones"), c.accepted) << c.content.size();
    EXPECT_EQ(install.db().count("work.werrorimpres", "motivo LIKE 'La línea tiene 0 caracteres%'"), c.rejected)
        << c.content.size();
    // Each empty line's row is blank but for its reason.
    EXPECT_EQ(install.db().count("work.werrorimpres", "documento <> '' OR nrotitulo <> 0"), c.wrong) << c.content.size();
  }
}

// The whole set, read by a second, empty installation and merged there.
TEST(ExchangeRoundTrip, EveryRowOfASetArrivesInAnEmptyInstallation) {
  TempInstall source;
  ExchangeFixture fx(source);
  const QString folder = fx.writePrintSet();
  // Rows sent, by table. The columns skipped here must be the same as those skipped for the target
  // below, or the two sides can't be compared. Document types and the establishment are not in
  // this list, since some of their values change on the way; they are checked at the end.
  QMap<QString, QStringList> sent;
  for (const char* t : {"alumnos", "analitico", "impresiones", "carreras", "asignaturas", "condicion", "tipocali"})
    // Line ends inside texts travel as blanks.
    for (QString row : dump(source.db(), t, {"exportado", "fechmodi", "fechbaja", "nrotitulo", "descrip", "fechalta"}))
      sent[t].append(row.replace('\r', ' ').replace('\n', ' '));
  {
    // A second installation without rows, so whatever is found in it after the merge came with the
    // set.
    TempInstall target;
    target.setUp();
    SetReader reader(target.db());
    reader.prepare();
    const SetReader::Outcome out = reader.read(folder, "PIM_");
    ASSERT_TRUE(out.accepted()) << out.rejected;
    // The keys of all the students read, as if every row had been ticked.
    QList<qint64> all;
    for (const QVariantList& r : target.db().rows("SELECT rowid FROM work.walum")) all.append(r[0].toLongLong());
    SetMerge(target.db()).merge(all);
    for (auto it = sent.begin(); it != sent.end(); ++it)
      EXPECT_EQ(dump(target.db(), it.key(), {"exportado", "fechmodi", "fechbaja", "nrotitulo", "descrip", "fechalta"}),
                it.value())
          << it.key().toStdString();
    // The merge uses up the students it was given.
    EXPECT_EQ(target.db().count("work.walum"), 0);
    // The observation's line end travelled as a blank.
    EXPECT_EQ(target.db().scalar("SELECT observacio FROM impresiones WHERE papelnumer = 5").toString(),
              "rota  al imprimir");
    // The establishment arrives with its texts, the page trimmed. Being the principal one and
    // having cupon set are matters of the sending installation: both are 1 there and 0 here.
    const auto est = target.db().first(schema::table("establecimientos"), "establecimientos");
    ASSERT_TRUE(est);
    EXPECT_EQ(est->text("descripcio"), "ESCUELA Nº 5 \"ÑANDÚ\"");
    EXPECT_EQ(est->text("pagina"), "www.escuela");
    EXPECT_EQ(est->integer("principal"), 0);
    EXPECT_EQ(est->integer("cupon"), 0);
    // Withdrawal dates do not travel: the withdrawn subject arrives without one. Nor does the
    // default among the document types, which is 1 for DNI at the source.
    EXPECT_EQ(target.db().count("asignaturas", "fechbaja IS NOT NULL"), 0);
    EXPECT_EQ(target.db().count("tipodoc", "elegir = 1"), 0);
  }
}

}  // namespace

namespace {

// What a step told its screen: how far, as a share of the whole.
struct Told {
  // One entry per call, in the order of the calls: 5 files of 10 give 0.5.
  QList<double> shares;
  // The function returned refers to this object, which must stay where it is for as long as the
  // step runs. A total of 0 is noted as -1, a value that movesToTheEnd() refuses.
  cal::exchange::Progress progress() {
    return [this](qint64 done, qint64 total) { shares.append(total > 0 ? double(done) / total : -1); };
  }
  // Never backwards, never past the end, and ending at the end.
  bool movesToTheEnd() const {
    // A step that told nothing fails too. The exact comparison with 1.0 is sound, because a number
    // divided by itself gives exactly 1. Equal neighbours are allowed.
    if (shares.isEmpty() || shares.last() != 1.0) return false;
    for (qsizetype i = 0; i < shares.size(); ++i)
      if (shares[i] < 0 || shares[i] > 1 || (i > 0 && shares[i] < shares[i - 1])) return false;
    return true;
  }
};

// The screens' progress bars follow the write, the read and the merge.
TEST(ExchangeProgress, WriteReadAndMergeTellHowFarTheyAre) {
  TempInstall source;
  ExchangeFixture fx(source);
  // One for each step, so that each has to run from its own beginning to its own end.
  Told written, read, merged;
  const QString folder =
      SetWriter(source.db(), SetKind::forPrinting())
          .write(ExchangeFixture::kCue, ExchangeFixture::kAnexo,
                 ExportList(source.db()).forPrintingKeys(ExchangeFixture::kCue, ExchangeFixture::kAnexo), std::nullopt,
                 written.progress());
  TempInstall target;
  target.setUp();
  SetReader reader(target.db());
  reader.prepare();
  // The set must be accepted whole, or the merge below would be measured on incomplete rows.
  ASSERT_TRUE(reader.read(folder, "PIM_", read.progress()).accepted());
  QList<qint64> all;
  for (const QVariantList& r : target.db().rows("SELECT rowid FROM work.walum")) all.append(r[0].toLongLong());
  SetMerge(target.db()).merge(all, merged.progress());
  for (const Told* t : {&written, &read, &merged}) EXPECT_TRUE(t->movesToTheEnd()) << t->shares.size();
  // The writer reports once per file, the empty ones included: ten calls for a set.
  EXPECT_EQ(written.shares.size(), files().size());
}

}  // namespace
