#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/Messages.h"
#include "store/Record.h"

namespace cal {
class Database;

// Operations on establecimientos behind the establishment editor.
class Establishments {
 public:
  explicit Establishments(Database& db) : db_(db) {}

  // The first failing check of "Guardar", in its order, or none when the
  // typed row may be saved. `provinceChosen` is whether the list has a choice.
  static Refusal check(const Record& typed, bool provinceChosen);

  enum class Saved { Done, AlreadyStored, Missing };
  // Inserts a new establishment; the first one ever becomes the principal
  // establishment, and every new one gets its catalogues' fixed entries, in
  // one step: the row is stored with its catalogues or not at all.
  Saved add(const Record& typed);
  // Replaces the written columns of the stored row with the typed key.
  Saved modify(const Record& typed);

  std::optional<Record> find(const QString& cue, const QString& anexo);
  // Whether no establishment is stored at all, withdrawn ones counting.
  bool none();
  // The row shown when the editor opens: the flagged one, else the first.
  std::optional<Record> shownAtOpening();

  // Withdraws (or recovers) the stored row; a baja also clears principal.
  // Returns the new fechbaja (null when recovered).
  QDateTime toggleWithdrawal(const QString& cue, const QString& anexo, bool withdraw);

 private:
  Database& db_;
};

// The fixed starting entries of a new establishment's four catalogues.
void seedCatalogues(Database& db, const QString& cue, const QString& anexo);

// Province list: provincias in stored order; the entry to select for a code is
// the first whose trimmed text begins with that code's trimmed text, else the
// first entry.
QList<QPair<qint64, QString>> provinceList(Database& db);
int provinceIndex(const QList<QPair<qint64, QString>>& list, qint64 code);
QList<QPair<qint64, QString>> codeList(Database& db, const QString& table);

// Folder names built from an establishment's key: cue as 7 digits and anexo
// as 2. A key typed with other characters cannot name a folder (cal::Error).
QString establishmentFolderName(const QString& cue, const QString& anexo);

}  // namespace cal
