#pragma once
#include <QString>

namespace cal::reportfolder {

// The folder the certificate page layouts are read from: the current folder
// when its path holds "TOLMAV" (in capitals: a school that runs the program
// from its own adjusted layouts' folder), else the install folder's.
QString folder();
// "TOLMAV" in the install folder, where the program puts its own layouts.
QString installedFolder();
// A layout file's path in that folder.
QString path(const QString& file);

// Puts every certificate layout that the install folder's one lacks there, from the
// program's own copies; a layout already there is kept as the school left it.
// Throws cal::Error when the folder cannot be made or a layout not copied.
void install();

}  // namespace cal::reportfolder
