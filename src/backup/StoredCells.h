#pragma once
#include <QByteArray>
#include <string>

#include "backup/BackupQuery.h"
#include "store/StoredRow.h"

namespace cal::backup {

// Turns the rows of a backup statement into the cells of its file, byte for
// byte what writing the row's normalised values would give. The usual cells
// (plain texts, stored dates and stamps, numbers) are written straight from
// the stored bytes; any other goes through the value it reads as.
class StoredCells {
 public:
  explicit StoredCells(const BackupQuery& q) : q_(q) {}

  // The record's cells, valid until the next call.
  QByteArrayView cells(const StoredRow& row);
  // True when the row's key is the one of the row before it.
  bool sameKeyAsLast(const StoredRow& row);

 private:
  void putStored(const dbf::Field& f, const schema::Field& stored, const StoredRow& row, int i);
  void putText(const dbf::Field& f, const StoredRow& row, int i, bool normalised);
  bool putDate(const StoredRow& row, int i);
  bool putStamp(const StoredRow& row, int i);

  const BackupQuery& q_;
  QByteArray out_;
  std::string key_, last_;
  bool hasLast_ = false;
};

}  // namespace cal::backup
