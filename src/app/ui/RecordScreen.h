#pragma once
#include <QList>

#include "app/ui/TaskScreen.h"

class QPushButton;

namespace cal {

// The record-screen pattern: "Agregar", "Modificar", "Guardar", "Cancelar",
// "Dar de Baja" in the group opciones, "Buscar" and "Salir", with the edit
// mode in novedad (0 rest, 1 adding, 2 modifying, 5 giving baja).
class RecordScreen : public TaskScreen {
  Q_OBJECT
 public:
  explicit RecordScreen(QWidget* opener);

  int novedad() const { return novedad_; }
  // Adding or modifying: "Guardar" is on.
  bool editing() const;

 protected:
  // Call after setupUi: finds the buttons by name and connects them.
  void wireButtons();
  QPushButton* button(const char* name) const;

  virtual QList<QWidget*> inputFields() const = 0;
  virtual void agregar() = 0;
  virtual void modificar() = 0;
  virtual void guardar() = 0;
  virtual void darDeBaja() = 0;
  virtual void buscar() = 0;
  // Asks the cancel question; on Yes back to rest, keeping what was typed.
  virtual void cancelar();
  // Asks the leave question while editing; closes on Yes or at rest.
  virtual void salir();

  // borraformul: input fields, "Guardar" and "Cancelar" off.
  void borraformul();
  // habiformul: input fields on.
  void habiformul();
  void toRest();       // rest: Agregar, Modificar, Dar de Baja on
  void toEditing();    // adding or modifying
  void onlySalir();    // nothing to work on: every button but "Salir" off

  int novedad_ = 0;
};

}  // namespace cal
