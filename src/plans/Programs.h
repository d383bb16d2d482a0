#pragma once
#include <QDateTime>
#include <QString>
#include <optional>

#include "plans/StudyPlan.h"
#include "platform/Messages.h"
#include "store/Record.h"

namespace cal {
class Database;

// Operations on an establishment's degree programs (carreras), their study
// plans (asignaturas) and the subject texts of open transcripts' grade lines.
class Programs {
 public:
  explicit Programs(Database& db) : db_(db) {}

  std::optional<Record> find(const QString& cue, const QString& anexo, qint64 codigo);
  // The establishment's first program in stored order, withdrawn or not.
  std::optional<Record> firstOf(const QString& cue, const QString& anexo);
  // The highest code of the establishment's programs, withdrawn ones
  // included, plus 1.
  qint64 nextCode(const QString& cue, const QString& anexo);
  qint64 closedTranscripts(const QString& cue, const QString& anexo, qint64 codigo);

  // The program with its subjects of years 1 to 7 on their pages, each line
  // carrying the count of the program's closed transcripts.
  std::optional<StudyPlan> load(const QString& cue, const QString& anexo, qint64 codigo);
  // The stored subjects of years 1 to 7 as page lines (year, then code).
  std::array<QList<Record>, StudyPlan::kYears> subjectLines(const QString& cue, const QString& anexo, qint64 codigo,
                                                            qint64 cerrados);

  // The first failing check of "Guardar", in its order; none when the plan
  // may be saved.
  static Refusal check(const StudyPlan& plan);

  enum class Saved { Done, AlreadyStored, Missing };
  // Stores a new program of the establishment with its subjects numbered
  // from 1 in page order, all active. On Done, plan.program holds the stored
  // row. Everything lands in one transaction or nothing does.
  Saved add(const QString& cue, const QString& anexo, StudyPlan& plan);
  // Stores the typed texts of a program and its plan: new lines become
  // subjects numbered from the counter, stored ones take their text and
  // withdrawal, and open, unexported transcripts take the subjects' texts.
  // One transaction.
  Saved modify(const QString& cue, const QString& anexo, const StudyPlan& plan);

  // Writes the program's withdrawal stamp (null recovers it).
  void setWithdrawal(const QString& cue, const QString& anexo, qint64 codigo, const QDateTime& fechbaja);

 private:
  void insertSubject(const QString& cue, const QString& anexo, qint64 program, int year, qint64 code,
                     const QString& text, const QDateTime& now);
  void storeSubject(const QString& cue, const QString& anexo, qint64 program, int year, const Record& line,
                    const QDateTime& now);
  void rewriteGradeLines(const QString& cue, const QString& anexo, qint64 program, int year, qint64 subject,
                         const QString& text);

  Database& db_;
};

}  // namespace cal
