/*
 * Supplies the fixed texts that generated schools, plans and transcripts are filled with. Each
 * list is a function-local static, built on the first call and handed out by reference, so later
 * calls return the same object without copying. Callers choose entries by position, from a random
 * number or a running index taken modulo the list's size, so adding, removing or reordering
 * entries changes the rows that the same seed produces.
 */
#include "generator/Names.h"

namespace cal::bench::names {

// Must not be empty, because Seeded::pick takes a remainder by the list's size. newStudent may
// draw twice for a double surname, and the two draws can give the same one.
const QStringList& surnames() {
  static const QStringList l = {"GONZÁLEZ", "RODRÍGUEZ", "GÓMEZ",   "FERNÁNDEZ", "LÓPEZ",   "DÍAZ",    "MARTÍNEZ",
                                "PÉREZ",    "GARCÍA",    "SÁNCHEZ", "ROMERO",    "SOSA",    "ÁLVAREZ", "TORRES",
                                "RUIZ",     "RAMÍREZ",   "FLORES",  "ACOSTA",    "BENÍTEZ", "MEDINA",  "SUÁREZ",
                                "HERRERA",  "AGUIRRE",   "PEREYRA", "GUTIÉRREZ", "GIMÉNEZ", "MOLINA",  "SILVA",
                                "CASTRO",   "ROJAS",     "ORTIZ",   "NÚÑEZ",     "LUNA",    "JUÁREZ",  "CABRERA",
                                "RÍOS",     "FERREYRA",  "GODOY",   "MORALES",   "DOMÍNGUEZ"};
  return l;
}

const QStringList& givenNames() {
  static const QStringList l = {"MARÍA JOSÉ", "JUAN PABLO", "LUCÍA",   "MATEO",      "SOFÍA BELÉN", "SANTIAGO",
                                "VALENTINA",  "BENJAMÍN",   "CAMILA",  "JOAQUÍN",    "MARTINA",     "TOMÁS",
                                "FLORENCIA",  "AGUSTÍN",    "MILAGROS", "FACUNDO",   "ANA PAULA",   "NICOLÁS",
                                "ROCÍO",      "IGNACIO",    "JULIETA", "FRANCISCO",  "AGOSTINA",    "LAUTARO",
                                "CAROLINA",   "GONZALO",    "MICAELA", "EZEQUIEL",   "ANTONELLA",   "RAMIRO"};
  return l;
}

// Establishments take cities in list order, wrapping after the last of the 20, while students'
// birthplaces are drawn at random.
const QStringList& cities() {
  static const QStringList l = {"CÓRDOBA",        "ROSARIO",          "MENDOZA",       "SALTA",
                                "SAN JUAN",       "NEUQUÉN",          "RESISTENCIA",   "POSADAS",
                                "SANTA ROSA",     "PARANÁ",           "VIEDMA",        "RÍO CUARTO",
                                "VILLA MARÍA",    "BAHÍA BLANCA",     "MAR DEL PLATA", "SAN MIGUEL DE TUCUMÁN",
                                "SANTIAGO DEL ESTERO", "SAN LUIS", "LA RIOJA",     "CORRIENTES"};
  return l;
}

// addProgram removes up to 10 entries for one year from its own copy, so the list must keep at
// least 10; the 30 here let the years differ.
const QStringList& subjects() {
  static const QStringList l = {"MATEMÁTICA",          "LENGUA Y LITERATURA",   "HISTORIA",
                                "GEOGRAFÍA",           "BIOLOGÍA",              "FÍSICA",
                                "QUÍMICA",             "INGLÉS",                "EDUCACIÓN FÍSICA",
                                "EDUCACIÓN ARTÍSTICA", "FORMACIÓN ÉTICA Y CIUDADANA", "TECNOLOGÍA",
                                "FILOSOFÍA",           "PSICOLOGÍA",            "ECONOMÍA",
                                "CONTABILIDAD",        "INFORMÁTICA",           "DERECHO",
                                "SOCIOLOGÍA",          "PORTUGUÉS",             "DIBUJO TÉCNICO",
                                "TALLER DE PRODUCCIÓN", "SALUD Y ADOLESCENCIA", "CIENCIAS NATURALES",
                                "CIENCIAS SOCIALES",   "MÚSICA",                "TEATRO",
                                "PROYECTO INTEGRADOR", "METODOLOGÍA DE LA INVESTIGACIÓN", "ADMINISTRACIÓN"};
  return l;
}

// Taken by program number, not at random: the first establishment uses the first six and the
// others the first three, so the order decides which titles occur.
const QStringList& programs() {
  static const QStringList l = {"BACHILLER EN CIENCIAS NATURALES",
                                "BACHILLER EN ECONOMÍA Y ADMINISTRACIÓN",
                                "BACHILLER EN CIENCIAS SOCIALES Y HUMANIDADES",
                                "TÉCNICO EN INFORMÁTICA PROFESIONAL Y PERSONAL",
                                "BACHILLER EN COMUNICACIÓN",
                                "TÉCNICO EN ELECTROMECÁNICA",
                                "BACHILLER EN ARTE - MÚSICA",
                                "PERITO MERCANTIL",
                                "BACHILLER EN EDUCACIÓN FÍSICA",
                                "TÉCNICO EN QUÍMICA"};
  return l;
}

}  // namespace cal::bench::names
