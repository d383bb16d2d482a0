/*
 * Puts a field's type and size into Spanish words for messages, and decides whether a field found
 * in a file can stand in for one this program writes.
 */
#include "backup/FieldWords.h"

namespace cal::backup {
namespace {

// The characters left for the sign and the whole digits.
int wholeRoom(const dbf::Field& f) { return f.decimals > 0 ? f.width - f.decimals - 1 : f.width; }

}  // namespace

QString fieldWords(const dbf::Field& f) {
  const auto count = [](int n, const char* one, const char* many) {
    return QString("%1 %2").arg(n).arg(n == 1 ? one : many);
  };
  switch (f.type) {
    case 'C': return "texto de " + count(f.width, "carácter", "caracteres");
    case 'N':
    case 'F':
      if (f.decimals > 0)
        return "número de " + count(f.width, "cifra", "cifras") + " con " + count(f.decimals, "decimal", "decimales");
      return "número de " + count(f.width, "cifra", "cifras");
    case 'D': return "fecha";
    case 'T': return "fecha y hora";
    case 'L': return "lógico";
    default: return QString("de tipo %1").arg(QChar::fromLatin1(f.type));
  }
}

bool holdsOurs(const dbf::Field& theirs, const dbf::Field& ours) {
  if (theirs.type != ours.type) return false;
  switch (ours.type) {
    // Total width alone does not settle it, since the decimals and their point take places: width
    // 10 with 2 decimals leaves 7 whole places, too few for a field of width 8 without decimals.
    case 'N': return theirs.decimals >= ours.decimals && wholeRoom(theirs) >= wholeRoom(ours);
    case 'D':
    case 'T': return theirs.width == 8;
    default: return true;
  }
}

}  // namespace cal::backup
