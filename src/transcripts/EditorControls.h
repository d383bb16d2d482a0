#pragma once
#include <QList>
#include <QPair>
#include <optional>

#include "store/Record.h"

namespace cal {

// Which of the transcript editor's controls are usable, as each step leaves
// them. The screen applies it by the controls' names; a step that leaves a
// control as it was starts from the state it is given.
struct EditorControls {
  bool agregar = false, modificar = false, guardar = false, cancelar = false, eliminar = false, buscar = false,
       salir = true, imprimir = false, carrera = false;
  bool input = false;   // the header input fields
  bool copia = false;   // COPIA1
  bool cerrado = false; // CERRADO1
  bool grids = false;   // the seven year grids
  // The copy kind COPIA1 is to show (its code); none for an exported one.
  // Only steps that load a transcript set it.
  std::optional<qint64> copyKind;
  bool showsNoCopyKind = false;

  // Button name and state, for the screen to apply.
  QList<QPair<const char*, bool>> buttons() const;

  // Nothing to work on: no principal establishment, or a withdrawn one.
  static EditorControls blocked();
  // Opened on an establishment without programs, or on a first program
  // without transcripts (`empty`: Modificar and Dar de Baja answer that no
  // transcript is shown).
  static EditorControls nothingLoaded(bool empty);
  // A transcript loaded at opening or by the search, by its header copy
  // (none when its grade lines have no header row: every flag reads 0).
  static EditorControls loaded(const std::optional<Record>& header);
  static EditorControls adding();
  static EditorControls modifying();
  static EditorControls afterSave(bool impreso);
  static EditorControls afterCancel(const EditorControls& before);
  static EditorControls afterWithdrawal(const EditorControls& before);
};

}  // namespace cal
