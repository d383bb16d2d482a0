#pragma once
#include <QByteArray>
#include <QList>
#include <optional>
#include <vector>

namespace cal {
class Database;
namespace schema {
struct Table;
}

namespace backup {

// The keys of the rows a refill has stored so far, each with the rowid it
// became. A large table has millions of them, so no key is held at all: a
// slot holds the rowid and 16 bits of the key's hash (6 bytes a key), and a
// key whose hash bits meet a slot's is checked against that stored row's own
// key. Slots are found by open addressing, so keys whose hashes meet simply
// take the next free slot.
class KeptKeys {
 public:
  // `expected` rows are kept without growing the slots (a file's record
  // count). `hashBits` below 64 makes hashes meet often: for tests of that path.
  KeptKeys(Database& db, const schema::Table& def, const QList<int>& keyFields, qint64 expected = 0,
           int hashBits = 64);

  // The rowid of the row stored under `key`, if one was.
  std::optional<qint64> find(const QByteArray& key) const;
  // `key` must not be kept yet.
  void insert(const QByteArray& key, qint64 rowid);

  // The key fields of a row of the table as one text, built in one buffer.
  QByteArray keyOf(const QVariantList& values) const;

 private:
  quint64 hashOf(const QByteArray& key) const;
  QByteArray storedKey(qint64 rowid) const;
  void place(quint64 hash, quint32 rowid);
  void grow();

  Database& db_;
  const schema::Table& def_;
  QList<int> keyFields_;
  quint64 mask_;
  // Rowid per slot (0: free) and the hash's top 16 bits beside it.
  std::vector<quint32> rows_;
  std::vector<quint16> tags_;
  qint64 used_ = 0;
};

}  // namespace backup
}  // namespace cal
