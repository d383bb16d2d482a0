#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

#include "store/Record.h"
#include "store/Schema.h"
#include "store/StoredRow.h"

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

  // Replaces the working database with an empty one: its tables are scratch
  // made anew by every screen, and a file left torn by a program that died
  // mid-write must not keep the next start from opening. Call with no
  // transaction open.
  void resetWorkingDatabase();

  // Leaves the log of committed writes for the next connection to fold into
  // the file, rather than folding it in at close and waiting for the disk
  // twice more: for a connection whose last commit waited for the disk.
  void keepLogAtClose();

  void exec(const QString& sql, const QVariantList& params = {});
  QList<QVariantList> rows(const QString& sql, const QVariantList& params = {});
  // Hands the rows to `each` one at a time, never holding them all: the
  // reader of whole tables. `each` may run other statements meanwhile.
  void eachRow(const QString& sql, const QVariantList& params,
               const std::function<void(const QVariantList&)>& each);
  // The same, each row handed as SQLite holds it: for writers of whole
  // tables into files.
  void eachStoredRow(const QString& sql, const QVariantList& params,
                     const std::function<void(const StoredRow&)>& each);
  QVariant scalar(const QString& sql, const QVariantList& params = {});
  qint64 changes() const;

  // Schema-driven tables. `name` defaults to the definition's own name;
  // `db` is "main" or "work".
  void createTable(const schema::Table& def, const QString& name = {}, const QString& db = "main");
  // The indexes of a schema table (its tags), made or dropped: a table
  // refilled whole is faster indexed once it is full.
  void createIndexes(const schema::Table& def, const QString& name = {}, const QString& db = "main");
  void dropIndexes(const schema::Table& def, const QString& name = {}, const QString& db = "main");
  // The stored table's look-ups on compared expressions (schema::Lookup),
  // made where missing or made to another definition: a database made
  // before them, or before a change to one, gets them at its start.
  // createIndexes makes them with the rest for a stored table under its own name.
  void createLookups(const schema::Table& def);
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

  // One write that lands whole or not at all. The outermost scope begins and
  // commits the transaction; a scope opened inside another is a savepoint, so
  // an operation made of others still lands as one step, and an inner scope
  // that fails undoes only its own part unless the outer one fails too.
  // Rolls back if destroyed before commit().
  // Checks an operation makes before it opens its transaction (is this key
  // free, is this row still there) hold until its write because only one
  // copy of the program runs per install folder (caldrimo.lock, taken before
  // anything is read): no other writer can come between them.
  class Transaction {
   public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction() {
      if (!done_) db_.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
      db_.commit();
      done_ = true;
    }

   private:
    Database& db_;
    bool done_ = false;
  };

  // Scopes open now (0 outside any transaction).
  int transactionDepth() const { return depth_; }

 private:
  friend class BulkInsert;
  // A statement ready to run with these values. Statements are kept prepared
  // by their text: the same few run again and again (one per grade line), and
  // parsing them anew each time costs more than running them. Every user
  // runs it to its end and hands it back with release().
  sqlite3_stmt* prepare(const QString& sql, const QVariantList& params);
  void release(sqlite3_stmt* st);
  // A statement of the caller's own, outside the kept ones; the caller finalizes it.
  sqlite3_stmt* compile(const QString& sql);
  // Runs a statement of its own to its end, calling `row` at each row it gives.
  void stepEach(const QString& sql, const QVariantList& params, const std::function<void(sqlite3_stmt*)>& row);
  [[noreturn]] void failStatement(sqlite3_stmt* st, const QString& what);
  // Binds the values to the statement's parameters 1..n; false on a failure.
  static bool bind(sqlite3_stmt* st, const QVariantList& params);
  // Binds one value to parameter `i` (0-based); false on a failure.
  static bool bindAt(sqlite3_stmt* st, int i, const QVariant& v);
  // Checks a record's normalised value against its field and binds it, in
  // its stored form, to parameter `i`: what insertValues and bind do for one
  // value, without a list of the row's values.
  static bool bindChecked(sqlite3_stmt* st, int i, const schema::Table& def, const schema::Field& f, const QVariant& v);
  // The statement that inserts a row of `def`, and a row's checked values for it.
  static QString insertSql(const QString& qualifiedName, const schema::Table& def);
  static QVariantList insertValues(const Record& r);
  [[noreturn]] void fail(const QString& what);
  // The user's words for the last failure of statement `what`.
  QString failure(const QString& what) const;
  // Whether the last failure was the disk's or the folder's (full, read-only).
  bool writeFailed() const;

  // Attaches the working database as "work"; false when the file is there
  // but is no database or a damaged one.
  bool attachWork();
  void forgetStatements();

  void begin();
  void commit();
  void rollback() noexcept;

  sqlite3* db_ = nullptr;
  QString path_;
  QString workPath_;
  int depth_ = 0;
  QHash<QString, sqlite3_stmt*> statements_;
};

}  // namespace cal
