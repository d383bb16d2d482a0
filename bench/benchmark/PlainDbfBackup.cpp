/*
 * Turns the rows of each backup statement directly into DBF bytes. For each file writeFile puts a
 * header with a record count of zero into the buffer, appends the rows cell by cell, and has
 * PlainFile fill in the count once it is known. Files and folder are both written under a
 * temporary name and renamed at the end, so a final name appears only on finished work. Failures
 * are thrown, which ends the whole backup.
 */
#include "benchmark/PlainDbfBackup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>
#include <vector>

#include "backup/BackupFiles.h"
#include "backup/BackupQuery.h"
#include "benchmark/PlainConnection.h"
#include "benchmark/PlainStatement.h"

namespace cal::bench {
namespace {

// One column as it is laid out in the record; width counts bytes in the file, not bytes of the
// stored UTF-8.
struct Cell {
  char type;
  int width, decimals;
  bool trimmed;  // a stored text, its trailing blanks dropped
};

// Writes the low byte first whatever the machine's own order: 300 becomes 2C 01 00 00.
void put32(char* at, unsigned v) {
  for (int i = 0; i < 4; ++i) at[i] = char((v >> (8 * i)) & 0xFF);
}

// The file's bytes, written through one buffer.
class PlainFile {
 public:
  explicit PlainFile(const std::string& path) : path_(path) {
    fd_ = ::open((path + ".tmp").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd_ < 0) throw std::runtime_error("cannot write " + path);
    // The buffer is checked after a whole record, so it can run past kSize by nearly one record.
    // The extra 4096 bytes spare a reallocation then.
    buffer_.reserve(kSize + 4096);
  }
  std::vector<char>& buffer() { return buffer_; }
  void flushIfFull() {
    if (buffer_.size() >= kSize) flush();
  }
  void flush() {
    // A short write counts as a failure and is not continued.
    if (!buffer_.empty() && ::write(fd_, buffer_.data(), buffer_.size()) != ssize_t(buffer_.size()))
      throw std::runtime_error("cannot write " + path_);
    buffer_.clear();
  }
  void finish(unsigned count) {
    buffer_.push_back('\x1A');
    flush();
    char n[4];
    put32(n, count);
    // The order matters: the count goes over the zeros at offset 4, the data is synced, and only
    // then does the file take its name. The first call that fails stops the chain.
    if (::pwrite(fd_, n, 4, 4) != 4 || ::fdatasync(fd_) != 0 || ::close(fd_) != 0 ||
        std::rename((path_ + ".tmp").c_str(), path_.c_str()) != 0)
      throw std::runtime_error("cannot write " + path_);
  }

 private:
  static constexpr size_t kSize = 1 << 18;
  std::string path_;
  int fd_ = -1;
  std::vector<char> buffer_;
};

void header(std::vector<char>& out, const std::vector<Cell>& cells, const backup::BackupQuery& q) {
  bool stamps = false;
  // Starts at 1 for the deletion flag that precedes the cells: widths 10 and 5 make a record of 16
  // bytes, with the cells at offsets 1 and 11.
  int record = 1;
  for (const Cell& c : cells) {
    stamps = stamps || c.type == 'T';
    record += c.width;
  }
  // A 'T' column changes both the type byte and the header's length. Three columns take 32 + 96 +
  // 1 = 129 bytes without one, and 392 with one.
  const int backlink = stamps ? 263 : 0;
  const int size = 32 + 32 * int(cells.size()) + 1 + backlink;
  out.assign(size_t(size), '\0');
  const std::time_t now = std::time(nullptr);
  const std::tm* t = std::localtime(&now);
  out[0] = char(stamps ? 0x30 : 0x03);
  // tm_year counts from 1900, so 2024 is 124 and is stored as 24.
  out[1] = char(t->tm_year % 100);
  out[2] = char(t->tm_mon + 1);
  out[3] = char(t->tm_mday);
  out[8] = char(size & 0xFF);
  out[9] = char(size >> 8);
  out[10] = char(record & 0xFF);
  out[11] = char(record >> 8);
  out[29] = 0x03;
  int offset = 1;
  for (size_t i = 0; i < cells.size(); ++i) {
    char* d = out.data() + 32 + 32 * i;
    // The name's field has 11 bytes; cutting at 10 leaves a zero byte to end it.
    const std::string name = q.fields[int(i)].name.toUpper().toStdString().substr(0, 10);
    std::memcpy(d, name.data(), name.size());
    d[11] = cells[i].type;
    put32(d + 12, unsigned(offset));
    d[16] = char(cells[i].width);
    d[17] = char(cells[i].decimals);
    offset += cells[i].width;
  }
  out[size_t(32 + 32 * cells.size())] = '\r';
}

// UTF-8 into Windows-1252 as far as Latin-1 reaches, the rest as '?'.
void putText(std::vector<char>& out, const unsigned char* t, int n, const Cell& c) {
  if (c.trimmed)
    while (n > 0 && t[n - 1] == ' ') --n;
  // Counts characters written, not bytes read. "Ñu" is three bytes; in a width of 4 it gives D1,
  // 'u' and two blanks. A null text arrives with n = 0 and becomes all blanks.
  int written = 0;
  for (int i = 0; i < n && written < c.width; ++written) {
    const unsigned char b = t[i];
    if (b < 0x80) {
      out.push_back(char(b));
      ++i;
    } else if ((b & 0xE0) == 0xC0 && i + 1 < n) {
      const unsigned cp = ((b & 0x1Fu) << 6) | (t[i + 1] & 0x3Fu);
      out.push_back(cp < 0x100 ? char(cp) : '?');
      i += 2;
    } else {
      out.push_back('?');
      // Steps over the whole character, so a three-byte one leaves a single '?' and not three. A
      // stray byte counts as one character.
      i += (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    }
  }
  out.insert(out.end(), size_t(c.width - written), ' ');
}

void putNumber(std::vector<char>& out, sqlite3_stmt* st, int i, const Cell& c) {
  char text[64];
  // Right-aligned by the format: 7.5 with width 5 and 2 decimals gives " 7.50". SQLite reads a
  // null as 0. A number too long for its cell becomes asterisks, which keeps the record's length.
  const int n = c.decimals ? std::snprintf(text, sizeof text, "%*.*f", c.width, c.decimals, sqlite3_column_double(st, i))
                           : std::snprintf(text, sizeof text, "%*lld", c.width, sqlite3_column_int64(st, i));
  if (n > c.width)
    out.insert(out.end(), size_t(c.width), '*');
  else
    out.insert(out.end(), text, text + n);
}

// Counts the year from March, so a leap day falls at its end and January and February belong to
// the year before. For 2024-03-01, a is 0, yy 6824 and mm 0, and the result is 2460371.
long julianDay(int y, int m, int d) {
  const int a = (14 - m) / 12, yy = y + 4800 - a, mm = m + 12 * a - 3;
  return d + (153 * mm + 2) / 5 + 365L * yy + yy / 4 - yy / 100 + yy / 400 - 32045;
}

void putStamp(std::vector<char>& out, const unsigned char* t, int n) {
  char cell[8] = {};
  // Expects the 19 characters of "YYYY-MM-DD HH:MM:SS"; null or another length leaves eight zero
  // bytes. A time of 01:02:03 becomes 3723000 milliseconds.
  if (t && n == 19) {
    const auto num = [&](int from, int len) {
      int v = 0;
      for (int k = from; k < from + len; ++k) v = v * 10 + (t[k] - '0');
      return v;
    };
    put32(cell, unsigned(julianDay(num(0, 4), num(5, 2), num(8, 2))));
    put32(cell + 4, unsigned(((num(11, 2) * 60 + num(14, 2)) * 60 + num(17, 2)) * 1000));
  }
  out.insert(out.end(), cell, cell + 8);
}

void writeFile(sqlite3* db, const backup::BackupFile& f, const std::string& path) {
  const backup::BackupQuery q = backup::backupQuery(f);
  std::vector<Cell> cells;
  for (int i = 0; i < q.fields.size(); ++i)
    cells.push_back({q.fields[i].type, q.fields[i].width, q.fields[i].decimals, i < q.table->fields.size()});
  PlainFile file(path);
  header(file.buffer(), cells, q);
  PlainStatement st(db, q.sql.toStdString());
  const int columns = st.columns();
  std::string last, key;
  unsigned count = 0;
  while (st.step()) {
    sqlite3_stmt* s = st.raw();
    // Each row is compared with the last one written only, so the statement must return rows of
    // equal key next to each other. The zero byte after each part keeps "ab","c" apart from
    // "a","bc".
    if (!q.key.isEmpty()) {
      key.clear();
      for (int k : q.key) {
        key.append(reinterpret_cast<const char*>(sqlite3_column_text(s, k)), size_t(sqlite3_column_bytes(s, k)));
        key.push_back('\0');
      }
      if (count > 0 && key == last) continue;
      last.swap(key);
    }
    std::vector<char>& out = file.buffer();
    out.push_back(' ');
    for (int i = 0; i < int(cells.size()); ++i) {
      const Cell& c = cells[size_t(i)];
      const unsigned char* t = i < columns ? sqlite3_column_text(s, i) : nullptr;
      const int n = i < columns ? sqlite3_column_bytes(s, i) : 0;
      // The 'D', 'T' and default branches write 8, 8 and 1 bytes without looking at the width. The
      // widths given by the query have to agree, or the records would not match the length in the
      // header.
      switch (c.type) {
        case 'C': putText(out, t, n, c); break;
        case 'N': putNumber(out, s, i, c); break;
        case 'D':
          // Takes the digits around the two separators: "2024-03-01" becomes "20240301".
          if (t && n == 10) {
            const char digits[8] = {char(t[0]), char(t[1]), char(t[2]), char(t[3]),
                                    char(t[5]), char(t[6]), char(t[8]), char(t[9])};
            out.insert(out.end(), digits, digits + 8);
          } else {
            out.insert(out.end(), 8, ' ');
          }
          break;
        case 'T': putStamp(out, t, n); break;
        default: out.push_back('F');
      }
    }
    ++count;
    file.flushIfFull();
  }
  file.finish(count);
}

}  // namespace

void plainDbfBackup(const std::string& database, const std::string& folder) {
  PlainConnection db(database, ":memory:");
  const std::string writing = folder + ".incompleto";
  // Fails when the folder is already there, so files of two backups are never mixed in it.
  if (::mkdir(writing.c_str(), 0755) != 0) throw std::runtime_error("cannot make " + writing);
  for (const backup::BackupFile& f : backup::backupFiles())
    writeFile(db.raw(), f, writing + "/" + backup::fileName(f).toStdString());
  if (std::rename(writing.c_str(), folder.c_str()) != 0) throw std::runtime_error("cannot rename " + writing);
}

}  // namespace cal::bench
