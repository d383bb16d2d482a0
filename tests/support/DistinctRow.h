#pragma once
#include <QDate>
#include <algorithm>
#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include "store/Record.h"
#include "store/Schema.h"
#include "support/TempInstall.h"

namespace cal::test {

// A row whose every field holds a value of its own: no field empty or at its
// default, neighbouring fields never equal, and rows of another `seed` unlike
// this one in every field, so a field left out, read from its neighbour's
// column or taken from another row shows. `fixed` gives the key fields.
inline QVariantMap distinctRow(const schema::Table& def, int seed, const QVariantMap& fixed = {}) {
  QVariantMap row;
  for (int i = 0; i < def.fields.size(); ++i) {
    const schema::Field& f = def.fields[i];
    const int n = seed * 97 + i + 1;
    switch (f.type) {
      case schema::Type::C: {
        const QString s = "Q" + QString::number(n);
        row.insert(f.name, s.size() <= f.width ? s : s.right(f.width));
        break;
      }
      case schema::Type::N: {
        const int digits = f.width - (f.decimals ? f.decimals + 1 : 0);
        qint64 top = 1;
        for (int d = 0; d < std::min(digits, 6); ++d) top *= 10;
        const qint64 whole = n % (top - 1) + 1;
        row.insert(f.name, f.decimals ? QVariant(whole + 0.25) : QVariant(whole));
        break;
      }
      case schema::Type::D: row.insert(f.name, QDate(2000, 1, 1).addDays(n)); break;
      case schema::Type::T:
        row.insert(f.name, QDateTime(QDate(2001, 1, 1).addDays(n), QTime(n % 24, n % 60, (n * 7) % 60)));
        break;
    }
  }
  for (auto it = fixed.cbegin(); it != fixed.cend(); ++it) row.insert(it.key(), it.value());
  return row;
}

// One field's value as comparable text, read the way a Record reads it.
inline QString cellText(const schema::Field& f, const QVariant& v) {
  const QVariant n = Record::normalise(f, v);
  if (n.isNull()) return "∅";
  switch (f.type) {
    case schema::Type::N: return QString::number(n.toDouble(), 'f', f.decimals);
    case schema::Type::D: return n.toDate().toString(Qt::ISODate);
    case schema::Type::T: return n.toDateTime().toString("yyyy-MM-dd HH:mm:ss");
    case schema::Type::C: break;
  }
  return n.toString();
}

// Each record as "field=value" cells of `fields`, sorted, so two rows with
// their fields crossed differ from the rows as sent.
inline QStringList rowTexts(const QList<Record>& records, const QStringList& fields) {
  QStringList out;
  for (const Record& r : records) {
    QStringList cells;
    for (const QString& name : fields) cells.append(name + "=" + cellText(r.table().field(name), r.value(name)));
    out.append(cells.join(" | "));
  }
  out.sort();
  return out;
}

template <typename Db>
QStringList fieldRows(Db& db, const schema::Table& def, const QString& table, const QStringList& fields) {
  return rowTexts(db.records(def, table), fields);
}

inline QVariantMap with(QVariantMap m, const QVariantMap& more) {
  for (auto it = more.cbegin(); it != more.cend(); ++it) m.insert(it.key(), it.value());
  return m;
}

// Stores rows made by distinctRow with seeds 1, 2, … in the order put, so
// that no two rows share a value.
class DistinctRows {
 public:
  explicit DistinctRows(TempInstall& in) : in_(in) {}
  void put(const QString& table, const QVariantMap& fixed) {
    in_.insert(table, distinctRow(schema::table(table), ++seed_, fixed));
  }
  // One student of `school` (document type 3, number 2233) in program 40 with
  // subjects in years 1 and 7: the establishment, its document type and
  // program, the plan, the header (with `header`'s values), a grade line in
  // each year and two printings.
  void student(const QVariantMap& school, const QVariantMap& header = {}) {
    const QVariantMap person = with(school, {{"tipodoc", 3}, {"documento", "2233"}, {"carrera", 40}});
    put("establecimientos", school);
    put("tipodoc", with(school, {{"codigo", 3}}));
    put("carreras", with(school, {{"codigo", 40}}));
    put("asignaturas", with(school, {{"carrera", 40}, {"ano", 1}, {"codigo", 5}}));
    put("asignaturas", with(school, {{"carrera", 40}, {"ano", 7}, {"codigo", 6}}));
    put("alumnos", with(person, header));
    put("analitico", with(person, {{"ano", 1}, {"asigna", 5}}));
    put("analitico", with(person, {{"ano", 7}, {"asigna", 6}}));
    put("impresiones", person);
    put("impresiones", person);
  }

 private:
  TempInstall& in_;
  int seed_ = 0;
};

}  // namespace cal::test
