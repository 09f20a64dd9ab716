// Finding which segments of a block hold a mark, for the kernels' counting: the lines,
// each ending at its newline, or the pieces of a long line, each ending at its last byte.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace.
#pragma once

// The ends of the segments that hold a mark, a word at a time; no mark may stand at an
// end. Added to the marks, the segments' other bytes carry each mark up to its segment's
// end, where the carry stops: one addition finds them all. The carry out of a word reaches
// only the first end of the next one, so it is applied there instead of added, which keeps
// it off the addition's path.
class marked_segments {
  public:
    bit_word next(bit_word ends, bit_word marks) {
        const bit_word sum = ~ends + marks;
        const bit_word overflow = sum < marks ? 1 : 0;
        // Arithmetic rather than branches: whether a carry comes is as good as random.
        const bit_word first_end = ends & (~ends + 1);
        const bit_word marked = (sum & ends) | (first_end & (bit_word{0} - carry_));
        // Without an end the word's marks overflow the addition themselves.
        carry_ = overflow | (carry_ & (ends == 0 ? 1 : 0));
        return marked;
    }

    // Whether a mark waits for the end of its segment in a later word.
    bool carrying() const { return carry_ != 0; }

  private:
    bit_word carry_ = 0;
};
