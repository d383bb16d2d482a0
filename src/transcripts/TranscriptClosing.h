#pragma once
#include <QDate>
#include <functional>
#include <optional>

#include "platform/Messages.h"
#include "transcripts/PlanSynchronisation.h"
#include "transcripts/TranscriptKey.h"
#include "transcripts/WorkingTranscript.h"

namespace cal {
class Database;

// The box "Finalizado": ticking it closes the transcript shown, unticking it
// reopens it, both after one sequence of checks. The transcript acted on is
// the stored one the editor loaded; the box, the header copy and the buttons
// follow what is stored, so a refused or declined change leaves a closed
// transcript closed and an open one open. Each direction writes in one
// transaction.
class TranscriptClosing {
 public:
  TranscriptClosing(Database& db, WorkingTranscript& working, std::optional<TranscriptKey> loaded)
      : db_(db), w_(working), key_(std::move(loaded)) {}

  // What the screen shows when the box is changed.
  struct Input {
    bool close = false;    // the box as the user left it: ticked closes
    bool unsaved = false;  // "Guardar" is on
    QDate birth, graduation, emission;
    qint64 copyKind = 0;   // the entry chosen in COPIA1
  };

  enum class Result { Refused, Declined, Closed, Reopened, NothingStored };
  struct Outcome {
    Result result = Result::Refused;
    std::optional<Message> message;  // a refusal, or the closing's confirmation
    bool ticked = false;                   // what the box shows afterwards
    bool modificar = false;                // "Modificar" is to be turned on
    int year = 0;                          // the year page to bring to the front
  };

  // The first failing check, in its order; the outcome tells the box and the
  // screen what to show.
  std::optional<Outcome> refusal(const Input& in);
  // The whole change: checks, the closing question (`confirmClose`, true for
  // Yes) or the plan synchronisation's questions, and the writes.
  Outcome change(const Input& in, const std::function<bool()>& confirmClose,
                 const PlanSynchronisation::Questions& ask);

  // Whether the transcript counts as printed: its header copy says so, or a
  // printing record of its program that is not annulled has a page printed.
  bool printed();
  // The first year whose table holds a grade type that is an "OTRO" entry of
  // the establishment (withdrawn ones too); 0 when none does.
  int yearWithOtro();
  // "No pueder ir "OTRO" como Calificación en 1er Año" and so on.
  static QString otroMessage(int year);

 private:
  bool storedClosed();
  Outcome close(const Input& in, const std::function<bool()>& confirmClose);
  Outcome reopen(const PlanSynchronisation::Questions& ask);

  Database& db_;
  WorkingTranscript& w_;
  std::optional<TranscriptKey> key_;
};

}  // namespace cal
