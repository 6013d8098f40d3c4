/*
 * Implements the fake engine's descriptor helpers twice, over the C runtime's descriptors on
 * Windows and over POSIX calls elsewhere, chosen by _WIN32 at compile time; only ErrorLog::add is
 * shared. ClosableInput hides its platform state behind an opaque State pointer: one reading
 * thread calls read(), and another thread calls close() to make that read return 0 and have the
 * reader close the descriptor. On Windows a read that starts just as close() runs is not
 * cancelled, so callers repeat close(); on POSIX a byte in a wake pipe interrupts the poll.
 * write_all loops over short writes, and on POSIX both reads and writes retry after EINTR.
 */
#include "fd_io.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef _WIN32
#include <cstdlib>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace fake_engine {

#ifdef _WIN32

// The C runtime's own parse of the command line, as for argv, in UTF-16.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int expand,
                              int* new_mode);

std::vector<std::string> utf8_arguments(int argc, char** argv) {
  int count = 0;
  wchar_t** words = nullptr;
  wchar_t** environment = nullptr;
  int new_mode = 0;
  // If the runtime's UTF-16 parse fails or counts a different number of words than argc, the
  // narrow argv is returned unchanged, so the result always holds argc words.
  if (__wgetmainargs(&count, &words, &environment, 0, &new_mode) < 0 || count != argc)
    return {argv, argv + argc};
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i) {
    // The first call, with no buffer, returns the byte count including the terminating zero,
    // because a length of -1 means a zero-terminated input; the second fills the string, whose
    // last byte is that zero. A size of 0 still gives a one-byte string, so pop_back leaves an
    // empty word.
    int size = WideCharToMultiByte(CP_UTF8, 0, words[i], -1, nullptr, 0, nullptr, nullptr);
    std::string word(size > 0 ? static_cast<size_t>(size) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, words[i], -1, word.data(), size, nullptr, nullptr);
    word.pop_back(); // the terminating zero
    result.push_back(std::move(word));
  }
  return result;
}

void prepare_standard_streams() {
  // The C runtime opens them as text, which would turn "\n" into "\r\n" and
  // read "\r\n" as "\n": the bridge's bytes must be recorded as they come.
  for (int fd : {kStdin, kStdout, kStderr})
    _setmode(fd, _O_BINARY);
}

void limit_lifetime(unsigned seconds) {
  // The detached thread ends the process with status 0; _Exit skips destructors and atexit
  // handlers, so a thread blocked in a read or holding a lock cannot delay it.
  std::thread([seconds] {
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    std::_Exit(0);
  }).detach();
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    // _write takes an unsigned count, so the data goes out in pieces of at most 2^30 bytes; a
    // return of 0 or less ends the loop with false.
    unsigned part = data.size() > (1u << 30) ? 1u << 30 : static_cast<unsigned>(data.size());
    int n = _write(fd, data.data(), part);
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

long read_some(int fd, char* buffer, size_t size) {
  unsigned part = size > (1u << 30) ? 1u << 30 : static_cast<unsigned>(size);
  return _read(fd, buffer, part);
}

int open_for_append(const std::string& path) {
  return _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_APPEND | _O_BINARY | _O_NOINHERIT,
               _S_IREAD | _S_IWRITE);
}

void close_fd(int fd) {
  _close(fd);
}

void close_output() {
  // Pointing 1 and 2 at NUL keeps those numbers taken; when NUL cannot be opened they are simply
  // closed.
  int null_fd = _open("NUL", _O_WRONLY | _O_BINARY | _O_NOINHERIT);
  if (null_fd < 0) {
    _close(kStdout);
    _close(kStderr);
    return;
  }
  _dup2(null_fd, kStdout);
  _dup2(null_fd, kStderr);
  _close(null_fd);
}


// The reading thread blocks in ReadFile; close() cancels that read. A read
// that starts just before the flag is set is not cancelled: call close()
// again until the reader has returned 0.
struct ClosableInput::State {
  int fd;
  // Set by close(); read() checks it both before and after reading.
  std::atomic<bool> closing{false};
  // Set by the reader once it has closed fd, after which close() no longer cancels its I/O.
  std::atomic<bool> closed{false};
  HANDLE reader = nullptr; // the reading thread, set by its first read
  // Tells close() that reader holds a handle it may pass to CancelSynchronousIo.
  std::atomic<bool> reader_known{false};
};

ClosableInput::ClosableInput(int fd) : state_(new State{fd}) {}

ClosableInput::~ClosableInput() {
  if (state_->reader != nullptr) CloseHandle(state_->reader);
  delete state_;
}

long ClosableInput::read(char* buffer, size_t size) {
  if (!state_->reader_known) {
    // GetCurrentThread gives a pseudo-handle that means whichever thread uses it, so it is
    // duplicated into a real handle that close() can use from another thread; this happens on the
    // first read only, which is why reads must stay on one thread.
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &state_->reader,
                    0, FALSE, DUPLICATE_SAME_ACCESS);
    state_->reader_known = true;
  }
  // A cancelled read returns -1, so closing is checked again afterwards and turns that into 0; the
  // reader closes fd itself, so the descriptor is never closed under a read in progress.
  long n = state_->closing ? -1 : read_some(state_->fd, buffer, size);
  if (state_->closing) {
    _close(state_->fd);
    state_->closed = true;
    return 0;
  }
  return n;
}

void ClosableInput::close() {
  state_->closing = true;
  if (state_->reader_known && !state_->closed) CancelSynchronousIo(state_->reader);
}

void write_process_id(const std::string& path) {
  int fd = _open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
  if (fd < 0) return;
  write_all(fd, std::to_string(GetCurrentProcessId()) + "\n");
  _close(fd);
}

void ignore_termination_requests() {}

void hang_forever() {
  for (;;)
    Sleep(INFINITE);
}

#else

std::vector<std::string> utf8_arguments(int argc, char** argv) {
  return {argv, argv + argc};
}

// SIGALRM handler; _exit may be called from a signal handler, whereas exit may not.
extern "C" void end_of_lifetime(int) {
  _exit(0);
}

void prepare_standard_streams() {
  // With SIGPIPE ignored, a write to a pipe whose reader has gone fails with EPIPE, so write_all
  // returns false instead of the process being killed.
  std::signal(SIGPIPE, SIG_IGN);
}

void limit_lifetime(unsigned seconds) {
  std::signal(SIGALRM, end_of_lifetime);
  alarm(seconds);
}

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    // A return of 0 also counts as failure, so a descriptor that accepts nothing cannot make this
    // loop spin.
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

long read_some(int fd, char* buffer, size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n >= 0 || errno != EINTR) return static_cast<long>(n);
  }
}

int open_for_append(const std::string& path) {
  // O_CLOEXEC keeps the file out of any program this process might start.
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

void close_fd(int fd) {
  ::close(fd);
}

void close_output() {
  int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null_fd < 0) {
    ::close(kStdout);
    ::close(kStderr);
    return;
  }
  ::dup2(null_fd, kStdout);
  ::dup2(null_fd, kStderr);
  ::close(null_fd);
}


// A byte in the wake pipe makes the reader close the descriptor.
struct ClosableInput::State {
  int fd;
  // wake[0] is polled beside fd and wake[1] is the end close() writes; both are -1 when pipe2
  // failed.
  int wake[2] = {-1, -1};
};

ClosableInput::ClosableInput(int fd) : state_(new State{fd}) {
  if (::pipe2(state_->wake, O_CLOEXEC) != 0) state_->wake[0] = state_->wake[1] = -1;
}

ClosableInput::~ClosableInput() {
  delete state_; // the wake pipe lives as long as the process
}

long ClosableInput::read(char* buffer, size_t size) {
  for (;;) {
    pollfd ready[2] = {{state_->fd, POLLIN, 0}, {state_->wake[0], POLLIN, 0}};
    // Without a wake pipe only fd is polled, and close() then cannot interrupt the read; -1 waits
    // without limit.
    if (::poll(ready, state_->wake[0] < 0 ? 1 : 2, -1) < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    // The wake pipe is checked first, so after close() even input already waiting on fd is left
    // unread and 0 is returned as at end of input.
    if (ready[1].revents != 0) {
      ::close(state_->fd);
      return 0;
    }
    return read_some(state_->fd, buffer, size);
  }
}

void ClosableInput::close() {
  // One byte is enough, since read() only tests the wake end for readiness and never drains it.
  if (state_->wake[1] >= 0) write_all(state_->wake[1], "x");
}

void write_process_id(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  write_all(fd, std::to_string(::getpid()) + "\n");
  ::close(fd);
}

void ignore_termination_requests() {
  // SIGKILL cannot be ignored, so a test can still end the process that way.
  std::signal(SIGTERM, SIG_IGN);
}

// Input keeps being recorded; only a signal (or the lifetime alarm) ends this.
void hang_forever() {
  // pause returns after each handled signal, so the loop sleeps again; the SIGALRM handler's _exit
  // ends it.
  for (;;)
    ::pause();
}

#endif

void ErrorLog::add(std::string_view line) {
  // The file is opened and closed for each line, so it exists only once a line has come, and the
  // mutex plus O_APPEND keep each line in one piece.
  std::lock_guard lock(mutex_);
  int fd = open_for_append(path_);
  if (fd < 0) return;
  std::string text(line);
  text += '\n';
  write_all(fd, text);
  close_fd(fd);
}

} // namespace fake_engine
