/*
 * Watches for print dialogs being shown and reroutes the click of their file button to
 * messages().saveFile, putting the chosen name in the dialog's file name field.
 */
#include "widgets/PrintFileBrowse.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>
#include <QPrintDialog>

#include "platform/Messages.h"

namespace cal {

bool PrintFileBrowse::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QPrintDialog*>(watched);
  if (!dialog || dialog->property("caldrimoFileBrowse").toBool()) return false;
  // A dialog can be shown repeatedly; the mark keeps the handler from being connected twice.
  dialog->setProperty("caldrimoFileBrowse", true);
  auto* browse = dialog->findChild<QAbstractButton*>("fileBrowser");
  auto* name = dialog->findChild<QLineEdit*>("filename");
  if (!browse || !name) return false;
  // Drops every receiver of the click, the dialog's own included, so that only one file dialog
  // opens.
  QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
  connect(browse, &QAbstractButton::clicked, name, [name] {
    const QString chosen = messages().saveFile("Imprimir en un archivo", name->text(), "PDF");
    if (!chosen.isEmpty()) name->setText(chosen);
  });
  return false;
}

}  // namespace cal
