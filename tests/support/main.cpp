/*
 * Runs the tests, or holds the lock when LockHolder starts it as its child.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>

#include "support/LockHolder.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--hold-instance-lock") == 0)
    return cal::test::holdInstanceLock(QString::fromLocal8Bit(argv[2]));
  // Must be set before QApplication chooses its platform.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
