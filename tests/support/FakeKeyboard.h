/*
 * Reports the control key as a test last set it, up at first.
 */
#pragma once

#include "platform/Keyboard.h"

namespace platform {

class FakeKeyboard : public Keyboard {
  public:
    bool ctrlKeyDown() override { return command_; }
    void setCtrlKey(bool down) { command_ = down; }

  private:
    bool command_ = false;
};

}  // namespace platform
