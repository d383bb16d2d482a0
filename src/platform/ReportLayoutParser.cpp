/*
 * Turns layout text into a Layout, one line at a time. Parser::run cuts each line into tokens and
 * passes them to statement(), which sets a page-wide value itself or hands the line to band() or
 * item(). The order of lines matters: unit_ scales the lengths that follow it, a band needs the
 * page before it, and an item joins the last band appended. A fault throws through fail() with the
 * current line_, so no half-read layout is returned.
 */
#include "platform/ReportLayoutParser.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include "platform/Cp1252.h"
#include "platform/Error.h"

namespace cal::report {
namespace {

// One piece of a line: "key=CURSO" has key "key" and value "CURSO", while a plain word or a flag
// such as "bold" has a value only.
struct Token {
  QString key;    // before "=" of an option, else empty
  QString value;  // quotes removed
};

// Serves a single text: the layout, the unit and the two flags carry over from line to line and
// are not reset.
class Parser {
 public:
  Parser(const QString& name) { layout_.name = name; }
  Layout run(const QString& text);

 private:
  [[noreturn]] void fail(const QString& reason) const {
    throw Error(QStringLiteral("El diseño de informe «%1» no es válido, línea %2: %3.")
                    .arg(layout_.name)
                    .arg(line_)
                    .arg(reason));
  }
  QList<Token> tokens(const QString& line);
  void statement(const QList<Token>& t);
  double length(const Token& t) const;
  double number(const Token& t) const;
  int integer(const Token& t) const;
  QList<Token> positional(const QList<Token>& t, int count, QList<Token>& options) const;
  Condition condition(const QString& text) const;
  void band(const QList<Token>& t);
  void item(const QList<Token>& t);

  Layout layout_;
  int line_ = 0;
  double unit_ = 72.0 / 25.4;
  bool started_ = false;
  bool hasPage_ = false;
};

// Splits a line at blanks outside quotes. Quotes may open inside a word, so font="DejaVu Sans"
// stays one token, and the carriage return of a Windows line end counts as a blank.
QList<Token> Parser::tokens(const QString& line) {
  QList<Token> out;
  Token cur;
  QString word;
  // "any", not a non-empty word, marks a token as begun, so that "" is kept as an empty value.
  bool inQuotes = false, any = false;
  auto finish = [&] {
    if (!any) return;
    cur.value = word;
    out.append(cur);
    cur = Token();
    word.clear();
    any = false;
  };
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (inQuotes) {
      // A backslash takes the next character as it stands, which is how a quote mark gets inside
      // quotes.
      if (c == '\\' && i + 1 < line.size()) word += line[++i];
      else if (c == '"') inQuotes = false;
      else word += c;
    } else if (c == '"') {
      inQuotes = any = true;
    } else if (c == '#') {
      // A "#" within quotes is taken by the branch above and stays in the text.
      break;
    } else if (c.isSpace()) {
      finish();
    } else if (c == '=' && cur.key.isEmpty() && !word.isEmpty()) {
      // Just the first "=" splits: if=CURSO=3 gives key "if" and value "CURSO=3", which
      // condition() splits again.
      cur.key = word;
      word.clear();
    } else {
      word += c;
      any = true;
    }
  }
  if (inQuotes) fail(QStringLiteral("falta cerrar las comillas"));
  finish();
  return out;
}

double Parser::number(const Token& t) const {
  bool ok = false;
  const double v = t.value.toDouble(&ok);
  if (!ok || !t.key.isEmpty() || v < 0)
    fail(QStringLiteral("se esperaba un número no negativo en lugar de «%1»").arg(t.value));
  return v;
}

// For positions and sizes, which follow the unit; with the default millimetres 25.4 becomes 72
// points. Font sizes go through number() instead, as they are points already.
double Parser::length(const Token& t) const { return number(t) * unit_; }

int Parser::integer(const Token& t) const {
  bool ok = false;
  const int v = t.value.toInt(&ok);
  if (!ok || v < 0) fail(QStringLiteral("se esperaba un número entero en lugar de «%1»").arg(t.value));
  return v;
}

// The statement's fixed values first, then options (key=value or a flag).
QList<Token> Parser::positional(const QList<Token>& t, int count, QList<Token>& options) const {
  // t[0] is the statement's own word and is not counted. For "band detail 4.5 grow" and a count of
  // 2, "detail" and "4.5" are returned and "grow" is left in options.
  if (t.size() - 1 < count) fail(QStringLiteral("«%1» necesita %2 valores").arg(t[0].value).arg(count));
  for (int i = 1; i <= count; ++i)
    if (!t[i].key.isEmpty()) fail(QStringLiteral("«%1» necesita %2 valores").arg(t[0].value).arg(count));
  options = t.mid(count + 1);
  return t.mid(1, count);
}

Condition Parser::condition(const QString& text) const {
  Condition c;
  // "!=" is looked for first, as a search for "=" alone would leave the "!" on the column's name.
  // "CURSO!=3" splits at 5 and skips 2, giving "CURSO" and "3". The value may be empty, the column
  // may not.
  int at = text.indexOf(QStringLiteral("!="));
  int skip = 2;
  if (at < 0) {
    at = text.indexOf('=');
    skip = 1;
  } else {
    c.negated = true;
  }
  if (at <= 0) fail(QStringLiteral("la condición «%1» no tiene la forma COLUMNA=VALOR o COLUMNA!=VALOR").arg(text));
  c.column = text.left(at).trimmed();
  c.value = text.mid(at + skip).trimmed();
  return c;
}

void Parser::band(const QList<Token>& t) {
  static const QHash<QString, Band::Kind> kinds = {
      {"pageheader", Band::Kind::PageHeader},   {"groupheader", Band::Kind::GroupHeader},
      {"detail", Band::Kind::Detail},           {"groupfooter", Band::Kind::GroupFooter},
      {"summary", Band::Kind::Summary},         {"pagefooter", Band::Kind::PageFooter}};
  QList<Token> options;
  const QList<Token> v = positional(t, 2, options);
  if (!kinds.contains(v[0].value)) fail(QStringLiteral("tipo de banda desconocido «%1»").arg(v[0].value));
  Band b;
  b.kind = kinds[v[0].value];
  b.height = length(v[1]);
  for (const Token& o : options) {
    if (o.key == "key") b.key = o.value;
    else if (o.key == "format") b.keyFormat = o.value;
    else if (o.key == "if") b.conditions.append(condition(o.value));
    else if (o.key.isEmpty() && o.value == "grow") b.grow = true;
    else fail(QStringLiteral("opción desconocida «%1» para una banda").arg(o.key.isEmpty() ? o.value : o.key));
  }
  const bool grouped = b.kind == Band::Kind::GroupHeader || b.kind == Band::Kind::GroupFooter;
  if (grouped && b.key.isEmpty()) fail(QStringLiteral("una banda de grupo necesita key=COLUMNA"));
  if (!grouped && !(b.key.isEmpty() && b.keyFormat.isEmpty()))
    fail(QStringLiteral("solo una banda de grupo lleva key= y format="));
  // One band for each kind and key, whatever the key's letter case. Other than group bands have an
  // empty key, so a layout has at most one of each; the paginator relies on this, as it takes the
  // first match.
  for (const Band& other : layout_.bands)
    if (other.kind == b.kind && other.key.compare(b.key, Qt::CaseInsensitive) == 0)
      fail(QStringLiteral("la banda «%1» ya está definida").arg(v[0].value));
  layout_.bands.append(b);
}

void Parser::item(const QList<Token>& t) {
  static const QHash<QString, Item::Kind> kinds = {{"text", Item::Kind::Text},
                                                   {"field", Item::Kind::Field},
                                                   {"line", Item::Kind::Line},
                                                   {"box", Item::Kind::Box},
                                                   {"barcode", Item::Kind::Barcode}};
  if (layout_.bands.isEmpty()) fail(QStringLiteral("«%1» está fuera de una banda").arg(t[0].value));
  Item it;
  // The lookup cannot miss, since statement() sends only these five words here; a new kind of item
  // must be added in both places.
  it.kind = kinds[t[0].value];
  // These kinds take a fifth value, a literal or a column's name, after the four measures.
  const bool bound = it.kind != Item::Kind::Line && it.kind != Item::Kind::Box;
  QList<Token> options;
  const QList<Token> v = positional(t, bound ? 5 : 4, options);
  it.x = length(v[0]);
  it.y = length(v[1]);
  if (it.kind == Item::Kind::Line) {
    it.x2 = length(v[2]);
    it.y2 = length(v[3]);
  } else {
    it.width = length(v[2]);
    it.height = length(v[3]);
  }
  if (bound) {
    it.text = v[4].value;
    // An empty literal is accepted, an empty column name is not.
    if (it.kind != Item::Kind::Text && it.text.trimmed().isEmpty())
      fail(QStringLiteral("«%1» necesita el nombre de una columna").arg(t[0].value));
  }
  const bool written = it.kind == Item::Kind::Text || it.kind == Item::Kind::Field;
  static const QHash<QString, Item::Align> aligns = {{"left", Item::Align::Left},
                                                     {"center", Item::Align::Center},
                                                     {"right", Item::Align::Right},
                                                     {"justify", Item::Align::Justify}};
  // Each branch tests the item's kind along with the option, so an option given to the wrong kind,
  // such as "bold" on a line, falls through to the error at the end. The values are wrapped in a
  // Token without a key because number() refuses one that has a key.
  for (const Token& o : options) {
    const QString& k = o.key;
    if (k == "if") it.conditions.append(condition(o.value));
    else if (k == "width" && !written && it.kind != Item::Kind::Barcode) it.lineWidth = length(Token{{}, o.value});
    else if (!written && it.kind != Item::Kind::Barcode && k.isEmpty() && o.value == "dashed") it.dashed = true;
    else if (written && k == "size") it.fontSize = number(Token{{}, o.value});
    else if (written && k == "font") it.fontFamily = o.value;
    else if (written && k == "align" && aligns.contains(o.value)) it.align = aligns[o.value];
    else if (written && k.isEmpty() && o.value == "bold") it.bold = true;
    else if (written && k.isEmpty() && o.value == "italic") it.italic = true;
    else if (written && k.isEmpty() && o.value == "wrap") it.wrap = true;
    else if (it.kind == Item::Kind::Field && k == "decimals") it.decimals = integer(Token{{}, o.value});
    else if (it.kind == Item::Kind::Field && k == "format") it.format = o.value;
    else if (it.kind == Item::Kind::Field && k.isEmpty() && o.value == "blankzero") it.blankZero = true;
    else fail(QStringLiteral("opción desconocida o mal escrita «%1» para «%2»")
                  .arg(k.isEmpty() ? o.value : k + "=" + o.value, t[0].value));
  }
  layout_.bands.last().items.append(it);
}

void Parser::statement(const QList<Token>& t) {
  const QString& word = t[0].value;
  // The format line must come before anything but blank and comment lines, and is checked whole:
  // "report 2" is refused.
  if (!started_) {
    if (word != "report" || t.size() != 2 || t[1].value != "1")
      fail(QStringLiteral("el archivo debe comenzar con «report 1»"));
    started_ = true;
    return;
  }
  // Stays empty for bands and items, which check their own options; for the other statements it
  // collects what is left over, refused at the end.
  QList<Token> options;
  if (word == "unit") {
    static const QHash<QString, double> units = {
        {"mm", 72.0 / 25.4}, {"cm", 72.0 / 2.54}, {"in", 72.0}, {"pt", 1.0}, {"twip", 1.0 / 20}};
    const QList<Token> v = positional(t, 1, options);
    if (!units.contains(v[0].value)) fail(QStringLiteral("unidad desconocida «%1»").arg(v[0].value));
    // Lengths already read were stored in points, so a later change of unit leaves them alone.
    unit_ = units[v[0].value];
  } else if (word == "page") {
    const QList<Token> v = positional(t, 2, options);
    // "page 216 330" in millimetres gives about 612.3 by 935.4 points. isEmpty() is true when
    // either side is zero.
    layout_.page = QSizeF(length(v[0]), length(v[1]));
    if (layout_.page.isEmpty()) fail(QStringLiteral("la página necesita un ancho y un alto mayores que cero"));
    hasPage_ = true;
  } else if (word == "bottom") {
    layout_.bottom = length(positional(t, 1, options)[0]);
  } else if (word == "font") {
    const QList<Token> v = positional(t, 2, options);
    layout_.fontFamily = v[0].value;
    layout_.fontSize = number(v[1]);
  } else if (word == "band") {
    if (!hasPage_) fail(QStringLiteral("falta «page» antes de la primera banda"));
    band(t);
  } else if (word == "text" || word == "field" || word == "line" || word == "box" || word == "barcode") {
    item(t);
  } else {
    fail(QStringLiteral("instrucción desconocida «%1»").arg(word));
  }
  if (!options.isEmpty()) fail(QStringLiteral("sobran valores después de «%1»").arg(word));
}

Layout Parser::run(const QString& text) {
  const QStringList lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    // Set before the line is cut, as tokens() itself can fail and names this number.
    line_ = i + 1;
    const QList<Token> t = tokens(lines[i]);
    if (!t.isEmpty()) statement(t);
  }
  // What is missing belongs to no line, so the message names the last one.
  line_ = int(lines.size());
  if (!started_) fail(QStringLiteral("el archivo debe comenzar con «report 1»"));
  if (!hasPage_) fail(QStringLiteral("falta «page»"));
  return layout_;
}

}  // namespace

Layout parseLayout(const QString& text, const QString& name) {
  QString body = text;
  // A byte order mark left in place would become part of the first word, and "report" would not be
  // recognised.
  if (body.startsWith(QChar(0xFEFF))) body.remove(0, 1);
  return Parser(name).run(body);
}

Layout loadLayout(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw Error(QStringLiteral("No se puede leer el diseño de informe «%1».").arg(QDir::toNativeSeparators(path)));
  const QByteArray bytes = file.readAll();
  // hasError() tells something only after the bytes have been decoded, so the text is made first.
  // A Windows-1252 "ñ" is the single byte F1, which is not valid UTF-8 before a plain letter, and
  // so the whole file is decoded again.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  if (utf8.hasError()) text = cp1252::decode(bytes);
  return parseLayout(text, QFileInfo(path).fileName());
}

}  // namespace cal::report
