/*
 * Checks the quick-add screen, which adds a catalogue entry on behalf of another screen and
 * reports back through QuickAddCaller. StandInCaller takes the calls and notes them in told, so
 * tests can compare which were made and in what order. The usual path is open, typeEntry, guardar:
 * the caller's screen is disabled meanwhile, then enabled, its lists refilled and the asking field
 * set to the new code. Leaving without saving refills the lists as well but puts the field back as
 * it was. The cases run once per row of kExpected, apart from the last one.
 */
#include <QCheckBox>

#include "catalogues/CatalogueFixture.h"
#include "catalogues/QuickAddCaller.h"
#include "catalogues/ui/CatalogueQuickAdd.h"
#include "establishments/Establishments.h"

using namespace cal;
using namespace cal::test;

namespace {

// Plays the transcript editor: records what the quick-add screen tells it.
class StandInCaller : public QuickAddCaller {
 public:
  QWidget* widget() override { return &screen; }
  void refillGradeLists(const QString& column, const Entries& entries) override {
    // The suffix betrays a refill that comes while the screen is still disabled. The expected
    // texts don't have it, so the screen must be enabled before the lists are refilled.
    told.append("listas " + column + (screen.isEnabled() ? "" : " (deshabilitado)"));
    listed = entries;
  }
  void setAskingRowCode(const QString& column, const QString& solapa, qint64 code) override {
    told.append(QString("fila %1 %2 = %3").arg(solapa, column).arg(code));
  }
  void restoreAskingRow(const QString& column, const QString& solapa) override {
    told.append(QString("fila %1 %2 como estaba").arg(solapa, column));
  }
  void refillDocumentTypes(const Entries& entries) override {
    told.append(QString("tipos de documento") + (screen.isEnabled() ? "" : " (deshabilitado)"));
    listed = entries;
  }
  void selectDocumentType(qint64 code) override { told.append(QString("tipo de documento = %1").arg(code)); }
  void restoreDocumentType() override { told.append("tipo de documento como estaba"); }

  QWidget screen;
  QStringList told;
  Entries listed;
};

// What sets one quick-add screen apart. name is the catalogue key, the object name and the test
// suffix at once.
struct Expected {
  const char* name;
  const char* caption;
  const char* column;  // empty: the document type
  qint64 nextCode;     // after the fixed entries of a new establishment
  bool showsDefault;
  // Whether guardar turns down a description that begins with OTRO, leading blanks aside.
  bool refusesOtro;
  // Whether modificar and eliminar are enabled after cancelar, when no stored entry is on screen.
  bool keepsModify;
  const char* withdraw;
  // Refusal shown when modificar and guardar, or eliminar, find no stored entry for the row.
  const char* missing;
  bool closeBox;
};

void PrintTo(const Expected& x, std::ostream* os) { *os << x.name; }

const Expected kExpected[] = {
    {"gridestab", "Establecimientos para la Grilla", "establecim", 3, true, false, false,
     "El Establecimiento de Grilla se Anulará para carga de Información", "Establecimiento de Grilla Inexistente", false},
    {"gridcondi", "Tipos de Condición", "condicion", 6, true, false, false,
     "El Tipo de Condición se Anulará para carga de Información", "Establecimiento de Grilla Inexistente", false},
    {"gridocum", "Tipos de Documento", "", 32, true, true, true,
     "El Tipo de Documento se Anulará para carga de Información", "Tipo de Documento Inexistente", true},
    {"gridcali", "Tipos de Calificación", "califica2", 3, false, true, true,
     "El Tipo de Calificación se Anulará para carga de Información", "Establecimiento de Grilla Inexistente", false},
};

const QString kConfirm = " Confirma su Grabación ? ";
const QString kSaved = "Datos Grabados Correctamente";

class QuickAddTest : public ::testing::TestWithParam<Expected>, public CatalogueFixture {
 protected:
  // The base classes are built first, so the install and its principal establishment exist before
  // the fixed entries are seeded for them. nextCode counts on these: gridocum has 31, so its next
  // code is 32.
  QuickAddTest() { seedCatalogues(m.db(), kCue, kAnexo); }

  const Catalogue& c() const { return catalogues::named(GetParam().name); }
  bool documents() const { return QString(GetParam().column).isEmpty(); }

  // "segundo" is the solapa that comes back in the "fila" calls; the document type has none. keep
  // clears WA_DeleteOnClose, so a test can still ask a closed screen whether it is visible.
  CatalogueQuickAdd* open() {
    auto* q = keep(new CatalogueQuickAdd(m.db(), c(), caller, documents() ? QString() : "segundo"));
    q->open();
    return q;
  }

  void typeEntry(QWidget* q, const QString& descrip) {
    typeAsUser(q, "DESCRIP1", descrip);
    // Filled where it exists because guardar refuses a blank printed text.
    if (c().hasSecondText()) typeAsUser(q, "DESCRIP21", descrip.left(15));
  }

  // What the caller is told when nothing was saved.
  QStringList toldUnsaved() const {
    if (documents()) return {"tipos de documento", "tipo de documento como estaba"};
    return {QString("listas ") + GetParam().column, QString("fila segundo %1 como estaba").arg(GetParam().column)};
  }

  // Enabled states in the order of the names below, the order the expected lists follow. {false,
  // false, true, true, false, false, true} means adding: guardar, cancelar and salir.
  QList<bool> buttons(QWidget* q) {
    QList<bool> out;
    for (const char* b : {"agregar", "modificar", "guardar", "cancelar", "eliminar", "buscar", "salir"})
      out.append(enabled(q, b));
    return out;
  }

  StandInCaller caller;
};

TEST_P(QuickAddTest, OpensReadyToAddOverItsCaller) {
  auto* q = open();
  EXPECT_EQ(q->objectName(), GetParam().name);
  EXPECT_EQ(q->windowTitle(), GetParam().caption);
  EXPECT_TRUE(m.messages.shown.isEmpty());
  EXPECT_FALSE(caller.screen.isEnabled());
  EXPECT_EQ(buttons(q), (QList<bool>{false, false, true, true, false, false, true}));
  EXPECT_FALSE(fields::isLocked(edit(q, "DESCRIP1")));
  EXPECT_TRUE(edit(q, "DESCRIP1")->text().isEmpty());
  EXPECT_EQ(test::box(q, "ELEGIR1")->isVisible(), GetParam().showsDefault);
  EXPECT_TRUE(caller.told.isEmpty());
  q->close();
  EXPECT_EQ(q->isVisible(), !GetParam().closeBox) << "only gridocum has a close box";
}

TEST_P(QuickAddTest, SavingClosesAndAnswersTheAskingFieldWithTheNewEntry) {
  const Expected& x = GetParam();
  m.db().exec(QString("UPDATE %1 SET fechbaja = '2021-01-01 00:00:00' WHERE codigo = 1").arg(c().table));
  auto* q = open();
  typeEntry(q, "nueva");
  click(q, "guardar");
  EXPECT_EQ(m.messages.texts(), (QStringList{kConfirm, kSaved}));
  EXPECT_FALSE(q->isVisible());
  EXPECT_TRUE(caller.screen.isEnabled());
  EXPECT_EQ(m.db().scalar(QString("SELECT descrip FROM %1 WHERE codigo = ?").arg(c().table), {x.nextCode}).toString(),
            "NUEVA");

  ASSERT_FALSE(caller.listed.isEmpty());
  EXPECT_EQ(caller.listed.last(), qMakePair(x.nextCode, QString("NUEVA")));
  if (documents()) {
    EXPECT_EQ(caller.told, (QStringList{"tipos de documento", QString("tipo de documento = %1").arg(x.nextCode)}));
    EXPECT_EQ(caller.listed.size(), x.nextCode) << "withdrawn document types stay listed";
    EXPECT_EQ(caller.listed.first().first, 1);
  } else {
    EXPECT_EQ(caller.told, (QStringList{QString("listas ") + x.column,
                                        QString("fila segundo %1 = %2").arg(x.column).arg(x.nextCode)}));
    // For gridestab, codes 1 and 2 are seeded and 3 is new; without 1 that leaves 2 entries, which
    // is nextCode - 1.
    EXPECT_EQ(caller.listed.size(), x.nextCode - 1) << "the withdrawn entry is left out";
    EXPECT_EQ(caller.listed.first().first, 2);
  }
}

TEST_P(QuickAddTest, TheDefaultBoxMakesTheOnlyDefaultWhereOffered) {
  auto* q = open();
  typeEntry(q, "NUEVA");
  if (GetParam().showsDefault) setTicked(test::box(q, "ELEGIR1"), true);
  click(q, "guardar");
  // Code 1 is the seeded default. Saving with the box ticked takes that from it, and where the box
  // isn't offered it stays.
  const QList<qint64> expected = GetParam().showsDefault ? QList<qint64>{GetParam().nextCode} : QList<qint64>{1};
  EXPECT_EQ(defaults(c()), expected);
}

TEST_P(QuickAddTest, LeavingWithoutSavingRefillsTheListsAndPutsTheFieldBack) {
  struct Way {
    const char* name;
    std::function<void(CatalogueQuickAdd*)> leave;
    QStringList asked;
  };
  QList<Way> ways = {
      {"Cancelar y Salir", [](CatalogueQuickAdd* q) { click(q, "cancelar"); click(q, "salir"); },
       {" Confirma la Cancelación ? "}},
      {"Salir", [](CatalogueQuickAdd* q) { click(q, "salir"); }, {" Sale y Pierde los Datos Ingresados ? "}},
  };
  // Only a screen with a close box can be left by close(); the others stay open, as
  // OpensReadyToAddOverItsCaller checks.
  if (GetParam().closeBox)
    ways.append({"cuadro de cierre", [](CatalogueQuickAdd* q) { q->close(); }, {" Sale y Pierde los Datos Ingresados ? "}});
  for (const Way& w : ways) {
    caller.told.clear();
    m.messages.clear();
    auto* q = open();
    typeEntry(q, "SIN GUARDAR");
    w.leave(q);
    EXPECT_FALSE(q->isVisible()) << w.name;
    EXPECT_EQ(m.messages.texts(), w.asked) << w.name;
    EXPECT_EQ(caller.told, toldUnsaved()) << w.name;
    EXPECT_TRUE(caller.screen.isEnabled()) << w.name;
    // The lists are refilled though nothing was saved, so they hold just the seeded entries.
    EXPECT_EQ(caller.listed.size(), GetParam().nextCode - 1) << w.name;
  }
  EXPECT_EQ(m.db().count(c().table, "descrip = 'SIN GUARDAR'"), 0);
}

TEST_P(QuickAddTest, ANoToAQuestionKeepsTheScreenAddingAndTellsNothing) {
  auto* q = open();
  typeEntry(q, "NUEVA");
  // 7 answers No, once for each of the three questions below.
  m.messages.answer({7, 7, 7});
  click(q, "guardar");
  click(q, "cancelar");
  click(q, "salir");
  EXPECT_EQ(m.messages.texts(), (QStringList{kConfirm, " Confirma la Cancelación ? ", " Sale y Pierde los Datos Ingresados ? "}));
  EXPECT_TRUE(q->isVisible());
  EXPECT_TRUE(enabled(q, "guardar"));
  EXPECT_EQ(edit(q, "DESCRIP1")->text(), "NUEVA");
  EXPECT_TRUE(caller.told.isEmpty());
  EXPECT_FALSE(caller.screen.isEnabled());
}

TEST_P(QuickAddTest, ChecksOfGuardarKeepTheScreenAdding) {
  const Expected& x = GetParam();
  struct Case {
    QString descrip, descrip2, refusal;
  };
  const QString otro = x.refusesOtro ? "Descripción No Permitida" : "";
  // An empty refusal means the entry is saved. That happens with "NUEVA" and a blank second text
  // where the catalogue has no such field, and with OTRO where it is allowed. " OTRO MAS" shows
  // that a leading blank doesn't hide the forbidden word.
  const QList<Case> cases = {{"   ", "X", "Debe Ingresar la descripción"},
                             {"NUEVA", " ", c().hasSecondText() ? "Debe Ingresar descripción de Impresión" : ""},
                             {"OTRO", "OTRO", otro},
                             {" OTRO MAS", "OTRO", otro}};
  for (const Case& k : cases) {
    m.messages.clear();
    caller.told.clear();
    auto* q = open();
    type(q, "DESCRIP1", k.descrip);
    if (c().hasSecondText()) type(q, "DESCRIP21", k.descrip2);
    click(q, "guardar");
    if (k.refusal.isEmpty()) {
      EXPECT_FALSE(q->isVisible()) << k.descrip.toStdString();
      continue;
    }
    // The refusal is the sole message, so the checks come before the question that asks for
    // confirmation.
    EXPECT_EQ(m.messages.texts(), QStringList{k.refusal}) << k.descrip.toStdString();
    EXPECT_EQ(boxOf(m.messages.shown[0]), kErrorBox);
    EXPECT_TRUE(q->isVisible());
    EXPECT_TRUE(enabled(q, "guardar"));
    EXPECT_TRUE(caller.told.isEmpty());
    click(q, "cancelar");
    click(q, "salir");
  }
}

TEST_P(QuickAddTest, AtRestAfterCancelTheRowBeingAddedIsNeverAStoredEntry) {
  const Expected& x = GetParam();
  auto* q = open();
  click(q, "cancelar");
  if (!x.keepsModify) {
    EXPECT_EQ(buttons(q), (QList<bool>{true, false, false, false, false, false, true}));
    return;
  }
  EXPECT_EQ(buttons(q), (QList<bool>{true, true, false, false, true, false, true}));
  m.messages.clear();
  click(q, "modificar");
  click(q, "eliminar");
  // The row has no establishment yet, so both buttons are refused at once, without a question.
  EXPECT_EQ(m.messages.texts(), (QStringList{"No se pueden modificar Datos", "Debe seleccionar Establecimiento de Grilla"}));

  click(q, "agregar");
  EXPECT_EQ(buttons(q), (QList<bool>{false, false, true, true, false, false, true}));
  typeEntry(q, "NUEVA");
  m.messages.answer({7});
  click(q, "guardar");  // declined, but the row now carries the establishment
  click(q, "cancelar");
  m.messages.clear();
  click(q, "modificar");
  EXPECT_TRUE(enabled(q, "guardar"));
  click(q, "guardar");
  click(q, "cancelar");
  click(q, "eliminar");
  // In order: guardar asks and then finds no stored entry, cancelar asks, eliminar asks and fails
  // the same way. The messages of the declined guardar and the first cancelar were cleared away
  // before.
  EXPECT_EQ(m.messages.texts(), (QStringList{kConfirm, x.missing, " Confirma la Cancelación ? ", x.withdraw, x.missing}));
  EXPECT_TRUE(q->isVisible());
  EXPECT_EQ(m.db().count(c().table, "descrip = 'NUEVA'"), 0);
}

TEST_P(QuickAddTest, AnEmptyCatalogueOpensAtRest) {
  m.db().exec(QString("DELETE FROM %1").arg(c().table));
  auto* q = open();
  EXPECT_EQ(buttons(q), (QList<bool>{true, false, false, false, false, false, true}));
  // With no codes stored, the first one given is 1.
  click(q, "agregar");
  typeEntry(q, "PRIMERA");
  click(q, "guardar");
  EXPECT_EQ(caller.listed, (QuickAddCaller::Entries{{1, "PRIMERA"}}));
}

TEST_P(QuickAddTest, WithoutPrincipalEstablishmentOnlySalirAndNothingIsListed) {
  m.db().exec("UPDATE establecimientos SET principal = 0");
  auto* q = open();
  EXPECT_EQ(m.messages.texts(), QStringList{"Debe seleccionar Establecimiento Principal de Carga"});
  EXPECT_EQ(buttons(q), (QList<bool>{false, false, false, false, false, false, true}));
  click(q, "salir");
  // toldUnsaved starts with the refill; without a principal establishment there is none, so just
  // the call that puts the field back remains.
  QStringList expected = toldUnsaved();
  expected.removeFirst();
  EXPECT_EQ(caller.told, expected);
  EXPECT_TRUE(caller.screen.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Catalogues, QuickAddTest, ::testing::ValuesIn(kExpected),
                         [](const ::testing::TestParamInfo<Expected>& i) { return std::string(i.param.name); });

TEST(QuickAddGrid, EstablishmentListsShowThePrintedText) {
  CatalogueFixture f;
  seedCatalogues(f.m.db(), CatalogueFixture::kCue, CatalogueFixture::kAnexo);
  StandInCaller caller;
  auto* q = f.keep(new CatalogueQuickAdd(f.m.db(), catalogues::named("gridestab"), caller, "quinto"));
  q->open();
  // The two texts differ, so the list shows which one is used: 3 comes back as "OTRA CIUDAD", the
  // printed text.
  type(q, "DESCRIP1", "ESCUELA DE LA OTRA CIUDAD");
  type(q, "DESCRIP21", "OTRA CIUDAD");
  click(q, "guardar");
  EXPECT_EQ(caller.listed, (QuickAddCaller::Entries{{1, "ESTE ESTABLEC."}, {2, "OTRO"}, {3, "OTRA CIUDAD"}}));
  EXPECT_EQ(caller.told.last(), "fila quinto establecim = 3");
}

}  // namespace
