#include "store/NameKey.h"

namespace cal::schema {
namespace {

// No name is the empty key, as no name sorts before the empty one.
// Capitals first (upper() knows ASCII alone), then each accented vowel and
// ü to its plain capital and ñ to N followed by the highest character a key
// holds, so that it sorts after every N and before O. The punctuation is
// renamed to characters below the digits in the order the Spanish collation
// gives it: blank, hyphen, comma, full stop, apostrophe.
const char* const kFold =
    "replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace(replace("
    "replace(replace(replace(replace(replace(upper(coalesce(%1, '')), 'á', 'A'), 'Á', 'A'), 'é', 'E'), 'É', 'E'), 'í', 'I'), "
    "'Í', 'I'), 'ó', 'O'), 'Ó', 'O'), 'ú', 'U'), 'Ú', 'U'), 'ü', 'U'), 'Ü', 'U'), 'ñ', 'N~'), 'Ñ', 'N~'), "
    "'-', '!'), ',', '\"'), '.', '#'), '''', '$')";

// Any character but those the key folds.
const char* const kOutside = "%1 GLOB '*[^ A-Za-z0-9ÁÉÍÓÚáéíóúÜüÑñ''.,-]*'";

QString column(const QString& alias, const char* name) {
  return alias.isEmpty() ? QString::fromLatin1(name) : alias + '.' + QString::fromLatin1(name);
}

}  // namespace

QString nameKey(const QString& column) { return QString::fromUtf8(kFold).arg(column); }

QString keyOfFolded(const QString& folded) {
  QString out;
  out.reserve(folded.size() + 4);
  for (const QChar c : folded) {
    const char16_t u = c.unicode();
    if ((u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ')
      out += c;
    else if (u == u'Ñ')
      out += QLatin1String("N~");
    else if (u == '-')
      out += u'!';
    else if (u == ',')
      out += u'"';
    else if (u == '.')
      out += u'#';
    else if (u == '\'')
      out += u'$';
    else
      return {};
  }
  return out;
}

QString byName(const QString& alias) {
  const QString surname = column(alias, "apellido"), names = column(alias, "nombres");
  return nameKey(surname) + ", " + surname + " COLLATE es, " + nameKey(names) + ", " + names + " COLLATE es, " +
         column(alias, "rowid");
}

QString outsideAlphabet(const QString& alias) {
  return "(" + QString::fromUtf8(kOutside).arg(column(alias, "apellido")) + " OR " +
         QString::fromUtf8(kOutside).arg(column(alias, "nombres")) + ")";
}

}  // namespace cal::schema
