/*
 * Gives a layout its rows, either from a list held whole or from a reader called in blocks.
 * value() goes through row(), which picks the source by whether blocks_ is set, and turns a place
 * outside the data into a null QVariant. Copies share one store of blocks.
 */
#include "platform/ReportData.h"

#include <QHash>

namespace cal::report {

namespace {
constexpr int kBlock = 512;  // rows read at a time
constexpr int kKept = 8;     // blocks held
}  // namespace

struct ReportData::Blocks {
  Read read;
  QHash<int, QList<QVariantList>> held;
  QList<int> order;  // the held blocks, the oldest first
};

ReportData::ReportData(const QStringList& columns, int rowCount, Read read)
    : columns_(columns), count_(std::max(0, rowCount)), blocks_(std::make_shared<Blocks>()) {
  blocks_->read = std::move(read);
}

// The pointer is for immediate use, as a later call may drop the block it points into. Row 1000 is
// place 488 of block 1.
const QVariantList* ReportData::row(int r) const {
  if (r < 0 || r >= rowCount()) return nullptr;
  if (!blocks_) return &rows_[r];
  const int b = r / kBlock;
  auto it = blocks_->held.find(b);
  if (it == blocks_->held.end()) {
    // Drops the block read first, even if it was used since; at most 8 x 512 = 4096 rows stay
    // held.
    if (blocks_->order.size() >= kKept) blocks_->held.remove(blocks_->order.takeFirst());
    it = blocks_->held.insert(b, blocks_->read(b * kBlock, std::min(kBlock, count_ - b * kBlock)));
    blocks_->order.append(b);
  }
  const qsizetype at = r - qsizetype(b) * kBlock;
  return at < it->size() ? &(*it)[at] : nullptr;
}

ReportData ReportData::fromTable(const dbf::Table& table) {
  QStringList names;
  for (const dbf::Field& f : table.fields) names.append(f.name);
  return ReportData(names, table.records);
}

int ReportData::column(const QString& name) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant ReportData::value(int r, int column) const {
  const QVariantList* values = row(r);
  if (!values || column < 0 || column >= values->size()) return {};
  return (*values)[column];
}

}  // namespace cal::report
