#include "platform/FontConfigWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace platform {

// fontconfig makes its one configuration safely from any thread: whoever asks for it while
// this one is loading it waits for it or makes it too, and one of the two is kept.
FontConfigWarmUp::FontConfigWarmUp() : thread_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
    if (thread_.joinable()) thread_.join();
}

}  // namespace platform
