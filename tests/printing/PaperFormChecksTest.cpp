/*
 * Checks the paper form rules as plain functions, without a screen or database: which page presses
 * and numbers are refused, with what text, and how the reprint question is worded. Messages are
 * compared in full, so a change of wording has to be made here too.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "printing/PaperFormChecks.h"
#include "support/Refusals.h"

using namespace cal;

// A definitive print with a copy code above 0 needs both series and number, and only then is the
// range looked at: number 0 gets the missing text although it also lies below 1. Code 0 passes
// without a number, and a partial print passes even with 600.
TEST(PaperFormChecks, APagePressNeedsAFormWithinTheRange) {
  const paperform::Range range{1, 500};
  const QString missing = "Debe Ingresar Serie y Número del Analítico";
  const QString outside = "Número Incorrecto, Desde : 1 Hasta : 500";
  struct Case {
    bool definitive;
    int copyCode;
    qint64 series, number;
    QString refusal;
  } cases[] = {
      {true, 1, 2016, 45, ""},       {true, 1, 2016, 1, ""},         {true, 1, 2016, 500, ""},
      {true, 1, 2016, 0, missing},   {true, 2, 0, 45, missing},      {true, 1, 2016, 600, outside},
      {true, 8, 2016, 501, outside}, {true, 0, 0, 0, ""},            {false, 1, 0, 0, ""},
      {false, 9, 2016, 600, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 %2 %3 %4").arg(c.definitive).arg(c.copyCode).arg(c.series).arg(c.number).toStdString());
    EXPECT_EQ(paperform::pressRefusal(c.definitive, c.copyCode, c.series, c.number, range), test::errorBox(c.refusal));
  }
  // Asked about the number alone, 0 is out of range rather than missing.
  EXPECT_EQ(paperform::numberRefusal(0, {10, 20}), Message::error("Número Incorrecto, Desde : 10 Hasta : 20"));
  EXPECT_EQ(paperform::numberRefusal(15, {10, 20}), std::nullopt);
  // Desde and Hasta are the first and last numbers taken.
  for (auto [number, taken] : {std::pair{9, false}, std::pair{10, true}, std::pair{20, true}, std::pair{21, false}})
    EXPECT_EQ(!paperform::numberRefusal(number, {10, 20}), taken) << number;
}

TEST(PaperFormChecks, TheReprintQuestionNamesTheForm) {
  EXPECT_EQ(paperform::reprintTitle(), " Reimpresión de Analítico ");
  // The parts are joined by a lone carriage return, and the third is empty to leave a blank line.
  const QStringList lines = paperform::reprintQuestion(2016, 45).split('\r');
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0], " Esta página se imprimió con la Planilla (Serie : 2016 - Número : 45)");
  EXPECT_EQ(lines[1], "Si desea hacer una Reimpresión con una distinta deberá 'ANULAR' la actual y asignar una nueva");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], " Presione 'Sí' para continuar con la reimpresión con igual número de Planilla");
  EXPECT_EQ(lines[4], "               'No' para Anular y asignar nuevo número de Planilla");
}
