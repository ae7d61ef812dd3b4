#include "platform/x11/components.h"

namespace quillon::platform::x11 {

namespace {
// Placeholder until the X11 screens land.
class NoScreens final : public Screens {
 public:
  Result<std::vector<Display>> displays() override { return std::vector<Display>{}; }
  Result<Image> capture(const Display&, std::int32_t, std::int32_t, std::uint32_t,
                        std::uint32_t) override {
    return fail("No screen found");
  }
};
}  // namespace

std::unique_ptr<Screens> make_screens() { return std::make_unique<NoScreens>(); }

}  // namespace quillon::platform::x11
