#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>

namespace cal::backupnames {

// Every backup folder under Resguardo is named here, so that what one step
// makes every other finds, and the folders already on a school's disk keep
// being found:
//   "yyyymmdd"            the day's backup, replaced in place
//   "yyyymmdd_hhmmss"     the tables as they were before a restore
//   "<name>_2", "_3", …   a name already taken: a second backup of the day
//                         kept beside the first, or a first start's whole
//                         backup kept when its day folder is replaced
//   "<name>.incompleto"   a folder still being written; it takes its name
//                         only once every file is complete
//   "<name>.anterior"     a day's earlier folder set aside while the new one
//                         takes its name

// The day's folder under `root`.
QString dayFolder(const QString& root, const QDate& day);
// The folder of a backup made at that moment under `root`.
QString timedFolder(const QString& root, const QDateTime& at);

// Where `folder` is written until it is complete.
QString writing(const QString& folder);

// Where a day's earlier `folder` waits while it is replaced.
QString setAside(const QString& folder);
// The name filter of folders set aside, and the folder one was set aside from.
QString setAsideFilter();
QString setAsideFrom(const QString& aside);

// Whether a folder has that name, or one is being written under it.
bool taken(const QString& folder);
// `base` when it is not taken, else the first of "<base>_2", "<base>_3", …
// that is not.
QString firstFree(const QString& base);
// The first of "<base>_2", "<base>_3", … that is not taken.
QString numberedFree(const QString& base);

}  // namespace cal::backupnames
