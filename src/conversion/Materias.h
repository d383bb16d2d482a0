#pragma once

namespace cal {
class Database;

// Rewrites materias from asignaturas (highest subject code of each program,
// withdrawn subjects included) and resets each program's counter from it.
void deriveMaterias(Database& db);
void resetSubjectCounters(Database& db);

}  // namespace cal
