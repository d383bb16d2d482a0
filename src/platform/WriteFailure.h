#pragma once
#include <QString>

namespace cal::writefailure {

// Why a file or folder could not be written, in the user's words: from the
// system's error number when it tells (0 when it is not known), else from
// what the folder shows now (no space left, no right to write).
QString reason(const QString& path, int errorNumber = 0);

// "No se puede escribir el archivo <path>: <reason>."
QString fileMessage(const QString& path, int errorNumber = 0);
// "No se puede escribir en la carpeta <folder>: <reason>."
QString folderMessage(const QString& folder, int errorNumber = 0);

}  // namespace cal::writefailure
