#pragma once
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QWidget>
#include <utility>

#include "widgets/FieldLock.h"
#include "widgets/SearchScreen.h"
#include "support/GridDriver.h"
#include "support/WindowInput.h"

namespace cal::test {

// Finds a screen's controls by their system names and works them as a user
// does, through the window system (WindowInput.h), so tests read like the
// user's steps and meet what the user meets: a control hidden, covered,
// locked or behind a modal window takes nothing.
inline QLineEdit* edit(QWidget* screen, const char* name) { return screen->findChild<QLineEdit*>(name); }
inline QComboBox* list(QWidget* screen, const char* name) { return screen->findChild<QComboBox*>(name); }
inline QCheckBox* box(QWidget* screen, const char* name) { return screen->findChild<QCheckBox*>(name); }
inline QPushButton* button(QWidget* screen, const char* name) { return screen->findChild<QPushButton*>(name); }

// Clicks into an entry field and types: the field's text is replaced, as
// when the user enters it and types over what it shows (a field that already
// had the keyboard has its text selected first). An empty text clears it.
// Whether it had the keyboard is seen once its window is up and active, as
// the user sees it before clicking.
inline void typeInto(QLineEdit* e, const QString& text) {
  if (!e) {
    ADD_FAILURE() << "no such field";
    return;
  }
  if (!reachable(e)) return;
  const bool had = e->hasFocus();
  clickOn(e);
  if (had) pressKey(Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty())
    pressKey(Qt::Key_Delete);
  else
    typeKeys(text);
}
inline void type(QWidget* screen, const char* name, const QString& text) { typeInto(edit(screen, name), text); }

// Clicks a button or a box by its name.
inline void click(QWidget* screen, const char* name) { clickOn(screen->findChild<QAbstractButton*>(name)); }

// Clicks a check box when it does not show the state wanted.
inline void setTicked(QCheckBox* b, bool on) {
  if (!b) ADD_FAILURE() << "no such box";
  else if (b->isChecked() != on) clickOn(b);
}

// Opens a list's popup with a click on its arrow (unless it is open already,
// as a grid's list cell opens on the click that reached it) and takes the
// entry of that text with the arrow keys and Enter. False when the list does
// not open (a locked list) or has no such entry, which is then left as it was.
inline bool chooseIn(QComboBox* c, const QString& text) {
  if (!c) {
    ADD_FAILURE() << "no such list";
    return false;
  }
  QAbstractItemView* v = c->view();
  if (!v->isVisible()) {
    if (!reachable(c)) return false;
    QStyleOptionComboBox option;
    option.initFrom(c);
    option.editable = c->isEditable();
    option.subControls = QStyle::SC_All;
    clickAt(c, c->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, c).center());
  }
  if (!v->isVisible()) return false;
  const int wanted = c->findText(text);
  if (wanted < 0) {
    pressKey(Qt::Key_Escape);
    return false;
  }
  pressKey(Qt::Key_Home);
  for (int guard = c->count(); guard > 0 && v->currentIndex().row() != wanted; --guard)
    pressKey(v->currentIndex().row() < wanted ? Qt::Key_Down : Qt::Key_Up);
  pressKey(Qt::Key_Return);
  return v->currentIndex().row() == wanted;
}
inline bool choose(QWidget* screen, const char* name, const QString& text) { return chooseIn(list(screen, name), text); }

inline bool enabled(QWidget* screen, const char* name) { return button(screen, name)->isEnabled(); }

using FilterFields = QList<std::pair<const char*, QString>>;

// Clears a search screen's filter ("Limpiar Filtro"), fills the given fields
// (a list by the entry's text, an entry field by typing) and filters
// ("Filtrar"); returns the rows shown.
inline int filterRows(SearchScreen* s, const FilterFields& fields) {
  click(s, "limpiar");
  for (const auto& [name, value] : fields) {
    if (list(s, name))
      choose(s, name, value);
    else
      type(s, name, value);
  }
  click(s, "filtrar");
  return s->shownRows();
}

}  // namespace cal::test
