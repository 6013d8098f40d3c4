// The fake engine's descriptor I/O: POSIX descriptors on Linux, the C
// runtime's descriptors (in binary mode, over Win32 handles) on Windows.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fake_engine {

constexpr int kStdin = 0;
constexpr int kStdout = 1;
constexpr int kStderr = 2;

// The program's arguments in UTF-8 (Windows passes them as UTF-16).
std::vector<std::string> utf8_arguments(int argc, char** argv);

// Standard streams pass bytes unchanged, and a write to a closed pipe fails
// instead of ending the process.
void prepare_standard_streams();

// However a test goes wrong, no fake engine outlives it by much.
void limit_lifetime(unsigned seconds);

// Writes all of data to fd, retrying after interrupts and short writes.
// Returns false once the descriptor refuses more (e.g. the reader has gone).
bool write_all(int fd, std::string_view data);

// Bytes read (blocking until there are some), 0 at the end, -1 on error.
long read_some(int fd, char* buffer, size_t size);

// A descriptor to read that another thread can close for good, even while a
// read of it blocks: the read then returns 0, and the writer's end of the
// pipe sees its reader gone.
class ClosableInput {
public:
  explicit ClosableInput(int fd);
  ~ClosableInput();
  ClosableInput(const ClosableInput&) = delete;
  ClosableInput& operator=(const ClosableInput&) = delete;

  // As read_some, on one thread only; 0 once close() has been called.
  long read(char* buffer, size_t size);
  // Ends the read in progress or the next one, without waiting; the reading
  // thread closes the descriptor. May need repeating (see the Windows side).
  void close();

private:
  struct State;
  State* state_;
};

// Writes this process's id and "\n" to the file `path` (created or emptied).
void write_process_id(const std::string& path);

// A request to end (SIGTERM) no longer ends the process. Windows has no such
// request for a process without a console window: nothing to do there.
void ignore_termination_requests();

// Stays until killed (or the lifetime's end).
[[noreturn]] void hang_forever();

// Opens a file for appending, creating it; not inherited. -1 on failure.
int open_for_append(const std::string& path);
void close_fd(int fd);

// Closes the pipes behind stdout and stderr, so the reader sees the end of the
// output; the null device takes their place so the descriptors 1 and 2 cannot
// be reused by a later open.
void close_output();

// Appends lines to the ".errors" file beside the record file. The file is
// created only when the first line arrives, so its absence means "no errors".
class ErrorLog {
public:
  explicit ErrorLog(std::string path) : path_(std::move(path)) {}
  void add(std::string_view line);

private:
  std::string path_;
  std::mutex mutex_; // serialises whole lines of the two threads
};

} // namespace fake_engine
