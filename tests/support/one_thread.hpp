// The rule every test that starts a process keeps: no other thread of the test program runs
// meanwhile. Under qemu-user on some hosts (Debian 12's qemu 7.2 on a newer kernel), a
// program with a second thread that starts a process hangs (arm64, i386) or crashes (armhf),
// whether it uses posix_spawn or fork and exec; a program with one thread starts processes
// fine. Checking natively makes a test that breaks the rule fail on its author's machine
// instead of hanging on another.
#pragma once

#include <string_view>

namespace test_support {

// Throws std::logic_error naming `what` when the test program runs more threads than it did
// when it started (an emulator may run threads of its own from the start).
void require_one_thread(std::string_view what);

}  // namespace test_support
