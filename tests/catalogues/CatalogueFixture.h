#pragma once
#include <gtest/gtest.h>

#include <QLineEdit>
#include <memory>
#include <vector>

#include "catalogues/Catalogue.h"
#include "catalogues/ui/CatalogueEditor.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

namespace cal::test {

// A fresh install whose principal establishment is 1234567-00, with no
// catalogue entries unless a test stores some.
class CatalogueFixture {
 public:
  static constexpr const char* kCue = "1234567";
  static constexpr const char* kAnexo = "00";

  CatalogueFixture() {
    m.setUp();
    m.insert("establecimientos", {{"cue", kCue}, {"anexo", kAnexo}, {"descripcio", "ESCUELA"}, {"principal", 1}});
  }

  // Stores an entry; `descrip2` defaults to the description where the catalogue has one.
  void entry(const Catalogue& c, qint64 code, const QString& descrip, int elegir = 0, bool withdrawn = false,
             const QString& cue = kCue) {
    QVariantMap v{{"cue", cue}, {"anexo", kAnexo}, {"codigo", code}, {"descrip", descrip}, {"elegir", elegir},
                  {"fechalta", QDateTime(QDate(2020, 1, 2), QTime(8, 0))}};
    if (c.hasSecondText()) v.insert("descrip2", descrip.left(20));
    if (withdrawn) v.insert("fechbaja", QDateTime(QDate(2021, 3, 4), QTime(9, 30)));
    m.insert(c.table, v);
  }

  CatalogueEditor* openEditor(const Catalogue& c) {
    auto* e = new CatalogueEditor(m.db(), c, &opener);
    keep(e);
    e->open();
    return e;
  }

  template <class Screen>
  Screen* keep(Screen* s) {
    s->setAttribute(Qt::WA_DeleteOnClose, false);
    screens.emplace_back(s);
    return s;
  }

  // Types as the user does, so that the field's own reaction (capitals) runs.
  static void typeAsUser(QWidget* screen, const char* name, const QString& text) {
    type(screen, name, text);
  }

  // Stored codes with elegir 1, in code order.
  QList<qint64> defaults(const Catalogue& c) {
    QList<qint64> out;
    for (const auto& r : m.db().rows(QString("SELECT codigo FROM %1 WHERE elegir = 1 ORDER BY codigo").arg(c.table)))
      out.append(r[0].toLongLong());
    return out;
  }

  TempInstall m;
  QWidget opener;
  std::vector<std::unique_ptr<QWidget>> screens;
};

}  // namespace cal::test
