#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/platform.h"

extern char** environ;

namespace uxbridge::platform {
namespace {

bool is_executable_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

bool is_directory(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string joined(const std::string& directory, const std::string& name) {
  if (directory.empty()) return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::string current_directory() {
  std::string buffer(PATH_MAX, '\0');
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return ".";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.c_str();
}

// The program to execute, as an absolute path, or an empty text.
std::string resolve_program(const std::string& name, const std::string& directory) {
  std::string path;
  if (name.find('/') != std::string::npos) {
    path = name.front() == '/' ? name : joined(directory, name);
  } else if (!directory.empty() && is_executable_file(joined(directory, name))) {
    path = joined(directory, name);
  } else {
    const char* search = std::getenv("PATH");
    std::string list = search ? search : "/usr/local/bin:/usr/bin:/bin";
    for (size_t begin = 0; begin <= list.size();) {
      size_t end = list.find(':', begin);
      if (end == std::string::npos) end = list.size();
      std::string candidate = joined(list.substr(begin, end - begin), name);
      if (is_executable_file(candidate)) {
        path = candidate;
        break;
      }
      begin = end + 1;
    }
    if (path.empty()) return {};
  }
  return path.front() == '/' ? path : joined(current_directory(), path);
}

struct SpawnSetup {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  SpawnSetup() {
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
  }
};

int prepare(SpawnSetup& setup, int child_in, int child_out, const std::string& directory) {
  sigset_t defaults, empty;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGPIPE);
  sigemptyset(&empty);
  int rc = posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF |
                                                           POSIX_SPAWN_SETSIGMASK);
  if (rc == 0) rc = posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
  if (rc == 0) rc = posix_spawnattr_setsigmask(&setup.attributes, &empty);
  if (rc == 0) rc = posix_spawn_file_actions_adddup2(&setup.actions, child_in, STDIN_FILENO);
  if (rc == 0) rc = posix_spawn_file_actions_adddup2(&setup.actions, child_out, STDOUT_FILENO);
  if (rc == 0) rc = posix_spawn_file_actions_adddup2(&setup.actions, child_out, STDERR_FILENO);
  if (rc == 0 && is_directory(directory))
    rc = posix_spawn_file_actions_addchdir_np(&setup.actions, directory.c_str());
  if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
  return rc;
}

} // namespace

int start_child(const std::string& command_line, const std::string& directory, Child& child) {
  std::vector<std::string> words;
  if (!split_command_line(command_line, words)) return EINVAL;
  if (words.empty()) return ENOENT;
  std::string program = resolve_program(words.front(), directory);
  if (program.empty()) return ENOENT;

  int input[2], output[2];
  if (::pipe2(input, O_CLOEXEC) != 0) return errno;
  if (::pipe2(output, O_CLOEXEC) != 0) {
    int error = errno;
    close_fd(input[0]);
    close_fd(input[1]);
    return error;
  }
  SpawnSetup setup;
  int rc = prepare(setup, input[0], output[1], directory);
  std::vector<char*> argv;
  for (std::string& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (rc == 0)
    rc =
        posix_spawn(&pid, program.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
  close_fd(input[0]);
  close_fd(output[1]);
  if (rc != 0) {
    close_fd(input[1]);
    close_fd(output[0]);
    return rc;
  }
  child.pid = pid;
  child.to_child = input[1];
  child.from_child = output[0];
  return 0;
}

} // namespace uxbridge::platform
