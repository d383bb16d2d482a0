#pragma once
#include <QString>
#include <QVariantList>

#include "store/EstablishmentKey.h"
#include "store/Record.h"

namespace cal {

// What names one student's transcript of one program: the establishment,
// the document type and number and the program. The document number is held
// as it is stored (no leading or trailing blanks) and always matched whole,
// so "123" never stands for "1234".
struct TranscriptKey {
  QString cue, anexo;
  qint64 tipodoc = 0;
  QString documento;
  qint64 carrera = 0;

  static QString storedDocument(const QString& typed) { return typed.trimmed(); }

  // The establishment the transcript belongs to.
  EstablishmentKey establishment() const { return {cue, anexo}; }

  bool operator==(const TranscriptKey& o) const {
    return cue == o.cue && anexo == o.anexo && tipodoc == o.tipodoc && documento == o.documento &&
           carrera == o.carrera;
  }
  bool operator!=(const TranscriptKey& o) const { return !(*this == o); }

  // "cue = ? AND anexo = ? AND tipodoc = ? AND documento = ? AND carrera = ?",
  // each column behind `alias.` when given, with its parameters.
  QString where(const QString& alias = {}) const;
  QVariantList params() const { return {cue, anexo, tipodoc, documento, carrera}; }
  // Writes the five parts into a row that has those fields.
  void writeInto(Record& row) const;
};

}  // namespace cal
