#include "benchmark/EditorSteps.h"

#include "benchmark/BenchInstall.h"
#include "benchmark/PlainEditor.h"

namespace cal::bench {

struct EditorSteps::Shared {
  explicit Shared(BenchInstall& in) : install(in), plain(in.plain()) {}
  BenchInstall& install;
  PlainEditor plain;

  const SampleKey& loaded(int run) const { return install.open[run % install.open.size()]; }
  // A transcript and the same one under another number, taken in turn.
  SampleKey moved(const SampleKey& k, int run, bool to) const {
    SampleKey out = k;
    if ((run % 2 == 0) == to) out.documento += "0";
    return out;
  }
};

EditorSteps::EditorSteps(BenchInstall& install) : s_(std::make_unique<Shared>(install)) {}
EditorSteps::~EditorSteps() = default;

QList<Step> EditorSteps::steps() {
  Shared& s = *s_;
  QList<Step> out;
  out.append({"open the editor", {}, [&s](int) { s.plain.open(); }});
  out.append({"load a transcript", {}, [&s](int run) { s.plain.load(s.loaded(run)); }});
  out.append({"chooser and hand-back (stored lines)", {}, [&s](int run) { s.plain.choose(s.loaded(run)); }});
  out.append({"chooser and hand-back (plan)", {}, [&s](int run) { s.plain.choose(s.install.newKey(run, true)); }});

  Step add{"save a new transcript", {}, [&s](int run) { s.plain.saveNew(s.install.newKey(run, true)); }};
  add.beforePlain = [&s](int run) {
    s.plain.choose(s.install.newKey(run, true));
    s.plain.gradeEveryLine();
  };
  add.afterPlain = [&s](int run) { s.plain.remove(s.install.newKey(run, true)); };
  out.append(add);

  const SampleKey& plainMoved = s.install.open[1];
  Step key{"save a key change", {}, [&s, plainMoved](int run) {
             s.plain.changeKey(s.moved(plainMoved, run, false), s.moved(plainMoved, run, true));
           }};
  key.beforePlain = [&s, plainMoved](int run) { s.plain.load(s.moved(plainMoved, run, false)); };
  out.append(key);
  return out;
}

}  // namespace cal::bench
