#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <thread>

#include "engine/line_reader.h"
#include "engine/output_channel.h"
#include "os_pipe.h"

namespace uxbridge {
namespace {

using namespace std::chrono_literals;

constexpr OutputChannel::Limits kNoLimits{SIZE_MAX / 2, 0};

std::string numbered_line(int i) {
  // Every 500th line is longer than a pipe takes in one atomic write.
  std::string line = "line " + std::to_string(i);
  if (i % 500 == 0) line += std::string(10000, 'x');
  return line + "\n";
}

// The channel writes to a pipe that a slow reader drains (lines go out
// directly, in part, and from the queue by turns), or to a file, which only
// its writer thread writes.
enum class Target { pipe, file };

class OutputChannelOrder : public ::testing::TestWithParam<Target> {};

TEST_P(OutputChannelOrder, KeepsEveryByteInOrderAndClosingEndsTheStream) {
  constexpr int kLines = 20000;
  std::string expected, got;
  for (int i = 0; i < kLines; ++i)
    expected += numbered_line(i);
  int fds[2];
  TempFile file;
  if (GetParam() == Target::pipe) {
    ASSERT_EQ(make_pipe(fds), 0);
  } else {
    ASSERT_TRUE(file.open(fds));
  }
  std::thread reader;
  if (GetParam() == Target::pipe) {
    reader = std::thread([&] {
      LineReader lines(fds[0]);
      std::string line;
      while (lines.read_line(line) == LineReader::Status::line) {
        got += line;
        if (got.size() % 7 == 0) std::this_thread::yield();
      }
    });
  }
  {
    OutputChannel channel(fds[1], {}, kNoLimits);
    for (int i = 0; i < kLines; ++i) {
      if (i % 10 == 3) channel.hold(); // lines 3 to 7 of every ten go out together
      EXPECT_TRUE(channel.post(numbered_line(i), i % 2 ? Delivery::droppable : Delivery::needed));
      if (i % 10 == 7) channel.release();
    }
    channel.close(10s);
    channel.close(10s); // a second close changes nothing
    EXPECT_FALSE(channel.post("after close\n", Delivery::needed));
  }
  if (reader.joinable()) {
    reader.join(); // the end of the stream ended it
  } else {
    LineReader lines(fds[0]);
    std::string line;
    while (lines.read_line(line) == LineReader::Status::line)
      got += line;
  }
  EXPECT_TRUE(got == expected) << "got " << got.size() << " bytes of " << expected.size();
  ::close(fds[0]);
}

INSTANTIATE_TEST_SUITE_P(Targets, OutputChannelOrder,
                         ::testing::Values(Target::pipe, Target::file));

TEST(OutputChannel, DropsOnlyDroppableLinesWhileTheReaderIsAway) {
  int fds[2];
  ASSERT_EQ(make_pipe(fds), 0);
  OutputChannel channel(fds[1], {}, {4096, 0});
  std::string kept; // what the reader must get, in order
  int dropped = 0;
  for (int i = 0; i < 5000; ++i) {
    if (i % 10 == 0) channel.hold();
    if (i % 10 == 5) channel.release();
    bool needed = i % 100 == 99;
    std::string line = (needed ? "move " : "thinking ") + std::to_string(i) + " " +
                       std::string(needed ? 0 : 90, 'p') + "\n";
    bool accepted = channel.post(line, needed ? Delivery::needed : Delivery::droppable);
    if (needed) {
      EXPECT_TRUE(accepted) << line;
    }
    if (accepted)
      kept += line;
    else
      ++dropped;
  }
  EXPECT_GT(dropped, 3000); // far more than pipe and backlog hold
  std::string got;
  std::thread reader([&] {
    LineReader lines(fds[0]);
    std::string line;
    while (lines.read_line(line) == LineReader::Status::line)
      got += line;
  });
  channel.close(10s);
  reader.join();
  EXPECT_TRUE(got == kept) << "got " << got.size() << " bytes of " << kept.size();
  ::close(fds[0]);
}

// A reader that has gone: the pipe's other end is closed, or it has read
// nothing while more than the limit piled up.
struct FailureCase {
  const char* name;
  bool reader_closed;
  int expected_error;
};

class OutputChannelFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(OutputChannelFailure, IsReportedOnceAndLaterLinesAreDropped) {
  ignore_broken_pipe_signal();
  int fds[2];
  ASSERT_EQ(make_pipe(fds), 0);
  if (GetParam().reader_closed) ::close(fds[0]);
  std::atomic<int> failures = 0, error = 0;
  OutputChannel channel(fds[1], {[&](int code) {
                          ++failures;
                          error = code;
                        }},
                        {1 << 20, 1 << 20});
  const std::string line(1000, 'l');
  channel.post(line + "\n", Delivery::needed);
  // With the reader gone the first write fails; the lines after it must not
  // turn that into an overflow (where every write goes through the writer
  // thread, they could pile up before it fails).
  if (GetParam().reader_closed) {
    EXPECT_FALSE(channel.drain(5s));
  }
  for (int i = 1; i < 2000; ++i)
    channel.post(line + "\n", Delivery::needed);
  EXPECT_FALSE(channel.drain(5s));
  EXPECT_FALSE(channel.post("isready\n", Delivery::needed));
  if (!GetParam().reader_closed) ::close(fds[0]); // ends a write that blocks the writer
  channel.close(5s);
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(error, GetParam().expected_error);
}

INSTANTIATE_TEST_SUITE_P(Causes, OutputChannelFailure,
                         ::testing::Values(FailureCase{"ReaderClosed", true, kNoReaderError},
                                           FailureCase{"NothingRead", false, ENOBUFS}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace uxbridge
