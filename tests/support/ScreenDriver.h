#pragma once
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <utility>

#include "app/ui/FieldLock.h"
#include "app/ui/SearchScreen.h"
#include "support/GridDriver.h"
#include "support/WindowInput.h"

namespace cal::test {

// Finds a screen's controls by their system names and works them as a user
// would, so tests read like the user's steps.
inline QLineEdit* edit(QWidget* screen, const char* name) { return screen->findChild<QLineEdit*>(name); }
inline QComboBox* list(QWidget* screen, const char* name) { return screen->findChild<QComboBox*>(name); }
inline QCheckBox* box(QWidget* screen, const char* name) { return screen->findChild<QCheckBox*>(name); }
inline QPushButton* button(QWidget* screen, const char* name) { return screen->findChild<QPushButton*>(name); }

inline void type(QWidget* screen, const char* name, const QString& text) { edit(screen, name)->setText(text); }
inline void click(QWidget* screen, const char* name) { button(screen, name)->click(); }
// Chooses a list entry by its text; fails the lookup with -1 left selected.
inline void choose(QWidget* screen, const char* name, const QString& text) {
  list(screen, name)->setCurrentIndex(list(screen, name)->findText(text));
}
inline bool enabled(QWidget* screen, const char* name) { return button(screen, name)->isEnabled(); }

using FilterFields = QList<std::pair<const char*, QString>>;

// Clears a search screen's filter, fills the given fields (a list by the
// entry's text, an entry field by typing) and filters; returns the rows shown.
inline int filterRows(SearchScreen* s, const FilterFields& fields) {
  s->limpiar();
  for (const auto& [name, value] : fields) {
    if (list(s, name))
      choose(s, name, value);
    else
      type(s, name, value);
  }
  s->filtrar();
  return s->shownRows();
}

}  // namespace cal::test
