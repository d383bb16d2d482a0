#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "plans/StudyPlan.h"
#include "widgets/grid/RecordGrid.h"
#include "plans/ui/ProgramEditor.h"
#include "support/GridDriver.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

namespace cal::test {

inline const QString kCue = "1234567";
inline const QString kAnexo = "00";

// A principal establishment with programs and subjects written straight into
// the stored tables, and the program editor driven as a user would.
class PlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m.setUp();
    m.insert("establecimientos", {{"cue", kCue}, {"anexo", kAnexo}, {"descripcio", "ESCUELA"}, {"principal", 1}});
  }

  void program(qint64 code, QVariantMap values = {}) {
    QVariantMap row = {{"cue", kCue},          {"anexo", kAnexo},       {"codigo", code},
                       {"tipotitulo", 1},      {"descripci1", "TITULO"}, {"descripci2", "EQUIVALE"},
                       {"normaprob", "NORMA"}, {"valideznac", "MINISTERIO"}};
    for (auto it = values.begin(); it != values.end(); ++it) row.insert(it.key(), it.value());
    m.insert("carreras", row);
  }

  void subject(qint64 programCode, int year, qint64 code, const QString& text, const QDateTime& fechbaja = {}) {
    m.insert("asignaturas", {{"cue", kCue}, {"anexo", kAnexo}, {"carrera", programCode}, {"ano", year},
                             {"codigo", code}, {"descripcio", text}, {"fechbaja", fechbaja}});
  }

  // "year:code:text", with ":B" for a withdrawn subject, in key order.
  QStringList storedSubjects(qint64 programCode) {
    QStringList out;
    for (const QVariantList& r : m.db().rows("SELECT ano, codigo, descripcio, fechbaja IS NOT NULL FROM asignaturas "
                                             "WHERE cue = ? AND anexo = ? AND carrera = ? ORDER BY ano, codigo",
                                             {kCue, kAnexo, programCode}))
      out.append(QString("%1:%2:%3%4").arg(r[0].toString(), r[1].toString(), r[2].toString(),
                                          r[3].toInt() ? ":B" : ""));
    return out;
  }

  qint64 counter(qint64 programCode) {
    return m.db().scalar("SELECT materia FROM carreras WHERE codigo = ?", {programCode}).toLongLong();
  }

  static Record line(const QString& text) {
    Record r = StudyPlan::blankLine();
    r.set("descripcio", text);
    return r;
  }

  static StudyPlan plan(std::initializer_list<std::pair<int, QString>> subjects) {
    StudyPlan p;
    p.program.set("tipotitulo", 1);
    p.program.set("descripci1", "BACHILLER");
    p.program.set("descripci2", "EQUIVALENTE");
    p.program.set("normaprob", "RES 1/2020");
    p.program.set("valideznac", "MINISTERIO");
    for (const auto& [year, text] : subjects) p.years[year - 1].append(line(text));
    return p;
  }

  ProgramEditor* openEditor() {
    auto* e = new ProgramEditor(m.db(), &opener);
    e->setAttribute(Qt::WA_DeleteOnClose, false);
    e->open();
    editors.emplace_back(e);
    return e;
  }

  static void typeHeader(QWidget* e) {
    type(e, "DESCRIPCIO1", "BACHILLER");
    type(e, "DESCRIPCIO2", "EQUIVALENTE");
    type(e, "NORMAPROB1", "RES 1/2020");
    type(e, "VALIDEZNAC1", "MINISTERIO");
  }

  // Types a subject into a page's line, moving down past the last line as
  // often as it takes to reach it.
  static void typeSubject(ProgramEditor* e, int year, int row, const QString& text) {
    RecordGrid* g = e->grid(year);
    while (rows(g) <= row) {
      pick(g, rows(g) - 1);
      press(g, Qt::Key_Down);
    }
    typeCell(g, row, 0, text);
  }

  static QStringList column(ProgramEditor* e, int year, int col) { return columnTexts(e->grid(year), col); }

  // Which of the record buttons and "Copiar Asignaturas" are on, in the
  // order agregar, modificar, guardar, cancelar, eliminar, buscar, carrera.
  static QString buttons(QWidget* e) {
    QString out;
    for (const char* b : {"agregar", "modificar", "guardar", "cancelar", "eliminar", "buscar", "carrera"})
      out += enabled(e, b) ? '1' : '0';
    return out;
  }

  // The box "Baja" of a line.
  static bool baja(ProgramEditor* e, int year, int row) { return ticked(e->grid(year), row, 4); }
  static void tickBaja(ProgramEditor* e, int year, int row, bool on) { tick(e->grid(year), row, 4, on); }

  TempInstall m;
  QWidget opener;
  std::vector<std::unique_ptr<ProgramEditor>> editors;
};

}  // namespace cal::test
