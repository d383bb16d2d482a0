#include "store/Database.h"

#include <sqlite3.h>

#include <QCollator>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cmath>

#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/Text.h"
#include "platform/WriteFailure.h"
#include "store/KillSwitch.h"

namespace cal {
namespace {

// Texts and numbers are never null in a table. The remaining types are nullable text, since
// storedValue() gives null for an invalid date or stamp.
QString sqlType(const schema::Field& f) {
  switch (f.type) {
    case schema::Type::C: return "TEXT NOT NULL DEFAULT ''";
    case schema::Type::N: return f.decimals ? "REAL NOT NULL DEFAULT 0" : "INTEGER NOT NULL DEFAULT 0";
    default: return "TEXT";
  }
}

QString quoted(const QString& name) {
  // Names come from the schema only; dots separate the attached database.
  QStringList parts = name.split('.');
  // Each part is quoted by itself: work.x becomes "work"."x", a table in a database, and not one
  // name with a dot in it.
  for (QString& p : parts) p = '"' + p + '"';
  return parts.join('.');
}

// Goes by the type SQLite holds for this very cell, not by the declared type of the column. NULL
// becomes an invalid QVariant, which bind() turns back into NULL.
QVariant columnValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st, i));
    case SQLITE_NULL: return QVariant();
    default:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
  }
}

// The current row's values into `row`, whose storage is kept from row to
// row. Counted after the step: a table made anew may have changed the columns.
void readRow(sqlite3_stmt* st, QVariantList& row) {
  const int n = sqlite3_column_count(st);
  row.clear();
  row.reserve(n);
  for (int i = 0; i < n; ++i) row.append(columnValue(st, i));
}

// What QDate and QDateTime write for the years of four digits, written
// without their general formatter into one buffer: every stored date and
// stamp passes here.
void putDigits(char16_t* at, int n, int digits) {
  // Fills from the right, so a short number gets leading zeros: 7 in two places writes '7' and
  // then '0' before it. Digits beyond the places are lost, and n must not be negative.
  for (int i = digits - 1; i >= 0; --i, n /= 10) at[i] = char16_t(u'0' + n % 10);
}
// "yyyy-MM-dd" into at[0..9]; the year has four digits.
void putIsoDate(char16_t* at, const QDate& d) {
  putDigits(at, d.year(), 4);
  at[4] = u'-';
  putDigits(at + 5, d.month(), 2);
  at[7] = u'-';
  putDigits(at + 8, d.day(), 2);
}
QString isoDate(const QDate& d) {
  char16_t text[10];
  putIsoDate(text, d);
  // The length is passed because the buffer has no terminating zero. QString copies the
  // characters, so the buffer may end with the function.
  return QString(reinterpret_cast<const QChar*>(text), 10);
}
// Seconds are the finest part kept; milliseconds are dropped.
QString isoStamp(const QDate& d, const QTime& t) {
  char16_t text[19];
  putIsoDate(text, d);
  text[10] = u' ';
  putDigits(text + 11, t.hour(), 2);
  text[13] = u':';
  putDigits(text + 14, t.minute(), 2);
  text[16] = u':';
  putDigits(text + 17, t.second(), 2);
  return QString(reinterpret_cast<const QChar*>(text), 19);
}

QString savepointName(int depth) { return QString("caldrimo_%1").arg(depth); }

// trimmed(text): the text without white space at its ends, as QString::trimmed
// takes it off (SQLite's trim() takes off blanks only), so that a statement
// over many rows trims a value exactly as the program trims one in hand.
void trimmedFunction(sqlite3_context* c, int, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(c);
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  const int bytes = sqlite3_value_bytes(v);
  // Plain letters and digits at both ends, the usual case, keep the value as it is.
  const auto plain = [](unsigned char b) { return b > ' ' && b < 0x80; };
  // The length is tested first because an empty text has no last byte to read. Bytes from 0x80 on
  // may belong to a space such as U+00A0, so those values take the slower way through QString.
  if (bytes == 0 || (plain(text[0]) && plain(text[bytes - 1])))
    return sqlite3_result_text(c, text, bytes, SQLITE_TRANSIENT);
  const QByteArray out = QString::fromUtf8(text, bytes).trimmed().toUtf8();
  // SQLITE_TRANSIENT makes SQLite copy the bytes, which are gone once `out` ends.
  sqlite3_result_text(c, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

// COLLATE es: Spanish order, as the listings sort names (accents beside
// their plain letter, ñ after n, capitals beside small letters), for the
// lists read in their order straight from SQL.
int spanishOrder(void* collator, int aBytes, const void* a, int bBytes, const void* b) {
  const QString x = QString::fromUtf8(static_cast<const char*>(a), aBytes);
  const QString y = QString::fromUtf8(static_cast<const char*>(b), bBytes);
  return static_cast<const QCollator*>(collator)->compare(x, y);
}

QCollator* spanishCollator() {
  auto* es = new QCollator(QLocale(QLocale::Spanish, QLocale::Spain));
  es->setCaseSensitivity(Qt::CaseInsensitive);
  return es;
}

// folded(text): text::folded, the form a search's filters compare.
void foldedFunction(sqlite3_context* c, int, sqlite3_value** argv) {
  sqlite3_value* v = argv[0];
  if (sqlite3_value_type(v) == SQLITE_NULL) return sqlite3_result_null(c);
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
  const QByteArray out = text::folded(QString::fromUtf8(text, sqlite3_value_bytes(v))).toUtf8();
  sqlite3_result_text(c, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

Database::Database(const QString& path, const QString& workPath) : path_(path), workPath_(workPath) {
  // One thread at a time uses a connection: the lock SQLite would take
  // around each of its calls (a dozen per row of a long restore) guards nothing.
  if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    const QString msg = db_ ? failure({}) : "No se puede abrir la base de datos " + QDir::toNativeSeparators(path) + ".";
    const bool write = db_ && writeFailed();
    sqlite3_close(db_);
    db_ = nullptr;
    throw write ? Error::write(msg) : Error(msg);
  }
  sqlite3_busy_timeout(db_, 5000);
  killswitch::arm(db_);
  sqlite3_create_function_v2(db_, "trimmed", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                             trimmedFunction, nullptr, nullptr, nullptr);
  sqlite3_create_function_v2(db_, "folded", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                             foldedFunction, nullptr, nullptr, nullptr);
  sqlite3_create_collation_v2(db_, "es", SQLITE_UTF8, spanishCollator(), spanishOrder,
                              [](void* es) { delete static_cast<QCollator*>(es); });
  exec("PRAGMA journal_mode=WAL");
  exec("PRAGMA synchronous=FULL");
  if (!attachWork()) resetWorkingDatabase();
}

bool Database::attachWork() {
  // Without a journal a write cut short can tear the file; its schema read
  // here shows whether it can still be used.
  try {
    exec("ATTACH DATABASE ? AS work", {workPath_});
    exec("PRAGMA work.journal_mode=OFF");
    exec("PRAGMA work.synchronous=OFF");
    scalar("SELECT count(*) FROM work.sqlite_master");
    return true;
  } catch (const Error&) {
    // The mask reduces an extended code to its primary one, so the variants of SQLITE_CORRUPT
    // match too. Any other failure is thrown on, since false leads to the file being deleted.
    const int code = sqlite3_errcode(db_) & 0xFF;
    if (code != SQLITE_CORRUPT && code != SQLITE_NOTADB) throw;
    return false;
  }
}

// Ends every statement that prepare() has returned, so none may be in use across this call.
void Database::forgetStatements() {
  for (sqlite3_stmt* st : std::as_const(statements_)) sqlite3_finalize(st);
  statements_.clear();
}

void Database::resetWorkingDatabase() {
  // Kept statements may name working tables and would hold the file open.
  forgetStatements();
  // The file must be let go before it is removed, as Windows does not delete an open database. The
  // result is ignored because a failed attach may have left nothing to detach.
  sqlite3_exec(db_, "DETACH DATABASE work", nullptr, nullptr, nullptr);
  for (const char* suffix : {"", "-journal"}) {
    // A working database in memory has no files to remove.
    if (workPath_ == ":memory:") break;
    const QString file = workPath_ + suffix;
    if (QFile::exists(file) && !QFile::remove(file))
      throw Error("No se puede borrar la base de datos de trabajo " + QDir::toNativeSeparators(file));
  }
  if (!attachWork()) throw Error("No se puede crear la base de datos de trabajo " + QDir::toNativeSeparators(workPath_));
}

// Closing the last connection normally copies the log into the main file and deletes it. With this
// set, the log stays on disk for the next opening.
void Database::keepLogAtClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

Database::~Database() {
  forgetStatements();
  // The kept statements are finalized first; sqlite3_close_v2 would otherwise leave the connection
  // alive until they were.
  if (db_) sqlite3_close_v2(db_);
}

QString Database::failure(const QString& what) const {
  const int code = sqlite3_extended_errcode(db_);
  const int system = sqlite3_system_errno(db_);
  // A statement on the working tables fails on the working folder's disk.
  const QString file = QDir::toNativeSeparators(what.contains("work.") ? workPath_ : path_);
  const auto told = [&](const char* doing, const QString& why) {
    return QString("No se puede %1 la base de datos %2: %3.").arg(doing, file, why);
  };
  // What the user can meet (a full disk, a folder that cannot be written, a
  // file another program holds) is told in words, never as the statement.
  switch (code & 0xFF) {
    case SQLITE_FULL: return told("escribir", writefailure::reason(file, ENOSPC));
    case SQLITE_READONLY:
    case SQLITE_PERM: return told("escribir", "el archivo o su carpeta no permiten escribir");
    case SQLITE_IOERR:
      if (code == SQLITE_IOERR_READ || code == SQLITE_IOERR_SHORT_READ)
        return told("leer", "el disco no pudo leerla");
      return told("escribir", writefailure::reason(file, system));
    case SQLITE_CANTOPEN: return told("abrir", writefailure::reason(file, system));
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return told("usar", "otro programa la está usando; ciérrelo y vuelva a intentarlo");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return told("leer", "el archivo está dañado");
    case SQLITE_NOMEM: return told("usar", "no queda memoria libre");
    default:
      if (what.isEmpty())
        return QString("No se puede abrir la base de datos %1: %2").arg(file, QString::fromUtf8(sqlite3_errmsg(db_)));
      return QString("Error de la base de datos (%1): %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db_)));
  }
}

bool Database::writeFailed() const {
  switch (sqlite3_errcode(db_)) {
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
      return true;
    default:
      return false;
  }
}

void Database::fail(const QString& what) {
  const QString message = failure(what);
  throw writeFailed() ? Error::write(message) : Error(message);
}

bool Database::bindAt(sqlite3_stmt* st, int i, const QVariant& v) {
  if (v.isNull() && v.typeId() != QMetaType::QString) return sqlite3_bind_null(st, i + 1) == SQLITE_OK;
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
      return sqlite3_bind_int64(st, i + 1, v.toLongLong()) == SQLITE_OK;
    case QMetaType::Double:
      return sqlite3_bind_double(st, i + 1, v.toDouble()) == SQLITE_OK;
    default: {
      const QByteArray b = v.toString().toUtf8();
      return sqlite3_bind_text(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
  }
}

bool Database::bind(sqlite3_stmt* st, const QVariantList& params) {
  for (int i = 0; i < params.size(); ++i)
    if (!bindAt(st, i, params[i])) return false;
  return true;
}

// Compiles the first statement of the text only; what follows it is not reported, so each call
// must pass a single statement.
sqlite3_stmt* Database::compile(const QString& sql) {
  sqlite3_stmt* st = nullptr;
  const QByteArray text = sql.toUtf8();
  if (sqlite3_prepare_v3(db_, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) !=
      SQLITE_OK)
    fail(sql);
  return st;
}

// The statement stays the property of statements_, and the caller must release() it. Until then
// the same text must not be prepared again, which would bind new values to a statement in use, nor
// a new one, which may empty the set.
sqlite3_stmt* Database::prepare(const QString& sql, const QVariantList& params) {
  sqlite3_stmt* st = statements_.value(sql);
  if (!st) {
    // Texts built from varying parts could grow the set without end.
    if (statements_.size() >= 256) forgetStatements();
    st = compile(sql);
    statements_.insert(sql, st);
  }
  if (!bind(st, params)) failStatement(st, sql);
  return st;
}

void Database::release(sqlite3_stmt* st) {
  // A statement left unreset would hold its read lock and its values.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
}

void Database::failStatement(sqlite3_stmt* st, const QString& what) {
  const QString message = failure(what);
  const bool write = writeFailed();
  release(st);
  throw write ? Error::write(message) : Error(message);
}

void Database::exec(const QString& sql, const QVariantList& params) {
  sqlite3_stmt* st = prepare(sql, params);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) failStatement(st, sql);
  release(st);
}

QList<QVariantList> Database::rows(const QString& sql, const QVariantList& params) {
  sqlite3_stmt* st = prepare(sql, params);
  QList<QVariantList> out;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    QVariantList row;
    readRow(st, row);
    out.append(std::move(row));
  }
  if (rc != SQLITE_DONE) failStatement(st, sql);
  release(st);
  return out;
}

void Database::stepEach(const QString& sql, const QVariantList& params,
                        const std::function<void(sqlite3_stmt*)>& row) {
  // A statement of its own: `row` may run the kept ones, even this same text.
  sqlite3_stmt* st = compile(sql);
  struct Finalize {
    sqlite3_stmt* st;
    ~Finalize() { sqlite3_finalize(st); }
  } finalize{st};
  if (!bind(st, params)) failStatement(st, sql);
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) row(st);
  if (rc != SQLITE_DONE) failStatement(st, sql);
}

void Database::eachRow(const QString& sql, const QVariantList& params,
                       const std::function<void(const QVariantList&)>& each) {
  QVariantList row;
  stepEach(sql, params, [&](sqlite3_stmt* st) {
    readRow(st, row);
    each(row);
  });
}

void Database::eachStoredRow(const QString& sql, const QVariantList& params,
                             const std::function<void(const StoredRow&)>& each) {
  stepEach(sql, params, [&](sqlite3_stmt* st) { each(StoredRow(st)); });
}

// Without a row the result is an invalid QVariant, which toLongLong() reads as 0. All the rows are
// fetched, so the query should yield few.
QVariant Database::scalar(const QString& sql, const QVariantList& params) {
  const auto r = rows(sql, params);
  return r.isEmpty() || r[0].isEmpty() ? QVariant() : r[0][0];
}

qint64 Database::changes() const { return sqlite3_changes64(db_); }

void Database::createTable(const schema::Table& def, const QString& name, const QString& db) {
  const QString table = name.isEmpty() ? def.name : name;
  QStringList cols;
  for (const schema::Field& f : def.fields) cols.append(quoted(f.name) + ' ' + sqlType(f));
  exec(QString("CREATE TABLE %1.%2 (%3)").arg(db, quoted(table), cols.join(", ")));
  createIndexes(def, name, db);
}

void Database::createIndexes(const schema::Table& def, const QString& name, const QString& db) {
  const QString table = name.isEmpty() ? def.name : name;
  for (const schema::Tag& tag : def.tags) {
    QStringList keys;
    for (const QString& f : tag.fields) keys.append(quoted(f));
    exec(QString("CREATE %1INDEX %2.%3 ON %4 (%5)")
             .arg(tag.enforced ? "UNIQUE " : "", db, quoted(table + "_" + tag.name), quoted(table), keys.join(", ")));
  }
  if (db == "main" && table == def.name) createLookups(def);
}

void Database::createLookups(const schema::Table& def) {
  const QString& table = def.name;
  for (const schema::Lookup& tag : schema::lookups(def.name)) {
    const QStringList& keys = tag.keys;
    const QString definition = QString("%1 ON %2 (%3)%4")
                                   .arg(quoted(table + "_" + tag.name), quoted(table), keys.join(", "),
                                        tag.where.isEmpty() ? QString() : " WHERE " + tag.where);
    // SQLite keeps the statement that made it without IF NOT EXISTS and the
    // database's name.
    const QVariant stored = scalar("SELECT sql FROM main.sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE",
                                   {table + "_" + tag.name});
    if (!stored.isNull() && stored.toString() == "CREATE INDEX " + definition) continue;
    // A look-up an earlier version made to another definition is made
    // again: the queries read it for what it holds now.
    if (!stored.isNull()) exec("DROP INDEX main." + quoted(table + "_" + tag.name));
    exec("CREATE INDEX main." + definition);
  }
}

void Database::dropIndexes(const schema::Table& def, const QString& name, const QString& db) {
  const QString table = name.isEmpty() ? def.name : name;
  for (const schema::Tag& tag : def.tags)
    exec(QString("DROP INDEX IF EXISTS %1.%2").arg(db, quoted(table + "_" + tag.name)));
  if (db == "main" && table == def.name)
    for (const schema::Lookup& tag : schema::lookups(def.name))
      exec(QString("DROP INDEX IF EXISTS main.%1").arg(quoted(table + "_" + tag.name)));
}

void Database::dropTable(const QString& qualifiedName) { exec("DROP TABLE IF EXISTS " + quoted(qualifiedName)); }

bool Database::tableExists(const QString& name, const QString& db) {
  return scalar(QString("SELECT count(*) FROM %1.sqlite_master WHERE type='table' AND name=?").arg(db), {name})
             .toLongLong() > 0;
}

bool Database::hasColumn(const QString& qualifiedName, const QString& column) {
  const QString db = qualifiedName.contains('.') ? qualifiedName.section('.', 0, 0) : "main";
  const QString table = qualifiedName.section('.', -1);
  // Value 1 of a table_info row is the column's name. A table that does not exist yields no rows,
  // and so false.
  for (const QVariantList& r : rows(QString("PRAGMA %1.table_info(%2)").arg(db, quoted(table))))
    if (r[1].toString().compare(column, Qt::CaseInsensitive) == 0) return true;
  return false;
}

namespace {

// The value to bind for a field's value already normalised.
QVariant storedValue(const schema::Field& f, const QVariant& n) {
  switch (f.type) {
    case schema::Type::D: {
      const QDate d = n.toDate();
      if (!d.isValid()) return QVariant();
      // The fixed buffers hold four-digit years only; other years go through Qt's formatter. An
      // invalid date has already become NULL.
      return d.year() >= 1000 && d.year() <= 9999 ? QVariant(isoDate(d)) : QVariant(d.toString(Qt::ISODate));
    }
    case schema::Type::T: {
      const QDateTime t = n.toDateTime();
      if (!t.isValid()) return QVariant();
      if (t.date().year() < 1000 || t.date().year() > 9999) return QVariant(t.toString("yyyy-MM-dd hh:mm:ss"));
      return QVariant(isoStamp(t.date(), t.time()));
    }
    default: return n;
  }
}

}  // namespace

// Throws when a text or number cannot be stored as declared; dates and stamps are let through
// unchecked.
void Database::checkFits(const schema::Table& def, const schema::Field& f, const QVariant& v) {
  // Every stored value passes here: the field's name is only spelled out for a refusal.
  const auto where = [&] { return QString("%1.%2").arg(def.name, f.name); };
  switch (f.type) {
    case schema::Type::C: {
      const QString s = v.toString();
      if (s.size() > f.width)
        throw Error(QString("El dato \"%1\" no cabe en el campo %2 (%3 caracteres como máximo)")
                        .arg(s.left(40), where())
                        .arg(f.width));
      if (!cp1252::representable(s))
        throw Error(QString("El dato \"%1\" del campo %2 tiene caracteres que no se pueden guardar").arg(s.left(40), where()));
      break;
    }
    case schema::Type::N: {
      if (v.typeId() == QMetaType::LongLong && f.decimals == 0) {
        // A whole number's width is its digits and its sign.
        qint64 n = v.toLongLong();
        if (n > -1000000000000000LL && n < 1000000000000000LL) {
          // Counts digits without building a string: -123 starts at 2, for sign and first digit,
          // and two divisions bring it to 4. A number too wide or too large for this falls through
          // to the check below, which words the refusal.
          int width = n < 0 ? 2 : 1;
          for (n = n < 0 ? -n : n; n >= 10; n /= 10) ++width;
          if (width <= f.width) break;
        }
      }
      const double d = v.toDouble();
      const QString s = QString::number(d, 'f', f.decimals);
      // The width covers the point and the decimals: 7.5 with two decimals is "7.50", four
      // characters. Infinity and NaN are refused separately, since their short texts could fit.
      if (s.size() > f.width || !std::isfinite(d))
        throw Error(QString("El número %1 no cabe en el campo %2").arg(s, where()));
      break;
    }
    default:
      break;
  }
}

// For values not normalised yet; insertValues() skips that step because a record has done it.
QVariant Database::toSql(const schema::Field& f, const QVariant& v) { return storedValue(f, Record::normalise(f, v)); }

QString Database::insertSql(const QString& qualifiedName, const schema::Table& def) {
  QStringList cols, marks;
  for (const schema::Field& f : def.fields) {
    cols.append(quoted(f.name));
    marks.append("?");
  }
  return QString("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(qualifiedName), cols.join(", "), marks.join(", "));
}

bool Database::bindChecked(sqlite3_stmt* st, int i, const schema::Table& def, const schema::Field& f,
                           const QVariant& v) {
  checkFits(def, f, v);
  if (f.type == schema::Type::D || f.type == schema::Type::T) return bindAt(st, i, storedValue(f, v));
  return bindAt(st, i, v);
}

// The values follow the order of def.fields, as the columns in insertSql() do; they are paired by
// position alone.
QVariantList Database::insertValues(const Record& r) {
  const schema::Table& def = r.table();
  QVariantList params;
  params.reserve(def.fields.size());
  // A record's values are normalised already.
  for (int i = 0; i < def.fields.size(); ++i) {
    checkFits(def, def.fields[i], r.values()[i]);
    params.append(storedValue(def.fields[i], r.values()[i]));
  }
  return params;
}

void Database::insert(const QString& qualifiedName, const Record& r) {
  const QVariantList params = insertValues(r);
  exec(insertSql(qualifiedName, r.table()), params);
}

void Database::update(const QString& qualifiedName, const schema::Table& def, const QVariantMap& values,
                      const QString& where, const QVariantList& params) {
  QStringList sets;
  QVariantList all;
  for (auto it = values.begin(); it != values.end(); ++it) {
    const schema::Field& f = def.field(it.key());
    checkFits(def, f, Record::normalise(f, it.value()));
    sets.append(quoted(f.name) + " = ?");
    all.append(toSql(f, it.value()));
  }
  // The marks of SET come before those of WHERE, so the caller's parameters go last. An empty
  // `where` updates every row.
  all.append(params);
  exec(QString("UPDATE %1 SET %2%3").arg(quoted(qualifiedName), sets.join(", "), where.isEmpty() ? "" : " WHERE " + where),
       all);
}

QList<Record> Database::records(const schema::Table& def, const QString& qualifiedName, const QString& tail,
                                const QVariantList& params) {
  QStringList cols;
  for (const schema::Field& f : def.fields) cols.append(quoted(f.name));
  QString sql = QString("SELECT %1 FROM %2 %3").arg(cols.join(", "), quoted(qualifiedName), tail);
  // The order is added at the very end, so a tail with a LIMIT must bring its own ORDER BY, as the
  // one from first() does.
  if (!tail.contains("ORDER BY", Qt::CaseInsensitive)) sql += " ORDER BY rowid";
  // Each row becomes its record as it is read: the stored values of a large
  // table are never all held beside their records.
  sqlite3_stmt* st = prepare(sql, params);
  QList<Record> out;
  QVariantList row;
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    readRow(st, row);
    out.append(Record(def, row));
  }
  if (rc != SQLITE_DONE) failStatement(st, sql);
  release(st);
  return out;
}

std::optional<Record> Database::first(const schema::Table& def, const QString& qualifiedName, const QString& where,
                                      const QVariantList& params) {
  QString tail = where.isEmpty() ? QString() : "WHERE " + where;
  auto r = records(def, qualifiedName, tail + " ORDER BY rowid LIMIT 1", params);
  if (r.isEmpty()) return std::nullopt;
  return r.first();
}

qint64 Database::count(const QString& qualifiedName, const QString& where, const QVariantList& params) {
  return scalar(QString("SELECT count(*) FROM %1%2").arg(quoted(qualifiedName), where.isEmpty() ? "" : " WHERE " + where),
                params)
      .toLongLong();
}

void Database::begin() {
  // IMMEDIATE takes the write lock at once, so a busy database shows here and not halfway through
  // the work. The depth grows only after the statement has succeeded.
  exec(depth_ == 0 ? QString("BEGIN IMMEDIATE") : "SAVEPOINT " + savepointName(depth_));
  ++depth_;
}

void Database::commit() {
  if (depth_ == 0) throw Error("Error de la base de datos: no hay ninguna transacción abierta");
  // SQLite ends the whole transaction on some failures; whatever an outer
  // scope still writes must then not be taken for part of it.
  if (sqlite3_get_autocommit(db_))
    throw Error("Error de la base de datos: la transacción se deshizo antes de confirmarse");
  // At depth 2 this releases caldrimo_1, the name begin() used when the depth was 1. If it throws,
  // the depth is unchanged and rollback() still has its scope to undo.
  exec(depth_ == 1 ? QString("COMMIT") : "RELEASE " + savepointName(depth_ - 1));
  --depth_;
}

void Database::rollback() noexcept {
  if (depth_ == 0) return;
  // Lowered first, so that depth_ is again the number begin() named the savepoint with.
  --depth_;
  if (sqlite3_get_autocommit(db_)) return;  // already rolled back by SQLite
  if (depth_ == 0) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  } else {
    const QByteArray name = savepointName(depth_).toUtf8();
    sqlite3_exec(db_, ("ROLLBACK TO " + name).constData(), nullptr, nullptr, nullptr);
    // ROLLBACK TO undoes the changes but leaves the savepoint open; RELEASE takes it off the
    // stack.
    sqlite3_exec(db_, ("RELEASE " + name).constData(), nullptr, nullptr, nullptr);
  }
}

}  // namespace cal
