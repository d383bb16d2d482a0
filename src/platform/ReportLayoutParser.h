#pragma once
#include <QString>

#include "platform/ReportLayout.h"

namespace cal::report {

// Reads our page layout files: plain text, one statement a line, "#" begins
// a comment. A school may move and resize things with a text editor, so a
// fault is refused with the file, the line and what is wrong, never guessed:
//
//   report 1                          the format, first
//   unit mm                           mm, cm, in, pt or twip, for what follows
//   page 216 330                      the paper's width and height
//   font "DejaVu Sans" 9              the default font, size in points
//   bottom 300                        where the page footer ends (default: the
//                                     page's height)
//   band detail 4.5 [key=COL [format="dd/MM/yyyy"]] [if=COL=VALUE | if=COL!=VALUE]
//        kinds: pageheader groupheader detail groupfooter summary pagefooter
//   text X Y W H "literal {COL} {page} {pages} {count}" [options]
//   field X Y W H COL [options] [decimals=N] [format="dd/MM/yyyy"] [blankzero]
//        options: size=PT font="Family" bold italic wrap
//                 align=left|center|right|justify if=...
//   line X1 Y1 X2 Y2 [width=W] [dashed] [if=...]
//   box X Y W H [width=W] [dashed] [if=...]
//   barcode X Y W H COL [if=...]      a Code 128 string drawn as bars
//
// Items belong to the band above them, at positions relative to its top.
// Throws cal::Error.
Layout parseLayout(const QString& text, const QString& name);
// Reads the file as UTF-8, or as Windows-1252 when it is not valid UTF-8 (as
// an older editor may save it). Throws cal::Error.
Layout loadLayout(const QString& path);

}  // namespace cal::report
