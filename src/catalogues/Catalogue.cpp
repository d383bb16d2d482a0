/*
 * Keeps the fixed descriptions of four catalogues (their texts, table names and settings) in one
 * list and finds an entry by any of the three names it goes by. The list is filled by position, so
 * a value added, dropped or moved in one row shifts the meaning of those after it.
 */
#include "catalogues/Catalogue.h"

#include <stdexcept>

namespace cal::catalogues {

// The list is built at the first call and lives until the program ends, so references to its
// entries can be kept.
const QList<Catalogue>& all() {
  // Each row follows the fields of Catalogue: editor, search, quick-add.
  static const QList<Catalogue> list = {
      {"grillaestab", "Establecimientos para la Grilla", "grillaestable", "wgrillaestable", 50, 15, false, false,
       "Establecimiento de Grilla ya Cargado", "Establecimiento de Grilla Inexistente",
       "El Establecimiento de Grilla se Anulará para carga de Información",
       "El Establecimiento de Grilla se Recuperará para carga de Información",
       "f_busgriest", "Búsqueda de Grilla de Establecimientos", "wgriest", true,
       "gridestab", "establecim", "descrip2", false, true, false},
      {"condicion", "Tipos de Condición", "condicion", "wcondicion", 10, 0, false, false,
       "Establecimiento de Grilla ya Cargado", "Establecimiento de Grilla Inexistente",
       "El Tipo de Condición se Anulará para carga de Información",
       "El Tipo de Condición se Recuperará para carga de Información",
       "f_buscondi", "Búsqueda de Tipos de Condicion", "wcondi", false,
       "gridcondi", "condicion", "descrip", false, true, false},
      {"documento", "Tipos de Documento", "tipodoc", "wtipodoc", 17, 0, false, true,
       "Tipo de Documento ya Cargado", "Tipo de Documento Inexistente",
       "El Tipo de Documento se Anulará para carga de Información",
       "El Tipo de Documento se Recuperará para carga de Información",
       "f_bustipod", "Búsqueda de Tipos de Documento", "wtipod", false,
       "gridocum", "", "descrip", true, true, true},
      {"califica", "Tipos de Calificación", "tipocali", "wtipocali", 12, 0, true, false,
       "Establecimiento de Grilla ya Cargado", "Establecimiento de Grilla Inexistente",
       "El Tipo de Calificación se Anulará para carga de Información",
       "El Tipo de Calificación se Recuperará para carga de Información",
       "f_buscalif", "Búsqueda de Tipos de Calificación", "wcalif", false,
       "gridcali", "califica2", "descrip", true, false, true},
  };
  return list;
}

// The comparison is exact, case included, and the first match wins: "f_buscondi" leads to the
// entry for condition types. Names must therefore stay unique across all three fields, or a later
// entry could not be reached by the shared one.
const Catalogue& named(const QString& name) {
  for (const Catalogue& c : all())
    if (c.screen == name || c.search == name || c.quickAdd == name) return c;
  // A reference cannot stand for "not found", so an unknown name throws.
  throw std::logic_error(("unknown catalogue screen " + name).toStdString());
}

}  // namespace cal::catalogues
