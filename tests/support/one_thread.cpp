#include "support/one_thread.hpp"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace test_support {
namespace {

// The threads of this process, each an entry of /proc/self/task; 0 when it cannot be read.
int threads_running() {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator entry("/proc/self/task", error), end;
         !error && entry != end; entry.increment(error)) {
        ++count;
    }
    return error ? 0 : count;
}

// Counted while the test program starts, before any test can start a thread. Under
// qemu-user the count holds the emulator's own thread as well.
const int threads_at_start = threads_running();

// A thread just joined may still be listed for a moment (under qemu-user for some
// milliseconds), so a count above the start's is looked at again for a while.
int threads_settled() {
    int now = threads_running();
    for (int tries = 0; now > threads_at_start && tries < 1000; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        now = threads_running();
    }
    return now;
}

}  // namespace

void require_one_thread(std::string_view what) {
    if (threads_at_start == 0) {
        return;
    }
    const int now = threads_settled();
    if (now <= threads_at_start) {
        return;
    }
    throw std::logic_error(
        "cannot start " + std::string(what) + ": the test program runs " + std::to_string(now) +
        " threads, " + std::to_string(now - threads_at_start) +
        " more than at its start. Under qemu-user a process started while a second thread "
        "runs hangs or crashes: do the other work from the test's own thread, or in a process "
        "started before any thread.");
}

}  // namespace test_support
