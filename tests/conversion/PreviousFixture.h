#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "conversion/FirstStart.h"
#include "platform/Paths.h"
#include "store/Database.h"
#include "conversion/FirstRunSetup.h"
#include "support/Fixtures.h"

namespace cal::test {

// Puts one of the previous-version fixtures into the install folder as
// Analiticos.mdb, optionally with a column renamed in the file's table
// definition (its name is stored once, in UTF-16), and returns the bytes put there.
inline QByteArray putPreviousDatabase(const QString& fixture, const QString& renameColumn = {}) {
  QFile in(test::fixture("previous-version/" + fixture));
  EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << fixture.toStdString();
  QByteArray bytes = in.readAll();
  if (!renameColumn.isEmpty()) {
    QString renamed = renameColumn;
    renamed[renamed.size() - 1] = 'X';
    const QByteArray from(reinterpret_cast<const char*>(renameColumn.utf16()), renameColumn.size() * 2);
    const QByteArray to(reinterpret_cast<const char*>(renamed.utf16()), renamed.size() * 2);
    EXPECT_EQ(bytes.count(from), 1) << renameColumn.toStdString();
    bytes.replace(from, to);
  }
  QDir().mkpath(paths::installFolder());
  QFile out(paths::previousDatabase());
  EXPECT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  return bytes;
}

inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The first start as the start-up window runs it, its progress texts recorded.
inline FirstRunSetup::Result runSetup(QStringList* progress = nullptr) {
  return runFirstStart([progress](const QString& t) {
    if (progress) progress->append(t);
  });
}

// Rows of a query as "a|b|c" lines; a null is an empty field.
inline QStringList dump(Database& db, const QString& sql) {
  QStringList out;
  for (const QVariantList& r : db.rows(sql)) {
    QStringList fields;
    for (const QVariant& v : r) fields.append(v.isNull() ? QString() : v.toString());
    out.append(fields.join('|'));
  }
  return out;
}

}  // namespace cal::test
