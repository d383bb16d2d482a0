#pragma once
#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

#include "platform/Messages.h"
#include "store/Record.h"

#include "transcripts/TranscriptKey.h"

namespace cal {

class Database;

// The ledger of printed certificate pages: which numbered paper form holds
// which pages of which transcript, and which forms were annulled. Every
// recording and every annulment lands as one write or not at all.
class PrintLedger {
 public:
  explicit PrintLedger(Database& db) : db_(db) {}

  // What the printing screen knows when a page's print dialog was accepted.
  struct Page {
    TranscriptKey key;      // the transcript, its program included
    int copyCode = 0;       // COPIA of page 1's data set: 0 a test print
    bool definitive = true; // "Definitivo"; a "Parcial" print records nothing
    int page = 1;           // 1 to 4
    qint64 series = 0, number = 0;
    QString observation;    // the printing buffer's observation
  };

  struct Recording {
    enum class Result { NotRecorded, Recorded, Refused };
    Result result = Result::NotRecorded;
    Refusal refusal;                  // why it was refused
    std::array<int, 4> pages{};       // the form's page flags after the recording
    bool completed = false;           // every page of the form is recorded
    QDateTime stamp;                  // when it was recorded
  };

  // Records the page on the transcript's paper form: the form's row of this
  // student and program is made, or reused when annulled before, and its page
  // flag set; once every page of the form is flagged (four before series
  // 2017, two from then on) the transcript is marked printed, in the stored
  // header and in the editor's working copy. A form that another student, or
  // another of this student's programs, holds unannulled is refused: one
  // paper form never carries two certificates.
  Recording record(const Page& page);

  // Why the transcript may not take that paper form: another student, or
  // another of this student's programs, holds it unannulled. None when free.
  Refusal heldElsewhere(const TranscriptKey& key, qint64 series, qint64 number);

  // The paper form in force: the transcript's printing of its program that is
  // not annulled, the first in the ledger's order; none for a transcript that
  // takes a new form.
  std::optional<Record> formInForce(const TranscriptKey& key);

  // The annulment's refusal of an empty observation, else none.
  static Refusal annulmentRefusal(const QString& observation);

  // Annuls every printing of the student on that series and number, of any
  // program, and clears the printed state of each transcript those printings
  // belonged to, and of the transcript itself. Throws cal::Error on an empty
  // observation, writing nothing.
  void annul(const TranscriptKey& key, qint64 series, qint64 number, const QString& observation);

  // Four pages before series 2017, two from then on.
  static int pagesOfForm(qint64 series);

 private:
  // Why the page may not be recorded, else none with the form's earlier row
  // of this student (this program's first, else another program's annulled one).
  Refusal refusal(const Page& page, std::optional<Record>& earlier);
  // The recording itself, in one transaction.
  Recording write(const Page& page, const std::optional<Record>& earlier);
  void markPrinted(const TranscriptKey& key, bool printed, const QDateTime& stamp);

  Database& db_;
};

}  // namespace cal
