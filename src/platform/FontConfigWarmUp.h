#pragma once

#include <thread>

namespace platform {

// Reads the font configuration on a thread of its own while the rest of start-up runs, so the
// first text drawn (the time in the strip's first paint) does not wait for it. The thread is
// joined when the object goes.
class FontConfigWarmUp {
  public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  private:
    std::thread thread_;
};

}  // namespace platform
