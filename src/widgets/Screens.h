#pragma once
#include <QString>

class QWidget;

namespace cal {
class Database;

// Opens a task screen by its system name (estableci, grillaestab, carreras…)
// over `opener`. Returns false when this version has no such screen yet, so
// the menu entry does nothing rather than pretend.
namespace screens {
bool open(const QString& name, Database& db, QWidget* opener);
}  // namespace screens

}  // namespace cal
