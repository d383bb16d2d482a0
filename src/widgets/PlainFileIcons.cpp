#include "widgets/PlainFileIcons.h"

#include <QApplication>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStyle>

namespace cal {

PlainFileIcons::PlainFileIcons()
    : folder_(QApplication::style()->standardIcon(QStyle::SP_DirIcon)),
      file_(QApplication::style()->standardIcon(QStyle::SP_FileIcon)),
      drive_(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon)) {
  // Custom folder icons are read from a file inside the folder.
  setOptions(DontUseCustomDirectoryIcons);
}

QIcon PlainFileIcons::icon(IconType type) const {
  switch (type) {
    case Folder: return folder_;
    case File: return file_;
    default: return drive_;
  }
}

QIcon PlainFileIcons::icon(const QFileInfo& info) const {
  if (info.isRoot()) return drive_;
  return info.isDir() ? folder_ : file_;
}

QString PlainFileIcons::type(const QFileInfo& info) const {
  if (info.isDir()) return QApplication::translate("QAbstractFileIconProvider", "Folder");
  // By the name's extension only: this match never opens the file.
  const QMimeType mime = QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

}  // namespace cal
