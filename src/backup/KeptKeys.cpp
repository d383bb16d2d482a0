#include "backup/KeptKeys.h"

#include "store/Database.h"
#include "store/Record.h"
#include "store/Schema.h"

namespace cal::backup {

KeptKeys::KeptKeys(Database& db, const schema::Table& def, const QList<int>& keyFields, int hashBits)
    : db_(db), def_(def), keyFields_(keyFields), mask_(hashBits >= 64 ? ~0ull : (1ull << hashBits) - 1) {}

QByteArray KeptKeys::keyOf(const QVariantList& values) const {
  QByteArray out;
  for (int i : keyFields_) {
    out += values[i].toString().toUtf8();
    out += char(0x1F);
  }
  return out;
}

quint64 KeptKeys::hashOf(const QByteArray& key) const {
  // FNV-1a: fixed, so a restore behaves the same on every run.
  quint64 h = 1469598103934665603ull;
  for (char c : key) {
    h ^= quint8(c);
    h *= 1099511628211ull;
  }
  return h & mask_;
}

QByteArray KeptKeys::storedKey(qint64 rowid) const {
  const std::optional<Record> r = db_.first(def_, "main." + def_.name, "rowid = ?", {rowid});
  return r ? keyOf(r->values()) : QByteArray();
}

std::optional<qint64> KeptKeys::find(const QByteArray& key) const {
  if (!whole_.isEmpty()) {
    const auto w = whole_.constFind(key);
    if (w != whole_.constEnd()) return *w;
  }
  const auto h = byHash_.constFind(hashOf(key));
  if (h == byHash_.constEnd()) return std::nullopt;
  // Stored rows hold their values normalised as the new row's are, so the
  // same key reads back as the same text.
  if (storedKey(*h) == key) return *h;
  return std::nullopt;
}

void KeptKeys::insert(const QByteArray& key, qint64 rowid) {
  const quint64 h = hashOf(key);
  if (byHash_.contains(h))
    whole_.insert(key, rowid);
  else
    byHash_.insert(h, rowid);
}

}  // namespace cal::backup
