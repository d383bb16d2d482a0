#pragma once
// What the fuzz programs share: a scratch folder for the readers that take a
// path, a way to split one input into parts, and the one check every reader
// must pass (a value or a cal::Error, nothing else).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace fuzz {

// In memory where the system allows it: the readers open a file per input.
inline const QString& scratch() {
  static QTemporaryDir dir(QFileInfo("/dev/shm").isDir() ? "/dev/shm/caldrimo-fuzz-XXXXXX"
                                                     : QDir::tempPath() + "/caldrimo-fuzz-XXXXXX");
  static const QString path = dir.path();
  return path;
}

inline QString writeScratch(const QString& name, const QByteArray& bytes) {
  const QString path = QDir(scratch()).filePath(name);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
  return path;
}

// A broken promise of a reader: stop so that libFuzzer keeps the input.
[[noreturn]] inline void fail(const char* what) {
  std::fprintf(stderr, "contract broken: %s\n", what);
  std::abort();
}
inline void require(bool ok, const char* what) {
  if (!ok) fail(what);
}

// Takes an input apart: a few leading bytes choose what to read, the rest is
// what is read.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : bytes_(reinterpret_cast<const char*>(data), qsizetype(size)) {}
  quint8 byte() {
    if (at_ >= bytes_.size()) return 0;
    return quint8(bytes_[at_++]);
  }
  // Up to the next NUL byte, or the rest.
  QByteArray part() {
    const qsizetype end = bytes_.indexOf('\0', at_);
    const QByteArray out = bytes_.mid(at_, end < 0 ? -1 : end - at_);
    at_ = end < 0 ? bytes_.size() : end + 1;
    return out;
  }
  QByteArray rest() {
    const QByteArray out = bytes_.mid(at_);
    at_ = bytes_.size();
    return out;
  }

 private:
  QByteArray bytes_;
  qsizetype at_ = 0;
};

}  // namespace fuzz
