/*
 * Builds the frame of a process screen: a disabled "Generar" button goes in at position 1 of the
 * inherited layout, then the principal establishment is required if the caller asks for it.
 */
#include "exchange/ui/ProcessScreen.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "establishments/ui/RequirePrincipalEstablishment.h"

namespace cal {

ProcessScreen::ProcessScreen(Database& db, QWidget* opener, const QString& caption, bool needsPrincipalEstablishment)
    : FrameScreen(opener, caption, "Este proceso todavía no está disponible en esta versión.") {
  auto* generar = new QPushButton("Generar", this);
  generar->setObjectName("generar");
  generar->setEnabled(false);
  layout_->insertWidget(1, generar);
  if (needsPrincipalEstablishment) requirePrincipalEstablishment(db, false);
}

}  // namespace cal
