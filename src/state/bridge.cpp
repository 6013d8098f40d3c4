#include "state/bridge.h"

#include "base/text.h"

namespace uxbridge {

void send_to_engine(Bridge& bridge, std::string_view commands) {
  for (std::string_view rest = commands; bridge.log.enabled() && !rest.empty();)
    bridge.log.write_parts({"output to UCI: ", take_line(rest)});
  bridge.engine.post(commands, Delivery::needed);
}

namespace {

// Logged before it is posted: the GUI may answer a line as soon as it is
// written, and its answer must not stand before the line in the log.
bool post_to_gui(Bridge& bridge, std::string_view text, Delivery delivery) {
  bridge.log.write_parts({"sending to stdout: ", text, "\n"});
  thread_local std::string line; // reused: no allocation per line
  line.assign(text);
  line += '\n';
  return bridge.gui.post(line, delivery);
}

} // namespace

void send_to_gui(Bridge& bridge, std::string_view text) {
  post_to_gui(bridge, text, Delivery::needed);
}

void send_thinking_to_gui(Bridge& bridge, std::string_view text) {
  if (!post_to_gui(bridge, text, Delivery::droppable))
    bridge.log.write("dropped: the GUI is not reading\n");
}

} // namespace uxbridge
