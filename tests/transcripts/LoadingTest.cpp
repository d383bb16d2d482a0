/*
 * Checks what a session holds after it is opened: which establishment, program and transcript it
 * takes, and what its working copies contain when one of these is absent. Each test stores rows
 * first and then opens a session on them, because the result of open() depends on what is stored
 * at that moment. The same result is then handed to controlsAfterOpening() to see which buttons it
 * allows.
 */
#include "transcripts/TranscriptFixture.h"

using namespace cal;
using namespace cal::test;

namespace {

using Opened = TranscriptSession::Opened;

class LoadingTest : public TranscriptFixture {};

TEST_F(LoadingTest, RefusesWithoutAPrincipalEstablishmentOrWithAWithdrawnOne) {
  TranscriptSession s(db());
  db().exec("UPDATE establecimientos SET principal = 0");
  EXPECT_EQ(s.open(), Opened::NoEstablishment);
  EXPECT_EQ(TranscriptSession::openingMessage(Opened::NoEstablishment)->text,
            "Debe seleccionar Establecimiento Principal de Carga");
  // The establishment is principal again here, so the withdrawal stamp alone causes the refusal.
  db().exec("UPDATE establecimientos SET principal = 1, fechbaja = '2020-01-01 10:00:00'");
  EXPECT_EQ(s.open(), Opened::Withdrawn);
  EXPECT_EQ(TranscriptSession::openingMessage(Opened::Withdrawn)->text,
            "Establecimiento Principal de Carga dado de Baja");
  EXPECT_FALSE(s.working().establishment());
  EXPECT_FALSE(s.controlsAfterOpening(Opened::Withdrawn).agregar);
}

// Program 5 is stored first and is therefore taken, although it is withdrawn, has the higher code
// and has no transcript. The one of program 2 is not looked for, so the result is Empty.
TEST_F(LoadingTest, FirstProgramInStoredOrderEvenWithdrawnAndWithoutTranscripts) {
  program(5, "PRIMERO", true);
  program(2, "SEGUNDO");
  header(1, "100", 2);
  line(1, "100", 2, 1, 1, 7);
  TranscriptSession s(db());
  EXPECT_EQ(s.open(), Opened::Empty);
  EXPECT_EQ(s.working().programCode(), 0);
  ASSERT_TRUE(s.working().header());
  // Empty still gives a header record, with blank fields; without any program there is no header
  // at all.
  EXPECT_EQ(s.working().header()->text("cue"), "");
  EXPECT_EQ(workingLines(s), QStringList());
  EXPECT_EQ(s.summary(), "");
  EXPECT_FALSE(s.loadedKey());
}

TEST_F(LoadingTest, WithoutProgramsNothingIsLoaded) {
  TranscriptSession s(db());
  EXPECT_EQ(s.open(), Opened::NoProgram);
  EXPECT_FALSE(s.working().header());
  EXPECT_FALSE(s.working().program());
  EXPECT_FALSE(s.controlsAfterOpening(Opened::NoProgram).modificar);
}

TEST_F(LoadingTest, LoadsTheFirstTranscriptByTheGradeLinesKey) {
  program(3);
  // "123" sorts before "45" as text; document type 1 before 2.
  for (const auto& [type, doc] : {std::pair{2, QString("1")}, {1, QString("45")}, {1, QString("123")}}) {
    // Stored in the reverse of the expected order, so taking the first stored row would give
    // document "1" of type 2 and fail.
    header(type, doc, 3, {{"apellido", "ALUMNO " + doc}});
    line(type, doc, 3, 1, 1, 8);
  }
  line(1, "123", 3, 2, 7, 6.5, "FISICA");
  line(1, "123", 3, 1, 4, 7, "");
  line(1, "123", 3, 0, 9, 10, "AÑO CERO");
  line(1, "123", 3, 8, 9, 10, "AÑO OCHO");
  line(1, "123", 3, 1, 2, 8, "HISTORIA");
  TranscriptSession s(db());
  ASSERT_EQ(s.open(), Opened::Loaded);
  EXPECT_EQ(s.loadedKey(), key(1, "123", 3));
  EXPECT_EQ(s.working().header()->text("apellido"), "ALUMNO 123");
  EXPECT_EQ(s.working().header()->text("destipo"), "D.N.I.");
  EXPECT_EQ(s.working().header()->text("descarr"), "BACHILLER");
  // Names as stored in the lines, an empty one kept; years 0 and 8 left out.
  EXPECT_EQ(workingLines(s), QStringList({"1:1:MATERIA", "1:2:HISTORIA", "1:4:", "2:7:FISICA"}));
  // (8 + 8 + 7 + 6.5) / 4 = 7.375, shown as 7.38. Counting the two tens of years 0 and 8 would
  // give 49.5 / 6 = 8.25.
  EXPECT_DOUBLE_EQ(s.working().header()->number("promedio"), 7.38);
  EXPECT_EQ(s.summary(),
            "Título o Certificado: BACHILLER   Equivalencia Ley Nº 26206:EQUIVALE Norma Jurisdiccional de "
            "Aprobación: RES 1 Norama ratitifcación Dictamen: DICT 2Nº Inscripción Otorgado por el TEGLU: INS-3 "
            "Validez Nacional otorgado por: MINISTERIO");
  EXPECT_EQ(s.working().printingRecord()->text("documento"), "123");
  EXPECT_EQ(s.working().programCode(), 3);
  EXPECT_EQ(s.mode(), EditorMode::Rest);
}

TEST_F(LoadingTest, HeaderCopyHoldsOnlyAHeaderWithItsProgramAndDocumentType) {
  program(1);
  program(2, "TECNICO");
  // One student in two programs: document type and number are equal, so only the program tells the
  // two headers apart.
  header(1, "77", 1, {{"apellido", "PRIMERA"}});
  header(1, "77", 2, {{"apellido", "SEGUNDA"}});
  line(1, "77", 1, 1, 1);
  TranscriptSession s(db());
  s.open();
  EXPECT_EQ(s.working().header()->text("apellido"), "PRIMERA");

  // Lines without a header, or a header whose document type is unknown:
  // the header copy is empty and every flag reads 0.
  for (const auto& [what, type] : {std::pair{"no header", 1}, {"unknown type", 99}}) {
    db().exec("DELETE FROM alumnos");
    db().exec("DELETE FROM analitico");
    // The header has type 99 in both passes and only the line's type varies: type 1 finds no
    // header, type 99 finds one whose type the catalogue lacks.
    header(99, "5", 1);
    line(type, "5", 1, 1, 1);
    TranscriptSession t(db());
    ASSERT_EQ(t.open(), Opened::Loaded) << what;
    EXPECT_FALSE(t.working().header()) << what;
    const EditorControls c = t.controlsAfterOpening(Opened::Loaded);
    // The grade lines alone make the transcript count as loaded, so the buttons are on even
    // without a header.
    EXPECT_TRUE(c.imprimir && c.modificar && c.eliminar && c.cerrado) << what;
    EXPECT_EQ(c.copyKind, 0) << what;
  }
}

}  // namespace
