#!/usr/bin/env python3
"""Finds every place where the program's sources splice something into SQL.

A string literal is SQL when it holds an upper-case SQL keyword as a word. Each
operand joined to such a literal (by "+", or as an argument of ".arg(" on it
or on a constant that holds such a literal) must be an identifier source that
the allow-list file names with its reason: a table or column name from the
declarative schema, a fixed constant, a placeholder list. A value never joins
SQL text: it is bound as a parameter. A literal that opens a quote (') right
where an operand joins is refused whatever the allow-list says, since only a
value would go there.

usage: sql_text_check.py SOURCE_DIR ALLOW_LIST
Prints one line per operand not allowed ("file:line: operand") and per
allow-list entry no longer used ("unused: operand"), and exits 1 if any.
"""
import os
import re
import sys

KEYWORDS = re.compile(
    r"\b(SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|PRAGMA|WHERE|FROM|JOIN|"
    r"ORDER BY|GROUP BY|VALUES|SET|AND|OR|LIMIT|SAVEPOINT|RELEASE|INDEX|TABLE|ATTACH)\b")

TOKEN = re.compile(
    r"""(?P<comment>//[^\n]*|/\*.*?\*/)
      | (?P<raw>R"(?P<delim>[^(\s]*)\((?P<rawbody>.*?)\)(?P=delim)")
      | (?P<string>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
      | (?P<char>'(?:\\.|[^'\\\n])+')
      | (?P<ident>[A-Za-z_]\w*)
      | (?P<number>\d[\w.']*)
      | (?P<op>::|->|\+\+|--|\+=|-=|==|!=|<=|>=|&&|\|\||[-+*/%<>=!&|^~?:;,.(){}\[\]#])
      | (?P<space>\s+)
    """,
    re.S | re.X,
)


class Tok:
    def __init__(self, kind, text, line, value=None):
        self.kind, self.text, self.line, self.value = kind, text, line, value


def tokens(text):
    out, line, pos = [], 1, 0
    while pos < len(text):
        m = TOKEN.match(text, pos)
        if not m:
            pos += 1
            continue
        kind = m.lastgroup if m.lastgroup not in ("delim", "rawbody") else "raw"
        for k in ("comment", "raw", "string", "char", "ident", "number", "op", "space"):
            if m.group(k) is not None:
                kind = k
                break
        t = m.group(0)
        if kind == "raw":
            out.append(Tok("string", t, line, m.group("rawbody")))
        elif kind == "string":
            body = t[t.index('"') + 1:-1]
            out.append(Tok("string", t, line, body))
        elif kind not in ("comment", "space"):
            out.append(Tok(kind, t, line))
        line += t.count("\n")
        pos = m.end()
    return out


def is_sql(tok):
    return tok.kind == "string" and KEYWORDS.search(tok.value) is not None


OPEN = {"(": ")", "[": "]", "{": "}"}
CLOSE = {v: k for k, v in OPEN.items()}


def operand_right(toks, i):
    """The postfix expression starting at i; returns (end, text)."""
    j = i
    n = len(toks)
    # A prefix such as a cast, a unary operator or a scope.
    while j < n and toks[j].text in ("!", "-", "*", "&", "::"):
        j += 1
    if j < n and toks[j].text == "(":
        j = match_forward(toks, j) + 1
    elif j < n and toks[j].kind in ("ident", "string", "number", "char"):
        j += 1
    while j < n:
        t = toks[j].text
        if t in (".", "->", "::") and j + 1 < n and toks[j + 1].kind == "ident":
            j += 2
        elif t in ("(", "["):
            j = match_forward(toks, j) + 1
        elif toks[j].kind == "string" and toks[j - 1].kind == "string":
            j += 1  # adjacent literals
        else:
            break
    return j, "".join(x.text for x in toks[i:j])


def operand_left(toks, i):
    """The postfix expression ending at i (inclusive); returns (start, text)."""
    j = i
    while j >= 0:
        t = toks[j].text
        if t in (")", "]"):
            j = match_backward(toks, j)
            if j > 0 and toks[j - 1].kind == "ident":
                j -= 1
            elif j > 0 and toks[j - 1].text in (">",):
                break
        elif toks[j].kind in ("ident", "string", "number", "char"):
            pass
        else:
            break
        if j > 0 and toks[j - 1].text in (".", "->", "::") and j > 1:
            j -= 2
            continue
        break
    return j, "".join(x.text for x in toks[j:i + 1])


def match_forward(toks, i):
    depth = 0
    for j in range(i, len(toks)):
        if toks[j].text in OPEN:
            depth += 1
        elif toks[j].text in CLOSE:
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


def match_backward(toks, i):
    depth = 0
    for j in range(i, -1, -1):
        if toks[j].text in CLOSE:
            depth += 1
        elif toks[j].text in OPEN:
            depth -= 1
            if depth == 0:
                return j
    return 0


def split_args(toks, open_index):
    """Argument token ranges of the call whose '(' is at open_index."""
    close = match_forward(toks, open_index)
    args, start, depth = [], open_index + 1, 0
    for j in range(open_index + 1, close):
        t = toks[j].text
        if t in OPEN:
            depth += 1
        elif t in CLOSE:
            depth -= 1
        elif t == "," and depth == 0:
            args.append((start, j))
            start = j + 1
    if start < close:
        args.append((start, close))
    return args, close


def literal_only(toks, a, b):
    return all(t.kind == "string" for t in toks[a:b])


def sql_constants(toks):
    """Names declared with an SQL literal as their value."""
    names = set()
    for i, t in enumerate(toks):
        if not is_sql(t):
            continue
        j = i - 1
        while j >= 0 and toks[j].text in ("(", "QStringLiteral", "QLatin1String", "QString", "{"):
            j -= 1
        if j >= 1 and toks[j].text in ("=", "+="):
            k = j - 1
            if toks[k].text == "]":
                k = match_backward(toks, k) - 1
            if toks[k].kind == "ident":
                names.add(toks[k].text)
    return names


def opens_quote(text_before_operand):
    return text_before_operand.rstrip().endswith("'")


def scan_file(path, rel):
    with open(path, encoding="utf-8", errors="replace") as f:
        toks = tokens(f.read())
    found = []  # (line, operand, quoted)
    constants = sql_constants(toks)
    seen = set()

    def report(line, text, quoted):
        key = (line, text)
        if key not in seen:
            seen.add(key)
            found.append((line, text, quoted))

    # Operands appended to a variable that holds SQL text.
    for i, t in enumerate(toks):
        if t.kind == "ident" and t.text in constants and i + 1 < len(toks) and toks[i + 1].text == "+=":
            end, text = operand_right(toks, i + 2)
            if not literal_only(toks, i + 2, end) and not is_sql(toks[i + 2]):
                report(toks[i + 2].line, text, False)

    for i, t in enumerate(toks):
        sql_here = is_sql(t) or (t.kind == "ident" and t.text in constants and
                                 i + 1 < len(toks) and toks[i + 1].text in ("+", ")"))
        if not sql_here:
            continue
        # Operands joined by "+" to the right.
        j = i
        while j + 1 < len(toks) and toks[j + 1].kind == "string":
            j += 1
        last_literal = toks[j].value if toks[j].kind == "string" else ""
        while j + 1 < len(toks) and toks[j + 1].text == "+":
            end, text = operand_right(toks, j + 2)
            if not literal_only(toks, j + 2, end):
                report(toks[j + 2].line, text, opens_quote(last_literal))
            if toks[end - 1].kind == "string":
                last_literal = toks[end - 1].value
            j = end - 1
        # Operands joined by "+" to the left.
        k = i
        while k - 1 >= 0 and toks[k - 1].text == "+":
            start, text = operand_left(toks, k - 2)
            if not literal_only(toks, start, k - 1):
                report(toks[k - 2].line, text, False)
            k = start
        # Arguments of .arg() chained on the literal, on QString(literal) or
        # on QString(constant).
        j = i
        while j + 1 < len(toks) and toks[j + 1].kind == "string":
            j += 1
        if j + 1 < len(toks) and toks[j + 1].text == ")":
            j += 1
        while j + 2 < len(toks) and toks[j + 1].text == "." and toks[j + 2].text == "arg" and toks[j + 3].text == "(":
            args, close = split_args(toks, j + 3)
            for a, b in args:
                if not literal_only(toks, a, b):
                    report(toks[a].line, "".join(x.text for x in toks[a:b]), False)
            j = close
    return [(rel, line, text, quoted) for line, text, quoted in found]


def load_allowed(path):
    allowed = {}
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            operand, _, reason = line.partition("  ")
            if not reason.strip():
                raise SystemExit(f"allow-list entry without its reason: {line}")
            allowed[operand.replace(" ", "")] = reason.strip()
    return allowed


def main():
    src, allow_path = sys.argv[1], sys.argv[2]
    allowed = load_allowed(allow_path)
    used, problems = set(), []
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src)
            for rel, line, text, quoted in scan_file(path, rel):
                norm = text.replace(" ", "")
                if quoted:
                    problems.append(f"{rel}:{line}: {text} (joined inside quotes)")
                elif norm in allowed:
                    used.add(norm)
                else:
                    problems.append(f"{rel}:{line}: {text}")
    for operand in sorted(set(allowed) - used):
        problems.append(f"unused: {operand}")
    for p in problems:
        print(p)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
