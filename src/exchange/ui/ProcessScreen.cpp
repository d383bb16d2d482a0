#include "exchange/ui/ProcessScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "establishments/WorkingEstablishment.h"

namespace cal {

ProcessScreen::ProcessScreen(Database& db, QWidget* opener, const QString& caption, bool needsWorkingEstablishment)
    : TaskScreen(opener) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Este proceso todavía no está disponible en esta versión.", this));
  auto* generar = new QPushButton("Generar", this);
  generar->setObjectName("generar");
  generar->setEnabled(false);
  auto* salir = new QPushButton("Salir", this);
  salir->setObjectName("salir");
  layout->addWidget(generar);
  layout->addWidget(salir);
  connect(salir, &QPushButton::clicked, this, [this] { closeScreen(); });
  if (needsWorkingEstablishment) working::require(db, false);
}

}  // namespace cal
