#pragma once
#include <memory>

#include "app/InstanceLock.h"
#include "store/Database.h"

namespace cal::test {

// The program's start without its windows, on the machine the environment
// names: the running-copy lock, the first start while there is no marker,
// then the database with its upgrade steps and its working folder cleaned.
// Throws (cal::Error or std::runtime_error) where the program would stop.
struct StartedProgram {
  StartedProgram();
  std::unique_ptr<InstanceLock> lock;
  std::unique_ptr<Database> db;
};

}  // namespace cal::test
