#pragma once
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

namespace cal {

// What a quick-add screen needs of the screen that opened it (the transcript
// editor): it is disabled while the quick-add screen is open, and when that
// screen closes its lists of the catalogue are refilled and the field that
// asked is answered. A (code, text) list is in the order to show.
class QuickAddCaller {
 public:
  using Entries = QList<QPair<qint64, QString>>;

  virtual ~QuickAddCaller() = default;

  // The screen that the quick-add screen disables while it is open.
  virtual QWidget* widget() = 0;

  // Empties the list of `column` (califica2, condicion or establecim) on all
  // seven year pages and fills it with `entries`.
  virtual void refillGradeLists(const QString& column, const Entries& entries) = 0;
  // Writes `code` into `column` of the asking row (the current row of the year
  // table that the page `solapa` shows, "primero" to "septimo") and redraws
  // the grids.
  virtual void setAskingRowCode(const QString& column, const QString& solapa, qint64 code) = 0;
  // Puts back into the asking row what `column` held before "OTRO" was chosen.
  virtual void restoreAskingRow(const QString& column, const QString& solapa) = 0;

  // Empties the document-type list and fills it with `entries`.
  virtual void refillDocumentTypes(const Entries& entries) = 0;
  // Makes `code` the transcript's document type and selects it in the list.
  virtual void selectDocumentType(qint64 code) = 0;
  // Puts back the document type the transcript had before "OTRO" was chosen.
  virtual void restoreDocumentType() = 0;
};

}  // namespace cal
