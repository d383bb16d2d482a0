#pragma once
#include <QList>
#include <QString>
#include <memory>
#include <optional>

#include "platform/Messages.h"
#include "conversion/PreviousVersion.h"

namespace cal {

// Turns the install folder into a working one: checks and converts the
// previous database when present, creates validez.db with its tables and
// fixed rows, derives materias, and writes the marker and Resguardo last, so
// an interrupted setup runs again whole at the next start. It opens no
// window: what the user is to be told comes back to the start-up window.
class FirstRunSetup {
 public:
  enum class Outcome {
    Done,        // the marker is written
    Stopped,     // nothing more can be done now; no marker; `refusal` says why
    EndProgram,  // the user chose not to go on after the consistency errors
  };
  struct Result {
    Outcome outcome = Outcome::Done;
    Refusal refusal;
  };
  // The first half: the previous database opened and checked. Nothing in
  // the install folder has been deleted or created yet.
  struct Checked {
    std::optional<Result> stop;  // set when the setup cannot go on
    CheckFindings findings;      // empty without a previous database
  };

  explicit FirstRunSetup(Progress progress);
  ~FirstRunSetup();

  Checked check();
  // The second half, once the user chose to go on: replaces the database and
  // converts into it. Call after check().
  Result finish();
  // Told during finish() (a rescued database), to show before its result.
  const QList<Message>& notices() const { return notices_; }

 private:
  // A database that holds rows is saved to a dated folder before the setup
  // replaces it; returns that folder, or empty when there was nothing to save.
  QString protectExistingDatabase();
  void deleteEarlierDatabase();

  Progress progress_;
  std::unique_ptr<PreviousVersion> previous_;
  QList<Message> notices_;
};

}  // namespace cal
