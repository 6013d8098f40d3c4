// Starting the engine on Windows: the command line goes to CreateProcessA as
// it is (the child splits it itself), the engine directory becomes the
// child's current directory, and the bridge keeps its own.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstdint>
#include <fcntl.h>
#include <io.h>
#include <vector>

#include "platform/platform.h"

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

DWORD attributes_of(const std::string& path) {
  return path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(path.c_str());
}

bool is_directory(const std::string& path) {
  DWORD attributes = attributes_of(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool is_file(const std::string& path) {
  DWORD attributes = attributes_of(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string full_path(const std::string& path) {
  DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::string full(size, '\0');
  DWORD length = GetFullPathNameA(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

// The program as CreateProcessA reads it off the command line: the quoted
// text after an opening quote, otherwise everything up to the first blank.
std::string program_word(const std::string& command_line) {
  size_t begin = command_line.find_first_not_of(" \t");
  if (begin == std::string::npos) return {};
  if (command_line[begin] == '"') {
    size_t end = command_line.find('"', begin + 1);
    return command_line.substr(begin + 1, end == std::string::npos ? end : end - begin - 1);
  }
  size_t end = command_line.find_first_of(" \t", begin);
  return command_line.substr(begin, end == std::string::npos ? end : end - begin);
}

// The program's file in the engine directory, as a full path, or an empty
// text when the system's search is to find it. Like CreateProcessA, a name
// without an extension means the ".exe" file.
std::string program_in(const std::string& directory, const std::string& name) {
  bool rooted =
      name.empty() || name[0] == '\\' || name[0] == '/' || (name.size() >= 2 && name[1] == ':');
  if (rooted) return {};
  size_t last_part = name.find_last_of("\\/");
  bool has_extension =
      name.find('.', last_part == std::string::npos ? 0 : last_part + 1) != std::string::npos;
  char last = directory.back();
  std::string path = directory + (last == '\\' || last == '/' ? "" : "\\") + name;
  if (!has_extension) path += ".exe";
  return is_file(path) ? full_path(path) : std::string();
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

DWORD create_process(const std::string& command_line, const std::string& directory, HANDLE child_in,
                     HANDLE child_out, PROCESS_INFORMATION& process) {
  bool in_directory = is_directory(directory);
  std::string program = in_directory ? program_in(directory, program_word(command_line)) : "";
  std::string current = in_directory ? full_path(directory) : "";
  std::vector<char> line(command_line.begin(), command_line.end());
  line.push_back('\0');

  HANDLE inherited[] = {child_in, child_out};
  InheritedHandles handles(inherited, 2);
  STARTUPINFOEXA startup{};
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
  BOOL started = CreateProcessA(
      program.empty() ? nullptr : program.c_str(), line.data(), nullptr, nullptr, TRUE, flags,
      nullptr, current.empty() ? nullptr : current.c_str(), &startup.StartupInfo, &process);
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
  Pipe input;  // the engine's standard input
  Pipe output; // its standard output and standard error
  int to_child = -1;
  int from_child = -1;
  DWORD rc = create_pipe(input);
  if (rc == 0) rc = create_pipe(output);
  if (rc == 0) rc = adopt(input.write, _O_WRONLY | _O_BINARY, to_child);
  if (rc == 0) rc = adopt(output.read, _O_RDONLY | _O_BINARY, from_child);
  PROCESS_INFORMATION process{};
  if (rc == 0)
    rc = create_process(command_line, directory, input.read.get(), output.write.get(), process);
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
