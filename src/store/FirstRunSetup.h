#pragma once
#include <QString>

#include "store/PreviousVersion.h"

namespace cal {

// Turns the install folder into a working one: checks and converts the
// previous database when present, creates validez.db with its tables and
// fixed rows, derives materias, and writes the marker and Resguardo last, so
// an interrupted setup runs again whole at the next start.
class FirstRunSetup {
 public:
  enum class Outcome {
    Done,        // the marker is written
    Stopped,     // nothing more can be done now; no marker; `message` says why
    EndProgram,  // the user chose not to go on after the consistency errors
  };
  struct Result {
    Outcome outcome = Outcome::Done;
    QString message;
    QString title = "Se ha producido un Error";
  };

  explicit FirstRunSetup(Progress progress) : progress_(std::move(progress)) {}
  Result run();

 private:
  // A database that holds rows is saved to a dated folder before the setup
  // replaces it; returns that folder, or empty when there was nothing to save.
  QString protectExistingDatabase();
  void deleteEarlierDatabase();

  Progress progress_;
};

}  // namespace cal
