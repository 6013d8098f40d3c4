// Starting the engine on Windows: the command line is split by the rule of
// every platform and joined again as the C runtime of the engine splits it;
// the engine directory becomes the child's current directory, and the bridge
// keeps its own. File names go to the wide-character API; a path too long for
// the process start goes in its 8.3 form.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdint>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/windows/unicode.h"

namespace uxbridge::platform {
namespace {

class Handle {
public:
  Handle() = default;
  ~Handle() {
    if (handle_ != nullptr) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  HANDLE* out() { return &handle_; }
  HANDLE get() const { return handle_; }
  void release() { handle_ = nullptr; }

private:
  HANDLE handle_ = nullptr;
};

struct Pipe {
  Handle read;
  Handle write;
};

// The code of the call that just failed, never 0 (which would read as success).
DWORD failure() {
  DWORD code = GetLastError();
  return code != 0 ? code : ERROR_GEN_FAILURE;
}

DWORD create_pipe(Pipe& pipe) {
  SECURITY_ATTRIBUTES security{};
  security.nLength = sizeof security;
  security.bInheritHandle = TRUE;
  return CreatePipe(pipe.read.out(), pipe.write.out(), &security, 0) ? 0 : failure();
}

// The bridge's end of a pipe: no longer inheritable, and owned by a descriptor.
DWORD adopt(Handle& end, int flags, int& fd) {
  if (!SetHandleInformation(end.get(), HANDLE_FLAG_INHERIT, 0)) return failure();
  fd = _open_osfhandle(reinterpret_cast<intptr_t>(end.get()), flags);
  if (fd == -1) return ERROR_TOO_MANY_OPEN_FILES;
  end.release();
  return 0;
}

// Paths longer than this go to the system in another form: the process
// start and a current directory take no longer ones (a directory needs room
// for an 8.3 file name after it).
constexpr size_t kPathLimit = MAX_PATH - 12;

std::wstring full_path(const std::wstring& path) {
  DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::wstring full(size, L'\0');
  DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

// The "\\?\" form of a full path, which the file functions take at any
// length; `extended` uses it only where it is needed.
std::wstring prefixed(const std::wstring& full) {
  if (full.starts_with(L"\\\\?\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

std::wstring extended(const std::wstring& full) {
  return full.size() < MAX_PATH ? full : prefixed(full);
}

// The 8.3 form of a long full path where the volume keeps one; the path
// itself otherwise.
std::wstring short_form(const std::wstring& full) {
  if (full.size() < kPathLimit) return full;
  std::wstring path = prefixed(full);
  DWORD size = GetShortPathNameW(path.c_str(), nullptr, 0);
  if (size == 0) return full;
  std::wstring result(size, L'\0');
  DWORD length = GetShortPathNameW(path.c_str(), result.data(), size);
  if (length == 0 || length >= size) return full;
  result.resize(length);
  if (result.starts_with(L"\\\\?\\UNC\\")) return L"\\\\" + result.substr(8);
  if (result.starts_with(L"\\\\?\\")) return result.substr(4);
  return result;
}

DWORD attributes_of(const std::wstring& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES
                      : GetFileAttributesW(extended(full_path(path)).c_str());
}

bool is_directory(const std::wstring& path) {
  DWORD attributes = attributes_of(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool is_file(const std::wstring& path) {
  DWORD attributes = attributes_of(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool is_separator(wchar_t c) {
  return c == L'\\' || c == L'/';
}

std::wstring joined(const std::wstring& directory, const std::wstring& name) {
  if (directory.empty()) return name;
  return directory + (is_separator(directory.back()) ? L"" : L"\\") + name;
}

// The program's file as a full path, or an empty text when the system's
// search (on PATH) is to find it. A path is taken as it is, relative to the
// engine directory; a bare name is looked for there first. Like the system's
// search, a name without an extension means the ".exe" file.
std::wstring program_path(const std::wstring& name, const std::wstring& directory) {
  size_t last_part = name.find_last_of(L"\\/");
  bool has_extension =
      name.find(L'.', last_part == std::wstring::npos ? 0 : last_part + 1) != std::wstring::npos;
  std::wstring file = has_extension ? name : name + L".exe";
  bool rooted = !name.empty() && (is_separator(name[0]) || (name.size() >= 2 && name[1] == L':'));
  if (rooted) return full_path(file);
  if (last_part != std::wstring::npos) return full_path(joined(directory, file));
  if (!directory.empty() && is_file(joined(directory, file)))
    return full_path(joined(directory, file));
  return {};
}

// The program as the process start takes it: a long path in its 8.3 form,
// in the "\\?\" form so that the system does not lengthen it again.
std::wstring startable(const std::wstring& program) {
  if (program.size() < MAX_PATH) return program;
  std::wstring short_path = short_form(program);
  return prefixed(short_path.size() < MAX_PATH ? short_path : program);
}

// Restricts what the child inherits to the given handles; empty when the
// system cannot, and then inheritance is left as it is.
class InheritedHandles {
public:
  InheritedHandles(HANDLE* handles, size_t count) {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (size == 0 || !InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
    initialized_ = list;
    if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles,
                                  count * sizeof(HANDLE), nullptr, nullptr))
      list_ = list;
  }
  ~InheritedHandles() {
    if (initialized_ != nullptr) DeleteProcThreadAttributeList(initialized_);
  }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;

  LPPROC_THREAD_ATTRIBUTE_LIST list() const { return list_; }

private:
  std::vector<char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST initialized_ = nullptr;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
};

// What the process start takes: the program's file (empty: the system's
// search finds it), the command line, and the current directory (empty: the
// bridge's own).
struct Launch {
  std::wstring program;
  std::wstring line;
  std::wstring current;
};

DWORD prepare(const std::string& command_line, const std::string& directory, Launch& launch) {
  std::vector<std::string> words;
  if (!split_command_line(command_line, words)) return ERROR_INVALID_PARAMETER;
  if (words.empty()) return ERROR_FILE_NOT_FOUND;
  std::optional<std::string> line = windows_command_line(words);
  if (!line) return ERROR_INVALID_NAME;
  std::wstring engine_directory = wide(directory);
  if (!is_directory(engine_directory)) engine_directory.clear();
  if (!engine_directory.empty()) engine_directory = full_path(engine_directory);
  std::wstring program = program_path(wide(words.front()), engine_directory);
  launch.program = program.empty() ? program : startable(program);
  launch.line = wide(*line);
  launch.current = short_form(engine_directory);
  return 0;
}

DWORD create_process(Launch& launch, HANDLE child_in, HANDLE child_out,
                     PROCESS_INFORMATION& process) {
  HANDLE inherited[] = {child_in, child_out};
  InheritedHandles handles(inherited, 2);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup.StartupInfo;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
  startup.StartupInfo.hStdInput = child_in;
  startup.StartupInfo.hStdOutput = child_out;
  startup.StartupInfo.hStdError = child_out;
  // No console of the bridge's, and a process group of its own, so that a
  // console interrupt aimed at the bridge does not reach the engine. It
  // starts suspended, to be put into its job before it can start anything.
  DWORD flags = DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP | CREATE_SUSPENDED;
  if (handles.list() != nullptr) {
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = handles.list();
    flags |= EXTENDED_STARTUPINFO_PRESENT;
  }
  auto text = [](const std::wstring& value) { return value.empty() ? nullptr : value.c_str(); };
  BOOL started =
      CreateProcessW(text(launch.program), launch.line.data(), nullptr, nullptr, TRUE, flags,
                     nullptr, text(launch.current), &startup.StartupInfo, &process);
  return started ? 0 : failure();
}

// A job that kills its processes when its last handle closes: the bridge
// holds the only one, so the engine and everything it starts end with the
// bridge, however the bridge ends. Null when the system refuses.
HANDLE create_job() {
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits))
    return job;
  CloseHandle(job);
  return nullptr;
}

// Puts the suspended engine into its job and lets it run. Without a job (an
// older system that allows no nested jobs) the engine still runs; only a
// killed bridge then leaves it behind.
HANDLE start_in_job(const PROCESS_INFORMATION& process) {
  HANDLE job = create_job();
  if (job != nullptr && !AssignProcessToJobObject(job, process.hProcess)) {
    CloseHandle(job);
    job = nullptr;
  }
  ResumeThread(process.hThread);
  return job;
}

} // namespace

int start_child(const std::string& command_line, const std::string& directory, Child& child) {
  Launch launch;
  if (DWORD rc = prepare(command_line, directory, launch); rc != 0) return static_cast<int>(rc);
  Pipe input;  // the engine's standard input
  Pipe output; // its standard output and standard error
  int to_child = -1;
  int from_child = -1;
  DWORD rc = create_pipe(input);
  if (rc == 0) rc = create_pipe(output);
  if (rc == 0) rc = adopt(input.write, _O_WRONLY | _O_BINARY, to_child);
  if (rc == 0) rc = adopt(output.read, _O_RDONLY | _O_BINARY, from_child);
  PROCESS_INFORMATION process{};
  if (rc == 0) rc = create_process(launch, input.read.get(), output.write.get(), process);
  if (rc != 0) {
    close_fd(to_child);
    close_fd(from_child);
    return static_cast<int>(rc);
  }
  HANDLE job = start_in_job(process);
  CloseHandle(process.hThread);
  child.pid = static_cast<long>(process.dwProcessId);
  child.process = reinterpret_cast<intptr_t>(process.hProcess);
  child.guard = job == nullptr ? -1 : reinterpret_cast<intptr_t>(job);
  child.to_child = to_child;
  child.from_child = from_child;
  return 0; // the engine's ends close here: from now on only the engine holds them
}

} // namespace uxbridge::platform
