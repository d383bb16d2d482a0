#include <gtest/gtest.h>

#include <QList>

#include "platform/Code128.h"
#include "platform/Cp1252.h"
#include "support/Readers.h"

using namespace cal;

TEST(Code128, EverySymbolHasOneCharacterAndBack) {
  const QList<QPair<int, int>> substituted = {{0, 232}, {95, 192}, {96, 193}, {1, 33},     {94, 126},
                                              {97, 129}, {102, 134}, {104, 136}, {105, 137}, {106, 138}};
  for (const auto& [value, byte] : substituted)
    EXPECT_EQ(cp1252::encode(code128::text({value})), QByteArray(1, char(byte))) << value;
  for (int v = 0; v <= 106; ++v) {
    if (v == 103) continue;  // start A is never written
    EXPECT_EQ(code128::symbols(code128::text({v})), QList<int>{v}) << v;
  }
  // A blank, a character outside the code page and the bytes that the
  // substitution replaced name no symbol.
  for (const QString& bad : {QString(" "), QString("A B"), QString("Ω"), cp1252::decode("\x7f"), cp1252::decode("\x80")})
    EXPECT_TRUE(code128::symbols(bad).isEmpty()) << bad.toStdString();
}

TEST(Code128, SymbolsAreElevenModulesAndStopThirteen) {
  for (int v = 0; v < 106; ++v) {
    const QList<int> w = code128::widths({v});
    ASSERT_EQ(w.size(), 6) << v;
    EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), 11) << v;
  }
  EXPECT_EQ(code128::widths({code128::kStop}), (QList<int>{2, 3, 3, 1, 1, 1, 2}));
}

// Every data and check value of set C, read back by an independent decoder:
// one pair gives the checks 2 to 101, and three two-pair codes the checks
// 102, 0 and 1; set B is read from its letters.
TEST(Code128, DrawnBarsReadBackForEveryValue) {
  QList<QList<int>> sequences;
  QStringList expected;
  auto add = [&](int start, const QList<int>& data, const QString& payload) {
    QList<int> s{start};
    s += data;
    s += {code128::check(start, data), code128::kStop};
    sequences.append(s);
    expected.append(payload);
  };
  for (int v = 0; v < 100; ++v) add(code128::kStartC, {v}, QString::number(v).rightJustified(2, '0'));
  add(code128::kStartC, {0, 50}, "0050");
  add(code128::kStartC, {1, 50}, "0150");
  add(code128::kStartC, {2, 50}, "0250");
  add(code128::kStartB, {33, 34, 58}, "ABZ");
  expected.sort();
  EXPECT_EQ(code128::check(code128::kStartC, {0, 50}), 102);
  EXPECT_EQ(code128::check(code128::kStartC, {1, 50}), 0);
  EXPECT_EQ(test::readDrawnBarcodes(sequences), expected);
}
