#pragma once

#include <thread>

namespace platform {

// Once the application exists, lists the installed fonts and matches the desktop's font on a
// thread of its own while the strip is being built: the first text measured (the time, in the
// first tick) then finds the font database filled and the match made, and only has to open
// its own face. The font database is shared and safe to use from any thread. The thread is
// joined when the object goes, which must be before the application goes.
class FontDatabaseWarmUp {
  public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

  private:
    std::thread thread_;
};

}  // namespace platform
