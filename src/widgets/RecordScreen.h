#pragma once
#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>

#include "platform/Novedad.h"
#include "widgets/TaskScreen.h"
#include "store/Record.h"

class QPushButton;

namespace cal {

// The record-screen pattern: "Agregar", "Modificar", "Guardar", "Cancelar",
// "Dar de Baja" in the group opciones, "Buscar" and "Salir", with the edit
// mode in novedad.
class RecordScreen : public TaskScreen {
  Q_OBJECT
 public:
  explicit RecordScreen(QWidget* opener);

  Novedad novedad() const { return novedad_; }
  // Adding or modifying: "Guardar" is on.
  bool editing() const;

 protected:
  // The states the standard buttons are put in; a screen's own buttons
  // follow them in ownButtons().
  enum class ButtonState { Rest, Editing, OnlySalir };

  // What "Dar de Baja" tells and does on one screen.
  struct Withdrawal {
    QString notChosen;                // no stored row on screen
    QString withdrawing, recovering;  // told before the question
    QString title;
    // Whether the row is still stored, told `missing` when not; unset: not asked.
    std::function<bool()> stillStored;
    QString missing;
    // Stores the withdrawal (true) or the recovery; returns the new fechbaja.
    std::function<QDateTime(bool withdraw)> store;
  };

  // Call after setupUi: finds the buttons by name and connects them; the
  // mode buttons set novedad before their step runs.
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
  // Runs after every change of the standard buttons' state, for the
  // buttons only this screen has (or standard ones it keeps off).
  virtual void ownButtons(ButtonState) {}

  // The mode buttons' steps, for a screen that starts one by itself.
  void startAdding();
  void startModifying();
  void startWithdrawing();
  // The close box asks what "Salir" asks.
  bool mayDiscard() override;

  // borraformul: input fields, "Guardar" and "Cancelar" off.
  void borraformul();
  // habiformul: input fields on.
  void habiformul();
  void toRest();       // rest: Agregar, Modificar, Dar de Baja on
  void toEditing();    // adding or modifying
  void onlySalir();    // nothing to work on: every button but "Salir" off

  // The messages every record screen tells in the same words.
  void error(const QString& text);
  void saved();
  // The steps of "Dar de Baja" on the row on screen: refuses when no stored
  // row is shown, tells whether it will be withdrawn or recovered, refuses a
  // row no longer stored, asks, and stores. Returns the row with its new
  // fechbaja, or nothing when a step stopped it; the screen then shows it.
  std::optional<Record> withdrawStep(const std::optional<Record>& row, const Withdrawal& w);

 private:
  Novedad novedad_ = Novedad::Rest;
};

}  // namespace cal
