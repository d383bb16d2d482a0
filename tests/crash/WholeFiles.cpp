/*
 * Judges files by their own structure, with no good copy to compare against. brokenFiles makes
 * three walks below the root: single files by suffix, then the export folders, then the backup
 * folders. The single-file checks return an empty text for a whole file, and setProblems returns a
 * list.
 */
#include "crash/WholeFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include "backup/BackupFiles.h"
#include "exchange/ExchangeFiles.h"
#include "platform/Dbf.h"
#include "platform/Error.h"

namespace cal::test {
namespace {

// Reads little-endian whatever the host: the highest byte comes first and is shifted up, so 01 02
// 00 00 gives 513.
quint32 u32(const QByteArray& b, qint64 at) {
  quint32 v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | quint8(b[at + i]);
  return v;
}
quint16 u16(const QByteArray& b, qint64 at) { return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)); }

QString dbfProblem(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "no se puede leer";
  const QByteArray b = f.readAll();
  if (b.size() < 32) return "sin cabecera";
  // Header length, plus records times record length, plus one end mark: a header of 97 bytes and 3
  // records of 20 expect 158.
  const qint64 expected = qint64(u16(b, 8)) + qint64(u32(b, 4)) * u16(b, 10) + 1;
  if (b.size() != expected || b.back() != '\x1A')
    return QString("%1 bytes, la cabecera anuncia %2").arg(b.size()).arg(expected);
  // Matching sizes do not show that the contents can be read, so the reader goes over the table
  // too and its message becomes the problem.
  try {
    dbf::read(path);
  } catch (const Error& e) {
    return e.message();
  }
  return {};
}

// Whether BIFF records from `at` run whole to an end record, followed by
// nothing but the zeros that pad a compound file's stream.
bool biffWhole(const QByteArray& s, qint64 at, qint64 end) {
  // Follows the last record read, so an end record with others after it does not count; a stream
  // without records is not whole.
  bool ended = false;
  while (at + 4 <= end) {
    const quint16 type = u16(s, at), length = u16(s, at + 2);
    if (type == 0 && length == 0) break;
    at += 4 + length;
    if (at > end) return false;
    ended = type == 0x000A;
  }
  return ended;
}

// The stream of a compound file's first entry after the root, by its
// regular sectors; empty when the file's sectors do not hold it.
QByteArray compoundStream(const QByteArray& b) {
  const int sector = 1 << u16(b, 0x1E);
  // The header takes the room of one sector, so with sectors of 512 bytes id 0 starts at 512 and
  // id 2 at 1536.
  auto at = [&](quint32 id) { return qint64(id + 1) * sector; };
  QList<quint32> fat;
  // The header has room for 109 table sector numbers; sectors listed beyond them are not followed.
  for (int i = 0; i < int(u32(b, 0x2C)) && i < 109; ++i) {
    const qint64 from = at(u32(b, 0x4C + 4 * i));
    if (from + sector > b.size()) return {};
    for (int j = 0; j < sector; j += 4) fat.append(u32(b, from + j));
  }
  const qint64 dir = at(u32(b, 0x30));
  if (dir + 256 > b.size()) return {};
  // Directory entries take 128 bytes, so the second one starts there, with its first sector at
  // 0x74 and its size at 0x78.
  quint32 id = u32(b, dir + 128 + 0x74);
  const quint32 size = u32(b, dir + 128 + 0x78);
  QByteArray out;
  // Each turn adds a sector, so even a circular chain ends once the size is reached; the
  // end-of-chain mark is larger than any index in the table and stops it too.
  while (out.size() < qint64(size) && id < quint32(fat.size())) {
    if (at(id) + sector > b.size()) return {};
    out += b.mid(at(id), sector);
    id = fat[id];
  }
  return out.size() >= qint64(size) ? out.left(size) : QByteArray();
}

QString xlsProblem(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return "no se puede leer";
  const QByteArray b = f.readAll();
  // With this signature the workbook is a stream inside a compound file; otherwise the file itself
  // is the run of records.
  if (b.startsWith("\xD0\xCF\x11\xE0")) {
    if (b.size() < 512) return "sin cabecera";
    const QByteArray stream = compoundStream(b);
    return biffWhole(stream, 0, stream.size()) ? QString() : "el libro está cortado";
  }
  return biffWhole(b, 0, b.size()) ? QString() : "la hoja está cortada";
}

// Tests the whole path, so a file inside a folder still being written is passed over too.
bool beingWritten(const QString& path) { return path.contains(".incompleto"); }

// What is wrong with a set folder: every one of its kind's ten files there,
// each of whole lines.
QStringList setProblems(const QDir& folder) {
  QStringList out;
  for (const char* prefix : {exchange::kPrintPrefix, exchange::kAuthorityPrefix}) {
    // No file with this prefix means the folder does not hold that kind of set, which is no fault.
    if (folder.entryList({QString(prefix) + "*"}, QDir::Files).isEmpty()) continue;
    for (const exchange::ExchangeFile& f : exchange::files()) {
      // Each line carries two more bytes for its line end: lines of 40 take 42, so 84 bytes pass
      // and 83 do not.
      const QFileInfo file(folder.filePath(prefix + f.name));
      if (!file.exists())
        out.append(file.filePath() + ": falta");
      else if (file.size() % (f.lineLength + 2) != 0)
        out.append(QString("%1: %2 bytes, no son líneas enteras").arg(file.filePath()).arg(file.size()));
    }
  }
  return out;
}

}  // namespace

QStringList backupFolders(const QString& resguardo) {
  QStringList out;
  for (const QString& name : QDir(resguardo).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    if (!name.contains('.')) out.append(name);
  return out;
}

QStringList brokenFiles(const QString& root) {
  QStringList out;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (beingWritten(path)) continue;
    const QString suffix = QFileInfo(path).suffix().toLower();
    QString problem;
    if (suffix == "dbf") problem = dbfProblem(path);
    if (suffix == "xls") problem = xlsProblem(path);
    if (!problem.isEmpty()) out.append(path + ": " + problem);
  }
  // Exportacion/<cue><anexo>/<set>, and the earlier sets moved aside beside it.
  QDirIterator exports(root, {"Exportacion"}, QDir::Dirs, QDirIterator::Subdirectories);
  while (exports.hasNext()) {
    // This walk also meets folders that are no sets; without a prefixed file, setProblems reports
    // nothing for them.
    QDirIterator sets(exports.next(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (sets.hasNext()) {
      const QString set = sets.next();
      if (!beingWritten(set)) out.append(setProblems(QDir(set)));
    }
  }
  QDirIterator folders(root, {"Resguardo"}, QDir::Dirs, QDirIterator::Subdirectories);
  while (folders.hasNext()) {
    const QDir resguardo(folders.next());
    for (const QString& name : backupFolders(resguardo.path())) {
      const QDir folder(resguardo.filePath(name));
      // A first start's rescue holds every table of its own database instead.
      if (folder.exists("validez.db") && !folder.exists("ALUMNOS.dbf")) continue;
      for (const backup::BackupFile& f : backup::backupFiles())
        if (!folder.exists(backup::fileName(f))) out.append(folder.filePath(backup::fileName(f)) + ": falta");
    }
  }
  return out;
}

}  // namespace cal::test
