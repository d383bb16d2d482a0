#pragma once
#include <QList>
#include <QString>

#include "store/EstablishmentKey.h"
#include "store/Record.h"

namespace cal {
class Database;

namespace exchange {

// A row of a screen's student list: the students' line and the tick
// "verif" (1 ticked).
const schema::Table& studentListTable();

// The transcripts an export screen lists, each a row of the students' line
// (the alumnos fields with the document type's text and the program's two
// title texts). Only transcripts that have their document type and program
// are listed.
class ExportList {
 public:
  explicit ExportList(Database& db) : db_(db) {}

  // Closed, not fully printed and not exported, by surname and names.
  QList<Record> forPrinting(const QString& cue, const QString& anexo);
  // Every transcript, withdrawn, closed, printed and exported ones alike, by
  // surname and names: the Excel export's list.
  QList<Record> every(const QString& cue, const QString& anexo);
  // One row per printing on the series that is not annulled, whose copy kind
  // is known: a transcript printed on two paper forms is listed twice.
  QList<Record> forAuthority(const QString& cue, const QString& anexo, qint64 serie);

  // The same lists as the transcripts' keys in order, one per row, for a
  // screen that reads its rows as they are shown.
  QList<qint64> forPrintingKeys(const QString& cue, const QString& anexo);
  QList<qint64> everyKeys(const QString& cue, const QString& anexo);
  QList<qint64> forAuthorityKeys(const QString& cue, const QString& anexo, qint64 serie);
  // The rows of these keys, in their order.
  QList<Record> rows(const QList<qint64>& keys);

  // Marks the ticked transcripts, handed as their alumnos keys, exported:
  // every row of each whatever its title number and the blanks around its
  // document, all in one step.
  void markExported(const QList<qint64>& ticked);

 private:
  // The establishment's transcripts that `where` keeps; `params` are those
  // of `join` and `where`, after the key's own.
  QList<qint64> keys(const EstablishmentKey& establishment, const QString& join, const QString& where,
                     const QString& order, const QVariantList& params = {});
  QList<qint64> byName(const QString& from, const QString& where, const QString& cue, const QString& anexo);
  Database& db_;
};

}  // namespace exchange
}  // namespace cal
