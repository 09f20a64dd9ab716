// Finding which segments of a block hold a mark, for the kernels' counting: the lines,
// each ending at its newline, or the pieces of a long line, each ending at its last byte.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace.
#pragma once

// The ends of the segments that hold a mark, a word at a time; no mark may stand at an
// end. Added to the marks, the segments' other bytes carry each mark up to its segment's
// end, where the carry stops: one addition finds them all. No segment's sum passes its
// end, since its marks lie below it; only the bytes after the word's last end overflow,
// when a mark lies there, and that carry, added at the next word's first byte, goes on to
// its first end.
class marked_segments {
  public:
    bit_word next(bit_word ends, bit_word marks) {
        bit_word sum = 0;
        bit_word carried = 0;
        // The carries of the two additions, taken from the processor's carry flag where it
        // has one: whether a carry comes is as good as random, so no branch asks it.
        const bool first = __builtin_add_overflow(~ends, marks, &sum);
        const bool second = __builtin_add_overflow(sum, carry_, &carried);
        carry_ = static_cast<bit_word>(first | second);
        return carried & ends;
    }

    // Whether a mark waits for the end of its segment in a later word.
    bool carrying() const { return carry_ != 0; }

  private:
    bit_word carry_ = 0;
};
