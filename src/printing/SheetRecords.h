#pragma once
#include <QList>

#include "platform/Dbf.h"

namespace cal::sheets {

// The records of the four certificate sheet data sets, field by field as the
// page layouts read them and the table files and workbooks hold them. Sets 1
// and 2 begin with the subject line; the two date-times of a subject line are
// kept as dates, since the older table-file level the sets are written at has
// no date-time (nothing prints them).
QList<dbf::Field> subjectLine();
QList<dbf::Field> set1();
QList<dbf::Field> set2();
QList<dbf::Field> set3();
QList<dbf::Field> set4();

// The set of a page, 1 to 4.
QList<dbf::Field> forPage(int page);

}  // namespace cal::sheets
