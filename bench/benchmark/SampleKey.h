#pragma once
#include <QString>

namespace cal::bench {

// A transcript's key as the benchmark picks it from the installation.
struct SampleKey {
  QString cue, anexo;
  qint64 tipodoc = 0;
  QString documento;
  qint64 carrera = 0;
};

}  // namespace cal::bench
