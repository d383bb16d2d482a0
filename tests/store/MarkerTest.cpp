#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/Paths.h"
#include "store/Marker.h"
#include "support/Python.h"
#include "support/RawDbf.h"
#include "support/TempInstall.h"

using namespace cal;

// Only the marker's row count tells anything. Another program may have saved
// it with fields of its own (here a logical field wider than its one byte);
// an upgrade step must still leave a marker that reads, one row longer, not
// a copy of that layout that no longer reads (found by fuzzing the marker).
TEST(Marker, StepOnAMarkerOfAnotherLayoutKeepsItReadable) {
  test::TempInstall m;
  ASSERT_TRUE(QDir().mkpath(QFileInfo(paths::markerFile()).path()));
  QFile f(paths::markerFile());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(test::rawDbf({{"CUE", 'C', 7}, {"ANEXO", 'C', 2}, {"CODIGO", 'L', 10}, {"DESCRIP", 'C', 30}},
                       {" 062000100T         " + QByteArray(30, ' ')}));
  f.close();
  ASSERT_EQ(marker::rows(), 1);

  marker::appendRow();
  EXPECT_FALSE(marker::damaged());
  EXPECT_EQ(marker::rows(), 2);
  EXPECT_EQ(test::python("import dbfread,sys; t=dbfread.DBF(sys.argv[1]); "
                         "print([(f.name,f.type,f.length) for f in t.fields], len(list(t)))",
                         {paths::markerFile()}),
            "[('INICIO', 'N', 1)] 2");
}
