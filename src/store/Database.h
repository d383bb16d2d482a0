#pragma once
#include <QString>
#include <QVariant>
#include <optional>

#include "store/Record.h"
#include "store/Schema.h"

struct sqlite3;
struct sqlite3_stmt;

namespace cal {

// The stored tables (validez.db) with the working database attached as
// schema "work". Every value reaches SQL as a bound parameter.
class Database {
 public:
  Database(const QString& path, const QString& workPath);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const QString& path() const { return path_; }

  void exec(const QString& sql, const QVariantList& params = {});
  QList<QVariantList> rows(const QString& sql, const QVariantList& params = {});
  QVariant scalar(const QString& sql, const QVariantList& params = {});
  qint64 changes() const;

  // Schema-driven tables. `name` defaults to the definition's own name;
  // `db` is "main" or "work".
  void createTable(const schema::Table& def, const QString& name = {}, const QString& db = "main");
  void dropTable(const QString& qualifiedName);
  bool tableExists(const QString& name, const QString& db = "main");
  bool hasColumn(const QString& qualifiedName, const QString& column);

  // Checks every value against its field, then inserts. Throws cal::Error
  // naming the field when a value does not fit.
  void insert(const QString& qualifiedName, const Record& r);
  // Updates the given fields of the rows that `where` selects.
  void update(const QString& qualifiedName, const schema::Table& def, const QVariantMap& values,
              const QString& where, const QVariantList& params);

  // Rows of a table read as records of `def`, in stored order unless `tail`
  // orders them; `tail` is the text after FROM's table ("WHERE ... ORDER BY ...").
  QList<Record> records(const schema::Table& def, const QString& qualifiedName, const QString& tail = {},
                        const QVariantList& params = {});
  std::optional<Record> first(const schema::Table& def, const QString& qualifiedName, const QString& where = {},
                              const QVariantList& params = {});
  qint64 count(const QString& qualifiedName, const QString& where = {}, const QVariantList& params = {});

  // Raises cal::Error when the value cannot be stored in the field.
  static void checkFits(const schema::Table& def, const schema::Field& f, const QVariant& v);
  static QVariant toSql(const schema::Field& f, const QVariant& v);

  void begin();
  void commit();
  void rollback();

  // Commits on commit(); rolls back if destroyed before.
  class Transaction {
   public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() {
      if (!done_) db_.rollback();
    }
    void commit() {
      db_.commit();
      done_ = true;
    }

   private:
    Database& db_;
    bool done_ = false;
  };

 private:
  sqlite3_stmt* prepare(const QString& sql, const QVariantList& params);
  [[noreturn]] void fail(const QString& what);

  sqlite3* db_ = nullptr;
  QString path_;
};

}  // namespace cal
