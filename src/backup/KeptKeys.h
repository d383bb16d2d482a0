#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <optional>

namespace cal {
class Database;
namespace schema {
struct Table;
}

namespace backup {

// The keys of the rows a refill has stored so far, each with the rowid it
// became. A large table has millions of them, so a key is held as a 64-bit
// hash only; a hash met again is checked against the stored row's own key,
// and the rare key whose hash another key already has is held whole.
class KeptKeys {
 public:
  // `hashBits` below 64 makes hashes meet often: for tests of that path.
  KeptKeys(Database& db, const schema::Table& def, const QList<int>& keyFields, int hashBits = 64);

  // The rowid of the row stored under `key`, if one was.
  std::optional<qint64> find(const QByteArray& key) const;
  // `key` must not be kept yet.
  void insert(const QByteArray& key, qint64 rowid);

  // The key fields of a row of the table as one text, built in one buffer.
  QByteArray keyOf(const QVariantList& values) const;

 private:
  quint64 hashOf(const QByteArray& key) const;
  QByteArray storedKey(qint64 rowid) const;

  Database& db_;
  const schema::Table& def_;
  QList<int> keyFields_;
  quint64 mask_;
  QHash<quint64, qint64> byHash_;
  QHash<QByteArray, qint64> whole_;
};

}  // namespace backup
}  // namespace cal
