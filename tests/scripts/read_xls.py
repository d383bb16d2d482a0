#!/usr/bin/python3
"""Reads an .xls file with xlrd and prints its first sheet as JSON.

Usage: read_xls.py FILE [--last]   (--last: only the last row)

Cells are null when empty, else {"t": "text"|"number"|"date"|"bool", "v": ...};
dates come as [y, m, d, h, mi, s] from xlrd.xldate_as_tuple. "log" holds what
xlrd complained of while reading.
"""
import io
import json
import sys

import xlrd
import xlrd.compdoc

path = sys.argv[1]
log = io.StringIO()
book = xlrd.open_workbook(path, logfile=log)
sheet = book.sheet_by_index(0)

with open(path, "rb") as f:
    data = f.read()
streams = []
if data[:8] == xlrd.compdoc.SIGNATURE:
    streams = [d.name for d in xlrd.compdoc.CompDoc(data, logfile=log).dirlist if d.etype == 2]


def cell(c):
    if c.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        return None
    if c.ctype == xlrd.XL_CELL_TEXT:
        return {"t": "text", "v": c.value}
    if c.ctype == xlrd.XL_CELL_NUMBER:
        return {"t": "number", "v": c.value}
    if c.ctype == xlrd.XL_CELL_DATE:
        return {"t": "date", "v": list(xlrd.xldate_as_tuple(c.value, book.datemode))}
    if c.ctype == xlrd.XL_CELL_BOOLEAN:
        return {"t": "bool", "v": bool(c.value)}
    return {"t": "other", "v": repr(c.value)}


first = sheet.nrows - 1 if "--last" in sys.argv[2:] else 0
rows = [[cell(sheet.cell(r, c)) for c in range(sheet.ncols)] for r in range(max(first, 0), sheet.nrows)]
json.dump({
    "biff": book.biff_version,
    "encoding": book.encoding,
    "sheets": book.sheet_names(),
    "streams": streams,
    "nrows": sheet.nrows,
    "ncols": sheet.ncols,
    "rows": rows,
    "log": log.getvalue(),
}, sys.stdout, ensure_ascii=True)
