/*
 * Turns a screen name into a new task screen and opens it. A table built at the first look-up maps
 * the name to a function that creates the screen for a database and an opener, so no screen exists
 * before it is asked for. The names must match those the main window passes in: its entry
 * "@carreras" arrives here as "carreras" and gives a ProgramEditor.
 */
#include "widgets/Screens.h"

#include <QHash>
#include <functional>

#include "widgets/TaskScreen.h"
#include "backup/ui/BackupScreen.h"
#include "backup/ui/RestoreScreen.h"
#include "catalogues/ui/CatalogueEditor.h"
#include "establishments/ui/EstablishmentEditor.h"
#include "establishments/ui/PrincipalEstablishmentSelector.h"
#include "exchange/SetKind.h"
#include "exchange/ui/ExcelScreen.h"
#include "exchange/ui/ExportScreen.h"
#include "exchange/ui/ImportScreen.h"
#include "exchange/ui/ProcessScreen.h"
#include "listings/ui/ListingScreen.h"
#include "plans/ui/ProgramEditor.h"
#include "transcripts/ui/TranscriptEditor.h"

namespace cal::screens {
namespace {

using Factory = std::function<TaskScreen*(Database&, QWidget*)>;

const QHash<QString, Factory>& factories() {
  static const QHash<QString, Factory> f = [] {
    QHash<QString, Factory> h;
    h.insert("estableci", [](Database& db, QWidget* o) { return new EstablishmentEditor(db, o); });
    h.insert("cambia_estab", [](Database& db, QWidget* o) { return new PrincipalEstablishmentSelector(db, o); });
    // Each lambda holds a reference to its catalogue and uses it whenever the screen is opened
    // later, so the list behind catalogues::all() must live as long as this table. insert()
    // replaces an equal key: a catalogue's screen name must differ from the fixed names around it.
    for (const Catalogue& c : catalogues::all())
      h.insert(c.screen, [&c](Database& db, QWidget* o) { return new CatalogueEditor(db, c, o); });
    h.insert("carreras", [](Database& db, QWidget* o) { return new ProgramEditor(db, o); });
    h.insert("analiticos", [](Database& db, QWidget* o) { return new TranscriptEditor(db, o); });
    h.insert("pendientes", [](Database& db, QWidget* o) { return new ListingScreen(db, o, listings::Kind::Pending); });
    h.insert("impresos", [](Database& db, QWidget* o) { return new ListingScreen(db, o, listings::Kind::Printed); });
    h.insert("exporsuper", [](Database& db, QWidget* o) {
      return new ExportScreen(db, o, exchange::SetKind::forAuthority());
    });
    h.insert("exporimprimir", [](Database& db, QWidget* o) {
      return new ExportScreen(db, o, exchange::SetKind::forPrinting());
    });
    h.insert("imporimprimir", [](Database& db, QWidget* o) { return new ImportScreen(db, o); });
    h.insert("backup", [](Database& db, QWidget* o) { return new BackupScreen(db, o); });
    h.insert("resguardo", [](Database& db, QWidget* o) { return new RestoreScreen(db, o); });
    h.insert("exporexcel", [](Database& db, QWidget* o) {
      return new ExcelScreen(db, o);
    });
    return h;
  }();
  return f;
}

}  // namespace

// False means the name is unknown and nothing was created. No pointer to the screen is kept here.
bool open(const QString& name, Database& db, QWidget* opener) {
  auto it = factories().find(name);
  if (it == factories().end()) return false;
  TaskScreen* s = it.value()(db, opener);
  s->setObjectName(name);
  s->open();
  return true;
}

}  // namespace cal::screens
