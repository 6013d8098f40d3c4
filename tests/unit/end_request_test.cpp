// The first request for the end decides the cause and the exit status; the
// engine's end is news only until the bridge decides to end for another reason.
#include <gtest/gtest.h>

#include <vector>

#include "base/bounds.h"
#include "base/end_request.h"

namespace uxbridge {
namespace {

using C = EndCause;

// Each row lists the requests in the order they are made, together with the cause, exit status and
// engine-end flag expected afterwards.
struct EndCase {
  const char* name;
  bool engine_ready; // the handshake's "readyok" came before the requests
  std::vector<EndCause> requests;
  EndCause cause;
  int status;
  bool engine_end_news;
};

class EndRequests : public testing::TestWithParam<EndCase> {};

TEST_P(EndRequests, TheFirstDecides) {
  const EndCase& c = GetParam();
  EndRequest end;
  // Before any request, an end of the engine still counts as unexpected.
  EXPECT_TRUE(end.engine_end_unexpected());
  if (c.engine_ready) end.engine_ready();
  for (EndCause cause : c.requests)
    end.request(cause);
  // All the requests are already in, so the decision reflects the first of them.
  EndRequest::Decision decision = end.wait();
  EXPECT_EQ(decision.cause, c.cause);
  EXPECT_EQ(decision.status, c.status);
  EXPECT_EQ(end.engine_end_unexpected(), c.engine_end_news);
}

// The statuses are 0 for quit or end of input, 143 for a termination signal and 3 for a failed GUI
// write. A failure before readyok gives 1, and an engine end or engine write failure after it
// gives 2. The engine's end stays news only when the first request concerns the engine, so
// quitting first makes a later engine end expected.
INSTANTIATE_TEST_SUITE_P(
    Rows, EndRequests,
    testing::Values(
        EndCase{"Quit", true, {C::quit}, C::quit, 0, false},
        EndCase{"EndOfInput", true, {C::gui_input_ended}, C::gui_input_ended, 0, false},
        EndCase{"Signal", true, {C::termination_request}, C::termination_request, 143, false},
        EndCase{"GuiGone", true, {C::gui_write_failed}, C::gui_write_failed, 3, false},
        EndCase{"SilentEngine", false, {C::handshake_failed}, C::handshake_failed, 1, false},
        EndCase{"EngineEndsInTheHandshake", false, {C::engine_ended}, C::engine_ended, 1, true},
        EndCase{"EngineEndsLater", true, {C::engine_ended}, C::engine_ended, 2, true},
        EndCase{"WriteFailsInTheHandshake",
                false,
                {C::engine_write_failed, C::engine_ended, C::handshake_failed},
                C::engine_write_failed,
                1,
                true},
        EndCase{"WriteFailsLater", true, {C::engine_write_failed}, C::engine_write_failed, 2, true},
        EndCase{"QuitThenSignal", true, {C::quit, C::termination_request}, C::quit, 0, false},
        EndCase{"SignalThenQuit",
                true,
                {C::termination_request, C::quit},
                C::termination_request,
                143,
                false},
        EndCase{"QuitThenTheEnginesEnd", true, {C::quit, C::engine_ended}, C::quit, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BoundsTest, NamedItemsChangeTheirBoundAndNothingElseDoes) {
  Bounds bounds;
  // Only well-formed items with a non-negative number change a bound. The unknown "bogus", the
  // non-numeric "kill=x", the negative "term=-5", the empty "drain=" and the bare "ready" all
  // leave their defaults. handshake, which is not named, stays unchanged too.
  apply_bounds("grace=50,stop=200,bogus=7,kill=x,term=-5,drain=,ready", bounds);
  Bounds defaults;
  EXPECT_EQ(bounds.grace, Bounds::ms(50));
  EXPECT_EQ(bounds.stop, Bounds::ms(200));
  EXPECT_EQ(bounds.kill, defaults.kill);
  EXPECT_EQ(bounds.term, defaults.term);
  EXPECT_EQ(bounds.drain, defaults.drain);
  EXPECT_EQ(bounds.ready, defaults.ready);
  EXPECT_EQ(bounds.handshake, defaults.handshake);
  // The whole end stays within half a second.
  EXPECT_LE(defaults.grace + defaults.term + defaults.kill + defaults.drain, Bounds::ms(500));
}

} // namespace
} // namespace uxbridge
