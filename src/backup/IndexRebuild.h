#pragma once
#include <QList>
#include <QString>
#include <QVariant>

namespace cal {
class Database;

namespace backup {

// A stored table's indexes set aside while the table is refilled and built
// again once it is full, which costs less than keeping them up to date row
// by row. Used inside the refill's transaction: a refill that fails gets them
// back as they were with the rest. Their text is the database's own.
class IndexRebuild {
 public:
  IndexRebuild(Database& db, const QString& table);
  // Builds them again; a unique index that the new rows break throws cal::Error.
  void rebuild();

 private:
  Database& db_;
  QList<QVariantList> indexes_;  // name, creating statement
};

}  // namespace backup
}  // namespace cal
