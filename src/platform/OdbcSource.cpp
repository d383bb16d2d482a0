#include "platform/OdbcSource.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace cal {
namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "SQL_C_WCHAR must be UTF-16");

// Statements, column names and messages go through the ANSI calls: unixODBC
// widens an ANSI driver's UTF-8 byte by byte, so its wide calls turn "AÑO"
// into mojibake. The local 8-bit code is UTF-8 on Linux (what MDBTools
// speaks) and the ANSI code page on Windows (what the Access driver speaks).
QByteArray toDriver(const QString& text) { return text.toLocal8Bit(); }
QString fromDriver(const SQLCHAR* text, qsizetype size) {
  return QString::fromLocal8Bit(reinterpret_cast<const char*>(text), size);
}

const QString kMask = QStringLiteral("****");

// Values are fetched by the C type that fits the column's SQL type, except
// text, which is always fetched as UTF-16: both drivers convert to it
// correctly, while SQL_C_CHAR would give the ANSI code page on Windows.
enum class Kind { Text, Integer, BigInteger, Bit, Real, DateTime, Time, Binary };

Kind kindOf(SQLSMALLINT sqlType) {
  switch (sqlType) {
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
      return Kind::Integer;
    case SQL_BIGINT:
      return Kind::BigInteger;
    case SQL_BIT:
      return Kind::Bit;
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
      return Kind::Real;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TIMESTAMP:
    case SQL_DATE:
      return Kind::DateTime;
    case SQL_TYPE_TIME:
    case SQL_TIME:
      return Kind::Time;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      return Kind::Binary;
    default:  // CHAR, VARCHAR (MDBTools' Memo is a VARCHAR of size 0), LONGVARCHAR, W*, GUID
      return Kind::Text;
  }
}

class Statement {
 public:
  explicit Statement(SQLHDBC dbc) {
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &handle))) handle = SQL_NULL_HSTMT;
  }
  ~Statement() {
    if (handle != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, handle);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  SQLHSTMT handle = SQL_NULL_HSTMT;
};

// One value read; ok is false when the driver refused the conversion.
struct Read {
  bool ok = true;
  QVariant value;
};

enum class Pieces { Failed, Null, Data };

// Long values come in pieces: the driver fills one buffer per call and
// answers SQL_SUCCESS_WITH_INFO while more remains.
Pieces readPieces(SQLHSTMT st, SQLUSMALLINT column, SQLSMALLINT cType, QByteArray& out) {
  const SQLLEN unit = cType == SQL_C_WCHAR ? SQLLEN(sizeof(SQLWCHAR)) : 1;
  std::vector<char> buffer(8192);
  const SQLLEN room = SQLLEN(buffer.size()) - (cType == SQL_C_BINARY ? 0 : unit);  // room for the terminator
  out.clear();
  for (bool first = true;; first = false) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(st, column, cType, buffer.data(), SQLLEN(buffer.size()), &indicator);
    if (rc == SQL_NO_DATA) return Pieces::Data;
    if (!SQL_SUCCEEDED(rc)) return Pieces::Failed;
    if (indicator == SQL_NULL_DATA) return first ? Pieces::Null : Pieces::Data;
    const bool more = rc == SQL_SUCCESS_WITH_INFO && (indicator == SQL_NO_TOTAL || indicator > room);
    SQLLEN got = more ? room : std::clamp<SQLLEN>(indicator, 0, room);
    got -= got % unit;
    out.append(buffer.data(), got);
    if (!more || got == 0) return Pieces::Data;
  }
}

// Reads a column piece by piece and turns its bytes into a value.
template <class Convert>
Read readWhole(SQLHSTMT st, SQLUSMALLINT column, SQLSMALLINT type, Convert convert) {
  QByteArray bytes;
  switch (readPieces(st, column, type, bytes)) {
    case Pieces::Failed:
      return {false, {}};
    case Pieces::Null:
      return {true, QVariant()};
    case Pieces::Data:
      break;
  }
  return {true, convert(bytes)};
}

Read readText(SQLHSTMT st, SQLUSMALLINT column) {
  return readWhole(st, column, SQL_C_WCHAR, [](const QByteArray& bytes) {
    return QVariant(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                       bytes.size() / qsizetype(sizeof(char16_t))));
  });
}

Read readBinary(SQLHSTMT st, SQLUSMALLINT column) {
  return readWhole(st, column, SQL_C_BINARY, [](const QByteArray& bytes) { return QVariant(bytes); });
}

template <typename T>
bool readFixed(SQLHSTMT st, SQLUSMALLINT column, SQLSMALLINT cType, T& value, bool& isNull) {
  SQLLEN indicator = 0;
  SQLRETURN rc = SQLGetData(st, column, cType, &value, SQLLEN(sizeof(T)), &indicator);
  if (!SQL_SUCCEEDED(rc)) return false;
  isNull = indicator == SQL_NULL_DATA;
  return true;
}

// For a number the driver will not hand over in binary (MDBTools refuses
// SQL_C_SBIGINT, and SQL_C_DOUBLE on anything but a Double column). Its text
// may carry a decimal comma under a Spanish C locale.
Read readNumberAsText(SQLHSTMT st, SQLUSMALLINT column, bool integer) {
  SQLCHAR buffer[128] = {};
  SQLLEN indicator = 0;
  SQLRETURN rc = SQLGetData(st, column, SQL_C_CHAR, buffer, sizeof buffer, &indicator);
  if (!SQL_SUCCEEDED(rc)) return {false, {}};
  if (indicator == SQL_NULL_DATA) return {true, QVariant()};
  QString text = QString::fromLatin1(reinterpret_cast<const char*>(buffer)).trimmed();
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  if (integer) {
    qint64 v = text.toLongLong(&ok);
    return {ok, ok ? QVariant(v) : QVariant()};
  }
  double v = text.toDouble(&ok);
  return {ok, ok ? QVariant(v) : QVariant()};
}

Read readValue(SQLHSTMT st, SQLUSMALLINT column, Kind kind) {
  bool isNull = false;
  switch (kind) {
    case Kind::Text:
      return readText(st, column);
    case Kind::Integer: {
      SQLINTEGER v = 0;
      if (!readFixed(st, column, SQL_C_SLONG, v, isNull)) return {false, {}};
      return {true, isNull ? QVariant() : QVariant(qint64(v))};
    }
    case Kind::BigInteger: {
      SQLBIGINT v = 0;
      if (!readFixed(st, column, SQL_C_SBIGINT, v, isNull)) return readNumberAsText(st, column, true);
      return {true, isNull ? QVariant() : QVariant(qint64(v))};
    }
    case Kind::Bit: {
      unsigned char v = 0;
      if (!readFixed(st, column, SQL_C_BIT, v, isNull)) return {false, {}};
      return {true, isNull ? QVariant() : QVariant(v != 0)};
    }
    case Kind::Real: {
      double v = 0;
      if (!readFixed(st, column, SQL_C_DOUBLE, v, isNull)) return readNumberAsText(st, column, false);
      return {true, isNull ? QVariant() : QVariant(v)};
    }
    case Kind::DateTime: {
      SQL_TIMESTAMP_STRUCT v{};
      if (!readFixed(st, column, SQL_C_TYPE_TIMESTAMP, v, isNull)) return {false, {}};
      if (isNull) return {true, QVariant()};
      // UTC only so that no daylight-saving gap of the local zone moves the
      // stored wall-clock value.
      return {true, QDateTime(QDate(v.year, v.month, v.day),
                              QTime(v.hour, v.minute, v.second, int(v.fraction / 1000000)), Qt::UTC)};
    }
    case Kind::Time: {
      SQL_TIME_STRUCT v{};
      if (!readFixed(st, column, SQL_C_TYPE_TIME, v, isNull)) return {false, {}};
      return {true, isNull ? QVariant() : QVariant(QTime(v.hour, v.minute, v.second))};
    }
    case Kind::Binary:
      return readBinary(st, column);
  }
  return {false, {}};
}

// A connection-string attribute value; braces keep a ';' in it from starting
// another attribute.
QString attributeValue(const QString& value) {
  static const QRegularExpression special(QStringLiteral("[;{}=]|^\\s|\\s$"));
  if (!value.contains(special)) return value;
  QString escaped = value;
  escaped.replace(QLatin1Char('}'), QStringLiteral("}}"));
  return QLatin1Char('{') + escaped + QLatin1Char('}');
}

const QRegularExpression& passwordAttribute() {
  static const QRegularExpression re(QStringLiteral("\\b(pwd|password)(\\s*=\\s*)(\\{(?:[^}]|\\}\\})*\\}|[^;\\s]*)"),
                                     QRegularExpression::CaseInsensitiveOption);
  return re;
}

// Texts that must never come back out: the whole connection string and each
// password value in it, braced and plain.
QStringList secretsOf(const QString& connectionString) {
  QStringList secrets{connectionString};
  auto it = passwordAttribute().globalMatch(connectionString);
  while (it.hasNext()) {
    QString value = it.next().captured(3);
    secrets << value;
    if (value.startsWith(QLatin1Char('{')) && value.endsWith(QLatin1Char('}')))
      secrets << value.mid(1, value.size() - 2).replace(QStringLiteral("}}"), QStringLiteral("}"));
  }
  secrets.removeAll(QString());
  std::sort(secrets.begin(), secrets.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
  return secrets;
}

OdbcDiagnostic ownDiagnostic(const QString& message) { return {QString(), 0, message}; }

}  // namespace

QString OdbcSource::connectionString(const QString& mdbPath, const QString& password) {
#ifdef _WIN32
  return accessDriverString(mdbPath, password);
#else
  Q_UNUSED(password);  // MDBTools ignores any password
  return mdbToolsDriverString(mdbPath);
#endif
}

QString OdbcSource::accessDriverString(const QString& mdbPath, const QString& password) {
  return QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};Dbq=[%1];Exclusive=1;Uid=Admin;Pwd=")
             .arg(QDir::toNativeSeparators(mdbPath)) +
         attributeValue(password);
}

// MDBTools wants the key in capitals and the path without brackets; it has no
// quoting, so a path with a ';' cannot be opened.
QString OdbcSource::mdbToolsDriverString(const QString& mdbPath) {
  return QStringLiteral("Driver=MDBTools;DBQ=") + mdbPath;
}

QString OdbcSource::maskPasswords(const QString& text) {
  QString out = text;
  out.replace(passwordAttribute(), QStringLiteral("\\1\\2") + kMask);
  return out;
}

OdbcSource::~OdbcSource() { disconnect(); }

QString OdbcSource::redact(const QString& text) const {
  QString out = text;
  for (const QString& secret : secrets_) {
    if (secret.size() >= 4) {
      out.replace(secret, kMask);
    } else {
      // A short password would mask parts of ordinary words; mask it only
      // where it stands alone.
      const QRegularExpression alone(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(secret) +
                                     QStringLiteral("(?!\\w)"));
      out.replace(alone, kMask);
    }
  }
  return maskPasswords(out);
}

QList<OdbcDiagnostic> OdbcSource::diagnostics(short handleType, void* handle) const {
  QList<OdbcDiagnostic> out;
  if (handle == nullptr) return out;
  for (SQLSMALLINT record = 1; record <= 50; ++record) {
    SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
    SQLINTEGER native = 0;
    std::vector<SQLCHAR> message(1024);
    SQLSMALLINT length = 0;
    SQLRETURN rc = SQLGetDiagRec(handleType, handle, record, state, &native, message.data(),
                                 SQLSMALLINT(message.size()), &length);
    if (rc == SQL_SUCCESS_WITH_INFO && length >= SQLSMALLINT(message.size())) {
      message.resize(size_t(length) + 1);
      rc = SQLGetDiagRec(handleType, handle, record, state, &native, message.data(),
                         SQLSMALLINT(message.size()), &length);
    }
    if (!SQL_SUCCEEDED(rc)) break;
    length = std::clamp<SQLSMALLINT>(length, 0, SQLSMALLINT(message.size() - 1));
    out << OdbcDiagnostic{fromDriver(state, qsizetype(qstrlen(reinterpret_cast<const char*>(state)))),
                          qint64(native), redact(fromDriver(message.data(), length).trimmed())};
  }
  return out;
}

OdbcError OdbcSource::failure(const QString& sql, QList<OdbcDiagnostic> diags) const {
  if (diags.isEmpty()) diags << ownDiagnostic(QStringLiteral("El controlador ODBC no dio detalles del error."));
  const OdbcDiagnostic& first = diags.first();
  QString message = QStringLiteral("Error al leer la base de datos de Access: %1").arg(first.message);
  return OdbcError(message, int(first.nativeError), std::move(diags), redact(sql));
}

bool OdbcSource::connect(const QString& connectionString) {
  disconnect();
  connectDiagnostics_.clear();
  secrets_ = secretsOf(connectionString);

  SQLHENV env = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
    connectDiagnostics_ << ownDiagnostic(QStringLiteral("No se pudo iniciar el administrador de ODBC."));
    secrets_.clear();
    return false;
  }
  env_ = env;
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    connectDiagnostics_ = diagnostics(SQL_HANDLE_ENV, env);
    connectDiagnostics_ << ownDiagnostic(QStringLiteral("No se pudo iniciar el administrador de ODBC."));
    disconnect();
    return false;
  }

  QByteArray text = toDriver(connectionString);
  // No buffer for the completed string: MDBTools leaves it unterminated, and
  // it would carry the password anyway.
  SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS, nullptr, 0,
                                  nullptr, SQL_DRIVER_NOPROMPT);
  text.fill('\0');
  if (!SQL_SUCCEEDED(rc)) {
    connectDiagnostics_ = diagnostics(SQL_HANDLE_DBC, dbc);
    connectDiagnostics_ << ownDiagnostic(QStringLiteral("No se pudo abrir la base de datos de Access."));
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    disconnect();
    return false;
  }
  dbc_ = dbc;
  // MDBTools accepts an empty or truncated file and fails only later; a file
  // whose catalogue lists no table at all (not even the system ones) is no
  // database.
  if (!catalogueReadable()) {
    connectDiagnostics_ << ownDiagnostic(
        QStringLiteral("El archivo no es una base de datos de Access o está dañado."));
    disconnect();
    return false;
  }
  return true;
}

bool OdbcSource::catalogueReadable() {
  Statement st(dbc_);
  if (st.handle == SQL_NULL_HSTMT) return false;
  if (!SQL_SUCCEEDED(SQLTables(st.handle, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0))) {
    connectDiagnostics_ = diagnostics(SQL_HANDLE_STMT, st.handle);
    return false;
  }
  return SQL_SUCCEEDED(SQLFetch(st.handle));
}

OdbcError OdbcSource::connectError() const {
  QList<OdbcDiagnostic> diags = connectDiagnostics_;
  if (diags.isEmpty()) diags << ownDiagnostic(QStringLiteral("No hay conexión con la base de datos de Access."));
  const OdbcDiagnostic& first = diags.first();
  return OdbcError(QStringLiteral("No se pudo conectar con la base de datos de Access: %1").arg(first.message),
                   int(first.nativeError), diags, QString());
}

OdbcResult OdbcSource::query(const QString& sql) {
  if (!connected()) throw failure(sql, {ownDiagnostic(QStringLiteral("No hay conexión con la base de datos de Access."))});
  Statement st(dbc_);
  if (st.handle == SQL_NULL_HSTMT) throw failure(sql, diagnostics(SQL_HANDLE_DBC, dbc_));

  QByteArray text = toDriver(sql);
  SQLRETURN rc = SQLExecDirect(st.handle, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS);
  OdbcResult result;
  if (rc == SQL_NO_DATA) return result;
  if (!SQL_SUCCEEDED(rc)) throw failure(sql, diagnostics(SQL_HANDLE_STMT, st.handle));

  // MDBTools' SQLRowCount says 0 after a SELECT, so rows are counted by fetching.
  SQLSMALLINT count = 0;
  if (!SQL_SUCCEEDED(SQLNumResultCols(st.handle, &count))) throw failure(sql, diagnostics(SQL_HANDLE_STMT, st.handle));
  std::vector<Kind> kinds;
  for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(std::max<SQLSMALLINT>(count, 0)); ++c) {
    std::vector<SQLCHAR> name(256);
    SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
    SQLULEN size = 0;
    rc = SQLDescribeCol(st.handle, c, name.data(), SQLSMALLINT(name.size()), &nameLength, &type, &size, &decimals,
                        &nullable);
    if (SQL_SUCCEEDED(rc) && nameLength >= SQLSMALLINT(name.size())) {
      name.resize(size_t(nameLength) + 1);
      rc = SQLDescribeCol(st.handle, c, name.data(), SQLSMALLINT(name.size()), &nameLength, &type, &size, &decimals,
                          &nullable);
    }
    if (!SQL_SUCCEEDED(rc)) throw failure(sql, diagnostics(SQL_HANDLE_STMT, st.handle));
    nameLength = std::clamp<SQLSMALLINT>(nameLength, 0, SQLSMALLINT(name.size() - 1));
    result.columns << fromDriver(name.data(), nameLength);
    kinds.push_back(kindOf(type));
  }

  for (;;) {
    rc = SQLFetch(st.handle);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) throw failure(sql, diagnostics(SQL_HANDLE_STMT, st.handle));
    QVariantList row;
    row.reserve(count);
    for (SQLUSMALLINT c = 1; c <= SQLUSMALLINT(kinds.size()); ++c) {
      Read r = readValue(st.handle, c, kinds[c - 1]);
      if (!r.ok) {
        QList<OdbcDiagnostic> diags = diagnostics(SQL_HANDLE_STMT, st.handle);
        diags << ownDiagnostic(QStringLiteral("No se pudo leer el valor de la columna %1 en la fila %2.")
                                   .arg(result.columns[c - 1])
                                   .arg(result.rows.size() + 1));
        throw failure(sql, std::move(diags));
      }
      row << r.value;
    }
    result.rows << row;
  }
  return result;
}

void OdbcSource::disconnect() {
  if (dbc_ != nullptr) {
    SQLDisconnect(dbc_);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
    dbc_ = nullptr;
  }
  if (env_ != nullptr) {
    SQLFreeHandle(SQL_HANDLE_ENV, env_);
    env_ = nullptr;
  }
  secrets_.clear();
}

}  // namespace cal
