#pragma once
#include <QString>

namespace cal::paths {

// The install folder: "Caldrimo" under ProgramFiles, or under the user's data
// folder where ProgramFiles is unset. Throws cal::Error when neither that nor
// the user's home folder (HOME) is known.
QString installFolder();
QString markerFile();           // install_/initial.dbf
QString databaseFile();         // validez.db
QString previousDatabase();     // Analiticos.mdb
QString backupFolder();         // Resguardo
QString errorFile();            // error.txt

// Private per-user working folder; made when missing. Its fallback under the
// home folder throws as installFolder() does without HOME.
QString workingFolder();
QString workingDatabase();

// The user's desktop: HOMEPATH (or HOME) + Escritorio, else Desktop; empty
// when neither exists.
QString desktopFolder();

// The user's documents folder, else the home folder.
QString documentsFolder();
// A default file name given on drive C ("c:\Alumnos"): kept where there is a
// drive C:, else the same name in the user's documents folder, with the
// system's own separators. Any other name is returned as it is.
QString defaultFile(const QString& onDriveC);

// Pictures and layouts: beside the program when installed, else the source tree.
QString resource(const QString& name);

bool ensureFolder(const QString& path);

// Whether `path` names the stored database or one of the files SQLite keeps
// beside it, or the working database: files no one but their connection may
// open, let alone write over.
bool isDatabaseFile(const QString& path);

}  // namespace cal::paths
