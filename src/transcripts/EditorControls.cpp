/*
 * Computes which editor controls are usable after each step, as plain values that touch no widget.
 * Most states start from one of two bases, atRest() or editing(), and then change a few flags.
 * Cancelling and withdrawing also carry single flags over from the state before.
 */
#include "transcripts/EditorControls.h"

namespace cal {
namespace {

EditorControls atRest() {
  EditorControls c;
  c.agregar = c.modificar = c.eliminar = c.buscar = true;
  return c;
}

EditorControls editing() {
  EditorControls c;
  c.guardar = c.cancelar = c.carrera = c.input = c.cerrado = c.grids = true;
  return c;
}

}  // namespace

// The screen's name for `imprimir` is "imprime"; the other names equal their members.
QList<QPair<const char*, bool>> EditorControls::buttons() const {
  return {{"agregar", agregar},   {"modificar", modificar}, {"guardar", guardar},
          {"cancelar", cancelar}, {"eliminar", eliminar},   {"buscar", buscar},
          {"salir", salir},       {"imprime", imprimir},    {"carrera", carrera}};
}

EditorControls EditorControls::blocked() { return EditorControls{}; }

EditorControls EditorControls::nothingLoaded(bool empty) {
  EditorControls c = atRest();
  // Nothing is shown that could be printed.
  c.modificar = c.eliminar = empty;
  return c;
}

EditorControls EditorControls::loaded(const std::optional<Record>& header) {
  EditorControls c = atRest();
  const auto flag = [&](const char* f) { return header ? header->integer(f) : 0; };
  // Tested first, because an exported transcript returns here with printing and CERRADO1 still off
  // and no copyKind, whatever its other flags say.
  if (flag("exportado") == 1) {
    c.modificar = c.eliminar = false;
    c.showsNoCopyKind = true;
    return c;
  }
  c.imprimir = true;
  // Closing does not prevent printing: with cerrado 1 and impreso 0, printing and CERRADO1 are
  // usable but modificar and eliminar are not.
  c.cerrado = flag("impreso") == 0;
  if (flag("cerrado") == 1) c.modificar = c.eliminar = false;
  c.copyKind = flag("copia");
  return c;
}

EditorControls EditorControls::adding() {
  EditorControls c = editing();
  c.copia = false;  // until the surname is given
  return c;
}

EditorControls EditorControls::modifying() {
  EditorControls c = editing();
  c.copia = true;
  return c;
}

EditorControls EditorControls::afterSave(bool impreso) {
  EditorControls c = atRest();
  c.imprimir = true;
  c.cerrado = !impreso;
  return c;
}

EditorControls EditorControls::afterCancel(const EditorControls& before) {
  EditorControls c = atRest();
  c.imprimir = before.imprimir;
  return c;
}

EditorControls EditorControls::afterWithdrawal(const EditorControls& before) {
  EditorControls c = atRest();
  c.buscar = before.buscar;
  c.imprimir = before.imprimir;
  return c;
}

}  // namespace cal
