#pragma once
#include <QDate>
#include <QString>

namespace cal {

// A dated backup folder under Resguardo ("yyyymmdd", then "yyyymmdd_2",
// "yyyymmdd_3", ... so that no name is ever used twice; the names are
// backupnames'). Its files are written under a temporary name, and the folder
// takes its dated name only when every file is complete: a folder with a
// dated name is always a whole backup.
class BackupFolder {
 public:
  BackupFolder(const QString& parent, const QDate& day);
  // A folder left unfinished (an error on the way) is removed.
  ~BackupFolder();
  BackupFolder(const BackupFolder&) = delete;
  BackupFolder& operator=(const BackupFolder&) = delete;

  // Where the files are written meanwhile.
  const QString& writing() const { return writing_; }
  // Gives the folder its dated name and returns it. Throws cal::Error.
  QString finish();

 private:
  QString writing_;
  QString final_;
  bool finished_ = false;
};

}  // namespace cal
