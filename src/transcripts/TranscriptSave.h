#pragma once
#include <functional>
#include <optional>

#include "store/Record.h"
#include "platform/Messages.h"
#include "transcripts/EditorMode.h"
#include "transcripts/TranscriptKey.h"
#include "transcripts/WorkingTranscript.h"

namespace cal {
class Database;

// "Guardar" of the transcript editor once its checks have passed and the save
// question was answered Yes: the header and the subject lines of the seven
// year tables are stored, and a modification that changed the document type,
// number or program first moves the stored transcript under the new key.
// Everything lands in one transaction or nothing does.
class TranscriptSave {
 public:
  TranscriptSave(Database& db, WorkingTranscript& working) : db_(db), w_(working) {}

  enum class Result { Saved, Refused, Declined };
  struct Outcome {
    Result result = Result::Declined;
    Refusal message;  // the refusal to show
    TranscriptKey key;                     // the stored transcript's key once saved
    EditorMode mode = EditorMode::Adding;  // Adding turns into Modifying onto a stored transcript
  };

  // `typed`: the header as typed (fields of alumnos; copia the chosen kind).
  // The establishment comes from the principal establishment, the program from
  // the program copy. `loaded`: the stored key of the transcript that is
  // being modified. `confirmKeyChange` asks whether the key may change; on
  // No nothing is written.
  Outcome save(const Record& typed, EditorMode mode, const std::optional<TranscriptKey>& loaded,
               const std::function<bool()>& confirmKeyChange);

  // Why a stored header may not be written over ("Modificar"'s refusals,
  // exported first when `exported` is checked); none when it may.
  static Refusal lockedRefusal(const Record& header, bool exported);

  static constexpr const char* kExported = "Analítico Exportado, no se puede modificar";
  static constexpr const char* kKeyTaken = "Ya existe un Analítico con ese Documento y Carrera";

 private:
  bool exists(const TranscriptKey& key);
  void moveKey(const TranscriptKey& from, const TranscriptKey& to);
  void writeHeader(const TranscriptKey& key, const Record& typed);
  void writeLines(const TranscriptKey& key, bool allNew);

  Database& db_;
  WorkingTranscript& w_;
};

}  // namespace cal
