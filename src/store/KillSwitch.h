#pragma once

struct sqlite3;

namespace cal::killswitch {

// The crash harness's hook. Only when the environment variable
// CALDRIMO_KILL_AT_STATEMENT is set does it watch the connection: the
// process then counts every statement it starts, across all its connections,
// and raises SIGKILL just before the k-th one runs (k the variable's value;
// 0 only counts). Without the variable nothing is installed.
void arm(sqlite3* db);
// The statements started so far while armed; 0 when not armed.
long long statementsStarted();
// A kill point between two steps that run no statement (a folder's renames):
// raises SIGKILL when the environment variable CALDRIMO_KILL_AT_POINT names
// it. Without the variable it does nothing.
void point(const char* name);

}  // namespace cal::killswitch
