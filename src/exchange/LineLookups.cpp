/*
 * Reads an establishment's listed documents and catalogues into hashes once, when the object is
 * built, and then answers for each grade line from memory. Two paths share those hashes: fill
 * swaps codes for texts in a row of values, and textsOf hands out the same texts for a row read as
 * stored. Both ask first whether the document is listed, remembering the last answer because
 * consecutive lines tend to share a document. A change made to the tables after construction is
 * not seen.
 */
#include "exchange/LineLookups.h"

#include "store/Database.h"

namespace cal::exchange {

LineLookups::LineLookups(Database& db, const QString& cue, const QString& anexo)
    : db_(db), establishment_{cue, anexo} {
  // kListed brings its own FROM and WHERE, so its ?1 and ?2 must be the cue and anexo, in that
  // order. Several headers of one document collapse into one key.
  db_.eachRow(QString("SELECT a.tipodoc, a.documento") + kListed, establishment_.params(),
              [&](const QVariantList& row) { listed_.insert(documentKey(row[0], row[1])); });
  programs_ = texts("carreras", "descripci1");
  gradeTypes_ = texts("tipocali", "descrip");
  conditions_ = texts("condicion", "descrip");
  grid_ = texts("grillaestable", "descrip");
  db_.eachRow("SELECT carrera, ano, codigo, descripcio FROM asignaturas WHERE " + establishment_.where() +
                  " ORDER BY rowid",
              establishment_.params(), [&](const QVariantList& row) {
                // Rows come in rowid order and a key already present is kept, so the first stored
                // row wins when a subject is repeated.
                const Subject key{row[0].toLongLong(), row[1].toLongLong(), row[2].toLongLong()};
                if (!subjects_.contains(key)) subjects_.insert(key, row[3]);
              });
}

// Both names are pasted into the SQL as they stand, so they must be fixed names from the code, not
// data.
QHash<qint64, QVariant> LineLookups::texts(const QString& table, const QString& text) {
  QHash<qint64, QVariant> out;
  db_.eachRow("SELECT codigo, " + text + " FROM " + table + " WHERE " + establishment_.where() + " ORDER BY rowid",
              establishment_.params(), [&](const QVariantList& row) {
                if (!out.contains(row[0].toLongLong())) out.insert(row[0].toLongLong(), row[1]);
              });
  return out;
}

// The separator keeps type and number apart: without it type 1 with "23" and type 12 with "3"
// would both give "123".
QString LineLookups::documentKey(const QVariant& tipodoc, const QVariant& documento) {
  // Blanks at both ends aside, as SQL's trim() compares documents.
  const QString number = documento.toString();
  qsizetype from = 0, to = number.size();
  while (to > 0 && number[to - 1] == u' ') --to;
  while (from < to && number[from] == u' ') ++from;
  return tipodoc.toString() + QChar(u'\x1f') + number.mid(from, to - from);
}

bool LineLookups::listed(const QVariant& tipodoc, const QVariant& documento) {
  // known_ forces the first look-up; without it a first row equal to the empty starting values
  // would be given the initial false.
  if (!known_ || tipodoc != lastTipodoc_ || documento != lastDocumento_) {
    known_ = true;
    lastTipodoc_ = tipodoc;
    lastDocumento_ = documento;
    lastListed_ = listed_.contains(documentKey(tipodoc, documento));
  }
  return lastListed_;
}

bool LineLookups::fill(QVariantList& row) {
  if (!listed(row[kTipodoc], row[kDocumento])) return false;
  const auto program = programs_.constFind(row[kCarrera].toLongLong());
  if (program == programs_.cend()) return false;
  const auto subject =
      subjects_.constFind({row[kCarrera].toLongLong(), row[kAno].toLongLong(), row[kAsigna].toLongLong()});
  if (subject == subjects_.cend()) return false;
  // The codes are overwritten only here, after both look-ups: the subject's key needs the
  // program's code, and a false return must leave the row as it came.
  row[kCarrera] = *program;
  row[kAsigna] = *subject;
  // Unlike program and subject, a code missing from these three catalogues only empties its cell;
  // the row stays.
  row[kCalifica2] = gradeTypes_.value(row[kCalifica2].toLongLong());
  row[kCondicion] = conditions_.value(row[kCondicion].toLongLong());
  row[kEstablecim] = grid_.value(row[kEstablecim].toLongLong());
  return true;
}

namespace {

// A code as QVariant::toLongLong reads the cell.
qint64 codeAt(const StoredRow& row, int i) {
  return row.kind(i) == StoredRow::Kind::Integer ? row.integer(i) : row.value(i).toLongLong();
}

// The cell's kind and bytes: equal for equal cells.
void appendCell(std::string& out, const StoredRow& row, int i) {
  const StoredRow::Kind kind = row.kind(i);
  // The kind goes first and a text's length precedes its bytes, so two cells appended in a row
  // cannot run into each other.
  out += char('0' + int(kind));
  if (kind == StoredRow::Kind::Integer) {
    const qint64 v = row.integer(i);
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
  } else if (kind == StoredRow::Kind::Real) {
    const double v = row.real(i);
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
  } else if (kind == StoredRow::Kind::Text) {
    const QByteArrayView t = row.text(i);
    const qint32 n = qint32(t.size());
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
    out.append(t.data(), size_t(t.size()));
  }
}

}  // namespace

bool LineLookups::textsOf(const StoredRow& row, Texts& out) {
  document_.clear();
  appendCell(document_, row, kTipodoc);
  appendCell(document_, row, kDocumento);
  // document_ holds at least its two kind characters, so it differs from the empty storedDocument_
  // on the first row, and no flag is needed.
  if (document_ != storedDocument_) {
    storedListed_ = listed(row.value(kTipodoc), row.value(kDocumento));
    std::swap(document_, storedDocument_);
  }
  if (!storedListed_) return false;
  const qint64 carrera = codeAt(row, kCarrera);
  const auto program = programs_.constFind(carrera);
  if (program == programs_.cend()) return false;
  const auto subject = subjects_.constFind({carrera, codeAt(row, kAno), codeAt(row, kAsigna)});
  if (subject == subjects_.cend()) return false;
  // out is written only once nothing can fail any more; after false it still holds what the caller
  // had in it.
  out.program = *program;
  out.subject = *subject;
  out.gradeType = gradeTypes_.value(codeAt(row, kCalifica2));
  out.condition = conditions_.value(codeAt(row, kCondicion));
  out.grid = grid_.value(codeAt(row, kEstablecim));
  return true;
}

}  // namespace cal::exchange
