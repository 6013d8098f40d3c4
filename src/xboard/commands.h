// The XBoard commands the bridge understands, decided from the start of a
// line in one fixed order.
#pragma once

#include <string_view>

namespace uxbridge {

enum class Command {
  ignored, // xboard, random, computer, post, result: logged, nothing else
  fritz,
  hard,
  easy,
  force,
  undo,
  move_now,
  edit,
  black,
  white,
  level,
  otim,
  time,
  exit,
  analyze,
  status,
  new_game,
  reset,
  go,
  move,
  remove,
  forward, // anything else goes to the engine unchanged
};

Command classify(std::string_view line);

} // namespace uxbridge
