#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include "printing/CertificateFacts.h"
#include "printing/PageSplit.h"
#include "platform/Messages.h"
#include "printing/SheetSet.h"
#include "store/Record.h"

namespace cal {

class Database;

// Turns the transcript on the editor (its working tables) into the four
// certificate sheet data sets, with the subject lines split over pages 1 and
// 2 for the paper form's layout. A check that fails leaves the data sets of
// the last build as they were.
class SheetBuilder {
 public:
  struct Request {
    PageSplit::Form form = PageSplit::Form::FourPage;
    QString copyText;          // the copy kind chosen for the print
    QString documentTypeText;  // the document type's text
    QDate emissionDate;
  };

  struct Build {
    Refusal refusal;            // the failed check's message; none when built
    int copyCode = 0;
    int coupon = 0;             // the establishment prints pages 3 and 4 with a coupon
    qint64 establishmentSeries = 0;
    PageSplit split;
    QList<SheetSet> sets;       // pages 1 to 4
    bool built() const { return !refusal; }
  };

  explicit SheetBuilder(Database& db) : db_(db) {}

  // Checks the transcript and builds the four sets; on success the header
  // copy keeps the document type's text. Writes no file.
  Build build(const Request& request);

  // The four sets into the folder (the working folder for the printing).
  static void write(const Build& build, const QString& folder);

 private:
  // The checks, in the order the print makes them: the first refusal, or
  // none with the establishment and header rows read and the build's codes set.
  Refusal refusal(const Request& request, Build& out, Record& est, Record& header);
  Refusal yearCheck();
  // What the sentences of the sheets are made of.
  CertificateFacts facts(const Record& header, const Record& est, const Request& request);
  // The subject lines by year, each with its catalogues' texts.
  QList<QVariantMap> lineOrder(QList<Record> lines);
  bool lastPrintedOnTwoPageSeries(const QString& cue, const QString& anexo, qint64 tipodoc,
                                  const QString& documento, qint64 carrera);
  QString catalogueText(const QString& table, const QString& column, const QString& cue, const QString& anexo,
                        qint64 code);

  Database& db_;
};

}  // namespace cal
