#include <gtest/gtest.h>

#include <atomic>

#include "engine/line_reader.h"
#include "engine/output_channel.h"
#include "os_pipe.h"

namespace uxbridge {
namespace {

using namespace std::chrono_literals;

TEST(OutputChannel, WritesInOrderAndClosingEndsTheStream) {
  int fds[2];
  ASSERT_EQ(make_pipe(fds), 0);
  std::vector<std::string> written;
  std::mutex mutex;
  OutputChannel channel(fds[1], {[&](const std::string& bytes) {
                                   std::lock_guard lock(mutex);
                                   written.push_back(bytes);
                                 },
                                 nullptr});
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    std::string line = "line " + std::to_string(i) + "\n";
    channel.post(line);
    expected += line;
  }
  LineReader reader(fds[0]);
  std::string got, line;
  for (int i = 0; i < 2000 && reader.read_line(line) == LineReader::Status::line; ++i)
    got += line;
  EXPECT_EQ(got, expected);
  channel.close(5s);
  channel.close(5s);             // a second close changes nothing
  channel.post("after close\n"); // dropped
  EXPECT_EQ(reader.read_line(line), LineReader::Status::end);
  std::lock_guard lock(mutex);
  EXPECT_EQ(written.size(), 2000u);
  ::close(fds[0]);
}

TEST(OutputChannel, ReportsAFailedWriteOnceAndDropsTheRest) {
  ignore_broken_pipe_signal();
  int fds[2];
  ASSERT_EQ(make_pipe(fds), 0);
  ::close(fds[0]); // nobody will read
  std::atomic<int> failures = 0, error = 0;
  OutputChannel channel(fds[1], {nullptr, [&](int code) {
                                   ++failures;
                                   error = code;
                                 }});
  channel.post("stop\n");
  EXPECT_FALSE(channel.drain(5s));
  channel.post("isready\n");
  channel.close(5s);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(error, kNoReaderError);
}

} // namespace
} // namespace uxbridge
