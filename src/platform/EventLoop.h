#pragma once

namespace platform {

// One pass of a polling loop's yield: lets the event loop deliver what is pending and waits a
// little for more, so a loop that polls the mouse neither blocks the program nor spins.
void processEventsBriefly();
// How long one yield may wait, in milliseconds (10 unless set); tests that script many passes
// make it 0.
void setYieldInterval(int ms);

}  // namespace platform
