// The byte that ends a DOS text file, Ctrl-Z: what follows it is no part of the text, as
// DOS programs that read files.log and drop files in text mode took it.
#pragma once

namespace xferbar::dos {

inline constexpr char end_of_file_mark = '\x1A';

}  // namespace xferbar::dos
