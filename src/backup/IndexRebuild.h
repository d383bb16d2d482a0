#pragma once

namespace cal {
class Database;
namespace schema {
struct Table;
}

namespace backup {

// A stored table's indexes set aside while the table is refilled and built
// again once it is full, which costs less than keeping them up to date row
// by row. Used inside the refill's transaction: a refill that fails gets them
// back as they were with the rest. The indexes are the schema's own.
class IndexRebuild {
 public:
  IndexRebuild(Database& db, const schema::Table& def);
  // Builds them again; a unique index that the new rows break throws cal::Error.
  void rebuild();

 private:
  Database& db_;
  const schema::Table& def_;
};

}  // namespace backup
}  // namespace cal
