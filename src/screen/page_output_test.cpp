// A whole page in colour leaves the output path in one write.
#include <xferbar/screen.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include <xferbar/platform/console.hpp>

namespace {

// Records each write it is handed, as a socket or a pty would see them.
class write_log final : public xferbar::dos::output_sink {
  public:
    int write(const char* data, std::size_t size) override {
        writes.emplace_back(data, size);
        return 0;
    }
    std::vector<std::string> writes;
};

// The longest each cell can take: the longest colour sequence with its background, the
// longest position on the screen and a character of four bytes of UTF-8.
void draw_worst_case_page() {
    namespace ansi = xferbar::screen;
    ansi::clear_screen();
    for (int y = 1; y <= xferbar::dos::console_rows; ++y) {
        for (int x = 1; x <= xferbar::dos::console_columns; ++x) {
            ansi::set_attr(0xFF);
            ansi::poscur(x, y);
            xferbar::dos::write_utf8("\U0001F600");
        }
    }
}

TEST(PageOutput, AWholePageInColourLeavesInOneWrite) {
    xferbar::dos::set_encoding(xferbar::dos::encoding::utf8);
    write_log log;
    {
        const xferbar::dos::scoped_sink use(log);
        draw_worst_case_page();
        xferbar::dos::flush();
    }
    xferbar::dos::set_encoding(xferbar::dos::encoding::cp437);
    xferbar::screen::background = 0;
    ASSERT_EQ(log.writes.size(), 1u);
    const std::string& page = log.writes.front();
    // About 61 KB, far more than the 16 KiB that once split such a page.
    EXPECT_GT(page.size(), 3 * 16384u);
    EXPECT_EQ(page.substr(0, 4), "\x1B[2J");
    const std::string last_cell = "\x1B[0;5;1;47;37m\x1B[47m\x1B[25;80H\U0001F600";
    EXPECT_EQ(page.substr(page.size() - last_cell.size()), last_cell);
}

}  // namespace
