// A kernel's code: the whole scan of the log, written once over the kernel's vector type
// and compiled by each kernel's file for its own instructions. The block reader fills a
// block, the marker marks it in one pass (line ends, NULs, "U/L", the name's starts, and
// where an end-of-file mark ends the log), and the block indexer counts its pieces from the
// marks, block after block: the same pieces, counts and dates as reading the log piece by
// piece, at about the cost of reading the file. The run of ordinary lines a block starts
// with, nearly all of it in a real log, is counted as the marker marks it, in one pass.
//
// Each kernel's file includes this once, inside its target region and a namespace of its
// own (report::NAME_kernel) that names its vector type `vector`, which gives:
//   vec, width               a vector of `width` bytes, a whole number of them to a word
//   load(at)                 the bytes from `at` on, at any alignment
//   splat(ch)                `ch` in every byte
//   equal(a, b)              all ones in the bytes where a and b are equal
//   both(a, b), either(a, b) and, or
//   bits(lanes)              the top bit of each byte, byte 0 lowest
// The namespace makes every function here the kernel's own, so that no other file's copy,
// compiled for other instructions, can stand in for it. The headers these files need come
// first, from kernel_region.hpp, outside the namespace.
//
// Not guarded: each kernel's file includes it once.

#include "kernels/block_indexer.hpp"
#include "kernels/block_marker.hpp"

// Scans the whole log for the user name `name`, reading `read_size` bytes (1 to
// log_read_size) into a block at a time.
inline activity scan_blocks(xferbar::dos::byte_source& log, std::string_view name,
                            std::size_t read_size) {
    const name_rule rule = rule_for(name);
    const name_search search(rule.marked() ? rule.text : std::string_view());
    block_reader reader(read_size);
    block_marks marks;
    block_indexer indexer(rule);
    while (!reader.log_ended()) {
        const std::size_t read = reader.fill(log);
        // The run the block starts with is counted as it is marked; the rest of the block
        // is marked in full.
        const ordinary_run run = indexer.starts_run()
                                     ? marks.count_ordinary(reader.data(), read, search)
                                     : ordinary_run{0, {}};
        // The marker finds where an end-of-file mark ends the log.
        const std::size_t length = marks.mark(reader.data(), read, search, run);
        if (length < read) {
            reader.end_log();
        }
        const std::size_t counted =
            indexer.index(reader.data(), length, marks, reader.log_ended(), run);
        reader.carry(counted, length);
    }
    return indexer.result();
}
