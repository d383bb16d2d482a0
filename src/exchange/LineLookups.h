#pragma once
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <string>

#include "store/StoredRow.h"

#include "store/EstablishmentKey.h"

namespace cal {
class Database;

namespace exchange {

// What a row of the transcript-lines sheet takes from tables other than the
// grade lines and printings: whether its document is a listed header's, and
// the texts of its program, subject, grade type, condition and grid
// establishment. The establishment's catalogues are small; read once, they
// spare the query a look-up in each of them for every grade line.
class LineLookups {
 public:
  // Where the lines query puts each code the sheet shows as a text.
  static constexpr int kTipodoc = 2, kDocumento = 3, kAno = 4, kCarrera = 5, kAsigna = 6, kCalifica2 = 8,
                       kCondicion = 9, kEstablecim = 13;

  // The listed headers: those whose document type and program are the
  // establishment's (?1 and ?2, its cue and anexo).
  static constexpr const char* kListed =
      " FROM alumnos a"
      " JOIN tipodoc t ON t.cue = a.cue AND t.anexo = a.anexo AND t.codigo = a.tipodoc"
      " JOIN carreras c ON c.cue = a.cue AND c.anexo = a.anexo AND c.codigo = a.carrera"
      " WHERE a.cue = ?1 AND a.anexo = ?2";

  LineLookups(Database& db, const QString& cue, const QString& anexo);

  // Puts the texts in place of the codes of a row of the lines query. False
  // leaves the row out: its document is no listed header's, or its program
  // or subject is not in the establishment's plan.
  bool fill(QVariantList& row);

  // The texts fill puts in place of the codes, for a row of the lines query
  // read as stored; false leaves the row out, as fill does.
  struct Texts {
    QVariant program, subject, gradeType, condition, grid;
  };
  bool textsOf(const StoredRow& row, Texts& out);

  // A document as the links between stored rows compare it: its type, and
  // its number without the blanks at its ends.
  static QString documentKey(const QVariant& tipodoc, const QVariant& documento);

 private:
  struct Subject {
    qint64 program, year, code;
    bool operator==(const Subject&) const = default;
  };
  friend size_t qHash(const Subject& s, size_t seed) { return qHashMulti(seed, s.program, s.year, s.code); }

  bool listed(const QVariant& tipodoc, const QVariant& documento);
  // codigo → descrip of a catalogue of the establishment, the first row of a code.
  QHash<qint64, QVariant> texts(const QString& table, const QString& text);

  Database& db_;
  EstablishmentKey establishment_;
  QSet<QString> listed_;
  QHash<qint64, QVariant> programs_, gradeTypes_, conditions_, grid_;
  QHash<Subject, QVariant> subjects_;
  // The rows come by document: the last one's answer holds for its next lines.
  QVariant lastTipodoc_, lastDocumento_;
  bool known_ = false, lastListed_ = false;
  // The stored bytes of the last document textsOf met, and its answer.
  std::string storedDocument_, document_;
  bool storedListed_ = false;
};

}  // namespace exchange
}  // namespace cal
