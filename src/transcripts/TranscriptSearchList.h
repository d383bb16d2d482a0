#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QSet>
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
  // Where a reading of the list stands: its establishment, how its order is
  // read, the last row read.
  struct Cursor {
    QString cue, anexo;
    // The list is walum: some name holds a character the index's key does
    // not fold, so every row was sorted by the Spanish collation. Otherwise
    // the rows are read in their order through the index of names.
    bool sorted = false;
    qint64 orden = 0;   // the last row's place in walum
    QVariantList key;   // the last row's order read through the index; empty before the first row
    QSet<qint64> read;  // the rows read, so a row whose name changes while the list is open is not shown twice
  };
  // Readies the list of the establishment and returns where its reading
  // starts. Only when a name does not fold is walum made afresh: each listed
  // header's rowid and series, the row's rowid its place in the list.
  Cursor make(const QString& cue, const QString& anexo);
  // Up to `count` rows after `at` that the filter keeps, in the list's
  // order, as records of listed(); `at` moves past the last one read. The
  // filter runs in SQL, as keeps() would.
  QList<Record> page(const TranscriptSearchFilter& filter, Cursor& at, int count);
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
  QList<Record> sortedPage(const TranscriptSearchFilter& filter, Cursor& at, int count);
  QList<Record> keyedPage(const TranscriptSearchFilter& filter, Cursor& at, int count);

  Database& db_;
};

}  // namespace cal
