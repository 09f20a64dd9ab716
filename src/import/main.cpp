// xferbar-import FORMAT SOURCE FILES_LOG: files.log for the door from a BBS's own logs.
#include "import/run.hpp"

int main(int argc, char** argv) {
    return import::run(argc, argv);
}
