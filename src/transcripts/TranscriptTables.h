#pragma once
#include <QString>

#include "store/Schema.h"

namespace cal::transcript_tables {

constexpr int kYears = 7;

// The header copy walumnos: every field of alumnos, then the document type's
// text (destipo) and the program's title (descarr) that the header query joins.
const schema::Table& header();
// The structure shared by the seven year tables, wasignaturas and
// wanaliticos: the fields of asignaturas, then the grade line's own columns.
const schema::Table& yearRow();

// work.wprimero ... work.wseptimo for years 1 to 7.
QString yearTable(int year);
// The page name a quick-add screen is told: primero ... septimo.
QString pageName(int year);
// The year of a page name; 0 for an unknown one.
int yearOfPage(const QString& page);

}  // namespace cal::transcript_tables
