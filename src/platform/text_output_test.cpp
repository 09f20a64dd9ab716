/*
 * Checks the bytes that leave the output path, mostly by capturing them in memory, and what
 * becomes of buffered bytes when a sink fails, throws, is replaced or ends. The stream is one
 * object for the whole process, so its sink and its kept error would carry over from case to case:
 * scopes put the sink back and a fixture clears the error. What happens at exit needs a process of
 * its own, so those bodies run in a child whose standard output is read back.
 */
#include <xferbar/platform/text_output.hpp>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include <xferbar/platform/console.hpp>

#include "support/child_body.hpp"

namespace {

using namespace std::string_literals;

TEST(TextOutput, NewlinesLeaveAsCrLfAndOtherBytesPassUnchanged) {
    xferbar::dos::capture out;
    xferbar::dos::write("a\nb\n\n");
    xferbar::dos::write_char('\n');
    // The text is a std::string with its own length, so the zero byte is sent and does not end it.
    xferbar::dos::write("\r\x1B\xC4\xDB"s + '\0' + "end"s);
    // A character given by its code is the same byte as the char.
    xferbar::dos::write_char(0xC4);
    xferbar::dos::write_char(static_cast<unsigned char>(0xDB));
    // The code 10 is a newline like '\n' and leaves as CR LF.
    xferbar::dos::write_char(10);
    xferbar::dos::write_char(0xC4u);
    xferbar::dos::write_char(0xDBL);
    EXPECT_EQ(out.take(), "a\r\nb\r\n\r\n\r\n\r\x1B\xC4\xDB"s + '\0' + "end\xC4\xDB\r\n\xC4\xDB"s);
}

TEST(TextOutput, NumbersAreDecimalWithoutPadding) {
    xferbar::dos::capture out;
    xferbar::dos::write_number(0);
    xferbar::dos::write_char(' ');
    xferbar::dos::write_number(-17);
    xferbar::dos::write_char(' ');
    xferbar::dos::write_number(40000);
    xferbar::dos::write_char(' ');
    xferbar::dos::write_number(std::numeric_limits<std::int64_t>::max());
    xferbar::dos::write_char(' ');
    // The longest number there is: 19 digits and a sign, 20 characters.
    xferbar::dos::write_number(std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(out.take(), "0 -17 40000 9223372036854775807 -9223372036854775808");
}

// The digits come to 88890 bytes and the 20000 CR LF pairs to 40000, 128890 in all. A piece cut
// where the buffer fills must go on at the start of the next fill.
TEST(TextOutput, OutputLargerThanTheBufferArrivesWholeAndInOrder) {
    xferbar::dos::capture out;
    std::string expected;
    for (int i = 0; i < 20000; ++i) {
        xferbar::dos::write_number(i);
        xferbar::dos::write("\n");
        expected += std::to_string(i) + "\r\n";
    }
    EXPECT_EQ(out.take(), expected);
}

TEST(TextOutput, NestedCaptureRestoresTheOuterOne) {
    xferbar::dos::capture outer;
    xferbar::dos::write("1");
    {
        xferbar::dos::capture inner;
        xferbar::dos::write("2");
        // The "1" is not here: it was still buffered when the inner capture began, and went to the
        // outer one before the sink changed.
        EXPECT_EQ(inner.take(), "2");
    }
    xferbar::dos::write("3");
    EXPECT_EQ(outer.take(), "13");
}

TEST(TextOutput, RawBytesPassWithoutNewlineTranslation) {
    xferbar::dos::capture out;
    xferbar::dos::write_raw("a\r\nb\n\xC4"s + '\0');
    // Translation belongs to write() and not to the stream, so the two kinds mix freely: this
    // newline leaves as CR LF, the raw one after it as a bare LF.
    xferbar::dos::write("\n");
    xferbar::dos::write_raw("\n");
    EXPECT_EQ(out.take(), "a\r\nb\n\xC4"s + '\0' + "\r\n\n"s);
}

// A sink that records what it is handed and answers each write with `result`, or throws.
class recording_sink final : public xferbar::dos::output_sink {
  public:
    explicit recording_sink(int result, bool throws = false, std::string* log = nullptr)
        : result_(result), throws_(throws), log_(log != nullptr ? log : &own_log_) {}

    // Records before it throws, so that a test sees which bytes a failing write was handed. The
    // result is an errno, with 0 for success, and the stream keeps it as its error.
    int write(const char* data, std::size_t size) override {
        ++calls;
        log_->append(data, size);
        if (throws_) {
            throw std::runtime_error("the connection is gone");
        }
        return result_;
    }

    const std::string& got() const { return *log_; }
    int calls = 0;

  private:
    int result_;
    bool throws_;
    std::string own_log_;
    // Either a log of the test, which can be read after the sink has ended, or the address of
    // own_log_, which holds only while this object stays in place.
    std::string* log_;
};

// Each case leaves the output path without a failure, so later cases see output again.
class Sinks : public ::testing::Test {
  protected:
    void TearDown() override { xferbar::dos::clear_output_error(); }
};

TEST_F(Sinks, TheFirstFailureIsTheOutputErrorAndLaterOutputIsDropped) {
    recording_sink broken(EPIPE);
    recording_sink full(ENOSPC);
    {
        const xferbar::dos::scoped_sink use(broken);
        xferbar::dos::write("a\n");
        xferbar::dos::flush();
        EXPECT_EQ(xferbar::dos::output_error(), EPIPE);
        // With an error kept, flush() empties the buffer without calling the sink, so the "b" is
        // lost and `calls` stays at 1.
        xferbar::dos::write("b");
        xferbar::dos::flush();
    }
    {
        // The error is the stream's and not the sink's: a new sink gets nothing either, and its
        // ENOSPC is never seen.
        const xferbar::dos::scoped_sink use(full);
        xferbar::dos::write("c");
        xferbar::dos::flush();
    }
    EXPECT_EQ(broken.got(), "a\r\n");
    EXPECT_EQ(broken.calls, 1);
    EXPECT_EQ(full.calls, 0);
    EXPECT_EQ(xferbar::dos::output_error(), EPIPE);

    xferbar::dos::clear_output_error();
    xferbar::dos::capture out;
    xferbar::dos::write("d");
    EXPECT_EQ(out.take(), "d");
    EXPECT_EQ(xferbar::dos::output_error(), 0);
}

TEST_F(Sinks, ASinkThatThrowsIsNeverHandedTheSameBytesAgain) {
    recording_sink throwing(0, true);
    const xferbar::dos::scoped_sink use(throwing);
    xferbar::dos::write("first");
    // The exception leaves flush() before a result is stored, so no error is kept and "second" is
    // still sent. The buffer was emptied before the call, so "first" is not sent with it.
    EXPECT_THROW(xferbar::dos::flush(), std::runtime_error);
    EXPECT_THROW(
        {
            xferbar::dos::write("second");
            xferbar::dos::flush();
        },
        std::runtime_error);
    // Nothing is buffered, so this returns without reaching the sink.
    xferbar::dos::flush();
    EXPECT_EQ(throwing.got(), "firstsecond");
    EXPECT_EQ(throwing.calls, 2);
    EXPECT_EQ(xferbar::dos::output_error(), 0);
}

TEST_F(Sinks, AScopedSinkRestoresTheOneBeforeItEvenWhenItThrowsAtTheEnd) {
    xferbar::dos::capture outer;
    xferbar::dos::write("1");
    {
        // Declared before the scope, so that it is still alive when the scope's destructor hands
        // it the buffered "2". It throws then, and restore_sink swallows the exception.
        recording_sink throwing(0, true);
        const xferbar::dos::scoped_sink use(throwing);
        xferbar::dos::write("2");
    }
    xferbar::dos::write("3");
    EXPECT_EQ(outer.take(), "13");
}

TEST_F(Sinks, AScopeWhoseSinkBeforeThrowsAsItBeginsLeavesThatSinkSet) {
    struct scope_case {
        const char* name;
        // Builds the scope inside the call, so that what its constructor throws can be caught
        // around it.
        std::function<void()> begin;
    };
    const scope_case cases[] = {
        {"scoped_sink",
         [] {
             recording_sink inner(0);
             const xferbar::dos::scoped_sink use(inner);
         }},
        {"capture", [] { const xferbar::dos::capture inner; }},
    };
    for (const scope_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        recording_sink throwing(0, true, &log);
        xferbar::dos::output_sink* const before = xferbar::dos::set_sink(&throwing);
        xferbar::dos::write("owed");
        // Beginning the scope flushes "owed" to the throwing sink. The exception must leave that
        // sink set, not the inner one, which is gone once the call is over.
        EXPECT_THROW(c.begin(), std::runtime_error);
        // Still the sink: it is handed what comes next, and what it was owed only once.
        EXPECT_THROW(
            {
                xferbar::dos::write("next");
                xferbar::dos::flush();
            },
            std::runtime_error);
        EXPECT_EQ(log, "owednext");
        // Has to come before `throwing` ends with this round of the loop. The buffer is empty by
        // now, so the sink is not called again.
        xferbar::dos::restore_sink(before);
    }
}

TEST_F(Sinks, ASinkThatEndsWhileSetIsNotCalledAgain) {
    std::string log;
    auto sink = std::make_unique<recording_sink>(0, false, &log);
    xferbar::dos::output_sink* const before = xferbar::dos::set_sink(sink.get());
    xferbar::dos::write("owed to the sink");
    // The stream still holds this sink's address and must let go of it here, or the next flush
    // would call an object that is gone.
    sink.reset();
    // The bytes owed to it are dropped, and standard output took its place.
    EXPECT_EQ(xferbar::dos::set_sink(before), nullptr);
    EXPECT_EQ(log, "");
}

// Bodies that end their process through exit(), each in a test program started again for it
// with its standard output a pipe.
const test_support::child_body printf_around_the_library("printf_around_the_library", [] {
    // On a pipe stdio holds this text back until a flush. The library flushes stdio before its own
    // write, which keeps the order.
    std::printf("printf 1 ");
    xferbar::dos::write("library 1\n");
    xferbar::dos::flush();
    std::printf("printf 2 ");
    xferbar::dos::write("library 2");
    xferbar::dos::flush();
    // No library flush follows; exit() writes what stdio still holds.
    std::printf(" printf 3");
});
const test_support::child_body output_left_at_exit("output_left_at_exit",
                                                   [] { xferbar::dos::write("left behind\n"); });
const test_support::child_body sink_set_at_exit("sink_set_at_exit", [] {
    // A sink that outlives nothing: it would write to standard output.
    static recording_sink at_exit(0);
    xferbar::dos::set_sink(&at_exit);
    // Left unflushed on purpose: at exit these bytes may reach neither the sink nor standard
    // output.
    xferbar::dos::write("for the sink");
});

// Every byte the body wrote to standard output; the body must end with status 0.
std::string stdout_of_child(const test_support::child_body& body) {
    const test_support::run_result child = body.run();
    EXPECT_EQ(child.status, 0) << child.err;
    return child.out;
}

TEST(StandardOutput, PrintfBeforeTheLibraryArrivesFirst) {
    EXPECT_EQ(stdout_of_child(printf_around_the_library),
              "printf 1 library 1\r\nprintf 2 library 2 printf 3");
}

TEST(StandardOutput, WhatIsLeftIsFlushedAtExitButNeverToASink) {
    EXPECT_EQ(stdout_of_child(output_left_at_exit), "left behind\r\n");
    EXPECT_EQ(stdout_of_child(sink_set_at_exit), "");
}

// Clearing with ESC[2J does not home the cursor, so a position has to follow.
TEST(Console, ClrscrClearsThenHomes) {
    xferbar::dos::capture out;
    xferbar::dos::clrscr();
    EXPECT_EQ(out.take(), "\x1B[2J\x1B[1;1H");
}

// The sequence takes the row before the column: x 31, y 11 gives "11;31". Outside columns 1 to 80
// and rows 1 to 25 nothing is sent.
TEST(Console, GotoxyWritesRowFirstAndOnlyInsideTheScreen) {
    struct position {
        int x;
        int y;
        const char* bytes;
    };
    const position cases[] = {
        {1, 1, "\x1B[1;1H"},
        {31, 11, "\x1B[11;31H"},
        {80, 25, "\x1B[25;80H"},
        {0, 5, ""},
        {81, 5, ""},
        {5, 0, ""},
        {5, 26, ""},
        {-1, -1, ""},
    };
    for (const position& c : cases) {
        xferbar::dos::capture out;
        xferbar::dos::gotoxy(c.x, c.y);
        EXPECT_EQ(out.take(), c.bytes) << "gotoxy(" << c.x << ", " << c.y << ")";
    }
}

}  // namespace
