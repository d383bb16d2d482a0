#include "platform/ExcelWriter.h"

#include <QDir>
#include <QDate>
#include <QDateTime>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>
#include <bit>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <cerrno>

#include "platform/Cp1252.h"
#include "platform/DateText.h"
#include "platform/Error.h"
#include "platform/Ole2File.h"
#include "platform/WriteFailure.h"

namespace cal::excel {
namespace {

constexpr int kMaxRows = kMaxRecords + 1;  // the header row and the records
constexpr int kMaxColumns = 256;
constexpr int kMaxText = 255;  // LABEL records of both levels
constexpr int kRkMin = -(1 << 29), kRkMax = (1 << 29) - 1;
constexpr int kFirstCellXf = 15;  // XFs 0-14 are the style XFs Excel expects
constexpr int kFirstUserFormat = 164;

// A little-endian record body.
struct Bytes {
  QByteArray b;
  Bytes& u8(int v) { b.append(char(v & 0xFF)); return *this; }
  Bytes& u16(int v) { return u8(v).u8(v >> 8); }
  Bytes& u32(quint32 v) { return u16(int(v & 0xFFFF)).u16(int(v >> 16)); }
  Bytes& f64(double v) {
    const quint64 bits = std::bit_cast<quint64>(v);
    return u32(quint32(bits)).u32(quint32(bits >> 32));
  }
  Bytes& text8(const QByteArray& s) { u8(int(s.size())); b.append(s); return *this; }
};

void record(QByteArray& out, int id, const Bytes& body = {}) {
  out += Bytes().u16(id).u16(int(body.b.size())).b + body.b;
}

struct Cell {
  enum Kind { Text, Number, Logical } kind = Text;
  QString text;       // shared with the value it comes from; cut and encoded as it is written
  double number = 0;  // for a logical, 1 or 0
  int format = 0;     // position in the sheet's format list (at most 33 of them); 0 is General
};

Cell textCell(const QString& s) { return {Cell::Text, s}; }

// Days in the 1900 date system, which counts a 29 February 1900 that never
// was: dates before it are one less. Dates before 1900 have no serial.
std::optional<double> serial(const QDate& d) {
  qint64 days = QDate(1899, 12, 30).daysTo(d);
  if (days < 61) --days;
  if (days < 1) return std::nullopt;
  return double(days);
}

// The cell a value gives in its column; nothing for null and empty values.
// A value the column's type cannot hold is kept as text. The value's own
// text is only made when it becomes the cell.
std::optional<Cell> cellOf(const Column& column, const QVariant& v, int format) {
  if (v.isNull()) return std::nullopt;
  std::optional<double> number;
  switch (column.type) {
    case 'N': {
      bool ok = false;
      const double x = v.toDouble(&ok);
      if (ok && std::isfinite(x)) number = x;
      break;
    }
    case 'D': {
      const QDate d = v.toDate();
      if (d.isValid()) number = serial(d);
      break;
    }
    case 'T': {
      const QDateTime t = v.toDateTime();
      if (t.date().isValid())
        if (auto day = serial(t.date())) number = *day + t.time().msecsSinceStartOfDay() / 86400000.0;
      break;
    }
    case 'L':
      return Cell{Cell::Logical, {}, v.toBool() ? 1.0 : 0.0};
  }
  if (number) return Cell{Cell::Number, {}, *number, format};
  if (column.type == 'D' && v.toDate().isValid()) return textCell(v.toDate().toString("dd/MM/yyyy"));
  if (column.type == 'T' && v.toDateTime().date().isValid())
    return textCell(datetext::calendar(v.toDateTime()).toString("dd/MM/yyyy hh:mm:ss"));
  QString asText = v.toString();
  if (asText.isEmpty()) return std::nullopt;
  return textCell(asText);
}

// One cell record, built in place and appended to the stream whole: a sheet
// has hundreds of thousands of them, so none builds a body of its own.
class CellOut {
 public:
  explicit CellOut(int id) { u16(id).u16(0); }
  CellOut& u8(int v) {
    b_[n_++] = char(v & 0xFF);
    return *this;
  }
  CellOut& u16(int v) { return u8(v).u8(v >> 8); }
  CellOut& u32(quint32 v) { return u16(int(v & 0xFFFF)).u16(int(v >> 16)); }
  CellOut& f64(double v) {
    const quint64 bits = std::bit_cast<quint64>(v);
    return u32(quint32(bits)).u32(quint32(bits >> 32));
  }
  // The text in Windows-1252, cut at the LABEL's limit, after its length in
  // `lengthBytes` bytes.
  CellOut& text(const QString& s, int lengthBytes) {
    const QStringView cut = QStringView(s).left(kMaxText);
    lengthBytes == 1 ? u8(int(cut.size())) : u16(int(cut.size()));
    for (QChar c : cut) b_[n_++] = cp1252::byteOf(c);
    return *this;
  }
  void appendTo(QByteArray& out) {
    const int body = n_ - 4;
    b_[2] = char(body & 0xFF);
    b_[3] = char(body >> 8);
    out.append(b_, n_);
  }

 private:
  // Header, the longest attributes (BIFF5's row, column and XF; BIFF2's row,
  // column and three attribute bytes) and the longest label.
  char b_[4 + 7 + 2 + kMaxText];
  int n_ = 0;
};

QString formatCode(const Column& c) {
  switch (c.type) {
    case 'N': return c.decimals > 0 ? "0." + QString(std::min(c.decimals, 30), '0') : QString();
    case 'D': return QStringLiteral("dd/mm/yyyy");
    case 'T': return QStringLiteral("dd/mm/yyyy hh:mm:ss");
  }
  return {};
}

// The distinct number formats of the sheet, General first, and the position
// of each column's format in that list.
struct Formats {
  QStringList codes{QStringLiteral("General")};
  QList<int> ofColumn;
};

Formats formatsOf(const Sheet& sheet) {
  Formats f;
  for (const Column& c : sheet.columns) {
    const QString code = formatCode(c);
    qsizetype at = code.isEmpty() ? 0 : f.codes.indexOf(code);
    if (at < 0) {
      at = f.codes.size();
      f.codes.append(code);
    }
    f.ofColumn.append(int(at));
  }
  return f;
}

// Column width in 1/256 of a character, wide enough for the name and for a
// formatted date.
int widthOf(const Column& c) {
  int chars = std::max(c.width, int(c.name.size()));
  if (c.type == 'D') chars = std::max(chars, 10);
  if (c.type == 'T') chars = std::max(chars, 19);
  return std::clamp(chars + 1, 2, 255) * 256;
}

// Checked before the file is touched, so a sheet too big loses nothing.
void checkFits(const Sheet& sheet) {
  if (sheet.columns.size() > kMaxColumns)
    throw Error(QStringLiteral("Una hoja de Excel no admite más de %1 columnas").arg(kMaxColumns));
  if (sheet.rows.size() >= kMaxRows)
    throw Error(QStringLiteral("Una hoja de Excel no admite más de %1 registros").arg(kMaxRows - 1));
}

// Calls put(row, column, cell) for the header row and every non-empty cell.
template <typename Put>
void eachCell(const Sheet& sheet, const Formats& formats, Put put) {
  for (int c = 0; c < sheet.columns.size(); ++c) put(0, c, textCell(sheet.columns[c].name));
  for (int r = 0; r < sheet.rows.size(); ++r) {
    const QVariantList& row = sheet.rows[r];
    const int n = int(std::min(row.size(), sheet.columns.size()));
    for (int c = 0; c < n; ++c)
      if (auto cell = cellOf(sheet.columns[c], row[c], formats.ofColumn[c])) put(r + 1, c, *cell);
  }
}

bool isInteger(double x, double low, double high) { return x == std::trunc(x) && x >= low && x <= high; }

QByteArray biff5(const Sheet& sheet) {
  const Formats formats = formatsOf(sheet);
  QByteArray cells;
  eachCell(sheet, formats, [&](int r, int c, const Cell& cell) {
    const int id = cell.kind == Cell::Text      ? 0x0204   // LABEL
                   : cell.kind == Cell::Logical ? 0x0205   // BOOLERR
                   : isInteger(cell.number, kRkMin, kRkMax) ? 0x027E  // RK integer
                                                            : 0x0203;  // NUMBER
    CellOut w(id);
    w.u16(r).u16(c).u16(kFirstCellXf + cell.format);
    if (id == 0x0204)
      w.text(cell.text, 2);
    else if (id == 0x0205)
      w.u8(int(cell.number)).u8(0);
    else if (id == 0x027E)
      w.u32(quint32(qint32(cell.number) << 2) | 2);
    else
      w.f64(cell.number);
    w.appendTo(cells);
  });

  // Excel 5.0's own build and year, so readers take the stream for BIFF5.
  const Bytes bof = Bytes().u16(0x0500);
  QByteArray book;
  record(book, 0x0809, Bytes(bof).u16(0x0005).u16(2412).u16(1993));
  record(book, 0x0042, Bytes().u16(1252));  // CODEPAGE
  record(book, 0x003D, Bytes().u16(0).u16(0).u16(0x25BC).u16(0x1572).u16(0x0038).u16(0).u16(0).u16(1).u16(0x0258));
  record(book, 0x0022, Bytes().u16(0));  // 1900 date system
  for (int i = 0; i < 4; ++i)  // Excel wants fonts 0-3 (there is no font 4)
    record(book, 0x0031, Bytes().u16(200).u16(0).u16(0x7FFF).u16(400).u16(0).u32(0).text8("Arial"));
  for (int i = 1; i < formats.codes.size(); ++i)
    record(book, 0x041E, Bytes().u16(kFirstUserFormat + i - 1).text8(formats.codes[i].toLatin1()));
  // XFs: bottom-aligned, automatic colours; style XFs first, then one cell XF
  // per number format.
  for (int i = 0; i < kFirstCellXf; ++i)
    record(book, 0x00E0, Bytes().u16(0).u16(0).u16(0xFFF5).u16(0x0020).u32(0x20C0).u32(0));
  for (int i = 0; i < formats.codes.size(); ++i) {
    const int format = i == 0 ? 0 : kFirstUserFormat + i - 1;
    const int used = i == 0 ? 0 : 0x0400;  // this XF sets its own number format
    record(book, 0x00E0, Bytes().u16(0).u16(format).u16(0x0001).u16(0x0020 | used).u32(0x20C0).u32(0));
  }
  record(book, 0x0293, Bytes().u16(0x8000).u8(0).u8(0xFF));  // the Normal style is XF 0
  const qsizetype boundSheet = book.size() + 4;
  record(book, 0x0085, Bytes().u32(0).u8(0).u8(0).text8("Hoja1"));
  record(book, 0x000A);
  const QByteArray sheetAt = Bytes().u32(quint32(book.size())).b;
  book.replace(boundSheet, 4, sheetAt);

  record(book, 0x0809, Bytes(bof).u16(0x0010).u16(2412).u16(1993));
  for (int c = 0; c < sheet.columns.size(); ++c)  // COLINFO
    record(book, 0x007D, Bytes().u16(c).u16(c).u16(widthOf(sheet.columns[c])).u16(kFirstCellXf).u16(0).u16(0));
  record(book, 0x0200, Bytes().u16(0).u16(int(sheet.rows.size()) + 1).u16(0).u16(int(sheet.columns.size())).u16(0));
  book += cells;
  record(book, 0x023E, Bytes().u16(0x06B6).u16(0).u16(0).u32(0));  // WINDOW2
  record(book, 0x000A);
  return book;
}

// One BIFF2 cell record. Cell attributes: the XF (one per format, so below
// the 63 that would need an IXFE record), and again its format by place in
// the FORMAT list.
void putBiff2(QByteArray& out, int r, int c, const Cell& cell) {
  const int id = cell.kind == Cell::Text               ? 0x0004   // LABEL
                 : cell.kind == Cell::Logical          ? 0x0005   // BOOLERR
                 : isInteger(cell.number, 0, 65535) ? 0x0002   // INTEGER
                                                       : 0x0003;  // NUMBER
  CellOut w(id);
  w.u16(r).u16(c).u8(cell.format).u8(cell.format).u8(0);
  if (id == 0x0004)
    w.text(cell.text, 1);
  else if (id == 0x0005)
    w.u8(int(cell.number)).u8(0);
  else if (id == 0x0002)
    w.u16(int(cell.number));
  else
    w.f64(cell.number);
  w.appendTo(out);
}

// The records before the cells.
QByteArray biff2Head(const QList<Column>& columns, const QStringList& formatCodes, qsizetype records) {
  QByteArray out;
  record(out, 0x0009, Bytes().u16(0x0002).u16(0x0010));
  record(out, 0x0042, Bytes().u16(1252));  // CODEPAGE
  record(out, 0x0022, Bytes().u16(0));     // 1900 date system
  record(out, 0x0031, Bytes().u16(200).u16(0).text8("Arial"));
  for (const QString& code : formatCodes) record(out, 0x001E, Bytes().text8(code.toLatin1()));
  for (int i = 0; i < formatCodes.size(); ++i) record(out, 0x0043, Bytes().u8(0).u8(0).u8(i).u8(0));  // XF
  for (int c = 0; c < columns.size(); ++c)  // COLWIDTH
    record(out, 0x0024, Bytes().u8(c).u8(c).u16(widthOf(columns[c])));
  record(out, 0x0000, Bytes().u16(0).u16(int(records) + 1).u16(0).u16(int(columns.size())));
  return out;
}

// The record after the cells.
QByteArray biff2End() {
  QByteArray out;
  record(out, 0x000A);
  return out;
}

QByteArray biff2(const Sheet& sheet) {
  const Formats formats = formatsOf(sheet);
  QByteArray cells;
  eachCell(sheet, formats, [&](int r, int c, const Cell& cell) { putBiff2(cells, r, c, cell); });
  return biff2Head(sheet.columns, formats.codes, sheet.rows.size()) + cells + biff2End();
}

// The pieces one after another into the file, which takes its name only once
// all are written.
void save(const QString& path, std::initializer_list<const QByteArray*> pieces) {
  QSaveFile file(path);
  bool written = file.open(QIODevice::WriteOnly);
  for (const QByteArray* piece : pieces) written = written && file.write(*piece) == piece->size();
  if (!written || !file.commit()) throw Error::write(writefailure::fileMessage(path, errno));
}

}  // namespace

void writeExcel5(const QString& path, const Sheet& sheet) {
  checkFits(sheet);
  const QByteArray bytes = ole2::compoundFile(QStringLiteral("Book"), biff5(sheet));
  save(path, {&bytes});
}

void writeExcel2(const QString& path, const Sheet& sheet) {
  checkFits(sheet);
  const QByteArray bytes = biff2(sheet);
  save(path, {&bytes});
}

}  // namespace cal::excel

namespace cal::excel {

Excel2Rows::Excel2Rows(const QList<Column>& columns) : columns_(columns) {
  Sheet heads;
  heads.columns = columns;
  const Formats formats = formatsOf(heads);
  formatOf_ = formats.ofColumn;
  formatCodes_ = formats.codes;
  for (int c = 0; c < columns_.size(); ++c) putBiff2(cells_, 0, c, textCell(columns_[c].name));
}

void Excel2Rows::beginRow() {
  ++records_;
  row_ = int(records_);
}

void Excel2Rows::value(int column, const QVariant& v) {
  if (column >= columns_.size()) return;
  if (auto cell = cellOf(columns_[column], v, formatOf_[column])) putBiff2(cells_, row_, column, *cell);
}

void Excel2Rows::text(int column, QByteArrayView cp1252) {
  if (column >= columns_.size()) return;
  const qsizetype n = std::min<qsizetype>(cp1252.size(), kMaxText);
  const int body = 7 + 1 + int(n);
  char head[12] = {0x04, 0x00, char(body & 0xFF), char(body >> 8), char(row_ & 0xFF), char(row_ >> 8),
                   char(column & 0xFF), char(column >> 8), 0, 0, 0, char(n)};
  cells_.append(head, sizeof head);
  cells_.append(cp1252.data(), n);
}

void Excel2Rows::number(int column, double x) {
  if (column >= columns_.size()) return;
  putBiff2(cells_, row_, column, Cell{Cell::Number, {}, x, formatOf_[column]});
}

void Excel2Rows::save(const QString& path) {
  if (columns_.size() > kMaxColumns)
    throw Error(QStringLiteral("Una hoja de Excel no admite más de %1 columnas").arg(kMaxColumns));
  if (records_ >= kMaxRows)
    throw Error(QStringLiteral("Una hoja de Excel no admite más de %1 registros").arg(kMaxRows - 1));
  // Written around the cells, which are not copied; their room is kept for
  // the next part.
  const QByteArray head = biff2Head(columns_, formatCodes_, records_), end = biff2End();
  cal::excel::save(path, {&head, &cells_, &end});
  cells_.resize(0);
  records_ = 0;
  row_ = 0;
  for (int c = 0; c < columns_.size(); ++c) putBiff2(cells_, 0, c, textCell(columns_[c].name));
}

}  // namespace cal::excel
