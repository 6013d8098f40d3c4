#include "fd_io.hpp"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace fake_engine {

bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

void ErrorLog::add(std::string_view line) {
  std::lock_guard lock(mutex_);
  int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::string text(line);
  text += '\n';
  write_all(fd, text);
  ::close(fd);
}

} // namespace fake_engine
