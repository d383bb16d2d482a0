#pragma once
#include <QDateTime>
#include <functional>
#include <optional>

#include "transcripts/EditorControls.h"
#include "platform/Messages.h"
#include "transcripts/EditorMode.h"
#include "transcripts/GridRules.h"
#include "transcripts/TranscriptKey.h"
#include "transcripts/TranscriptSave.h"
#include "transcripts/WorkingTranscript.h"

namespace cal {
class Database;

// The transcript editor without its window: its working tables, its mode,
// the key of the transcript it loaded (kept apart from what is typed, so that
// a baja, a reopening and the save's key-change test act on the stored
// transcript), and every step the screen's buttons, lists and grids take.
class TranscriptSession {
 public:
  explicit TranscriptSession(Database& db);

  enum class Opened { NoEstablishment, Withdrawn, NoProgram, Empty, Loaded };
  // Builds the working tables, checks the principal establishment and loads
  // the first transcript of its first program.
  Opened open();
  // The refusal to show for a blocked opening; none otherwise.
  static Refusal openingMessage(Opened opened);
  // The controls as the opening leaves them.
  EditorControls controlsAfterOpening(Opened opened);

  WorkingTranscript& working() { return w_; }
  EditorMode mode() const { return mode_; }
  const std::optional<TranscriptKey>& loadedKey() const { return loaded_; }
  // The program summary DESCRIPCI1 shows.
  const QString& summary() const { return summary_; }
  // The code of the last document type marked default, 0 when none.
  qint64 defaultDocumentType();

  // Loads a stored transcript (the opening's and the search's loading) and
  // computes its average.
  void load(const TranscriptKey& key);
  // The average of the year tables' grades, also written into the header copy.
  double recomputeAverage();
  // The average as last computed.
  double average() const { return average_; }

  // "Agregar": blank header and program copies (the header with the default
  // document type), empty year tables.
  void agregar();
  // "Modificar"'s refusal, if any; `turnOff` tells whether the button goes off.
  Refusal modifyRefusal(bool& turnOff);
  // "Modificar" once allowed: `typedStart` is the key as the fields show it.
  // Every year without a line gets one placeholder row.
  void modificar(const TranscriptKey& typedStart);
  const std::optional<TranscriptKey>& startKey() const { return start_; }

  // The chooser's hand-back: the program copy, the summary and the year
  // tables for the chosen program and the typed document.
  void chooseProgram(qint64 program, qint64 tipodoc, const QString& documento);

  // The save once its checks passed and it was confirmed.
  TranscriptSave::Outcome save(const Record& typed, const std::function<bool()>& confirmKeyChange);

  // "Dar de Baja": the refusal when no transcript is shown; else whether the
  // shown one is withdrawn now, and the toggle written onto the loaded key.
  Refusal withdrawalRefusal();
  bool withdrawn();
  QDateTime toggleWithdrawal();
  void setMode(EditorMode mode) { mode_ = mode; }

  // Leaving a cell of a year grid: applies its rule to the row and stores
  // it, recomputing the average when the rule says so. `column` is the year
  // table's column (califica, califica2, mesasigna, anoasigna).
  CellOutcome leaveCell(int year, int index, const QString& column, const QVariant& typed, bool typedIsOtro,
                        const QDate& birth, const QDate& graduation);
  // Writes a code into a row's column (a list choice or a quick-add answer).
  void setCode(int year, int index, const QString& column, qint64 code);

 private:
  Opened makeAndLoad();
  std::optional<TranscriptKey> shownKey();

  Database& db_;
  WorkingTranscript w_;
  EditorMode mode_ = EditorMode::Rest;
  std::optional<TranscriptKey> loaded_, start_;
  QString summary_;
  double average_ = 0;
};

}  // namespace cal
