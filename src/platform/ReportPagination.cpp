#include "platform/ReportPagination.h"

#include <QHash>

#include "platform/ReportText.h"
#include "platform/ReportValues.h"

namespace cal::report {

class Paginator {
 public:
  Paginator(const Layout& layout, const ReportData& data) : layout_(layout), data_(data) {
    const QStringList keys = layout.groupKeys();
    for (const QString& key : keys) levels_.append(Level{key, find(Band::Kind::GroupHeader, key),
                                                        find(Band::Kind::GroupFooter, key), {}, 0, 0, false});
    for (Level& l : levels_) {
      const int b = l.header >= 0 ? l.header : l.footer;
      l.format = layout.bands[b].keyFormat;
    }
    header_ = find(Band::Kind::PageHeader);
    footer_ = find(Band::Kind::PageFooter);
    const double footerHeight = footer_ >= 0 ? layout.bands[footer_].height : 0;
    bottom_ = (layout.bottom > 0 ? layout.bottom : layout.page.height()) - footerHeight;
    lastRow_ = data_.rowCount() > 0 ? 0 : -1;
  }

  bool step(int count);
  bool done() const { return done_; }
  const QList<Page>& pages() const { return pages_; }
  int framed() const { return framed_; }

 private:
  struct Level {
    QString key;
    int header = -1, footer = -1;
    QString format;
    int start = 0, count = 0;
    bool open = false;  // its header is placed and its footer not yet
  };

  int find(Band::Kind kind, const QString& key = {}) const {
    for (int i = 0; i < layout_.bands.size(); ++i)
      if (layout_.bands[i].kind == kind && layout_.bands[i].key.compare(key, Qt::CaseInsensitive) == 0) return i;
    return -1;
  }
  QString keyOf(int level, int row) const {
    return valueText(data_.value(row, data_.column(levels_[level].key)), levels_[level].format);
  }
  // The first level whose key changes between the row before and this one.
  int changedLevel(int row) const {
    if (row == 0) return 0;
    for (int l = 0; l < levels_.size(); ++l)
      if (keyOf(l, row) != keyOf(l, row - 1)) return l;
    return int(levels_.size());
  }
  int groupEnd(int level, int row) const {
    int end = row + 1;
    while (end < data_.rowCount() && changedLevel(end) > level) ++end;
    return end;
  }
  // The band's height on that row: 0 when its conditions leave it out.
  double heightOf(int band, int row, int count);
  void newPage() {
    pages_.append(Page());
    y_ = header_ >= 0 ? layout_.bands[header_].height : 0;
    bodyPlaced_ = false;
  }
  // A new page for the body, before the band of that row, with the headers
  // of the groups that go on.
  void continuePage(int row) {
    newPage();
    for (const Level& l : levels_)
      if (l.open) put(l.header, row, l.count, false);
  }
  void place(int band, int row, int count) { put(band, row, count, true); }
  void put(int band, int row, int count, bool mayBreak) {
    if (band < 0) return;
    const double h = heightOf(band, row, count);
    if (!holds(layout_.bands[band].conditions, data_, row)) return;
    // A band taller than the page's body still goes on a page of its own.
    if (mayBreak && bodyPlaced_ && y_ + h > bottom_ + 1e-6) continuePage(row);
    pages_.last().append(PlacedBand{band, row, y_, count, h});
    y_ += h;
    bodyPlaced_ = true;
  }
  void placeRow(int r);
  void frameUpTo(int end);

  const Layout layout_;
  const ReportData data_;
  QList<Level> levels_;
  int header_ = -1, footer_ = -1;
  double bottom_ = 0, y_ = 0;
  bool bodyPlaced_ = false;
  QList<Page> pages_;
  int next_ = 0;       // the next row to lay out
  int framed_ = 0;     // pages whose page bands are on
  int lastRow_ = -1;   // the last row of the last framed page
  bool started_ = false, done_ = false;
  // The grown height of each growing item's text met so far.
  QHash<QString, double> measured_;
};

double Paginator::heightOf(int band, int row, int count) {
  const Band& b = layout_.bands[band];
  if (!holds(b.conditions, data_, row)) return 0;
  if (!b.grow) return b.height;
  double h = b.height;
  for (int i = 0; i < b.items.size(); ++i) {
    const Item& item = b.items[i];
    if (!item.wrap || (item.kind != Item::Kind::Text && item.kind != Item::Kind::Field)) continue;
    if (!holds(item.conditions, data_, row)) continue;
    const QString text = itemText(item, data_, row, 0, 0, count);
    const QString key = QString::number(band) + ':' + QString::number(i) + ':' + text;
    auto it = measured_.constFind(key);
    if (it == measured_.constEnd())
      it = measured_.insert(key, wrapText(itemFont(layout_, item), text, item.width, item.align).heightPoints);
    h = std::max(h, item.y + std::max(item.height, *it) + (b.height - item.y - item.height));
  }
  return h;
}

void Paginator::placeRow(int r) {
  const int rows = data_.rowCount();
  const int detail = find(Band::Kind::Detail);
  const int levels = int(levels_.size());
  const int changed = changedLevel(r);
  if (r > 0)
    for (int l = levels - 1; l >= changed; --l) {
      place(levels_[l].footer, r - 1, r - levels_[l].start);
      levels_[l].open = false;
    }
  // The row goes on one page with the headers of the groups it opens and
  // the footers of the groups it closes.
  const int closes = r + 1 < rows ? changedLevel(r + 1) : 0;
  double together = detail >= 0 ? heightOf(detail, r, 1) : 0;
  for (int l = changed; l < levels; ++l)
    if (levels_[l].header >= 0) together += heightOf(levels_[l].header, r, groupEnd(l, r) - r);
  for (int l = closes; l < levels; ++l) {
    const int start = l >= changed ? r : levels_[l].start;
    if (levels_[l].footer >= 0) together += heightOf(levels_[l].footer, r, r + 1 - start);
  }
  if (bodyPlaced_ && y_ + together > bottom_ + 1e-6) continuePage(r);
  for (int l = changed; l < levels; ++l) {
    levels_[l].start = r;
    levels_[l].count = groupEnd(l, r) - r;
    place(levels_[l].header, r, levels_[l].count);
    levels_[l].open = true;
  }
  place(detail, r, 1);
}

bool Paginator::step(int count) {
  if (done_) return true;
  if (!started_) {
    newPage();
    started_ = true;
  }
  const int rows = data_.rowCount();
  const int end = count >= rows - next_ ? rows : next_ + count;
  for (; next_ < end; ++next_) placeRow(next_);
  if (next_ < rows) {
    // A page before the last one takes no more bands.
    frameUpTo(int(pages_.size()) - 1);
    return false;
  }
  const int levels = int(levels_.size());
  if (rows > 0)
    for (int l = levels - 1; l >= 0; --l) {
      place(levels_[l].footer, rows - 1, rows - levels_[l].start);
      levels_[l].open = false;
    }
  place(find(Band::Kind::Summary), rows - 1, rows);
  frameUpTo(int(pages_.size()));
  done_ = true;
  return true;
}

// Page bands go on a page once it knows its rows.
void Paginator::frameUpTo(int end) {
  const int rows = data_.rowCount();
  for (; framed_ < end; ++framed_) {
    Page& page = pages_[framed_];
    int first = -1, last = -1;
    for (const PlacedBand& p : page) {
      if (p.row < 0) continue;
      if (first < 0 || p.row < first) first = p.row;
      last = std::max(last, p.row);
    }
    if (first < 0) first = last = lastRow_;
    lastRow_ = last;
    if (header_ >= 0 && holds(layout_.bands[header_].conditions, data_, first))
      page.prepend(PlacedBand{header_, first, 0, rows, layout_.bands[header_].height});
    if (footer_ >= 0 && holds(layout_.bands[footer_].conditions, data_, last))
      page.append(PlacedBand{footer_, last, bottom_, rows, layout_.bands[footer_].height});
  }
}

Pagination::Pagination(const Layout& layout, const ReportData& data)
    : paginator_(std::make_unique<Paginator>(layout, data)) {}
Pagination::~Pagination() = default;

bool Pagination::step(int rows) { return paginator_->step(rows); }
bool Pagination::done() const { return paginator_->done(); }
QList<Page> Pagination::finishedPages() const { return paginator_->pages().mid(0, paginator_->framed()); }

QList<Page> paginate(const Layout& layout, const ReportData& data) {
  Paginator p(layout, data);
  p.step(data.rowCount());
  return p.pages();
}

}  // namespace cal::report
