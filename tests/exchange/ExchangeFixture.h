/*
 * Fills a TempInstall with one known establishment and gives the exchange tests helpers for adding
 * more rows. Constructing the fixture runs the installation's setUp() and then inserts through the
 * helpers, which hold the column values that do not vary from row to row. writePrintSet() goes on
 * from there: it lists the transcripts and hands their keys to SetWriter. The tests compare line
 * counts, list order and file bytes that follow from these rows, so a value changed here shows up
 * as failures there.
 */
#pragma once
#include <QDateTime>
#include <QDir>

#include "exchange/ExportList.h"
#include "exchange/SetKind.h"
#include "exchange/SetWriter.h"
#include "support/TempInstall.h"

namespace cal::test {

inline QDateTime at(int y, int m, int d, int h = 10, int mi = 0) { return QDateTime(QDate(y, m, d), QTime(h, mi)); }

// A small installation whose principal establishment 1234567-01 has two
// programs; the student "123" has a closed transcript in both, the student
// "1234" (whose document begins with the other's) one in the first. "123"
// was printed twice on series 2016 in program 1, the first paper form
// annulled; the plan of program 1 has a withdrawn subject; the catalogue of
// grid establishments is empty.
struct ExchangeFixture {
  // Key of the establishment, 7 digits and 2. The two joined, 123456701, name the folder its
  // exports go to.
  static constexpr const char* kCue = "1234567";
  static constexpr const char* kAnexo = "01";

  // setUp() has to come first, as the inserts need the tables to be there.
  explicit ExchangeFixture(TempInstall& install) : m(install) {
    m.setUp();
    m.insert("establecimientos", {{"cue", kCue}, {"anexo", kAnexo}, {"descripcio", "ESCUELA Nº 5 \"ÑANDÚ\""},
                                  {"pagina", "  www.escuela  "}, {"serie", 2016}, {"principal", 1}, {"cupon", 1},
                                  {"fechalta", at(2019, 1, 2)}});
    for (int code : {1, 2})
      m.insert("carreras", {{"cue", kCue}, {"anexo", kAnexo}, {"codigo", code}, {"tipotitulo", 1},
                            {"descripci1", QString("BACHILLER %1").arg(code)}, {"descripci2", "LEY"},
                            {"materia", 2}, {"fechalta", at(2019, 2, 3)}, {"descrip", "NOTA"}});
    subject(1, 1, 1, "LENGUA", false);
    subject(1, 2, 2, "MATEMÁTICA", true);
    subject(2, 1, 1, "HISTORIA", false);
    for (auto [code, text, def] : {std::tuple{1, "DNI", 1}, std::tuple{2, "OTRO", 0}})
      catalogue("tipodoc", code, text, def);
    for (auto [code, text, def] : {std::tuple{1, "REGULAR", 1}, std::tuple{2, "LIBRE", 0}})
      catalogue("condicion", code, text, def);
    for (auto [code, text, def] : {std::tuple{1, "----", 1}, std::tuple{2, "OTRO", 0}})
      catalogue("tipocali", code, text, def);
    // The rows go in with PÉREZ before GÓMEZ, while the list for printing begins with GÓMEZ, so a
    // list left in insertion order is noticed.
    student("123", 1, "PÉREZ", "ANA");
    student("123", 2, "PÉREZ", "ANA");
    student("1234", 1, "GÓMEZ", "LUIS");
    // Three lines for "123", two in program 1 and one in program 2, and one for "1234". The 0 is a
    // stored grade too and is written like the others.
    grade("123", 1, 1, 1, 7.5);
    grade("123", 1, 2, 2, 10);
    grade("123", 2, 1, 1, 0);
    grade("1234", 1, 1, 1, 9);
    // The line end in the observation is two characters and travels as two blanks, "rota  al
    // imprimir".
    m.insert("impresiones", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", 1}, {"documento", "123"},
                             {"impreso", 0}, {"impresofec", at(2023, 5, 1)}, {"papelserie", 2016}, {"papelnumer", 5},
                             {"cod_copia", 1}, {"anulado", 1}, {"anuladofec", at(2023, 5, 2)},
                             {"observacio", "rota\r\nal imprimir"}, {"carrera", 1}, {"fechalta", at(2023, 5, 1)}});
    m.insert("impresiones", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", 1}, {"documento", "123"},
                             {"impreso", 1}, {"impresofec", at(2023, 5, 3, 0, 30)}, {"papelserie", 2016},
                             {"papelnumer", 6}, {"imprepag1", 1}, {"cod_copia", 1}, {"carrera", 1},
                             {"fechalta", at(2023, 5, 3)}});
  }

  void subject(int program, int year, int code, const QString& name, bool withdrawn) {
    QVariantMap v{{"cue", kCue}, {"anexo", kAnexo}, {"carrera", program}, {"ano", year}, {"codigo", code},
                  {"descripcio", name}, {"fechalta", at(2019, 3, 4)}};
    // A withdrawn subject differs from the others by this date alone; the row stays in the plan
    // and is exported with it.
    if (withdrawn) v.insert("fechbaja", at(2020, 1, 1));
    m.insert("asignaturas", v);
  }
  void catalogue(const QString& table, int code, const QString& text, int def) {
    m.insert(table, {{"cue", kCue}, {"anexo", kAnexo}, {"codigo", code}, {"descrip", text}, {"elegir", def},
                     {"fechalta", at(2019, 1, 5)}});
  }
  // Adds a closed transcript. Neither impreso nor exportado is given, so the row stays open to the
  // list for printing.
  void student(const QString& doc, int program, const QString& surname, const QString& names) {
    m.insert("alumnos", {{"cue", kCue}, {"anexo", kAnexo}, {"apellido", surname}, {"nombres", names},
                         {"tipodoc", 1}, {"documento", doc}, {"fechanac", QDate(2001, 3, 5)}, {"promedio", 8.25},
                         {"observacio", "línea uno\nlínea dos"}, {"carrera", program}, {"cerrado", 1},
                         {"fechacerr", at(2023, 4, 30, 14, 5)}, {"copia", 1}, {"fechalta", at(2022, 1, 1)}});
  }
  void grade(const QString& doc, int program, int year, int subjectCode, double value) {
    m.insert("analitico", {{"cue", kCue}, {"anexo", kAnexo}, {"tipodoc", 1}, {"documento", doc}, {"ano", year},
                           {"carrera", program}, {"asigna", subjectCode}, {"descripcio", "MATERIA"},
                           {"califica", value}, {"condicion", 1}, {"mesasigna", 12}, {"anoasigna", 2020},
                           {"nrotitulo", 3}, {"fechalta", at(2022, 6, 1)}});
  }

  // Writes the set for printing of every listed transcript; returns its folder.
  QString writePrintSet() {
    // Writing does not mark the rows as exported, so the same transcripts are still listed
    // afterwards and a test can write them again.
    exchange::ExportList list(m.db());
    const auto rows = list.forPrintingKeys(kCue, kAnexo);
    return exchange::SetWriter(m.db(), exchange::SetKind::forPrinting()).write(kCue, kAnexo, rows);
  }

  // Held by reference and not owned: the installation must outlive the fixture.
  TempInstall& m;
};

}  // namespace cal::test
