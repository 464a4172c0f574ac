#pragma once

namespace platform {

// The one installed implementation of an interface that a lower layer declares and a higher
// one provides (the application object at start-up, a fake in a test). Nothing installed
// reads as nullptr, and callers then do nothing.
template <class Host>
class HostSlot {
  public:
    static Host* instance() { return installed_; }
    static void install(Host* host) { installed_ = host; }
    // Leaves a later installation alone.
    static void uninstall(Host* host) {
        if (installed_ == host) installed_ = nullptr;
    }

  protected:
    ~HostSlot() = default;

  private:
    static inline Host* installed_ = nullptr;
};

}  // namespace platform
