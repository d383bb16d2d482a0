#pragma once
#include <QString>

namespace cal::test {

// The path of a shared fixture, relative to the fixtures folder (the tests
// find it as ../shared/fixtures beside the checkout). A fixture that is not
// there throws, so the test fails saying which file it looked for rather
// than running on without it.
QString fixture(const QString& relative);

}  // namespace cal::test
