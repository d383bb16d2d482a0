/*
 * Checks the establishment editor by driving its real buttons and fields and comparing the
 * scripted messages, the state of the screen and the stored rows. Each test starts from an empty
 * temporary installation and opens its editors through one fixture, which owns them and stands in
 * as the window they were opened from. The tests cover the order of the checks on saving, the
 * seeded catalogues, the rules for modifying and withdrawing, the range of paper forms, and the
 * search. Messages pile up until they are cleared, so a test clears them right before the click
 * whose messages it compares.
 */
#include <gtest/gtest.h>

#include "establishments/ui/EstablishmentEditor.h"
#include "establishments/ui/EstablishmentSearch.h"
#include "support/EstablishmentDriver.h"
#include "support/ScreenDriver.h"
#include "support/TempInstall.h"

using namespace cal;
using namespace cal::test;

namespace {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override { m.setUp(); }

  // The editor would normally delete itself on closing. That is switched off because `editors`
  // owns it, and because tests still ask a closed editor whether it is visible.
  EstablishmentEditor* openEditor() {
    auto* e = new EstablishmentEditor(m.db(), &opener);
    e->setAttribute(Qt::WA_DeleteOnClose, false);
    e->open();
    editors.emplace_back(e);
    return e;
  }

  // `unchosen` names a list to be left without a choice.
  void typeValid(QWidget* e, const QString& cue, const QString& anexo, const QString& name,
                 const QString& unchosen = {}) {
    typeValidEstablishment(e, cue, anexo, name, unchosen);
  }

  // Adds a row through a separate editor, which is left again. Its messages stay recorded, so
  // callers clear them before comparing.
  void add(const QString& cue, const QString& anexo, const QString& name) {
    auto* e = openEditor();
    click(e, "agregar");
    typeValid(e, cue, anexo, name);
    click(e, "guardar");
    click(e, "salir");
  }

  TempInstall m;
  QWidget opener;
  // Declared last and therefore destroyed first, while the opener and the database that the
  // editors were given still exist.
  std::vector<std::unique_ptr<EstablishmentEditor>> editors;
};

// Each case spoils one field of an otherwise valid form. A list is spoiled by leaving it unchosen,
// an entry field by typing over the valid text, so `value` is not used for lists.
TEST_F(EditorTest, ChecksRunInOrderAndWriteNothing) {
  struct Case {
    const char* field;
    QString value;
    const char* message;
  };
  const QList<Case> cases = {
      {"CUE1", "0000000", "C.U.E. Incorrecto"},
      {"CUE1", "       ", "C.U.E. Incorrecto"},
      {"CUE1", "A12", "C.U.E. Incorrecto"},
      {"DESCRIPCIO1", "   ", "Debe Ingresar Nombre del Establecimiento"},
      {"DOMICILIO1", "", "Debe Ingresar Domicilio del Establecimiento"},
      {"COPOST1", "0", "Debe Ingresar Código Postal"},
      {"GESTION1", "", "Debe seleccionar Gestión"},
      {"TURNOS1", "", "Debe seleccionar Turno"},
      {"SITUACION1", "", "Debe seleccionar Situación"},
      {"PROVINCIA1", "", "Debe seleccionar Provincia"},
  };
  auto* e = openEditor();
  for (const Case& c : cases) {
    m.messages.clear();
    click(e, "agregar");
    typeValid(e, "1234567", "00", "ESCUELA", c.field);
    if (!list(e, c.field)) type(e, c.field, c.value);
    click(e, "guardar");
    // A single message means that the failed check stopped the save before the confirmation
    // question.
    ASSERT_EQ(m.messages.shown.size(), 1) << c.message;
    EXPECT_EQ(m.messages.shown[0].text, c.message);
    EXPECT_EQ(boxOf(m.messages.shown[0]), kErrorBox);
    EXPECT_TRUE(enabled(e, "guardar")) << "stays in add mode";
    // Leaves add mode, so that the next case can start with "agregar" again.
    click(e, "cancelar");
  }
  // A blank name and no province: only the name is told.
  m.messages.clear();
  click(e, "agregar");
  typeValid(e, "1234567", "00", "", "PROVINCIA1");
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), QStringList{"Debe Ingresar Nombre del Establecimiento"});
  // Counted once at the end, which covers all the attempts above.
  EXPECT_EQ(m.db().count("establecimientos"), 0);
}

// Every checked field starts wrong and is mended one at a time in the order
// "Guardar" checks them, so two checks that trade places tell the wrong message.
TEST_F(EditorTest, ChecksAreToldOneAtATimeInTheirOrder) {
  struct Step {
    const char* field;
    QString wrong;  // an entry field's wrong text; a list starts with no choice
    QString right;
    const char* message;  // told while this field and every later one are wrong
  };
  const QList<Step> steps = {
      {"CUE1", "A12", "1234567", "C.U.E. Incorrecto"},
      {"DESCRIPCIO1", "   ", "ESCUELA", "Debe Ingresar Nombre del Establecimiento"},
      {"DOMICILIO1", " ", "CALLE 1", "Debe Ingresar Domicilio del Establecimiento"},
      {"COPOST1", "0", "3100", "Debe Ingresar Código Postal"},
      {"GESTION1", "", "Pública", "Debe seleccionar Gestión"},
      {"TURNOS1", "", "Mañana", "Debe seleccionar Turno"},
      {"SITUACION1", "", "Propio", "Debe seleccionar Situación"},
      {"PROVINCIA1", "", "CORDOBA", "Debe seleccionar Provincia"},
  };
  auto* e = openEditor();
  click(e, "agregar");
  // Only entry fields are spoiled here; the lists need nothing, as a new form starts with no
  // choice in them.
  for (const Step& s : steps)
    if (!list(e, s.field)) type(e, s.field, s.wrong);
  // At COPOST1, for example, the first three fields are already right while the postal code and
  // the four lists are still wrong, so the message must be the one about the postal code. Only
  // then is 3100 typed.
  for (const Step& s : steps) {
    m.messages.clear();
    click(e, "guardar");
    ASSERT_EQ(m.messages.texts(), QStringList{s.message}) << "mending " << s.field;
    EXPECT_EQ(boxOf(m.messages.shown[0]), kErrorBox);
    EXPECT_TRUE(enabled(e, "guardar")) << "stays in add mode";
    EXPECT_EQ(m.db().count("establecimientos"), 0);
    if (list(e, s.field))
      choose(e, s.field, s.right);
    else
      type(e, s.field, s.right);
  }
  m.messages.clear();
  click(e, "guardar");
  // With the last field mended, the question appears for the first time and the row is written.
  EXPECT_EQ(m.messages.texts(), (QStringList{" Confirma su Grabación ? ", "Datos Grabados Correctamente"}));
  EXPECT_EQ(m.db().count("establecimientos"), 1);
}

TEST_F(EditorTest, FirstEstablishmentBecomesPrincipalAndEachGetsItsCatalogues) {
  add("1234567", "00", "ESCUELA UNO");
  add("12AB", "", "ESCUELA DOS");  // two digits then a letter read 12; stored as typed

  // Sorting by rowid gives the order of insertion, so rows[0] is the first establishment added.
  const auto rows = m.db().rows("SELECT cue, anexo, principal, fechalta IS NOT NULL FROM establecimientos ORDER BY rowid");
  // Asserted because the lines below index both rows.
  ASSERT_EQ(rows.size(), 2);
  EXPECT_EQ(rows[0][0].toString(), "1234567");
  EXPECT_EQ(rows[0][2].toInt(), 1);
  EXPECT_EQ(rows[1][0].toString(), "12AB");
  EXPECT_EQ(rows[1][1].toString(), "");
  // Only the first establishment becomes principal; a later one is stored without the flag.
  EXPECT_EQ(rows[1][2].toInt(), 0);
  EXPECT_EQ(rows[1][3].toInt(), 1);

  for (const char* cue : {"1234567", "12AB"}) {
    // The number of entries seeded per catalogue. They are counted per cue, so the second
    // establishment must get a full set of its own.
    const QList<QPair<const char*, int>> counts = {{"condicion", 5}, {"grillaestable", 2}, {"tipodoc", 31}, {"tipocali", 2}};
    for (const auto& [table, n] : counts) {
      EXPECT_EQ(m.db().count(table, "cue = ?", {cue}), n) << table;
      // group_concat joins the codes of all default entries, so "1" proves both that there is just
      // one and that its code is 1. A second default would give a text such as "1,2".
      EXPECT_EQ(m.db().scalar(QString("SELECT group_concat(codigo) FROM %1 WHERE cue = ? AND elegir = 1").arg(table), {cue})
                    .toString(),
                "1")
          << table;
      EXPECT_EQ(m.db().count(table, "cue = ? AND descrip = 'OTRO'", {cue}), 1) << table;
    }
  }
  EXPECT_EQ(m.db().scalar("SELECT descrip FROM tipodoc WHERE codigo = 3").toString(), "CÉDULA IDENTIDAD");
  EXPECT_EQ(m.db().scalar("SELECT descrip2 FROM grillaestable WHERE codigo = 1").toString(), "ESTE ESTABLEC.");
  // The valid form chooses CORDOBA, and what is stored is that entry's code, 14, not its text.
  EXPECT_EQ(m.db().scalar("SELECT provincia FROM establecimientos WHERE cue = '1234567'").toInt(), 14);
}

TEST_F(EditorTest, DuplicateKeyIsToldOnlyAfterTheQuestionAndKeepsAddMode) {
  add("1234567", "00", "ESCUELA UNO");
  auto* e = openEditor();
  click(e, "agregar");
  typeValid(e, "1234567", "00", "OTRA");
  m.messages.clear();
  // The scripted answer 7 turns the question down. The save ends there, and the duplicate is not
  // mentioned.
  m.messages.answer({7});
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), QStringList{" Confirma su Grabación ? "});
  m.messages.clear();
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), (QStringList{" Confirma su Grabación ? ", "Establecimiento ya Cargado"}));
  EXPECT_TRUE(enabled(e, "guardar"));
  // The key is cue and anexo together, so 1234567/01 is a new one. Add mode was kept, hence the
  // corrected form can be saved without "agregar" and without typing the rest again.
  type(e, "ANEXO1", "01");
  click(e, "guardar");
  EXPECT_EQ(m.messages.last(), "Datos Grabados Correctamente");
  EXPECT_EQ(m.db().count("establecimientos"), 2);
}

TEST_F(EditorTest, ModifyKeepsKeyFlagsAndStampsAndTrimsStampLines) {
  add("1234567", "00", "ESCUELA UNO");
  auto* e = openEditor();
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "ESCUELA UNO");
  click(e, "modificar");
  // The key fields are locked while modifying, so a stored establishment keeps its cue and anexo.
  EXPECT_TRUE(fields::isLocked(edit(e, "CUE1")));
  EXPECT_TRUE(fields::isLocked(edit(e, "ANEXO1")));
  type(e, "DESCRIPCIO1", "ESCUELA RENOMBRADA");
  // The leading blanks are typed on purpose; the stored text must come back without them.
  type(e, "DIRECTOR1", "   Juan Pérez");
  type(e, "PAGINA1", "  www.escuela.edu");
  click(e, "guardar");
  const auto r = m.db().rows("SELECT descripcio, director, pagina, principal, fechmodi IS NOT NULL FROM establecimientos");
  EXPECT_EQ(r[0][0].toString(), "ESCUELA RENOMBRADA");
  EXPECT_EQ(r[0][1].toString(), "Juan Pérez");
  EXPECT_EQ(r[0][2].toString(), "www.escuela.edu");
  // Modifying leaves the principal flag as it was and stamps the date of modification.
  EXPECT_EQ(r[0][3].toInt(), 1);
  EXPECT_EQ(r[0][4].toInt(), 1);
  EXPECT_FALSE(enabled(e, "guardar"));
}

// The same button withdraws and recovers, depending on whether the row has a withdrawal date.
// Withdrawing sets the date and clears the principal flag; recovering clears the date only.
TEST_F(EditorTest, WithdrawingClearsTheFlagAndRecoveringDoesNotRestoreIt) {
  add("1234567", "00", "ESCUELA UNO");
  auto* e = openEditor();
  m.messages.clear();
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), (QStringList{"El Establecimiento se Anulará para carga de Información",
                                             " Confirma su Grabación ? ", "Datos Grabados Correctamente"}));
  EXPECT_FALSE(edit(e, "FECHBAJA1")->text().isEmpty());
  EXPECT_EQ(m.db().scalar("SELECT principal FROM establecimientos").toInt(), 0);

  m.messages.clear();
  // A withdrawn establishment refuses to be modified until it is recovered.
  click(e, "modificar");
  EXPECT_EQ(m.messages.texts(), QStringList{"No se pueden modificar Datos"});
  EXPECT_EQ(m.messages.shown[0].title, "Corrección de Datos");

  m.messages.clear();
  click(e, "eliminar");
  EXPECT_EQ(m.messages.shown.first().text, "El Establecimiento se Recuperará para carga de Información");
  EXPECT_TRUE(edit(e, "FECHBAJA1")->text().isEmpty());
  // Still 0: the flag is not remembered over a withdrawal.
  EXPECT_EQ(m.db().scalar("SELECT principal FROM establecimientos").toInt(), 0);
  EXPECT_TRUE(m.db().scalar("SELECT fechbaja FROM establecimientos").isNull());
}

TEST_F(EditorTest, EmptyTableRefusesModifyAndWithdraw) {
  auto* e = openEditor();
  click(e, "modificar");
  click(e, "eliminar");
  // Both refusals are compared together, in the order of the clicks, and neither asks for
  // confirmation.
  EXPECT_EQ(m.messages.texts(), (QStringList{"No se pueden modificar Datos", "Debe seleccionar Establecimiento"}));
}

TEST_F(EditorTest, UnsavedRowAfterCancelIsUnknownToSaveAndWithdraw) {
  auto* e = openEditor();
  click(e, "agregar");
  typeValid(e, "7654321", "00", "NUNCA GUARDADA");
  click(e, "cancelar");
  // Cancelling leaves the typed text on the screen although no row was stored. This is the state
  // that the rest of the test works on.
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "NUNCA GUARDADA");
  click(e, "modificar");
  // "Modificar" goes by what the screen shows, so it starts even here. That the row does not exist
  // comes out only after the question on saving.
  EXPECT_TRUE(enabled(e, "guardar"));
  m.messages.clear();
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), (QStringList{" Confirma su Grabación ? ", "Establecimiento Inexistente"}));
  click(e, "cancelar");
  m.messages.clear();
  click(e, "eliminar");
  // Withdrawing looks for the row earlier than saving does: the notice comes first, then the
  // refusal, with no question between them.
  EXPECT_EQ(m.messages.texts(),
            (QStringList{"El Establecimiento se Anulará para carga de Información", "Establecimiento Inexistente"}));
  EXPECT_EQ(m.db().count("establecimientos"), 0);
}

TEST_F(EditorTest, LeavingDesdeFillsHasta) {
  auto* e = openEditor();
  click(e, "agregar");
  type(e, "PLANILLAS1", "50");
  type(e, "DESDE1", "101");
  pressKey(Qt::Key_Tab);
  // The last number is the first plus the amount less one: 101 + 50 - 1 = 150.
  EXPECT_EQ(edit(e, "HASTA1")->text(), "150");
  type(e, "PLANILLAS1", "0");
  // Changing the amount alone does not touch the last number; it is worked out on leaving DESDE1.
  EXPECT_EQ(edit(e, "HASTA1")->text(), "150");
  type(e, "DESDE1", "101");
  pressKey(Qt::Key_Tab);
  // An amount of 0 goes through the same sum: 101 + 0 - 1 = 100, one below the first number.
  EXPECT_EQ(edit(e, "HASTA1")->text(), "100");
}

TEST_F(EditorTest, WhatIsTypedIntoAFieldReplacesWhatItShows) {
  auto* e = openEditor();
  click(e, "agregar");
  typeValid(e, "1234567", "00", "ESCUELA UNO");
  type(e, "NORMATIVA1", "DTO. 88/99");
  // Number fields show 0 until typed into: a click in and the digits.
  struct Case {
    const char* field;
    const char* typed;
    const char* column;
    qint64 stored;
  };
  const QList<Case> cases = {
      {"PLANILLAS1", "1234", "planillas", 1234}, {"DESDE1", "1000001", "desde", 1000001}, {"COPOST1", "2000", "copost", 2000}};
  for (const Case& c : cases) {
    // Number fields may pad their text, hence trimmed(). The postal code shows 3100 because the
    // valid form has typed it.
    EXPECT_EQ(edit(e, c.field)->text().trimmed(), c.field == QString("COPOST1") ? "3100" : "0") << c.field;
    // A plain click must be enough for the digits to replace the old text. Were they added to it,
    // the postal code could not end up as 2000.
    clickOn(edit(e, c.field));
    typeKeys(c.typed);
  }
  click(e, "guardar");
  for (const Case& c : cases)
    EXPECT_EQ(m.db().scalar(QString("SELECT %1 FROM establecimientos").arg(c.column)).toLongLong(), c.stored) << c.field;

  // "Modificar" puts the keyboard in the first field, whose text the typing replaces.
  click(e, "modificar");
  // No field is clicked first: the keys go wherever "Modificar" has put the focus, and the old
  // "DTO. 88/99" must be gone.
  typeKeys("RES 1");
  click(e, "guardar");
  EXPECT_EQ(m.db().scalar("SELECT normativa FROM establecimientos").toString(), "RES 1");
}

TEST_F(EditorTest, UnknownProvinceShowsTheFirstEntryAndSavesItsCode) {
  // Inserted straight into the table, because the editor's own list offers no province with code
  // 99.
  m.insert("establecimientos", {{"cue", "1"}, {"anexo", "0"}, {"descripcio", "X"}, {"domicilio", "Y"}, {"copost", 1},
                                {"gestion", 1}, {"turnos", 1}, {"situacion", 1}, {"provincia", 99}});
  auto* e = openEditor();
  EXPECT_EQ(list(e, "PROVINCIA1")->currentText(), "--------");
  click(e, "modificar");
  click(e, "guardar");
  // Saving stores what the list shows, so the unknown 99 is replaced by 2, the code of the first
  // entry, though nobody touched the field.
  EXPECT_EQ(m.db().scalar("SELECT provincia FROM establecimientos").toInt(), 2);
}

TEST_F(EditorTest, SalirAsksOnlyWhileEditing) {
  auto* e = openEditor();
  click(e, "agregar");
  // The answer 7 declines to leave, so the editor stays open and its opener stays disabled.
  m.messages.answer({7});
  click(e, "salir");
  EXPECT_TRUE(e->isVisible());
  EXPECT_FALSE(opener.isEnabled());
  click(e, "cancelar");
  m.messages.clear();
  click(e, "salir");
  // After "cancelar" nothing is being edited, so leaving asks nothing and gives the opener its
  // input back.
  EXPECT_TRUE(m.messages.shown.isEmpty());
  EXPECT_FALSE(e->isVisible());
  EXPECT_TRUE(opener.isEnabled());
}

TEST_F(EditorTest, SearchHandsBackAStoredRowWithoutChangingTheMode) {
  add("1234567", "00", "ESCUELA UNO");
  add("7654321", "01", "ESCUELA DOS");
  auto* e = openEditor();
  click(e, "agregar");
  click(e, "buscar");
  auto* s = e->search();
  ASSERT_TRUE(s);
  type(s, "DESCRIPCIO1", "DOS");
  click(s, "filtrar");
  // Asserted because "aceptar" hands back a row of the filtered list, which must be the second
  // establishment alone.
  ASSERT_EQ(s->shownRows(), 1);
  click(s, "aceptar");
  EXPECT_EQ(edit(e, "CUE1")->text(), "7654321");
  EXPECT_EQ(list(e, "PROVINCIA1")->currentText(), "CORDOBA");
  EXPECT_TRUE(enabled(e, "guardar"));
  m.messages.clear();
  click(e, "guardar");
  // The screen now shows a stored establishment but is still in add mode, so saving tries to add
  // its key a second time and is refused.
  EXPECT_EQ(m.messages.last(), "Establecimiento ya Cargado");
}

TEST_F(EditorTest, SearchLosingTheFocusWhileTypingHandsNothingBack) {
  add("1234567", "00", "ESCUELA UNO");
  auto* e = openEditor();
  click(e, "agregar");
  type(e, "DESCRIPCIO1", "A MEDIO ESCRIBIR");
  click(e, "buscar");
  // Bringing the editor to the front takes the focus from the search. While a row is being added,
  // this must not overwrite the text typed so far.
  bringToFront(e);
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "A MEDIO ESCRIBIR");
  click(e, "cancelar");
  click(e, "buscar");
  bringToFront(e);
  // Outside editing the same loss of focus does fill the editor with the stored row, so the two
  // halves differ only in the mode.
  EXPECT_EQ(edit(e, "DESCRIPCIO1")->text(), "ESCUELA UNO");
}

}  // namespace
