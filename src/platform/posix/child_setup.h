// What the forked child does before it becomes the engine. Everything here
// runs between fork and exec in a copy of a process that has other threads,
// so it uses only async-signal-safe calls and touches no allocated memory
// but what the parent prepared.
#pragma once

#include <sys/types.h>

namespace uxbridge::platform {

struct ChildSetup {
  const char* program;   // absolute path
  char* const* argv;     // null-terminated
  const char* directory; // null: the bridge's own
  pid_t parent;          // the bridge
  int child_in;          // becomes standard input
  int child_out;         // becomes standard output and standard error
  int lifeline_read;     // the reaper's end of the lifeline
  int lifeline_write;    // the bridge's end, which the child must not keep
  int report;            // takes the error code when the exec fails
  int max_fd;            // the highest descriptor that may be open
};

// Becomes the engine: a session of its own, SIGKILL when the bridge's thread
// that forked it ends (Linux), default signal handling, the pipes as its
// standard descriptors, the engine directory, a reaper beside it, no other
// descriptor, then the exec. On failure it writes the error code to `report`
// and exits.
[[noreturn]] void become_child(const ChildSetup& setup);

} // namespace uxbridge::platform
