#pragma once
#include <QTableView>
#include <memory>
#include <vector>

#include "support/GridDriver.h"
#include "support/OpenWindows.h"
#include "support/ScreenDriver.h"
#include "transcripts/TranscriptFixture.h"
#include "transcripts/ui/ProgramChooser.h"
#include "transcripts/ui/TranscriptEditor.h"
#include "transcripts/ui/YearGrids.h"

namespace cal::test {

// Grid columns: subject, grade, grade type, condition, month, year, establishment.
constexpr int kGrade = 1, kCondition = 3, kMonth = 4;

// The real transcript editor over its opener, driven offscreen.
class EditorFixture : public TranscriptFixture {
 protected:
  void SetUp() override {
    TranscriptFixture::SetUp();
    firstProgramWithPlan();
  }

  TranscriptEditor* open() {
    auto* e = new TranscriptEditor(db(), &opener);
    e->setAttribute(Qt::WA_DeleteOnClose, false);
    e->open();
    editors.emplace_back(e);
    return e;
  }

  static QTableView* grid(TranscriptEditor* e, int year) { return e->grids()->pages()->grid(year); }

  QWidget opener;
  std::vector<std::unique_ptr<TranscriptEditor>> editors;
};

}  // namespace cal::test
