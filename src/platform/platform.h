// The thin layer over the operating system: processes, pipes, descriptors and
// the end of the process. Everything above it speaks of these operations only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uxbridge::platform {

// The bridge's view of a started child: its id and the bridge's ends of the
// two pipes (the child's stdin, and its stdout and stderr together).
struct Child {
  long pid = -1;
  int to_child = -1;
  int from_child = -1;
};

// Starts `command_line` (split into words by split_command_line; on Windows
// the words are joined again by windows_command_line), with `directory` as
// its working directory (the bridge's own when empty or not a directory). A
// program name without a slash is looked up first in `directory`, then on
// PATH; a relative path resolves against `directory`. On Windows a name
// without an extension means the ".exe" file. The child runs in a session of
// its own and inherits no descriptor of the bridge but the pipes. Texts are
// UTF-8. Returns 0, or the error code of the failed step.
int start_child(const std::string& command_line, const std::string& directory, Child& child);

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

// Calls `handler` on a thread of its own when the bridge is asked to end
// (SIGTERM or SIGHUP). Call it before any other thread starts.
void on_end_request(void (*handler)());

// Ends a child that outlived the end of its input (its whole process group).
void end_child(long pid);

// Reads what is there, blocking until at least one byte or the end.
// Returns the count, 0 at the end, -1 on error with `error` set.
long read_some(int fd, char* buffer, unsigned long capacity, int& error);
bool write_all(int fd, std::string_view bytes, int& error);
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
