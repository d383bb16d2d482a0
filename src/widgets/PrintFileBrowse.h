#pragma once
#include <QObject>

namespace cal {

// Qt's print dialog (and the one the print preview opens) chooses the file
// to print into with a file dialog of its own, which reads every file it
// shows to tell its type, the database's files in the install folder too
// (see PlainFileIcons). Installed on the application, this sends that
// choice through the message service's file dialog instead.
class PrintFileBrowse : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace cal
