#pragma once
#include <QList>
#include <functional>

#include "platform/Progress.h"
#include "store/Record.h"

namespace cal {
class Database;

namespace exchange {

// Writes the rows of the last accepted read into the stored tables, all in
// one transaction: the set lands whole or not at all. A missing row is
// inserted; a present one is left as it is, but for a transcript's closing
// and printing state and a printing's values, which the set brings, without
// undoing what this installation recorded (a transcript printed or closed
// here stays so, an annulled paper form stays annulled, a page flag set here
// stays set unless the form arrives annulled). Only the ticked students are merged, with their grade lines
// and printings; establishments, programs, plans and catalogues come whole.
class SetMerge {
 public:
  explicit SetMerge(Database& db) : db_(db) {}

  // `ticked`: rowids of the student working table.
  void merge(const QList<qint64>& ticked, const Progress& progress = {});

 private:
  void establishments();
  void students();
  void programs();
  void subjects();
  void gradeLines();
  void printings();
  void catalogue(const QString& table);

  // The working table's rows of the file, each handed on as a Record of its
  // line; only the ticked people's when asked.
  void eachChosen(const QString& storedTable, bool onlyTickedPeople, const std::function<void(const Record&)>& each);
  bool exists(const QString& table, const QString& where, const QVariantList& params);
  // Runs a statement over the set's grade lines whose rowids lie between ?1
  // (excluded) and ?2, a stretch at a time in rowid order, telling the
  // screen between stretches so that its window stays drawn.
  void inStretches(const QString& sql);
  static constexpr qint64 kStretch = 65536;

  Database& db_;
  // The step running, told to the screen now and then within a long step so
  // that its window stays drawn.
  Progress progress_;
  qint64 step_ = 0, steps_ = 0, handed_ = 0;
};

}  // namespace exchange
}  // namespace cal
