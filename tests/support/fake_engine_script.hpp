#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace uxtest {

// Builds a script for fake_uci_engine, one directive per call. Texts must not
// contain "\n" (std::invalid_argument otherwise), except for send_raw, which
// takes the raw bytes and escapes them itself.
class FakeEngineScript {
public:
  FakeEngineScript& expect(std::string_view line);
  FakeEngineScript& expect_prefix(std::string_view prefix);
  FakeEngineScript& skip_until(std::string_view line);
  FakeEngineScript& skip_until_prefix(std::string_view prefix);
  FakeEngineScript& send(std::string_view line);      // line + "\n"
  FakeEngineScript& send_crlf(std::string_view line); // line + "\r\n"
  FakeEngineScript& send_raw(std::string_view bytes); // exactly these bytes, one write
  // prefix, then 'x' until the line is length bytes long, then "\n"
  FakeEngineScript& send_long(int length, std::string_view prefix);
  // line + "\n", count times
  FakeEngineScript& send_repeat(int count, std::string_view line);
  FakeEngineScript& to_stderr(std::string_view line);
  FakeEngineScript& sleep_ms(int milliseconds);
  // Waits until the file at `path` exists: the test decides when the engine
  // goes on.
  FakeEngineScript& wait_for_file(std::string_view path);
  FakeEngineScript& exit_with(int status);
  FakeEngineScript& close_stdout();
  FakeEngineScript& close_stdin();
  FakeEngineScript& pid_file(std::string_view path);
  FakeEngineScript& ignore_sigterm();
  // Never ends by itself: not on "quit", not at the end of its input.
  FakeEngineScript& hang();
  // The engine checks the arguments it was started with after the record file.
  FakeEngineScript& expect_arguments(const std::vector<std::string>& words);

  // The UCI start-up as the bridge performs it: "uci" in, "id name Fake" and
  // "uciok" out, the given setoption lines in order, "isready" in, "readyok"
  // out. An engine that declares no option gets none: by default just "uci"
  // and "isready".
  FakeEngineScript& handshake(const std::vector<std::string>& setoption_lines = {});

  // The directives of `other` after these.
  FakeEngineScript& append(const FakeEngineScript& other);

  const std::string& text() const { return text_; }
  // Writes text() to path.
  void save(const std::string& path) const;

private:
  FakeEngineScript& add(std::string_view keyword, std::string_view argument);
  std::string text_;
};

} // namespace uxtest
