/*
 * Tests the transcript editor's rules without opening a window. The checks get plain values or a
 * header record and answer with a message to refuse, or with none to accept; EditorControls is
 * asked which controls are on in each situation. The save cases start from complete(), which
 * passes, and spoil it field by field, while the control cases take their headers from
 * headerWith().
 */
#include <gtest/gtest.h>

#include <functional>

#include "transcripts/EditorControls.h"
#include "transcripts/TranscriptChecks.h"
#include "transcripts/TranscriptTables.h"

using namespace cal;
namespace checks = cal::transcript_checks;

namespace {

// A header that passes beforeSave() with program 1. Its dates run in order, birth 2000, graduation
// 2018, emission 2019, so a refusal can come only from what a case changes.
Record complete() {
  Record r(transcript_tables::header());
  r.set("apellido", "PEREZ");
  r.set("nombres", "ANA");
  r.set("tipodoc", 1);
  r.set("documento", "123");
  r.set("lugarnac", "SALTA");
  r.set("fechanac", QDate(2000, 5, 1));
  r.set("fechagre", QDate(2018, 12, 1));
  r.set("fechaotor", QDate(2019, 2, 1));
  return r;
}

// Most cases spoil two things at once, and the text expected is that of the earlier check. An
// empty birthplace with a graduation in 1990, before the birth in 2000, reports the birthplace.
// The date cases pass program 0 as well, so the dates must be checked before the program. Where
// birth and emission are empty, the 1990 graduation has nothing to be compared with and the
// missing program is reported.
TEST(SaveChecks, StopAtTheFirstFailureInOrder) {
  struct {
    QVariantMap changes;
    qint64 program;
    const char* text;
  } cases[] = {
      {{{"apellido", " "}, {"nombres", ""}}, 1, "El Apellido es obligatorio"},
      {{{"nombres", ""}, {"tipodoc", 0}}, 1, "Los Nombres son obligatorios"},
      {{{"tipodoc", 0}, {"documento", ""}}, 1, "El tipo de Documento es obligatorio"},
      {{{"documento", "   "}}, 1, "El número de Documento es obligatorio"},
      {{{"lugarnac", ""}, {"fechagre", QDate(1990, 1, 1)}}, 1, "El Lugar de Nacimiento es obligatorio"},
      {{{"fechagre", QDate(1990, 1, 1)}}, 0, "Debe Fecha de Egreso Anterior a Nacimiento"},
      {{{"fechaotor", QDate(2018, 1, 1)}}, 0, "Fecha de Emisión Anterior a Egreso"},
      {{{"fechanac", QDate()}, {"fechagre", QDate(1990, 1, 1)}, {"fechaotor", QDate()}}, 0,
       "Debe seleccionar una carrera"},
      {{}, 1, ""},
  };
  for (const auto& c : cases) {
    Record r = complete();
    for (auto it = c.changes.begin(); it != c.changes.end(); ++it) r.set(it.key(), it.value());
    const auto m = checks::beforeSave(r, c.program);
    // No message gives a null QString, which Qt holds equal to the empty text expected of the
    // unchanged record.
    EXPECT_EQ(m ? m->text : QString(), QString::fromUtf8(c.text));
    // The missing program is the one refusal here with its own type and title; the others share
    // the warning box.
    if (m && m->text == "Debe seleccionar una carrera") {
      EXPECT_EQ(m->type, 64);
      EXPECT_EQ(m->title, "Seleccione una carrera");
    } else if (m) {
      EXPECT_EQ(m->type, 48);
      EXPECT_EQ(m->title, "Se ha producido un Error");
    }
  }
}

TEST(HeaderFieldChecks, CompareOnlyGivenDatesWithTheirOwnTitles) {
  const QDate birth(2000, 5, 1), early(1999, 1, 1), late(2018, 1, 1);
  EXPECT_EQ(checks::birthLeft(birth, early)->title, "Se ha producido un error");
  EXPECT_EQ(checks::birthLeft(birth, early)->text, "Fecha de Nacimiento mayor que la de Egreso");
  // An empty date on either side means there is nothing to compare, so the check accepts.
  EXPECT_FALSE(checks::birthLeft(birth, QDate()));
  EXPECT_EQ(checks::graduationLeft(early, birth)->text, "Fecha de Egreso Anterior Nacimiento");
  EXPECT_FALSE(checks::graduationLeft(late, birth));
  EXPECT_EQ(checks::emissionLeft(early, late)->text, "La fecha de Emisión no puede ser anterior a la de Egreso");
  EXPECT_FALSE(checks::emissionLeft(QDate(), late));
  // Kind 1 needs a date and is accepted once there is one; kind 0 is accepted without.
  EXPECT_EQ(checks::copyKindChosen(1, QDate())->text, "Primero debe finalizar el Analítico");
  EXPECT_FALSE(checks::copyKindChosen(1, late));
  EXPECT_FALSE(checks::copyKindChosen(0, QDate()));
  // The first number is the typed average, the second the computed one: 12.5 is out of range and
  // gives way to 7.38, while 7.25 is kept although it differs.
  EXPECT_DOUBLE_EQ(checks::averageLeft(12.5, 7.38), 7.38);
  EXPECT_DOUBLE_EQ(checks::averageLeft(7.25, 7.38), 7.25);
}

// "Earlier" is strict: a date equal to the other is taken, the day before refused.
TEST(HeaderFieldChecks, ADateEqualToTheOtherIsNotEarlier) {
  const QDate day(2018, 12, 1), dayBefore = day.addDays(-1);
  struct Case {
    const char* what;
    std::function<bool(const QDate& earlier, const QDate& later)> refuses;
  };
  // Each entry puts the two dates where its check expects them, so one loop can test them all.
  // Birth is the date that should come first, so its check gets the later date as the birth and
  // the earlier as the graduation.
  const Case cases[] = {
      {"birth left", [](const QDate& e, const QDate& l) { return bool(checks::birthLeft(l, e)); }},
      {"graduation left", [](const QDate& e, const QDate& l) { return bool(checks::graduationLeft(e, l)); }},
      {"emission left", [](const QDate& e, const QDate& l) { return bool(checks::emissionLeft(e, l)); }},
      {"save, graduation against birth",
       [](const QDate& e, const QDate& l) {
         Record r = complete();
         r.set("fechanac", l);
         r.set("fechagre", e);
         // With no emission date and a program given, only graduation against birth is left to
         // refuse.
         r.set("fechaotor", QDate());
         return bool(checks::beforeSave(r, 1));
       }},
      {"save, emission against graduation",
       [](const QDate& e, const QDate& l) {
         Record r = complete();
         // Birth is emptied for the same reason, leaving only emission against graduation.
         r.set("fechanac", QDate());
         r.set("fechagre", l);
         r.set("fechaotor", e);
         return bool(checks::beforeSave(r, 1));
       }},
  };
  // Equal dates, 2018-12-01 twice, must pass; 2018-11-30 against 2018-12-01 must be refused.
  for (const Case& c : cases) {
    EXPECT_FALSE(c.refuses(day, day)) << c.what;
    EXPECT_TRUE(c.refuses(dayBefore, day)) << c.what;
  }
  // A typed average from 0 to 10 stands; outside, the computed one.
  for (auto [typed, kept] : {std::pair{0.0, 0.0}, std::pair{10.0, 10.0}, std::pair{10.01, 7.38}, std::pair{-0.01, 7.38}})
    EXPECT_DOUBLE_EQ(checks::averageLeft(typed, 7.38), kept) << typed;
}

std::optional<Record> headerWith(const QVariantMap& flags) {
  Record r(transcript_tables::header());
  // Copy kind 2 differs from the 0 expected without a header, so the tests can tell a kind read
  // from the record from a default. The flags are set afterwards and could replace it.
  r.set("copia", 2);
  for (auto it = flags.begin(); it != flags.end(); ++it) r.set(it.key(), it.value());
  return r;
}

// Closing takes away modificar and eliminar, printing takes away cerrado, and the two add up. An
// exported transcript loses all four varying buttons and its copy kind is unset, although the
// header holds 2.
TEST(EditorControls, LoadedTranscriptSetsTheButtonsByItsState) {
  struct {
    const char* what;
    std::optional<Record> header;
    bool imprimir, modificar, eliminar, cerrado;
    std::optional<qint64> copy;
  } cases[] = {
      {"exported", headerWith({{"exportado", 1}}), false, false, false, false, std::nullopt},
      {"open", headerWith({}), true, true, true, true, 2},
      {"open and printed", headerWith({{"impreso", 1}}), true, true, true, false, 2},
      {"closed", headerWith({{"cerrado", 1}}), true, false, false, true, 2},
      {"closed and printed", headerWith({{"cerrado", 1}, {"impreso", 1}}), true, false, false, false, 2},
      {"lines without a header", std::nullopt, true, true, true, true, 0},
  };
  for (const auto& c : cases) {
    const EditorControls e = EditorControls::loaded(c.header);
    EXPECT_EQ(e.imprimir, c.imprimir) << c.what;
    EXPECT_EQ(e.modificar, c.modificar) << c.what;
    EXPECT_EQ(e.eliminar, c.eliminar) << c.what;
    EXPECT_EQ(e.cerrado, c.cerrado) << c.what;
    EXPECT_EQ(e.copyKind, c.copy) << c.what;
    EXPECT_TRUE(e.agregar && e.buscar && e.salir) << c.what;
    EXPECT_FALSE(e.guardar || e.cancelar || e.carrera || e.input || e.copia || e.grids) << c.what;
  }
}

TEST(EditorControls, EachStepLeavesTheStatesOfItsColumn) {
  using C = EditorControls;
  const C adding = C::adding(), modifying = C::modifying();
  // Adding and modifying agree on everything checked in this loop; copia, checked after it, is
  // what tells them apart.
  for (const C& e : {adding, modifying}) {
    EXPECT_FALSE(e.agregar || e.modificar || e.eliminar || e.buscar || e.imprimir);
    EXPECT_TRUE(e.guardar && e.cancelar && e.salir && e.carrera && e.input && e.cerrado && e.grids);
  }
  EXPECT_FALSE(adding.copia);
  EXPECT_TRUE(modifying.copia);

  const C saved = C::afterSave(false);
  EXPECT_TRUE(saved.agregar && saved.modificar && saved.eliminar && saved.buscar && saved.imprimir && saved.cerrado);
  EXPECT_FALSE(saved.guardar || saved.cancelar || saved.carrera || saved.input || saved.grids);
  EXPECT_FALSE(C::afterSave(true).cerrado);

  // Cancelling does not just undo the step: modificar and eliminar come on although adding had
  // them off, and cerrado goes off although adding had it on.
  const C cancelled = C::afterCancel(adding);
  EXPECT_TRUE(cancelled.agregar && cancelled.modificar && cancelled.eliminar && cancelled.buscar);
  EXPECT_FALSE(cancelled.imprimir || cancelled.guardar || cancelled.input || cancelled.cerrado);

  C before = C::loaded(headerWith({}));
  // Loading leaves buscar on, so it is switched off by hand here. A withdrawal that returned the
  // plain loaded state would turn it on again and fail below.
  before.buscar = false;
  const C withdrawn = C::afterWithdrawal(before);
  EXPECT_TRUE(withdrawn.agregar && withdrawn.modificar && withdrawn.eliminar && withdrawn.imprimir);
  EXPECT_FALSE(withdrawn.buscar || withdrawn.cancelar || withdrawn.guardar);

  const C blocked = C::blocked();
  // Going through buttons() holds whatever it lists to the rule that only salir stays on.
  for (const auto& [name, on] : blocked.buttons()) EXPECT_EQ(on, QString(name) == "salir") << name;
  EXPECT_FALSE(C::nothingLoaded(false).modificar);
  EXPECT_TRUE(C::nothingLoaded(true).modificar);
}

}  // namespace
