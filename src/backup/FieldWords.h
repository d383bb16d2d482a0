#pragma once
#include <QString>

#include "platform/Dbf.h"

namespace cal::backup {

// A field's type and size in the words of a refusal: "texto de 40
// caracteres", "número de 4 cifras", "fecha y hora".
QString fieldWords(const dbf::Field& f);
// Whether a table file's field can give back the values this program writes
// in `ours`: the same type, and for a number room for as many whole digits
// and at least as many decimals. A text of another width is read as it is:
// a value too long for its stored field is refused when it is stored.
bool holdsOurs(const dbf::Field& theirs, const dbf::Field& ours);

}  // namespace cal::backup
