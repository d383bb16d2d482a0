/*
 * Runs the setup's two halves with the user's answer between them. Findings are shown before the
 * question, and a stop in the check or a "No" returns before finish() replaces the database.
 */
#include "conversion/FirstStart.h"

#include "platform/Questions.h"

namespace cal {
namespace {

void tell(const QList<Message>& told) {
  for (const Message& m : told) messages().show(m);
}

}  // namespace

FirstRunSetup::Result runFirstStart(const Progress& progress) {
  FirstRunSetup setup(progress);
  const FirstRunSetup::Checked checked = setup.check();
  if (checked.stop) return *checked.stop;
  tell(checked.findings.messages);
  if (checked.findings.askToGoOn && questions::continua() == questions::No)
    return {FirstRunSetup::Outcome::EndProgram, {}};
  try {
    const FirstRunSetup::Result result = setup.finish();
    // Shown before the result is returned, so the caller's own message comes after the notices.
    tell(setup.notices());
    return result;
  } catch (...) {
    // A rescued database is told even when the setup then fails.
    tell(setup.notices());
    throw;
  }
}

}  // namespace cal
