// The programs under test and how they are started. Normally they are this
// build's own; when the environment variable UXTEST_WINDOWS_BUILD names the
// folder of a Windows build (MinGW-w64), they are its .exe files, run under
// Wine. FAKE_ENGINE_BINARY and UXBRIDGE_BINARY are set by the build.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace uxtest {

// True when the programs under test are Windows programs.
bool windows_target();

std::string fake_engine_binary();
#ifdef UXBRIDGE_BINARY
std::string uxbridge_binary();
#endif

// A program's file name on the target: "name", or "name.exe" on Windows.
std::string executable_name(std::string_view name);

// The command that starts argv as a GUI starts an engine: argv itself, or on
// Windows under Wine through the relay, which gives the program Win32 pipes
// and writes its process id to `pid_file`.
std::vector<std::string> gui_command(const std::vector<std::string>& argv,
                                     const std::string& pid_file);

// The command that starts argv on the test's own (Linux) pipes: argv itself,
// or on Windows run by Wine directly, as a Linux GUI runs a Windows engine.
std::vector<std::string> unix_pipe_command(const std::vector<std::string>& argv);

// Whether the process with this id (as the bridge logs its engine's) still
// runs; a zombie counts as ended.
bool process_running(long pid);

// Raises a console control event (1 Ctrl-Break, 2 the console's close) in a
// Windows program, as its console does; false when it could not.
bool raise_console_event(long pid, int event);

// Ends a Windows program at once with exit code `status` (TerminateProcess);
// false when it could not.
bool kill_windows_process(long pid, int status);

// The path in double quotes when it holds a blank, otherwise unchanged.
std::string quote_if_blank(const std::string& path);

// Command line text that starts the fake engine: "<binary> <script> <record>".
std::string fake_engine_command(const std::string& script_path, const std::string& record_path);

} // namespace uxtest
