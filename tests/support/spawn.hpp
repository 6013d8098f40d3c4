#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace uxtest {

struct SpawnedProcess {
  pid_t pid;
  int stdin_fd;  // write end, non-blocking
  int stdout_fd; // read end, non-blocking
  int stderr_fd; // unlinked temporary file the child writes its stderr into
};

// Starts argv in working_dir (unless empty) as leader of a new process group,
// with SIGPIPE back at its default and no signal blocked, in this process's
// environment with the "NAME=value" entries of `environment` added or
// replaced. Throws std::system_error when the program cannot be started.
SpawnedProcess spawn_process(const std::vector<std::string>& argv, const std::string& working_dir,
                             const std::vector<std::string>& environment = {});

} // namespace uxtest
