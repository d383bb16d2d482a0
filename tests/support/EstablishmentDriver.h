#pragma once
#include <QString>
#include <QWidget>

#include "support/ScreenDriver.h"

namespace cal::test {

// Types a complete, valid establishment into the establishment editor after
// "Agregar", so a test changes only the fields its case is about; the list
// named `unchosen`, if any, is left as "Agregar" shows it.
inline void typeValidEstablishment(QWidget* e, const QString& cue, const QString& anexo, const QString& name,
                                   const QString& unchosen = {}) {
  type(e, "CUE1", cue);
  type(e, "ANEXO1", anexo);
  type(e, "DESCRIPCIO1", name);
  type(e, "DOMICILIO1", "CALLE 1");
  type(e, "COPOST1", "3100");
  const QList<std::pair<const char*, QString>> lists = {
      {"GESTION1", "Pública"}, {"TURNOS1", "Mañana"}, {"SITUACION1", "Propio"}, {"PROVINCIA1", "CORDOBA"}};
  for (const auto& [name, entry] : lists)
    if (unchosen != name) choose(e, name, entry);
}

}  // namespace cal::test
