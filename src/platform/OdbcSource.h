#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>

#include "platform/Error.h"

namespace cal {

// One record of the driver's diagnostics. Records made by OdbcSource itself
// (when the driver gives none) carry an empty SQL state and native error 0.
struct OdbcDiagnostic {
  QString sqlState;
  qint64 nativeError = 0;
  QString message;
};

// Values: QString, qint64, double, bool (Yes/No), QDateTime (dates, in UTC so
// that the stored wall-clock value is kept exactly; use date() and time()),
// QTime, QByteArray (binary); a null QVariant for NULL.
struct OdbcResult {
  QStringList columns;
  QList<QVariantList> rows;
};

// A failed statement. errorNumber is the native error of the first
// diagnostic. No text in it carries the connection string or a password.
class OdbcError : public Error {
 public:
  OdbcError(const QString& message, int errorNumber, QList<OdbcDiagnostic> diagnostics, QString statement)
      : Error(message, QStringLiteral("ODBC")),
        errorNumber(errorNumber),
        diagnostics(std::move(diagnostics)),
        statement(std::move(statement)) {}

  int errorNumber;
  QList<OdbcDiagnostic> diagnostics;
  QString statement;
};

// Reads the previous version's Access database through the ODBC driver
// manager. The Linux driver (MDBTools) runs only single-table SELECTs with
// simple WHERE filters, and silently ignores a filter on a column it does not
// know, so callers read whole tables and do the rest in SQLite.
class OdbcSource {
 public:
  OdbcSource() = default;
  ~OdbcSource();
  OdbcSource(const OdbcSource&) = delete;
  OdbcSource& operator=(const OdbcSource&) = delete;

  // The platform's connection string for an Access file. The password goes
  // only into the string handed to the driver (MDBTools has no use for it).
  static QString connectionString(const QString& mdbPath, const QString& password);
  static QString accessDriverString(const QString& mdbPath, const QString& password);
  static QString mdbToolsDriverString(const QString& mdbPath);
  // Masks every "Pwd=..." (or "Password=...") value in a text.
  static QString maskPasswords(const QString& text);

  // False when there is no usable connection, including a file the driver
  // opens but cannot read a catalogue from. Never throws.
  bool connect(const QString& connectionString);
  bool connected() const { return dbc_ != nullptr; }
  // Why the last connect returned false, for the error file.
  OdbcError connectError() const;

  // Throws OdbcError with the driver's diagnostics on failure.
  OdbcResult query(const QString& sql);
  void disconnect();

 private:
  QString redact(const QString& text) const;
  QList<OdbcDiagnostic> diagnostics(short handleType, void* handle) const;
  OdbcError failure(const QString& sql, QList<OdbcDiagnostic> diags) const;
  bool catalogueReadable();

  void* env_ = nullptr;
  void* dbc_ = nullptr;
  QStringList secrets_;
  QList<OdbcDiagnostic> connectDiagnostics_;
};

}  // namespace cal
