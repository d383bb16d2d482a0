#include "backup/KeptKeys.h"

#include <limits>

#include "platform/Error.h"
#include "store/Database.h"
#include "store/Record.h"
#include "store/Schema.h"

namespace cal::backup {
namespace {

// Slots for `n` keys, a power of two at most three quarters full.
size_t slotsFor(qint64 n) {
  size_t slots = 16;
  while (qint64(slots / 4 * 3) < n) slots *= 2;
  return slots;
}

quint16 tagOf(quint64 hash) { return quint16(hash >> 48); }

}  // namespace

KeptKeys::KeptKeys(Database& db, const schema::Table& def, const QList<int>& keyFields, qint64 expected,
                   int hashBits)
    : db_(db),
      def_(def),
      keyFields_(keyFields),
      mask_(hashBits >= 64 ? ~0ull : (1ull << hashBits) - 1),
      rows_(slotsFor(expected), 0),
      tags_(rows_.size(), 0) {}

QByteArray KeptKeys::keyOf(const QVariantList& values) const {
  QByteArray out;
  out.reserve(64);
  for (int i : keyFields_) {
    // A whole number's digits as its text would give them, without the text.
    const QVariant& v = values[i];
    if (v.typeId() == QMetaType::LongLong)
      out += QByteArray::number(v.toLongLong());
    else
      out += v.toString().toUtf8();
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
  h &= mask_;
  // FNV's low bits mix poorly, and slots are taken by them: every bit is
  // spread over all the others first.
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 33);
}

QByteArray KeptKeys::storedKey(qint64 rowid) const {
  const std::optional<Record> r = db_.first(def_, "main." + def_.name, "rowid = ?", {rowid});
  return r ? keyOf(r->values()) : QByteArray();
}

std::optional<qint64> KeptKeys::find(const QByteArray& key) const {
  const quint64 h = hashOf(key);
  const quint16 tag = tagOf(h);
  const size_t last = rows_.size() - 1;
  for (size_t i = h & last;; i = (i + 1) & last) {
    if (rows_[i] == 0) return std::nullopt;
    // Stored rows hold their values normalised as the new row's are, so the
    // same key reads back as the same text.
    if (tags_[i] == tag && storedKey(rows_[i]) == key) return qint64(rows_[i]);
  }
}

void KeptKeys::place(quint64 hash, quint32 rowid) {
  const size_t last = rows_.size() - 1;
  size_t i = hash & last;
  while (rows_[i] != 0) i = (i + 1) & last;
  rows_[i] = rowid;
  tags_[i] = tagOf(hash);
  ++used_;
}

void KeptKeys::grow() {
  // Only the rowids are held: each kept row's key is read back to find its
  // new slot. A refill sizes the slots from its file's count, so this is rare.
  std::vector<quint32> old;
  old.swap(rows_);
  rows_.assign(old.size() * 2, 0);
  tags_.assign(rows_.size(), 0);
  used_ = 0;
  for (quint32 rowid : old)
    if (rowid != 0) place(hashOf(storedKey(rowid)), rowid);
}

void KeptKeys::insert(const QByteArray& key, qint64 rowid) {
  // A refilled table starts empty, so its rowids count from one.
  if (rowid <= 0 || rowid > std::numeric_limits<quint32>::max())
    throw Error(QString("Fila fuera de rango en la tabla %1").arg(def_.name));
  if (qint64(rows_.size() / 4 * 3) <= used_) grow();
  place(hashOf(key), quint32(rowid));
}

}  // namespace cal::backup
