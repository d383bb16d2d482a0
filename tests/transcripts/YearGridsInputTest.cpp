#include "support/PartsInput.h"
#include "transcripts/EditorFixture.h"
#include "transcripts/TranscriptSession.h"

using namespace cal;
using namespace cal::test;

namespace {

class YearGridsInputTest : public EditorFixture {};

// A clerk modifying a transcript passes through a grade line's month or year
// without typing: the line dated after the graduation date is put right.
TEST_F(YearGridsInputTest, ALineDatedAfterTheGraduationIsPutRightWhenTabbedThrough) {
  constexpr int kYear = kMonth + 1;
  struct Case {
    const char* what;
    QVariant storedGraduation;  // the stored header's graduation date
    const char* typedGraduation; // typed into "Fecha de Egreso" first; empty: none
    int column;                  // the cell tabbed through
    qint64 month, year;          // the line after
  };
  const Case cases[] = {
      {"the month, with the graduation stored", QDate(2019, 7, 15), "", kMonth, 7, 2019},
      {"the year, with the graduation stored", QDate(2019, 7, 15), "", kYear, 7, 2019},
      {"the month, with the graduation typed later", QVariant(), "15072019", kMonth, 7, 2019},
      {"the month, with no graduation date", QVariant(), "", kMonth, 12, 2020},
      {"the month, dated before the graduation", QDate(2021, 3, 1), "", kMonth, 12, 2020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("DELETE FROM alumnos");
    db().exec("DELETE FROM analitico");
    header(1, "555", 1, {{"fechanac", QDate(2000, 3, 5)}, {"fechagre", c.storedGraduation}, {"copia", 1}});
    line(1, "555", 1, 1, 1, 8, "MATEMATICA");
    line(1, "555", 1, 1, 2, 6, "LENGUA");
    line(1, "555", 1, 2, 3, 9, "FISICA");
    db().exec("UPDATE analitico SET mesasigna = 12, anoasigna = 2020 WHERE asigna = 1");
    TranscriptEditor* e = open();
    input::clickAt(button(e, "modificar"));
    ASSERT_FALSE(fields::isLocked(grid(e, 1)));
    if (*c.typedGraduation) {
      input::clickAt(edit(e, "FECHAGRE1"));
      input::key(Qt::Key_Home);
      input::keys(c.typedGraduation);
      ASSERT_EQ(edit(e, "FECHAGRE1")->text(), "15/07/2019");
    }
    input::clickCell(grid(e, 1), 0, c.column);
    input::key(Qt::Key_Tab);
    const Record row = e->session().working().lines(1)[0];
    EXPECT_EQ(row.integer("mesasigna"), c.month);
    EXPECT_EQ(row.integer("anoasigna"), c.year);
    EXPECT_EQ(cell(grid(e, 1), 0, kMonth), QString::number(c.month));
    // Tabbing through leaves the grade as it was.
    EXPECT_DOUBLE_EQ(row.number("califica"), 8.0);
    click(e, "cancelar");
    e->close();
  }
}

}  // namespace
