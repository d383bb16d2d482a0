/*
 * Puts fixed yes/no questions to the user through messages() and hands its answer back unchanged.
 * The functions keep no state and differ only in the text, title and button set they pass,
 * box::YesNo or box::YesNoNo. None of them acts on the answer: the caller compares it with Yes and
 * No and does the work.
 */
#include "platform/Questions.h"

#include "platform/Messages.h"

namespace cal::questions {

int confirma() { return messages().show(" Confirma su Grabación ? ", box::YesNo, " Datos Correctos "); }

int salida() {
  return messages().show(" Sale y Pierde los Datos Ingresados ? ", box::YesNoNo, " Hay datos pendientes de Grabación ");
}

int cancela() { return messages().show(" Confirma la Cancelación ? ", box::YesNo, " Cancelación de Operación "); }

int cambiodoc() {
  return messages().show(" Confirma Cambio de Documento / Carrera ? ", box::YesNoNo, " Cambio de Dato Crítico ");
}

int cierre() { return messages().show(" Desea Cerrar el Analítico ? ", box::YesNo, " Cierre del Analítico "); }

int actualiza() {
  return messages().show(" Actualiza el Plan de Estudio ? ", box::YesNoNo, " Actualización de Plan de Estudio ");
}

int blanquea() {
  return messages().show(" Desea blanquear las notas ? ", box::YesNoNo, " Actualización de Plan de Estudio ");
}

int continua() { return messages().show(" Continúa la Importación ? ", box::YesNoNo, " Errores de Validación "); }

}  // namespace cal::questions
