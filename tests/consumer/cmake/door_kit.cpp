// A door on the installed door kit: greets the caller of the drop file named by its
// argument, then tells whether a key came or the caller had gone.
#include <chrono>

#include <xferbar/door.hpp>
#include <xferbar/screen.hpp>

int main(int argc, char** argv) {
    namespace door = xferbar::door;
    if (argc != 2) {
        return 1;
    }
    const door::drop_file_reading dropped = door::read_drop_file(argv[1]);
    if (!dropped.ok()) {
        xferbar::dos::write(dropped.problem + "\n");
        xferbar::dos::flush();
        return 1;
    }
    const std::unique_ptr<door::connection> caller = door::open_standard();
    xferbar::screen::write_at(1, 1, "Hello, " + dropped.file.alias);
    const door::input got = caller->read_key(std::chrono::seconds(5));
    xferbar::dos::write(got.status == door::input_status::hung_up ? " gone\n" : " here\n");
    return 0;
}
