#pragma once
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

#include "catalogues/Catalogue.h"
#include "store/EstablishmentKey.h"
#include "store/Record.h"
#include "platform/Messages.h"

namespace cal {
class Database;

// The entries of one establishment in one catalogue: what the catalogue
// editors, their searches and the quick-add screens read and write. Entries
// are never deleted and their codes never change.
class CatalogueEntries {
 public:
  CatalogueEntries(Database& db, const Catalogue& c, const QString& cue, const QString& anexo);

  // The first failing check of "Guardar", in its order, or none when the
  // typed entry may be saved.
  static Refusal check(const Catalogue& c, const Record& typed, bool refuseOtro);

  // First entry in stored order, withdrawn or not.
  std::optional<Record> first() const;
  // The entry with this code (the key look-up).
  std::optional<Record> find(qint64 code) const;
  // Every entry in stored order, withdrawn ones included.
  QList<Record> all() const;
  // (code, text) in code order, for the lists that offer the entries.
  QList<QPair<qint64, QString>> listed(bool activeOnly, const QString& textField) const;

  // The highest code of the establishment, withdrawn entries included, plus 1.
  qint64 nextCode() const;

  enum class Saved { Done, AlreadyStored, Missing, Full };
  // Stores `shown` (texts trimmed) as a new entry under the next code; on Done
  // the row becomes the stored entry, code and dates included. A default
  // entry is stored together with the clearing of the other defaults, so the
  // establishment never has two, nor a new default that was not stored.
  Saved add(Record& shown);
  // Replaces the texts and the default flag of the entry with the row's code,
  // clearing the other defaults in the same step when it is the default.
  Saved modify(const Record& shown);
  // Withdraws or recovers the entry; returns the new fechbaja (null when recovered).
  QDateTime toggleWithdrawal(qint64 code, bool withdraw);

 private:
  // Leaves `keptCode` as the establishment's only default entry.
  void clearOtherDefaults(qint64 keptCode);
  QString keyWhere() const;
  QVariantList key(qint64 code) const;

  Database& db_;
  const Catalogue& c_;
  EstablishmentKey establishment_;
};

}  // namespace cal
