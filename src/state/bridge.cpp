#include "state/bridge.h"

namespace uxbridge {

void send_to_engine(Bridge& bridge, std::string command) {
  bridge.engine.post(std::move(command));
}

void send_to_gui(Bridge& bridge, std::string_view text) {
  bridge.log.write("sending to stdout: %.*s\n", static_cast<int>(text.size()), text.data());
  std::string line(text);
  line += '\n';
  bridge.gui.post(std::move(line));
}

} // namespace uxbridge
