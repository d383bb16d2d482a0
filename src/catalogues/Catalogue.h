#pragma once
#include <QList>
#include <QString>

#include "store/Schema.h"

namespace cal {

// What tells the four per-establishment catalogues apart. The editor, the
// search and the quick-add screen are one pattern each, driven by this.
struct Catalogue {
  QString screen;       // the editor's system name (grillaestab, condicion…)
  QString caption;      // also the popup entry that opens the editor
  QString table;        // the stored catalogue
  QString workingCopy;  // the editor's one-row copy of the entry on screen
  int descripChars;     // what "Descripción" takes, though the column may hold more
  int descrip2Chars;    // "Descripción a Imprimir"; 0 where the catalogue has no such text
  bool refusesOtro;     // a description beginning with "OTRO" is refused
  bool closeBox;        // the window's close box closes it, losing unsaved input
  QString alreadyStored;
  QString missing;
  QString withdrawNotice;
  QString recoverNotice;

  QString search;         // f_busgriest…
  QString searchCaption;
  QString searchCopy;     // the search's working copy (wgriest…)
  bool defaultAsWords;    // "SI"/"NO" in the grid rather than 1/0

  QString quickAdd;            // gridestab…
  QString askingColumn;        // year-table column it answers; empty: the document type
  QString listedText;          // the entry text the caller's lists show
  bool quickAddRefusesOtro;
  bool quickAddShowsDefault;   // "Por Defecto" offered
  bool quickAddKeepsModify;    // "Modificar" and "Dar de Baja" usable after "Cancelar"

  const schema::Table& def() const { return schema::table(table); }
  bool hasSecondText() const { return descrip2Chars > 0; }
  bool stampsModification() const { return def().has("fechmodi"); }
  bool answersDocumentType() const { return askingColumn.isEmpty(); }
};

namespace catalogues {

// In the order of the "Configuración" popup.
const QList<Catalogue>& all();
// By the editor's, the search's or the quick-add screen's name.
const Catalogue& named(const QString& name);

}  // namespace catalogues
}  // namespace cal
