#pragma once
#include <QString>
#include <QVariantList>

#include "store/Record.h"

namespace cal {

// What names an establishment: its cue and anexo as they are stored. Every
// per-establishment table begins with the two, so this is how a statement
// picks the rows of one establishment.
struct EstablishmentKey {
  QString cue, anexo;

  // The key of a row that has the two fields.
  static EstablishmentKey of(const Record& row) { return {row.text("cue"), row.text("anexo")}; }

  bool operator==(const EstablishmentKey& o) const { return cue == o.cue && anexo == o.anexo; }
  bool operator!=(const EstablishmentKey& o) const { return !(*this == o); }

  // "cue = ? AND anexo = ?", each column behind `alias.` when given. The
  // text is the same for every key, so a statement built once serves them all.
  static QString where(const QString& alias = {});
  // The parameters of where(), followed by those of the conditions the
  // caller writes after it.
  QVariantList params(const QVariantList& more = {}) const { return QVariantList{cue, anexo} + more; }
};

}  // namespace cal
