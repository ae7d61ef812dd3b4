#pragma once

#include <string>
#include <string_view>

namespace quillon::engine {

// Where the engine sends its events; the shell delivers them to the page. A failed
// emit is the emitter's business: the engine never hears of it.
class Emitter {
 public:
  virtual ~Emitter() = default;
  // payload_json: the event's payload in compact JSON.
  virtual void emit(std::string_view event, std::string payload_json) = 0;
};

}  // namespace quillon::engine
