// Fuzz target: GUI conversations with an in-process bridge, the commands
// chosen by the input (tests/fuzz/conversation.h). Each byte picks the next
// command; a byte with its high bit set also lets the engine's answers reach
// the bridge before the next one. Fails when the engine hears a command it
// must not receive in its state, when a search starts on a position the GUI
// does not show, or when the GUI receives a move that was not searched on its
// game for the side on move.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "conversation.h"

using uxbridge::testing_support::Conversation;

namespace {

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Conversation conversation;
  for (size_t i = 0; i < size && i < 400; ++i) {
    conversation.play(data[i] & 0x7f);
    if (std::string fault = conversation.state_fault(); !fault.empty()) fail(fault);
    if (data[i] & 0x80) conversation.settle();
  }
  conversation.settle();
  std::vector<std::string> broken = conversation.violations();
  if (broken.empty()) return 0;
  for (const std::string& text : broken)
    std::fprintf(stderr, "%s\n", text.c_str());
  std::abort();
}
