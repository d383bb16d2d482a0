/*
 * Runs PrintingState through opening, a switch of kind, an annulment and a typed series, and
 * compares its fields and refusals after each step. `opening()` derives a whole state from the
 * copy, the closed flag, the form in force and the establishment's series; the later calls change
 * that same object. Each test opens its own states, so none depends on another having run.
 */
#include <gtest/gtest.h>

#include "printing/PrintingState.h"
#include "support/Refusals.h"
#include "store/Schema.h"

using namespace cal;

namespace {

std::optional<Record> form(qint64 series, qint64 number, std::array<int, 4> pages) {
  Record r(schema::table("impresiones"));
  r.set("papelserie", series);
  r.set("papelnumer", number);
  // The fields count from 1 and the array from 0, so `pages[0]` goes to `imprepag1`.
  for (int i = 0; i < 4; ++i) r.set(QString("imprepag%1").arg(i + 1), pages[i]);
  return r;
}

}  // namespace

TEST(PrintingState, OpensInTheStateOfTheTranscript) {
  // Rows fill the members by position, so a member added in the middle shifts the values after it.
  // Copy 0 is the test print: its rows alone expect the kind list and no annulment.
  struct Case {
    const char* what;
    int copy;
    bool closed;
    std::optional<Record> inForce;
    qint64 establishmentSeries;
    bool definitive;
    qint64 series, number;
    std::array<int, 4> pages;
    std::array<bool, 4> labels;
    bool numberOpen, fourPages, pagesThreeFour, annul, kindList;
  };
  const Case cases[] = {
      {"number entry", 1, true, std::nullopt, 2016, true, 2016, 0, {}, {}, true, true, true, true, false},
      {"number entry on a two-page series", 2, true, std::nullopt, 2018, true, 2018, 0, {}, {}, true, false, true,
       true, false},
      {"form in force", 1, true, form(2016, 45, {1, 1, 0, 0}), 2016, true, 2016, 45, {1, 1, 0, 0},
       {true, true, false, false}, false, true, true, true, false},
      {"an older form in force keeps its four pages", 1, true, form(2016, 45, {1, 0, 0, 0}), 2018, true, 2016, 45,
       {1, 0, 0, 0}, {true, false, false, false}, false, true, true, true, false},
      {"test print", 0, true, form(2016, 45, {1, 0, 0, 0}), 2016, true, 0, 0, {}, {true, false, false, false},
       false, true, true, false, true},
      {"partial", 1, false, std::nullopt, 2016, false, 0, 0, {}, {}, false, true, false, true, false},
      {"partial with a form in force", 3, false, form(2016, 45, {1, 1, 1, 0}), 2016, false, 0, 0, {},
       {true, true, true, false}, false, true, false, true, false},
      // Neither a test print nor a partial print goes on the form in force.
      {"test print with an older form", 0, true, form(2016, 45, {1, 0, 0, 0}), 2018, true, 0, 0, {},
       {true, false, false, false}, false, false, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PrintingState s = PrintingState::opening(c.copy, c.closed, c.inForce, c.establishmentSeries);
    EXPECT_EQ(s.definitive, c.definitive);
    EXPECT_EQ(s.series, c.series);
    EXPECT_EQ(s.number, c.number);
    EXPECT_EQ(s.pages, c.pages);
    // Labels follow the form in force even where `pages` does not: the test print opens with all
    // pages zero, yet label 1 is set from form 45.
    EXPECT_EQ(s.printedLabels, c.labels);
    EXPECT_FALSE(s.seriesOpen);
    EXPECT_EQ(s.numberOpen, c.numberOpen);
    // For a copy the form's series decides, for a test print the establishment's: form 2016 at an
    // establishment on 2018 has four pages for copy 1 and two for copy 0.
    EXPECT_EQ(s.fourPages, c.fourPages);
    EXPECT_EQ(s.pagesThreeFourEnabled, c.pagesThreeFour);
    EXPECT_EQ(s.annulEnabled, c.annul);
    EXPECT_EQ(s.kindListEnabled, c.kindList);
  }
}

TEST(PrintingState, ATestPrintSwitchesKind) {
  PrintingState s = PrintingState::opening(0, true, std::nullopt, 2016);
  s.chooseKind(false);
  EXPECT_FALSE(s.definitive);
  EXPECT_FALSE(s.pagesThreeFourEnabled);
  s.chooseKind(true);
  EXPECT_TRUE(s.definitive);
  EXPECT_TRUE(s.pagesThreeFourEnabled);
  // Going back to definitive does not start number entry: the series stays 0 and the number
  // closed.
  EXPECT_EQ(s.series, 0);
  EXPECT_FALSE(s.numberOpen);
}

TEST(PrintingState, AnAnnulmentReturnsToNumberEntry) {
  PrintingState s = PrintingState::opening(1, true, form(2016, 45, {1, 1, 1, 1}), 2018);
  EXPECT_TRUE(s.fourPages);
  s.annulled();
  EXPECT_EQ(s.series, 2016);
  EXPECT_EQ(s.number, 0);
  // The extra parentheses keep the macro from splitting its argument at the comma inside the
  // template brackets.
  EXPECT_EQ(s.pages, (std::array<int, 4>{}));
  EXPECT_EQ(s.printedLabels, (std::array<bool, 4>{}));
  EXPECT_TRUE(s.seriesOpen);
  EXPECT_TRUE(s.numberOpen);
  // The new form takes the establishment's series, and its pages.
  EXPECT_EQ(s.checkSeries(2016), Message::error("Número de Serie Incorrecto"));
  // The refused 2016 does not stay in the state; the check has put the establishment's 2018 in its
  // place.
  EXPECT_EQ(s.series, 2018);
  EXPECT_EQ(s.checkSeries(2018), std::nullopt);
  EXPECT_FALSE(s.fourPages);

  EXPECT_EQ(PrintingState::leaveRefusal(true),
            (Message{"Anulación de Impresión Pendiente\rDebe confirmar la Anulación pendiente", box::Warning,
                     "Se ha producido un error"}));
  EXPECT_EQ(PrintingState::leaveRefusal(false), std::nullopt);
}

// Series 2017 is the first of two pages, for a typed series, the
// establishment's and a form in force alike.
TEST(PrintingState, TwoPagesFromSeries2017On) {
  for (auto [series, four] : {std::pair{qint64(2016), true}, std::pair{qint64(2017), false}}) {
    SCOPED_TRACE(series);
    EXPECT_EQ(PrintingState::opening(1, true, std::nullopt, series).fourPages, four);
    // An establishment on 2030 would give two pages, so four pages for 2016 can only come from the
    // form.
    EXPECT_EQ(PrintingState::opening(1, true, form(series, 45, {1, 0, 0, 0}), 2030).fourPages, four);
    PrintingState typed = PrintingState::opening(1, true, std::nullopt, series);
    // Starts from the wrong value, so the check below passes only if `checkSeries()` sets the flag
    // itself.
    typed.fourPages = !four;
    EXPECT_EQ(typed.checkSeries(series), std::nullopt);
    EXPECT_EQ(typed.fourPages, four);
  }
}
