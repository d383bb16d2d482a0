/*
 * Checks that a working transcript returns its lines by year, whatever order they were put in.
 */
#include <gtest/gtest.h>

#include "store/Database.h"
#include "support/TempInstall.h"
#include "transcripts/TranscriptTables.h"
#include "transcripts/WorkingTranscript.h"

using namespace cal;

namespace {

// The year tables hand over every year, the seventh too, in year order.
TEST(WorkingTranscript, EveryYearsLinesAreHandedOverInYearOrder) {
  test::TempInstall machine;
  Database& db = machine.setUp();
  WorkingTranscript w(db);
  w.make();
  // The years go in out of order, so the sorted result below cannot come from insertion order.
  for (int year : {7, 1, 4}) {
    Record r(transcript_tables::yearRow());
    r.set("ano", year);
    // Codes 70, 10 and 40 tell which year each line came from.
    r.set("codigo", 10 * year);
    w.setLines(year, {r});
  }
  // The list is indexed from zero, so year 7 sits at index 6.
  const WorkingTranscript::Years all = w.allLines();
  for (int year = 1; year <= 7; ++year)
    EXPECT_EQ(all[year - 1].size(), year == 1 || year == 4 || year == 7 ? 1 : 0) << year;
  ASSERT_EQ(all[6].size(), 1);
  EXPECT_EQ(all[6][0].integer("codigo"), 70);
  QList<qint64> gathered;
  for (const Record& r : w.gather()) gathered.append(r.integer("codigo"));
  EXPECT_EQ(gathered, (QList<qint64>{10, 40, 70}));
}

}  // namespace
