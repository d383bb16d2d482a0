#pragma once
#include <QAbstractFileIconProvider>
#include <QIcon>

namespace cal {

// Icons and type names of a file dialog told from the name alone. Qt's own
// provider opens a file of a type its name does not tell (validez.db-wal) to
// look at its first bytes; closing that descriptor drops every lock SQLite
// holds on the file in this process, since such locks belong to the
// process, and another program would then take the database for unused.
// Runs in the dialog's gathering thread: the icons are made beforehand.
class PlainFileIcons : public QAbstractFileIconProvider {
 public:
  PlainFileIcons();
  QIcon icon(IconType type) const override;
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;

 private:
  QIcon folder_;
  QIcon file_;
  QIcon drive_;
};

}  // namespace cal
