// A connected socket pair for the tests of a door on a socket: the caller's end, which the
// test holds, and the door's end, which it hands on.
#pragma once

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>

namespace test_support {

class socket_pair {
  public:
    socket_pair() {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends_.data()) != 0) {
            throw std::runtime_error("socketpair failed");
        }
    }
    ~socket_pair() {
        close_caller();
        ::close(ends_[1]);
    }
    socket_pair(const socket_pair&) = delete;
    socket_pair& operator=(const socket_pair&) = delete;

    int caller() const { return ends_[0]; }
    int door() const { return ends_[1]; }
    void send(const std::string& bytes) const {
        ASSERT_EQ(::write(caller(), bytes.data(), bytes.size()),
                  static_cast<ssize_t>(bytes.size()));
    }
    std::string received() const {
        std::array<char, 4096> bytes{};
        const ssize_t n = ::recv(caller(), bytes.data(), bytes.size(), MSG_DONTWAIT);
        return n > 0 ? std::string(bytes.data(), static_cast<std::size_t>(n)) : std::string();
    }
    void close_caller() {
        if (ends_[0] >= 0) {
            ::close(ends_[0]);
            ends_[0] = -1;
        }
    }

  private:
    std::array<int, 2> ends_{};
};

}  // namespace test_support
