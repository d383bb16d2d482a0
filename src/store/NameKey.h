#pragma once
#include <QString>

namespace cal::schema {

// Names in Spanish order (COLLATE es) through an index. The collation is the
// program's own, so no index may use it: any other program writing the
// tables would fail on it. nameKey() folds a name with SQLite's built-in
// functions alone into a key whose plain order never disagrees with the
// Spanish one (accents, ü and case beside their letter, ñ after n,
// blanks and the punctuation names hold before digits and letters), so an
// order written as byName() walks an index on the keys and sorts only the
// names of equal key. That holds only for names made of the characters the
// key folds: outsideAlphabet() tells the others, whose lists keep the
// Spanish sort of every row.

// The folded key of a text column, e.g. "a.apellido"; never NULL.
QString nameKey(const QString& column);

// "key(apellido), apellido COLLATE es, key(nombres), nombres COLLATE es,
// rowid" of the row behind `alias`: the same order as "apellido COLLATE es,
// nombres COLLATE es, rowid" whenever neither name is outsideAlphabet().
QString byName(const QString& alias);

// The key nameKey() gives a name whose text::folded() form is `folded`
// (capitals without accents, Ñ kept): the same key, for a name made of the
// characters the key folds; a null string when `folded` holds any other,
// which no such name's folded form holds.
QString keyOfFolded(const QString& folded);

// True when the surname or the names of the row behind `alias` hold a
// character the key does not fold.
QString outsideAlphabet(const QString& alias);

}  // namespace cal::schema
