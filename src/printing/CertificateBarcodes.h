#pragma once
#include <QString>

namespace cal::barcodes {

// The document barcode: the document number, the establishment code and its
// annex (blanks trimmed) as digit pairs in Code 128 set C, with a leading "0"
// when their digits are odd in number.
QString document(const QString& documentNumber, const QString& cue, const QString& anexo);

// The program barcode: the letters of the title's first 30 characters in
// capitals, accents dropped, in Code 128 set B.
QString program(const QString& programTitle);

}  // namespace cal::barcodes
