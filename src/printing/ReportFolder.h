#pragma once
#include <QString>

namespace cal::reportfolder {

// The folder of the certificate page layouts: "TOLMAV" in the install
// folder, never the current one. A school adjusts the layouts there.
QString folder();
// A layout file's path in that folder.
QString path(const QString& file);

// Puts every certificate layout that the folder lacks there, from the
// program's own copies; a layout already there is kept as the school left it.
// Throws cal::Error when the folder cannot be made or a layout not copied.
void install();

}  // namespace cal::reportfolder
