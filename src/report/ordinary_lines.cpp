#include "report/ordinary_lines.hpp"

namespace report {

// Counting bits is one instruction where the processor has it, chosen when the program runs.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("popcnt", "default")))
#endif
ordinary_run
count_ordinary_run(const mark_rows& rows, std::size_t at, std::size_t length,
                   const user_pattern& user) {
    ordinary_counter counter(at, length, user);
    for (std::size_t word = at / word_bits; counter.take(word, rows.line_end[word], rows.nul[word],
                                                         rows.upload[word], rows.user[word]);
         ++word) {
    }
    return {counter.end(), counter.counts()};
}

}  // namespace report
