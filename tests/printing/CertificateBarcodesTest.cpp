/*
 * Checks the two barcode strings of a certificate, first as exact character codes and then by
 * scanning them. A string is a start character, the data, a check character and a stop character.
 * Documents are packed two digits to a symbol, titles one letter to a symbol.
 */
#include <gtest/gtest.h>

#include <QList>

#include "platform/Code128.h"
#include "platform/Cp1252.h"
#include "printing/CertificateBarcodes.h"
#include "support/Readers.h"

using namespace cal;

namespace {

// CP1252 gives one byte per character; the cast keeps codes above 127 from turning negative where
// char is signed.
QList<int> bytes(const QString& s) {
  QList<int> out;
  for (char c : cp1252::encode(s)) out.append(static_cast<unsigned char>(c));
  return out;
}

}  // namespace

TEST(CertificateBarcodes, DocumentStringsAsCharacterCodes) {
  struct Case {
    QString document, cue, anexo;
    QList<int> codes;
  };
  // A symbol's value is normally drawn as value + 32. For "12" the check is (105 + 1 × 12) mod 103
  // = 14, so 44 and 46 stand between start 137 and stop 138. Value 0 is drawn by 232.
  const QList<Case> cases = {
      {"12", "", "", {137, 44, 46, 138}},
      {"123", "", "", {137, 33, 55, 81, 138}},  // odd: read as 0123
      {"9999", "", "", {137, 131, 131, 125, 138}},
      {"0000", "", "", {137, 232, 232, 34, 138}},
      {"95", "", "", {137, 192, 129, 138}},  // 95 drawn by 192, its check 97 by 129
      {" 12  ", "  ", "", {137, 44, 46, 138}},
      // 8 + 7 + 2 digits: a "0" in front and nine symbols.
      {"30111222", "0600123", "00", {137, 35, 33, 43, 54, 52, 92, 33, 55, 232, 90, 138}},
      {"1A", "", "", {137, 33, 35, 138}},  // a pair counts by its leading digits
      {"A1", "", "", {137, 232, 34, 138}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bytes(barcodes::document(c.document, c.cue, c.anexo)), c.codes) << c.document.toStdString();
}

TEST(CertificateBarcodes, ProgramStringsKeepTheTitlesLetters) {
  // A, B and C have the values 33, 34 and 35, so the check is (104 + 33 + 2 × 34 + 3 × 35) mod 103
  // = 1, drawn as 33. Without letters it is 104 mod 103, again 1.
  const QList<QPair<QString, QList<int>>> exact = {{"ABC", {136, 65, 66, 67, 33, 138}},
                                                  {"123 4/5", {136, 33, 138}},
                                                  {"", {136, 33, 138}}};
  for (const auto& [title, codes] : exact) EXPECT_EQ(bytes(barcodes::program(title)), codes) << title.toStdString();

  // The title is cut to 30 characters before blanks and digits are dropped. Vowels with an acute
  // accent become plain ones, but ü, ñ and º disappear.
  const QList<QPair<QString, QString>> letters = {
      {"Profesorado de Educación Física", "PROFESORADODEEDUCACIONFISIC"},  // 31 characters: the last is cut
      {"ÁÉÍÓÚ áéíóú", "AEIOUAEIOU"},
      {"Ñandú Ñoño", "ANDUOO"},
      {"Lingüística 2º año", "LINGISTICAAO"},
      {"Técnico Superior en Informática Aplicada", "TECNICOSUPERIORENINFORMATIC"},
  };
  for (const auto& [title, expected] : letters) {
    const QString s = barcodes::program(title);
    ASSERT_GE(s.size(), 3);
    EXPECT_EQ(bytes(s).first(), 136);
    EXPECT_EQ(bytes(s).last(), 138);
    // Three characters are not title text: the start in front, the check and the stop behind.
    EXPECT_EQ(s.mid(1, s.size() - 3), expected) << title.toStdString();
  }
}

// The strings as a report draws them, read back by zbarimg, which also
// verifies each check symbol.
TEST(CertificateBarcodes, DrawnStringsReadBack) {
  const QList<QPair<QString, QString>> cases = {
      {barcodes::document("12", "", ""), "12"},
      {barcodes::document("123", "", ""), "0123"},
      {barcodes::document("95", "", ""), "95"},
      {barcodes::document("30111222", "0600123", "00"), "030111222060012300"},
      {barcodes::program("Profesorado de Educación Física"), "PROFESORADODEEDUCACIONFISIC"},
      {barcodes::program("Ñandú Ñoño"), "ANDUOO"},
  };
  QList<QList<int>> sequences;
  QStringList expected;
  for (const auto& [s, payload] : cases) {
    sequences.append(code128::symbols(s));
    ASSERT_FALSE(sequences.last().isEmpty()) << payload.toStdString();
    expected.append(payload);
  }
  // The result is compared in sorted order, not in the order drawn.
  expected.sort();
  EXPECT_EQ(test::readDrawnBarcodes(sequences), expected);
}
