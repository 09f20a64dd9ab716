#include "report/scale.hpp"

namespace report {

float scale(float input, float ih, float il, float oh, float ol) {
    const double in = input;
    const double high = ih;
    const double low = il;
    return static_cast<float>((in - low) / (high - low) * (static_cast<double>(oh) - ol) + ol);
}

float rev_scale(float input, float ih, float il, float oh, float ol) {
    const double in = input;
    const double high = ih;
    const double out_high = oh;
    return static_cast<float>((in - high) * (ol - out_high) / (il - high) + out_high);
}

int split_column(std::int64_t dwn, std::int64_t tot, int tx, int bx) {
    // width * dwn / tot without forming width * dwn, which can pass 2^63: the whole part
    // of dwn / tot counts width times, and the remainder is added width times modulo tot.
    const auto d = static_cast<std::uint64_t>(dwn);
    const auto t = static_cast<std::uint64_t>(tot);
    const auto width = static_cast<std::uint64_t>(bx - tx);
    const std::uint64_t remainder = d % t;
    std::uint64_t columns = width * (d / t);
    std::uint64_t carry = 0;
    for (std::uint64_t i = 0; i < width; ++i) {
        if (carry >= t - remainder) {
            carry -= t - remainder;
            ++columns;
        } else {
            carry += remainder;
        }
    }
    return tx + static_cast<int>(columns);
}

}  // namespace report
