#pragma once

#include "platform/Keyboard.h"

namespace platform {

class FakeKeyboard : public Keyboard {
  public:
    bool AsyncCommandKey() override { return command_; }
    void setCommandKey(bool down) { command_ = down; }

  private:
    bool command_ = false;
};

}  // namespace platform
