#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include "store/Record.h"
#include "store/Schema.h"
#include "transcripts/TranscriptSearchFilter.h"

namespace cal {
class Database;

// The list of the transcript search f_busalum: walum, every transcript of
// the establishment whose document type and program are among its own, with
// the document type's text, the program's two titles and, for a printed one,
// the paper series of its printing in force. Unprinted transcripts come first,
// then printed ones, each part by surname and names.
class TranscriptSearchList {
 public:
  explicit TranscriptSearchList(Database& db) : db_(db) {}

  // A listed row: alumnos' fields, then destipo, descripci1, descripci2 and serie.
  static const schema::Table& table();
  // The fields of walum that the list shows, filters on and hands back.
  static const schema::Table& listed();
  // Makes walum afresh: each listed header's rowid and series, the row's
  // rowid its place in the list.
  void make(const QString& cue, const QString& anexo);
  // Up to `count` rows of walum after the row `after` (0 before the first)
  // that the filter keeps, in their order, as records of listed(); `after`
  // becomes the last one read. The filter runs in SQL, as keeps() would.
  QList<Record> page(const TranscriptSearchFilter& filter, qint64& after, int count);
  // make, then every row of the list.
  QList<Record> build(const QString& cue, const QString& anexo);

  using Entries = QList<QPair<qint64, QString>>;
  // What the filter lists offer after their first entry.
  struct Choices {
    Entries documentTypes;           // withdrawn ones too, code order
    QStringList titles;              // descripci1 of each program, stored order
    QStringList equivalences;        // distinct descripci2
    QList<QDate> closed, printed;    // distinct calendar dates of fechacerr, fechaimpr
  };
  Choices choices(const QString& cue, const QString& anexo);

 private:
  QList<QDate> dates(const char* field, const QString& cue, const QString& anexo);

  Database& db_;
};

}  // namespace cal
