/*
 * Checks LineReader and read_gui_line. LineReader hands out one line per read_line call with its
 * line end kept, and splits lines longer than its limit into limit-sized pieces. read_gui_line
 * drops over-long GUI lines entirely and strips line ends. Each test feeds a pipe and closes its
 * writing end so the reader sees end of input.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/line_reader.h"
#include "os_pipe.h"
#include "xboard/gui_input.h"

namespace uxbridge {
namespace {

// Owns both ends of a pipe. fds[1] becomes -1 once the writer is closed, so the destructor does
// not close it a second time.
struct Pipe {
  int fds[2];
  Pipe() { EXPECT_EQ(make_pipe(fds), 0); }
  ~Pipe() {
    ::close(fds[0]);
    if (fds[1] >= 0) ::close(fds[1]);
  }
  void write(std::string_view bytes) {
    ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void close_writer() {
    ::close(fds[1]);
    fds[1] = -1;
  }
};

TEST(LineReader, HandsOverOneWholeLinePerCall) {
  Pipe pipe;
  // The third line arrives in two writes, the second from another thread, so read_line must wait
  // for the rest. A final line without a line end still comes out before end.
  pipe.write("readyok\r\nbestmove e2e4 ponder e7e5\ninfo ");
  std::thread writer([&] {
    pipe.write("depth 1\nlast");
    pipe.close_writer();
  });
  LineReader reader(pipe.fds[0]);
  std::string line;
  EXPECT_EQ(reader.read_line(line), LineReader::Status::line);
  EXPECT_EQ(line, "readyok\r\n");
  EXPECT_EQ(reader.read_line(line), LineReader::Status::line);
  EXPECT_EQ(line, "bestmove e2e4 ponder e7e5\n");
  EXPECT_EQ(reader.read_line(line), LineReader::Status::line);
  EXPECT_EQ(line, "info depth 1\n");
  writer.join();
  EXPECT_EQ(reader.read_line(line), LineReader::Status::line);
  EXPECT_EQ(line, "last");
  EXPECT_EQ(reader.read_line(line), LineReader::Status::end);
}

TEST(LineReader, PassesLinesBeyondTheLimitOnInPieces) {
  Pipe pipe;
  std::string long_line(10, 'x');
  pipe.write(long_line + "\n" + std::string(4, 'y') + "\n");
  pipe.close_writer();
  // With a limit of 4, the ten x's and their newline come out as pieces of 4, 4 and 3 bytes, and
  // the y line as 4 and 1.
  LineReader reader(pipe.fds[0], 4);
  std::string line;
  std::vector<std::string> got;
  while (reader.read_line(line) != LineReader::Status::end)
    got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"xxxx", "xxxx", "xx\n", "yyyy", "\n"}));
}

TEST(LineReader, KeepsLinesOfUpToTheLimitWhole) {
  Pipe pipe;
  // 4094 letters and a newline make 4095 bytes, which the default limit still returns whole.
  std::string line_4095(4094, 'i');
  line_4095 += '\n';
  std::thread writer([&] {
    pipe.write(line_4095 + line_4095);
    pipe.close_writer();
  });
  LineReader reader(pipe.fds[0]);
  std::string line;
  EXPECT_EQ(reader.read_line(line), LineReader::Status::line);
  EXPECT_EQ(line, line_4095);
  EXPECT_EQ(reader.read_line(line), LineReader::Status::line);
  EXPECT_EQ(line, line_4095);
  writer.join();
}

// A GUI line beyond the limit goes as a whole, whichever way it ends; the
// lines around it arrive without their line ends.
TEST(GuiInput, DropsLinesBeyondTheLimitWhole) {
  Pipe pipe;
  // With a limit of 8, abcdefg\r\n, xxxxxxxxe7e5, yyyyyyyy\n and the unterminated last line each
  // exceed 8 bytes and vanish with all their pieces.
  pipe.write("e2e4\nabcdefg\r\nxxxxxxxxe7e5\nyyyyyyyy\ng1f3\nzzzzzzzzzzzzzzzzzzzzd2d4");
  pipe.close_writer();
  LineReader reader(pipe.fds[0], 8);
  Log log;
  std::string line;
  std::vector<std::string> got;
  while (read_gui_line(reader, log, line))
    got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"e2e4", "g1f3"}));
}

TEST(GuiInput, KeepsLinesOfUpToTheLimitWhole) {
  Pipe pipe;
  // abcdefg with its newline is exactly 8 bytes and is kept, as is the final line without a line
  // end.
  pipe.write("abcdefg\nh2h4\nlast");
  pipe.close_writer();
  LineReader reader(pipe.fds[0], 8);
  Log log;
  std::string line;
  std::vector<std::string> got;
  while (read_gui_line(reader, log, line))
    got.push_back(line);
  EXPECT_EQ(got, (std::vector<std::string>{"abcdefg", "h2h4", "last"}));
}

} // namespace
} // namespace uxbridge
