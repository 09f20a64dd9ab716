// Test code that must run in a process of its own, for what happens as that process ends
// (output flushed at exit). The test program is started again with an argument that names
// the body, the way death tests do, rather than forked: under qemu-user a forked child can
// hang before it runs a single instruction.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "support/run_program.hpp"

namespace test_support {

class child_body {
  public:
    // Registers `body` under `name`, unique within the test program. Define child bodies at
    // namespace scope, so that they are known before main runs.
    child_body(std::string name, std::function<void()> body);

    // Starts the test program again, in the current working directory, to run the body alone
    // and then end through exit(0); returns what it wrote and its exit status. Standard
    // output and the time limit are as run_program takes them.
    run_result run(output_to output = output_to::pipe,
                   std::chrono::seconds time_limit = run_time_limit) const;

  private:
    std::string name_;
};

// Called first by the tests' main: when the command line names a child body, runs it and
// ends the process through exit(0); otherwise returns at once.
void run_child_body_if_asked(int argc, char** argv);

}  // namespace test_support
