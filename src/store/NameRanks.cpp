#include "store/NameRanks.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>

#include "platform/Text.h"

namespace cal {

int NameRanks::add(const StoredRow& row, int column) {
  const bool null = row.kind(column) == StoredRow::Kind::Null;
  if (null && form_ == Form::Stored) return -1;
  const QByteArrayView text = null ? QByteArrayView("") : row.text(column);
  // Rows read in name order bring the same text again and again.
  if (last_ >= 0 && text == QByteArrayView(lastText_)) return last_;
  // Looked up in place: only a text not seen before is copied.
  auto it = places_.constFind(QByteArray::fromRawData(text.data(), text.size()));
  if (it == places_.constEnd()) {
    texts_.append(form_ == Form::Record ? text::trimRight(QString::fromUtf8(text)) : QString::fromUtf8(text));
    it = places_.insert(text.toByteArray(), int(texts_.size()) - 1);
  }
  lastText_ = it.key();
  return last_ = *it;
}

void NameRanks::rank() {
  // The collator the database's COLLATE es compares with.
  QCollator es(QLocale(QLocale::Spanish, QLocale::Spain));
  es.setCaseSensitivity(Qt::CaseInsensitive);
  QList<int> order(texts_.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(), [&](int a, int b) { return es.compare(texts_[a], texts_[b]) < 0; });
  ranks_.resize(texts_.size());
  int r = 0;
  for (qsizetype i = 0; i < order.size(); ++i) {
    if (i > 0 && es.compare(texts_[order[i - 1]], texts_[order[i]]) != 0) ++r;
    ranks_[order[i]] = r;
  }
}

}  // namespace cal
