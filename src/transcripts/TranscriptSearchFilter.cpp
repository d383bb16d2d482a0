#include "transcripts/TranscriptSearchFilter.h"

#include <QStringList>

#include "platform/Text.h"
#include "store/NameKey.h"
#include "store/Schema.h"

namespace cal {
namespace {

bool holds(const QString& stored, const QString& typed) {
  return typed.trimmed().isEmpty() || text::folded(stored.trimmed()).contains(text::folded(typed.trimmed()));
}

// A row whose stamp is null has an invalid date, which differs from a valid day, so it drops out.
bool onDate(const QDateTime& stamp, const QDate& day) { return !day.isValid() || stamp.date() == day; }

// A stored document without the blanks at its start, as SQL's trim() and
// the look-up by document compare it (the record holds none at its end).
QString withoutLeadingBlanks(const QString& s) {
  qsizetype i = 0;
  while (i < s.size() && s[i] == u' ') ++i;
  return s.mid(i);
}

}  // namespace

bool TranscriptSearchFilter::keeps(const Record& row) const {
  if (tipodoc != 0 && row.integer("tipodoc") != tipodoc) return false;
  const QString number = documento.trimmed();
  if (!number.isEmpty() && !withoutLeadingBlanks(row.text("documento")).startsWith(number)) return false;
  if (!holds(row.text("apellido"), apellido) || !holds(row.text("nombres"), nombres)) return false;
  if (!title.isEmpty() && !row.text("descripci1").contains(title)) return false;
  if (!equivalence.isEmpty() && !row.text("descripci2").contains(equivalence)) return false;
  if (!onDate(row.stamp("fechacerr"), closed) || !onDate(row.stamp("fechaimpr"), printed)) return false;
  return serie == 0 || row.integer("serie") == serie;
}

QString TranscriptSearchFilter::where(QVariantList& params) const {
  QStringList parts{"1 = 1"};
  const auto add = [&](const char* condition, const QVariantList& values) {
    parts.append(QString::fromLatin1(condition));
    params.append(values);
  };
  if (tipodoc != 0) add("tipodoc = ?", {tipodoc});
  const QString number = documento.trimmed();
  if (!number.isEmpty()) add("substr(trim(documento), 1, ?) = ?", {number.size(), number});
  if (!apellido.trimmed().isEmpty()) add("instr(folded(trimmed(apellido)), ?) > 0", {text::folded(apellido.trimmed())});
  if (!nombres.trimmed().isEmpty()) add("instr(folded(trimmed(nombres)), ?) > 0", {text::folded(nombres.trimmed())});
  if (!title.isEmpty()) add("instr(descripci1, ?) > 0", {title});
  if (!equivalence.isEmpty()) add("instr(descripci2, ?) > 0", {equivalence});
  if (closed.isValid()) add("substr(fechacerr, 1, 10) = ?", {closed.toString(Qt::ISODate)});
  if (printed.isValid()) add("substr(fechaimpr, 1, 10) = ?", {printed.toString(Qt::ISODate)});
  if (serie != 0) add("serie = ?", {serie});
  return parts.join(" AND ");
}

QString TranscriptSearchFilter::keyedWhere(QVariantList& params) const {
  QStringList parts;
  // A folded name that holds the typed one has a key that holds its key.
  const auto name = [&](const char* key, const QString& typed) {
    if (typed.trimmed().isEmpty()) return;
    const QString folded = schema::keyOfFolded(text::folded(typed.trimmed()));
    if (folded.isNull()) return;
    parts.append(QString::fromLatin1("instr(%1, ?) > 0").arg(QLatin1String(key)));
    params.append(folded);
  };
  name("k1", apellido);
  name("k2", nombres);
  parts.append(where(params));
  return parts.join(" AND ");
}

QString TranscriptSearchFilter::documentRows(QVariantList& params, const EstablishmentKey& school) const {
  const QString number = documento.trimmed();
  if (number.isEmpty()) return {};
  // A listed row's document type is among its school's; the documents that
  // begin with the number lie between it and it followed by the last
  // character there is.
  params.append(school.params());
  params.append(school.params());
  params.append(number);
  params.append(number);
  return "SELECT rowid FROM main.alumnos INDEXED BY alumnos_documento WHERE " + EstablishmentKey::where() +
         " AND tipodoc IN (SELECT codigo FROM main.tipodoc WHERE " + EstablishmentKey::where() + ") AND " +
         schema::documentKey({}) + " >= ? AND " + schema::documentKey({}) + " < ? || char(1114111)";
}

}  // namespace cal
