#include "state/bridge.h"

namespace uxbridge {

// Logged as it is queued, so that the log shows a command before any answer
// to it, whenever the writer thread gets to write it.
void send_to_engine(Bridge& bridge, std::string command) {
  bridge.log.write("output to UCI: %.*s", static_cast<int>(command.size()), command.data());
  bridge.engine.post(std::move(command));
}

void send_to_gui(Bridge& bridge, std::string_view text) {
  bridge.log.write("sending to stdout: %.*s\n", static_cast<int>(text.size()), text.data());
  std::string line(text);
  line += '\n';
  bridge.gui.post(std::move(line));
}

} // namespace uxbridge
