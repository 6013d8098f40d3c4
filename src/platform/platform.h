// The thin layer over the operating system: processes, pipes, descriptors and
// the end of the process. Everything above it speaks of these operations only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uxbridge::platform {

// The bridge's view of a started child: what names it, and the bridge's ends
// of the two pipes (the child's stdin, and its stdout and stderr together).
struct Child {
  long pid = -1; // its process id, for the log
  // POSIX: the process id, which also names the child's process group; the
  // child stays unreaped until released, so the id cannot name another
  // process before. Windows: the process handle.
  intptr_t process = -1;
  // POSIX: the bridge's end of the reaper's lifeline (see child_setup.cpp);
  // Windows: the job object that holds the child and what it starts.
  intptr_t guard = -1;
  int to_child = -1;
  int from_child = -1;
};

// Starts `command_line` (split into words by split_command_line; on Windows
// the words are joined again by windows_command_line), with `directory` as
// its working directory (the bridge's own when empty or not a directory). A
// program name without a slash is looked up first in `directory`, then on
// PATH; a relative path resolves against `directory`. On Windows a name
// without an extension means the ".exe" file. Texts are UTF-8. The child runs
// in a session of its own and inherits no descriptor of the bridge but the
// pipes. It and everything it starts end when the bridge ends, even by
// SIGKILL: on Linux the child gets SIGKILL when the bridge's main thread ends
// (so call this on the main thread), and a reaper in the child's process
// group kills that group when the bridge has gone; on Windows a job object
// kills its processes when the bridge's handle to it closes. Returns 0, or the
// error code of the failed step.
int start_child(const std::string& command_line, const std::string& directory, Child& child);

// Waits until the child has exited, at most `timeout`, without reaping it;
// true once it has.
bool wait_for_child(const Child& child, std::chrono::milliseconds timeout);
// Asks the child and everything it started to end: SIGTERM to its process
// group. False where the system has no such request (Windows).
bool ask_child_to_end(const Child& child);
// Ends the child and everything it started at once: SIGKILL to its process
// group, or the job's processes terminated.
void kill_child(const Child& child);
// Reaps a child that has exited and lets go of what names it; its exit
// status (128 + the signal after a death by a signal), or -1 when unknown.
int release_child(Child& child);

// Splits a command line into words: blanks separate; single or double quotes
// keep what they enclose as it is (blanks, backslashes, the other quote) and
// are removed; nothing else is special. False on an open quote.
bool split_command_line(std::string_view line, std::vector<std::string>& words);

// Joins words into the command line of a Windows program, quoted so that the
// Microsoft C runtime splits it back into the same words; nothing when the
// program name holds a double quote, which Windows cannot pass.
std::optional<std::string> windows_command_line(const std::vector<std::string>& words);

// The program's arguments in UTF-8 (on Windows read from the wide command
// line, as the system passes them).
std::vector<std::string> arguments(int argc, char** argv);

// A UTF-8 file name as the standard library's file streams take it.
std::filesystem::path file_path(const std::string& name);

// Interrupts aimed at the bridge (XBoard sends SIGINT before every move to a
// protocol-1 engine) are ignored, and a write to a closed pipe reports an
// error instead of ending the process.
void ignore_interrupts_and_broken_pipes();

// Calls `handler` on a thread of its own each time the bridge is asked to
// end: SIGTERM or SIGHUP; on Windows Ctrl-Break, the console closing, the
// user logging off, the system shutting down. Call it before any other thread
// starts. On Windows that thread never returns: the process ends from the
// main thread, before the system's bound for the console's end runs out.
void on_end_request(void (*handler)());

// Whether the GUI's input may be read from the bridge's first moment, while
// the engine starts. Not on Windows: there a read of standard input begun
// then could keep the bridge's end from finishing when the engine failed at
// once (seen under Wine, in about one start of four on a busy machine); the
// input is read from the end of the handshake on.
bool reads_input_during_engine_start();

// Reads what is there, blocking until at least one byte or the end.
// Returns the count, 0 at the end, -1 on error with `error` set.
long read_some(int fd, char* buffer, unsigned long capacity, int& error);
bool write_all(int fd, std::string_view bytes, int& error);
// A second descriptor for the pipe that `fd` writes to, on which a write never
// blocks; the first keeps its own mode. -1 when `fd` is no pipe or the system
// offers none (its writes then all go through a thread of their own).
int nonblocking_pipe_writer(int fd);
// One write of what the pipe takes at once: the count (0 when it is full), or
// -1 with `error` set.
long write_nonblocking(int fd, std::string_view bytes, int& error);
// The code that reports the end of a pipe (the writer has gone).
int end_of_stream_error();
int create_file(const std::string& path); // UTF-8; truncating, not inherited; -1 on failure
void close_fd(int fd);
int standard_input();
int standard_output();

std::string thread_handle_text(unsigned long long handle);

// Ends the process at once with `status`, without running destructors.
[[noreturn]] void end_process(int status);

} // namespace uxbridge::platform
