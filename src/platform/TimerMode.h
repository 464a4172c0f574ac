#pragma once

namespace platform {

// How a timer runs: not at all, once, or again and again.
enum class TimerMode { off, single, repeating };

}  // namespace platform
