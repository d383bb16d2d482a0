/*
 * Times building and opening the editor window against plain statements that read its opening
 * lists. The step's lambdas refer to the Shared object, so the ScreenSteps object must outlive the
 * list it hands out.
 */
#include "benchmark/ScreenSteps.h"

#include <QApplication>
#include <QWidget>

#include "benchmark/BenchInstall.h"
#include "benchmark/PlainEditor.h"
#include "transcripts/ui/TranscriptEditor.h"

namespace cal::bench {

struct ScreenSteps::Shared {
  explicit Shared(BenchInstall& in) : install(in), plain(in.plain()) {}
  BenchInstall& install;
  PlainEditor plain;
  QWidget opener;  // stands for the main window the editor disables
};

ScreenSteps::ScreenSteps(BenchInstall& install) : s_(std::make_unique<Shared>(install)) {}
ScreenSteps::~ScreenSteps() = default;

QList<Step> ScreenSteps::steps() {
  Shared& s = *s_;
  QList<Step> out;
  out.append({"open the editor screen",
              [&s](int) {
                TranscriptEditor editor(s.install.db(), &s.opener);
                editor.open();
                // Handles the events still queued after open(), so their cost falls inside the
                // timed run.
                QApplication::processEvents();
              },
              [&s](int) {
                s.plain.open();
                s.plain.readOpeningLists();
              }});
  return out;
}

}  // namespace cal::bench
