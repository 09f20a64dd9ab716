// xferbar MODE USER_NAME BBS_DIR: file transfer activity of a BBS and of one caller.
#include "platform/text_output.hpp"
#include "report/xferbar.hpp"

int main(int argc, char** argv) {
    const int status = report::run(argc, argv);
    dos::flush();
    return status;
}
