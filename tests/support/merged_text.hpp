// The import's merge on texts: an old log written to a file of its own, the transfers a
// reader kept merged into it, and the new log's bytes.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "import/caller_names.hpp"
#include "import/file_access.hpp"
#include "import/merge.hpp"
#include "import/source_read.hpp"
#include "import/transfer_store.hpp"
#include "support/run_program.hpp"

namespace test_support {

// The transfers are all of one source file.
inline std::string merged_text(std::string_view old_log, import::source_read& found) {
    const temp_dir dir;
    dir.write_file("files.log", old_log);
    const std::filesystem::path log = dir.path() / "files.log";
    import::transfer_store store(dir.path());
    for (const import::transfer& t : found.transfers()) {
        store.take(t, 0);
    }
    store.finish();
    const import::descriptor fd(::open(log.c_str(), O_RDONLY));
    import::name_set known(found.callers().begin(), found.callers().end());
    import::callers_of_log(fd.get(), old_log.size(), known);
    const std::vector<std::string_view> names(known.begin(), known.end());
    const import::caller_names callers(names);
    {
        import::new_file out(log, "log");
        import::merge_log(fd.get(), import::end_of_log(fd.get(), old_log.size()), store, callers,
                          out, found);
        out.finish(log);
        out.rename_over(log);
    }
    std::ifstream in(log, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace test_support
