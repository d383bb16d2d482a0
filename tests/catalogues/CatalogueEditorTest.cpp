/*
 * Drives the four catalogue editors as a user would, by clicking buttons and typing into fields,
 * and compares the message boxes and the stored rows with what is expected. Each TEST_P runs once
 * for every row of kExpected, and c() turns that row's screen name into the catalogue being
 * tested. Message boxes are recorded in m.messages, and a test queues answer({7}) before the click
 * that is to get a No; with nothing queued, questions go through as accepted. Since recorded texts
 * pile up and are compared as whole lists, tests clear them before the step they check. The last
 * test opens the same screens by name and checks their captions.
 */
#include <QPointer>
#include <QApplication>
#include <QCheckBox>

#include "widgets/Screens.h"

#include "catalogues/CatalogueFixture.h"
#include "support/OpenWindows.h"

using namespace cal;
using namespace cal::test;

namespace {

// What each editor must say and allow, written out here rather than read
// from the catalogue descriptions, so a wrong text there is caught.
struct Expected {
  // Serves as the key for catalogues::named and also as the last part of the test's name.
  const char* screen;
  // Most characters the DESCRIP1 input takes for a new entry; a longer text already stored may
  // exceed it.
  int chars;
  int chars2;  // 0: no "Descripción a Imprimir"
  // True where a text beginning with OTRO is refused once outer blanks are dropped: "  OTRO X" is
  // refused, "OTR" is accepted.
  bool refusesOtro;
  // Must agree with whether the table has a fechmodi column, which a modification then fills.
  bool stampsModification;
  // Without a close box the window ignores close() and can be left only through "salir".
  bool closeBox;
  const char* alreadyStored;
  // Told when a save or a withdrawal finds no stored row for the entry shown.
  const char* missing;
  // First text told by "eliminar" on an entry in force; on a withdrawn entry the same button tells
  // the recover text instead.
  const char* withdraw;
  const char* recover;
};

// The texts are compared letter by letter. The condicion and califica rows expect the grid
// establishment wording for a missing entry, so a change of that wording in the catalogues has to
// be made here too.
const Expected kExpected[] = {
    {"grillaestab", 50, 15, false, false, false, "Establecimiento de Grilla ya Cargado",
     "Establecimiento de Grilla Inexistente", "El Establecimiento de Grilla se Anulará para carga de Información",
     "El Establecimiento de Grilla se Recuperará para carga de Información"},
    {"condicion", 10, 0, false, true, false, "Establecimiento de Grilla ya Cargado",
     "Establecimiento de Grilla Inexistente", "El Tipo de Condición se Anulará para carga de Información",
     "El Tipo de Condición se Recuperará para carga de Información"},
    {"documento", 17, 0, false, true, true, "Tipo de Documento ya Cargado", "Tipo de Documento Inexistente",
     "El Tipo de Documento se Anulará para carga de Información",
     "El Tipo de Documento se Recuperará para carga de Información"},
    {"califica", 12, 0, true, true, false, "Establecimiento de Grilla ya Cargado",
     "Establecimiento de Grilla Inexistente", "El Tipo de Calificación se Anulará para carga de Información",
     "El Tipo de Calificación se Recuperará para carga de Información"},
};

// GoogleTest finds this function through the namespace of Expected and uses it to show the
// parameter of a failing test. Without it the struct would be printed as raw bytes.
void PrintTo(const Expected& x, std::ostream* os) { *os << x.screen; }

// The blanks at both ends belong to the text and take part in the comparison.
const QString kConfirm = " Confirma su Grabación ? ";
const QString kSaved = "Datos Grabados Correctamente";

// GoogleTest builds a new object for every test and parameter, so each one starts with its own
// installation, message record and opener window.
class EditorTest : public ::testing::TestWithParam<Expected>, public CatalogueFixture {
 protected:
  const Catalogue& c() const { return catalogues::named(GetParam().screen); }
  CatalogueEditor* open() { return openEditor(c()); }

  // "Agregar", the texts, "Guardar".
  void addEntry(CatalogueEditor* e, const QString& descrip, const QString& descrip2 = "IMPRESO", bool deflt = false) {
    // Nothing is checked here: a refused save leaves the add going on, and the caller has to look
    // at the messages or cancel. The default second text keeps the printing description check from
    // firing in tests about something else, and the box is always set, so a tick left from an
    // earlier entry can't slip in.
    click(e, "agregar");
    type(e, "DESCRIP1", descrip);
    if (c().hasSecondText()) type(e, "DESCRIP21", descrip2);
    setTicked(test::box(e, "ELEGIR1"), deflt);
    click(e, "guardar");
  }

  // Looks only at the establishment kCue. A missing row gives an empty list, so indexing with [0]
  // is for rows known to exist, while value(0) also copes with none.
  QVariantList stored(qint64 code, const QString& columns) {
    const auto r = m.db().rows(QString("SELECT %1 FROM %2 WHERE cue = ? AND codigo = ?").arg(columns, c().table),
                               {kCue, code});
    return r.isEmpty() ? QVariantList() : r[0];
  }

  // Stored order, not code order, so last() is the entry added most recently.
  QList<qint64> codes(const QString& cue = kCue) {
    QList<qint64> out;
    for (const auto& r : m.db().rows(QString("SELECT codigo FROM %1 WHERE cue = ? ORDER BY rowid").arg(c().table), {cue}))
      out.append(r[0].toLongLong());
    return out;
  }

  // The order of this list is the order of the true and false values in the tests: agregar,
  // modificar, guardar, cancelar, eliminar, buscar, salir.
  QList<bool> buttons(QWidget* e) {
    QList<bool> out;
    for (const char* b : {"agregar", "modificar", "guardar", "cancelar", "eliminar", "buscar", "salir"})
      out.append(enabled(e, b));
    return out;
  }
};

// Sends all cases through one open editor, so each must leave it ready for the next "agregar". A
// case with an empty refusal is expected to be stored.
TEST_P(EditorTest, ChecksOfGuardarTellTheirMessageAndWriteNothing) {
  const Expected& x = GetParam();
  struct Case {
    QString descrip, descrip2, refusal;
  };
  // Empty for catalogues that accept OTRO, which turns the two OTRO cases below into ordinary
  // saves.
  const QString otro = x.refusesOtro ? "Descripción No Permitida" : "";
  const QList<Case> cases = {
      {"   ", "IMPRESO", "Debe Ingresar la descripción"},
      {"", "", "Debe Ingresar la descripción"},  // only the first failing check is told
      {"NOMBRE", "   ", x.chars2 ? "Debe Ingresar descripción de Impresión" : ""},
      {"OTRO", "OTRO", otro},
      {"  OTRO X", "OTRO", otro},
      {"OTR", "OTR", ""},
      {"  MISMO  ", " MISMO ", ""},
      {"MISMO", "MISMO", ""},  // two entries may share a text
  };
  auto* e = open();
  for (const Case& k : cases) {
    m.messages.clear();
    const qint64 before = m.db().count(c().table);
    addEntry(e, k.descrip, k.descrip2);
    if (!k.refusal.isEmpty()) {
      // Must stop the test on failure, since the next line reads the first recorded box.
      ASSERT_EQ(m.messages.texts(), QStringList{k.refusal}) << k.descrip.toStdString();
      EXPECT_EQ(boxOf(m.messages.shown[0]), kErrorBox);
      EXPECT_TRUE(enabled(e, "guardar")) << "the add goes on";
      EXPECT_EQ(edit(e, "DESCRIP1")->text(), k.descrip) << "the typed text stays";
      EXPECT_EQ(m.db().count(c().table), before);
      // Ends the refused add; otherwise "agregar" would still be disabled for the next case.
      // Whatever the cancel asks is dropped by the clear at the top of the loop.
      click(e, "cancelar");
    } else {
      EXPECT_EQ(m.messages.texts(), (QStringList{kConfirm, kSaved})) << k.descrip.toStdString();
      ASSERT_EQ(m.db().count(c().table), before + 1);
      const auto r = stored(codes().last(), c().hasSecondText() ? "descrip, descrip2" : "descrip");
      // Outer blanks are dropped on saving: "  MISMO  " is stored as "MISMO".
      EXPECT_EQ(r[0].toString(), k.descrip.trimmed());
      if (c().hasSecondText()) {
        EXPECT_EQ(r[1].toString(), k.descrip2.trimmed());
      }
      EXPECT_FALSE(enabled(e, "guardar"));
    }
  }
}

// Checks capitals and width in the input itself, then that the cut text is what gets stored.
TEST_P(EditorTest, InputTakesCapitalsAndItsWidth) {
  const Expected& x = GetParam();
  auto* e = open();
  click(e, "agregar");
  typeAsUser(e, "DESCRIP1", "escuela");
  EXPECT_EQ(edit(e, "DESCRIP1")->text(), "ESCUELA");
  // Sixty is more than the widest input, 50, so the text is cut in all four editors; 20 does the
  // same below for the second text's 15.
  type(e, "DESCRIP1", QString(60, 'A'));
  EXPECT_EQ(edit(e, "DESCRIP1")->text().size(), x.chars);
  // The second input exists in every editor and is merely hidden where the catalogue has no
  // printing text.
  EXPECT_EQ(edit(e, "DESCRIP21")->isVisible(), x.chars2 > 0);
  if (x.chars2) {
    type(e, "DESCRIP21", QString(20, 'B'));
    EXPECT_EQ(edit(e, "DESCRIP21")->text().size(), x.chars2);
  }
  click(e, "guardar");
  EXPECT_EQ(stored(1, "descrip")[0].toString(), QString(x.chars, 'A'));
}

// Follows the numbering from the first entry, 1, to the last possible code, 9999, and on to the
// refusal after it.
TEST_P(EditorTest, NewCodesFollowTheHighestOfTheEstablishmentWithdrawnIncluded) {
  auto* e = open();
  addEntry(e, "PRIMERA");
  EXPECT_EQ(codes(), QList<qint64>{1});
  EXPECT_TRUE(stored(1, "fechalta")[0].isValid());

  // Puts 2 to 5 straight into the table while the editor is open, with 5 withdrawn. The next code
  // must be 6: skipping withdrawn entries would give 5 again, and counting the other
  // establishment's 9 would give 10. It also shows that the highest code is looked up at the save,
  // not at opening.
  for (int code = 2; code <= 5; ++code) entry(c(), code, "ENTRADA", 0, code == 5);
  entry(c(), 9, "AJENA", 0, false, "7654321");
  addEntry(e, "SEXTA");
  EXPECT_EQ(codes(), (QList<qint64>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(codes("7654321"), QList<qint64>{9});

  // "Modificar" and "Dar de Baja" then act on the entry just added.
  click(e, "modificar");
  type(e, "DESCRIP1", "SEXTA BIS");
  click(e, "guardar");
  EXPECT_EQ(stored(6, "descrip")[0].toString(), "SEXTA BIS");
  m.messages.clear();
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), (QStringList{GetParam().withdraw, kConfirm, kSaved}));
  EXPECT_TRUE(stored(6, "fechbaja")[0].isValid());
  EXPECT_FALSE(edit(e, "FECHBAJA1")->text().isEmpty());

  // The code column holds four digits: 9999 is the last code given, and
  // past it nothing is stored.
  entry(c(), 9998, "PENULTIMA");
  m.messages.clear();
  addEntry(e, "ULTIMA");
  EXPECT_EQ(m.messages.texts(), (QStringList{kConfirm, kSaved}));
  EXPECT_EQ(stored(9999, "descrip").value(0).toString(), "ULTIMA");
  m.messages.clear();
  addEntry(e, "NO CABE");
  // The limit is found only after the user has confirmed, so the question comes first and the
  // refusal second.
  EXPECT_EQ(m.messages.texts(),
            (QStringList{kConfirm, "No quedan códigos libres en este catálogo: el último posible es 9999"}));
  EXPECT_EQ(m.messages.shown.value(1).type, 48);
  EXPECT_TRUE(enabled(e, "guardar"));
  // Codes 1 to 6, 9998 and 9999; the refused entry adds none.
  EXPECT_EQ(codes().size(), 8);
  EXPECT_EQ(m.db().count(c().table, "descrip = 'NO CABE'"), 0);
}

// A modification may change the text and the default flag, but has to leave the code and the dates
// of entry and withdrawal alone.
TEST_P(EditorTest, ModifyingRewritesOnlyTextsAndFlag) {
  entry(c(), 4, "CUATRO");
  auto* e = open();
  const auto before = stored(4, "fechalta, fechbaja");
  click(e, "modificar");
  EXPECT_TRUE(enabled(e, "guardar"));
  EXPECT_FALSE(fields::isLocked(edit(e, "DESCRIP1")));
  type(e, "DESCRIP1", " NUEVA  ");
  click(e, "guardar");
  const auto after = stored(4, "descrip, fechalta, fechbaja");
  EXPECT_EQ(after[0].toString(), "NUEVA");
  // The two queries list different columns: fechalta is second in after but first in before.
  EXPECT_EQ(after[1], before[0]);
  EXPECT_TRUE(after[2].isNull());
  // The column may be read only where the table has it, hence the condition around the query.
  if (c().stampsModification()) {
    EXPECT_TRUE(stored(4, "fechmodi")[0].isValid());
  }
  EXPECT_EQ(GetParam().stampsModification, c().def().has("fechmodi"));
  EXPECT_EQ(codes(), QList<qint64>{4});
}

// Twenty letters exceed the inputs of 10, 17 and 12 characters; in grillaestab, with 50, the text
// simply fits. Only the flag is changed before saving, so a text cut while being shown would be
// written back shortened and noticed here.
TEST_P(EditorTest, AStoredTextLongerThanTheInputIsKeptWhole) {
  const QString longText = QString(20, 'L');
  entry(c(), 1, longText);
  auto* e = open();
  EXPECT_EQ(edit(e, "DESCRIP1")->text(), longText);
  click(e, "modificar");
  setTicked(test::box(e, "ELEGIR1"), true);
  click(e, "guardar");
  EXPECT_EQ(stored(1, "descrip")[0].toString(), longText);
  click(e, "agregar");
  type(e, "DESCRIP1", QString(60, 'A'));
  EXPECT_EQ(edit(e, "DESCRIP1")->text().size(), GetParam().chars) << "a new entry takes the input's width again";
}

// Setting the flag on one entry has to clear it on the others of the same establishment, and on
// those alone.
TEST_P(EditorTest, OneDefaultEntryPerEstablishment) {
  entry(c(), 2, "DOS");
  // The earlier default is a withdrawn entry, so the count of 1 after the save shows that clearing
  // reaches withdrawn rows too.
  entry(c(), 1, "UNO BAJA", 1, true);
  entry(c(), 1, "AJENO", 1, false, "7654321");
  auto* e = open();  // shows the first in stored order: code 2
  click(e, "modificar");
  setTicked(test::box(e, "ELEGIR1"), true);
  click(e, "guardar");
  EXPECT_EQ(m.db().count(c().table, "cue = ? AND elegir = 1", {kCue}), 1);
  EXPECT_EQ(stored(2, "elegir")[0].toInt(), 1);
  EXPECT_EQ(m.db().count(c().table, "cue = '7654321' AND elegir = 1"), 1) << "another establishment keeps its own";

  click(e, "modificar");
  setTicked(test::box(e, "ELEGIR1"), false);
  click(e, "guardar");
  EXPECT_EQ(m.db().count(c().table, "cue = ? AND elegir = 1", {kCue}), 0) << "clearing the box leaves none";

  addEntry(e, "NUEVA", "IMPRESO", true);
  // Code 3 follows the highest code in use, 2.
  EXPECT_EQ(stored(3, "elegir")[0].toInt(), 1);
  click(e, "eliminar");
  EXPECT_EQ(stored(3, "elegir")[0].toInt(), 1) << "a withdrawn entry stays the default";
  EXPECT_EQ(m.db().count(c().table, "cue = ? AND elegir = 1", {kCue}), 1);
}

// The entry with code 3 was stored first and is withdrawn, yet it is the one shown. It can't be
// modified until "eliminar", which works both ways, has recovered it.
TEST_P(EditorTest, FirstStoredEntryIsShownEvenWhenWithdrawn) {
  entry(c(), 3, "TRES RETIRADA", 0, true);
  entry(c(), 1, "UNO");
  auto* e = open();
  EXPECT_EQ(edit(e, "DESCRIP1")->text(), "TRES RETIRADA");
  EXPECT_FALSE(edit(e, "FECHBAJA1")->text().isEmpty());
  EXPECT_TRUE(fields::isLocked(edit(e, "FECHBAJA1")));
  EXPECT_TRUE(fields::isLocked(edit(e, "DESCRIP1")));

  m.messages.clear();
  click(e, "modificar");
  ASSERT_EQ(m.messages.texts(), QStringList{"No se pueden modificar Datos"});
  EXPECT_EQ(boxOf(m.messages.shown[0]), (Box{64, "Corrección de Datos"}));
  EXPECT_FALSE(enabled(e, "guardar"));

  m.messages.clear();
  // The single No goes to the confirmation: the recover text still leads on to kConfirm, and no
  // saved message follows.
  m.messages.answer({7});
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), (QStringList{GetParam().recover, kConfirm}));
  EXPECT_EQ(m.messages.shown[0].title, "Baja de establecimiento");
  EXPECT_TRUE(stored(3, "fechbaja")[0].isValid()) << "No changes nothing";

  m.messages.clear();
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), (QStringList{GetParam().recover, kConfirm, kSaved}));
  EXPECT_TRUE(stored(3, "fechbaja")[0].isNull());
  EXPECT_TRUE(edit(e, "FECHBAJA1")->text().isEmpty());
}

// Walks through the button states: nothing stored, adding, and cancelled.
TEST_P(EditorTest, StatesFromOpeningOnAnEmptyCatalogue) {
  auto* e = open();
  EXPECT_TRUE(m.messages.shown.isEmpty());
  EXPECT_EQ(buttons(e), (QList<bool>{true, false, false, false, false, true, true}));
  EXPECT_TRUE(fields::isLocked(edit(e, "DESCRIP1")));
  EXPECT_TRUE(fields::isLocked(test::box(e, "ELEGIR1")));
  click(e, "agregar");
  EXPECT_EQ(buttons(e), (QList<bool>{false, false, true, true, false, true, true}));
  EXPECT_FALSE(fields::isLocked(edit(e, "DESCRIP1")));
  EXPECT_FALSE(fields::isLocked(test::box(e, "ELEGIR1")));
  click(e, "cancelar");
  // After a cancel "modificar" and "eliminar" are enabled although nothing is stored, so the
  // refusal has to come from the click itself, as checked next.
  EXPECT_EQ(buttons(e), (QList<bool>{true, true, false, false, true, true, true}));
  m.messages.clear();
  click(e, "modificar");
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), (QStringList{"No se pueden modificar Datos", "Debe seleccionar Establecimiento de Grilla"}));
  EXPECT_EQ(m.messages.shown[1].type, 48);
}

// The flag is cleared before opening, because the editor looks for the principal establishment at
// that moment. Leaving must still work and give the opener window back.
TEST_P(EditorTest, WithoutPrincipalEstablishmentOnlySalirWorks) {
  m.db().exec("UPDATE establecimientos SET principal = 0");
  auto* e = open();
  ASSERT_EQ(m.messages.texts(), QStringList{"Debe seleccionar Establecimiento Principal de Carga"});
  EXPECT_EQ(boxOf(m.messages.shown[0]), kErrorBox);
  EXPECT_EQ(buttons(e), (QList<bool>{false, false, false, false, false, false, true}));
  click(e, "salir");
  EXPECT_FALSE(e->isVisible());
  EXPECT_TRUE(opener.isEnabled());
}

// Only the principal flag decides which establishment is edited; its withdrawal date neither
// blocks the editor nor brings up a message.
TEST_P(EditorTest, AWithdrawnPrincipalEstablishmentIsEditedLikeAnother) {
  m.db().exec("UPDATE establecimientos SET fechbaja = '2022-01-01 00:00:00'");
  auto* e = open();
  EXPECT_TRUE(m.messages.shown.isEmpty());
  addEntry(e, "ENTRADA");
  EXPECT_EQ(codes(), QList<qint64>{1});
}

// Declines the save of a new entry and then treats it as if it existed. Both ways of writing must
// notice that no row is there and store nothing.
TEST_P(EditorTest, ARowNeverStoredIsUnknownToSaveAndBaja) {
  const Expected& x = GetParam();
  auto* e = open();
  click(e, "agregar");
  type(e, "DESCRIP1", "NUNCA");
  if (c().hasSecondText()) type(e, "DESCRIP21", "NUNCA");
  m.messages.answer({7});
  click(e, "guardar");
  EXPECT_EQ(m.messages.texts(), QStringList{kConfirm});
  EXPECT_TRUE(enabled(e, "guardar")) << "a No leaves the add going on";
  click(e, "cancelar");
  EXPECT_EQ(edit(e, "DESCRIP1")->text(), "NUNCA") << "cancelling keeps what was typed";
  EXPECT_TRUE(fields::isLocked(edit(e, "DESCRIP1")));

  m.messages.clear();
  click(e, "modificar");  // the declined save gave the row its establishment
  EXPECT_TRUE(enabled(e, "guardar"));
  click(e, "guardar");
  // Saving asks first and looks for the row afterwards. "eliminar" does it the other way round, so
  // below the missing text comes without kConfirm before it.
  EXPECT_EQ(m.messages.texts(), (QStringList{kConfirm, x.missing}));
  click(e, "cancelar");
  m.messages.clear();
  click(e, "eliminar");
  EXPECT_EQ(m.messages.texts(), (QStringList{x.withdraw, x.missing}));
  EXPECT_EQ(m.db().count(c().table), 0);
}

// Cancelling locks the fields again without reloading the row, so screen and table differ until a
// later save.
TEST_P(EditorTest, CancelKeepsTheTypedTextForALaterModify) {
  entry(c(), 1, "UNO");
  auto* e = open();
  click(e, "modificar");
  type(e, "DESCRIP1", "DOS");
  // Only the first "cancelar" gets the No; the second finds no queued answer and goes through.
  m.messages.answer({7});
  click(e, "cancelar");
  EXPECT_TRUE(enabled(e, "guardar")) << "a No to the cancel question goes on editing";
  click(e, "cancelar");
  EXPECT_EQ(edit(e, "DESCRIP1")->text(), "DOS");
  EXPECT_EQ(stored(1, "descrip")[0].toString(), "UNO");
  // Nothing is typed between these two clicks, so the DOS that gets stored is the text left from
  // the cancelled edit.
  click(e, "modificar");
  click(e, "guardar");
  EXPECT_EQ(stored(1, "descrip")[0].toString(), "DOS");
}

// Tries both ways out during an add, first with a No and then accepted, and checks that the opener
// window stays disabled until the editor has gone.
TEST_P(EditorTest, LeavingAsksWhileEditingAndOnlyDocumentoHasACloseBox) {
  auto* e = open();
  click(e, "agregar");
  m.messages.answer({7});
  click(e, "salir");
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(m.messages.texts(), QStringList{" Sale y Pierde los Datos Ingresados ? "});
  EXPECT_FALSE(opener.isEnabled());

  // The title bar's close box, with the new entry unsaved: where there is
  // one, it asks what "Salir" asks, and a No keeps what was typed.
  type(e, "DESCRIP1", "NUEVA");
  const QStringList asked = GetParam().closeBox ? QStringList{" Sale y Pierde los Datos Ingresados ? "} : QStringList{};
  m.messages.clear();
  // Queued only where a question will come; elsewhere the No would stay waiting and be given to
  // the "salir" further down.
  if (GetParam().closeBox) m.messages.answer({7});
  e->close();
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(m.messages.texts(), asked);
  EXPECT_EQ(edit(e, "DESCRIP1")->text(), "NUEVA");
  m.messages.clear();
  e->close();
  EXPECT_EQ(e->isVisible(), !GetParam().closeBox);
  EXPECT_EQ(m.messages.texts(), asked);
  EXPECT_EQ(bool(e->windowFlags() & Qt::WindowCloseButtonHint), GetParam().closeBox);
  // Editors without a close box are still open at this point and have to be left through "salir".
  if (e->isVisible()) {
    click(e, "salir");
    EXPECT_FALSE(e->isVisible());
  }
  EXPECT_TRUE(opener.isEnabled());
}

// The function supplies the end of each test name, such as condicion, so screen names must differ
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Catalogues, EditorTest, ::testing::ValuesIn(kExpected),
                         [](const ::testing::TestParamInfo<Expected>& i) { return std::string(i.param.screen); });

// Opens each editor through screens::open, by name, as opposed to the fixture's openEditor. It is
// a plain test without parameters, so it creates the fixture itself.
TEST(CatalogueEditors, TheConfigurationEntriesOpenThem) {
  CatalogueFixture f;
  const QList<QPair<const char*, const char*>> expected = {{"grillaestab", "Establecimientos para la Grilla"},
                                                           {"condicion", "Tipos de Condición"},
                                                           {"documento", "Tipos de Documento"},
                                                           {"califica", "Tipos de Calificación"}};
  for (const auto& [name, caption] : expected) {
    ASSERT_TRUE(screens::open(name, f.m.db(), &f.opener)) << name;
    // QPointer becomes null when the window is destroyed, so the delete at the end of the loop
    // does nothing if closing has already freed it.
    QPointer<QWidget> opened = openWindow(name);
    ASSERT_TRUE(opened) << name;
    EXPECT_EQ(opened->windowTitle(), caption);
    EXPECT_FALSE(f.opener.isEnabled());
    click(opened, "salir");
    EXPECT_TRUE(f.opener.isEnabled());
    delete opened;  // when closing has not done it yet
  }
}

}  // namespace
