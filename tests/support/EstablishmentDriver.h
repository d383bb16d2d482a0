#pragma once
#include <QString>
#include <QWidget>

#include "support/ScreenDriver.h"

namespace cal::test {

// Types a complete, valid establishment into the establishment editor after
// "Agregar", so a test changes only the fields its case is about.
inline void typeValidEstablishment(QWidget* e, const QString& cue, const QString& anexo, const QString& name) {
  type(e, "CUE1", cue);
  type(e, "ANEXO1", anexo);
  type(e, "DESCRIPCIO1", name);
  type(e, "DOMICILIO1", "CALLE 1");
  type(e, "COPOST1", "3100");
  choose(e, "GESTION1", "Pública");
  choose(e, "TURNOS1", "Mañana");
  choose(e, "SITUACION1", "Propio");
  choose(e, "PROVINCIA1", "CORDOBA");
}

}  // namespace cal::test
