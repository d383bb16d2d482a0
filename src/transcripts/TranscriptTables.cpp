/*
 * Defines the structures of the editor's working tables and maps year numbers to table and page
 * names. Both structures start from a stored table's fields and append the editor's own, so a
 * field added to the stored schema reaches the working copy as well. Each is built on first use
 * and shared afterwards.
 */
#include "transcripts/TranscriptTables.h"

#include "plans/StudyPlan.h"

namespace cal::transcript_tables {

const schema::Table& header() {
  static const schema::Table t = [] {
    schema::Table def;
    def.name = "walumnos";
    def.fields = schema::table("alumnos").fields;
    def.fields.append({"destipo", schema::Type::C, 20, 0});
    def.fields.append({"descarr", schema::Type::C, 240, 0});
    return def;
  }();
  return t;
}

const schema::Table& yearRow() {
  static const schema::Table t = [] {
    using schema::Type;
    schema::Table def;
    def.name = "wasignaturas";
    def.fields = schema::table("asignaturas").fields;
    // Grade-type codes are as wide as on the stored grade line, so every
    // code a catalogue can hand out fits the row.
    def.fields.append({{"tipodoc", Type::N, 2, 0},
                       {"documento", Type::C, 10, 0},
                       {"asigna", Type::N, 10, 0},
                       {"califica", Type::N, 5, 2},
                       {"califica2", Type::N, 4, 0},
                       {"condicion", Type::N, 4, 0},
                       {"mesasigna", Type::N, 2, 0},
                       {"anoasigna", Type::N, 4, 0},
                       {"establecim", Type::N, 4, 0},
                       {"nrotitulo", Type::N, 6, 0},
                       {"descondi", Type::C, 20, 0},
                       {"desestabl", Type::C, 50, 0}});
    return def;
  }();
  return t;
}

// The work. prefix is part of the name, ready for SQL; code that needs the bare name has to cut it
// off.
QString yearTable(int year) { return "work.w" + pageName(year); }

QString pageName(int year) { return StudyPlan::yearName(year); }

// Searches by comparing names, so it stays the inverse of pageName(): "primero" gives 1. The match
// is exact, letter case included.
int yearOfPage(const QString& page) {
  for (int year = 1; year <= kYears; ++year)
    if (pageName(year) == page) return year;
  return 0;
}

}  // namespace cal::transcript_tables
