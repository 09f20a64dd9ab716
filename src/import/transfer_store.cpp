#include "import/transfer_store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "import/file_access.hpp"
#include "import/log_file_replace.hpp"

namespace import {
namespace {

constexpr std::uint8_t upload_flag = 1;

std::uint64_t key_of(const transfer& t) {
    return order_key(t.date, t.order_seconds);
}

civil_date day_of_key(std::uint64_t key) {
    const auto day = static_cast<int>(key >> order_bits);
    return civil_date{day / 10000, day / 100 % 100, day % 100};
}

// The fixed part of a packed transfer: key, the source file it came from, shown minutes,
// caller and file sizes, flags.
struct packed_head {
    std::uint64_t key;
    std::uint32_t from;
    std::int16_t shown;
    std::uint16_t caller_size;
    std::uint16_t file_size;
    std::uint8_t flags;
};
constexpr std::size_t head_size = sizeof(packed_head);

std::uint16_t clipped_size(const std::string& text) {
    return static_cast<std::uint16_t>(
        std::min<std::size_t>(text.size(), std::numeric_limits<std::uint16_t>::max()));
}

void pack(std::string& into, const transfer& t, std::uint32_t from) {
    packed_head head{};
    head.key = key_of(t);
    head.from = from;
    head.shown = static_cast<std::int16_t>(t.shown_minutes);
    head.caller_size = clipped_size(t.caller);
    head.file_size = clipped_size(t.file);
    head.flags = t.dir == direction::upload ? upload_flag : 0;
    const std::size_t at = into.size();
    into.resize(at + head_size);
    std::memcpy(into.data() + at, &head, head_size);
    into.append(t.caller, 0, head.caller_size);
    into.append(t.file, 0, head.file_size);
}

std::size_t packed_size(const char* at) {
    packed_head head{};
    std::memcpy(&head, at, head_size);
    return head_size + head.caller_size + head.file_size;
}

std::uint64_t packed_key(const char* at) {
    packed_head head{};
    std::memcpy(&head, at, head_size);
    return head.key;
}

std::uint32_t packed_from(const char* at) {
    packed_head head{};
    std::memcpy(&head, at, head_size);
    return head.from;
}

void unpack(const char* at, stored_transfer& out) {
    packed_head head{};
    std::memcpy(&head, at, head_size);
    const auto order = static_cast<int>(head.key & ((std::uint64_t{1} << order_bits) - 1U)) - 1;
    out.t.date = day_of_key(head.key);
    out.t.order_seconds = order;
    out.t.shown_minutes = head.shown;
    out.t.dir = (head.flags & upload_flag) != 0 ? direction::upload : direction::download;
    out.from = head.from;
    out.t.caller.assign(at + head_size, head.caller_size);
    out.t.file.assign(at + head_size + head.caller_size, head.file_size);
}

// A file without a name in `dir`, gone with its descriptor however the run ends.
int nameless_file(const std::filesystem::path& dir) {
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) {
        return fd;
    }
    std::string pattern = (dir / ".xferbar-import-sort-XXXXXX").string();
    const int named = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (named < 0) {
        throw write_error(failure("cannot make room for sorting in", dir, errno));
    }
    ::unlink(pattern.c_str());
    return named;
}

void write_all(int fd, std::string_view bytes, const std::filesystem::path& dir) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw write_error(failure("cannot write the sorted transfers in", dir, errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

// One sorted run on disk, read back a block at a time.
class transfer_store::run_reader {
  public:
    explicit run_reader(int fd) : fd_(fd) {}
    // How much of the run is read at a time: all runs' blocks share a bounded memory.
    void read_by(std::size_t block) { block_ = block; }

    // The packed transfer at the head, or nullptr at the end.
    const char* head() {
        if (!fill(head_size) || !fill(packed_size(buffer_.data() + at_))) {
            return nullptr;
        }
        return buffer_.data() + at_;
    }
    void pop() { at_ += packed_size(buffer_.data() + at_); }

  private:
    bool fill(std::size_t wanted) {
        const std::size_t block = std::max(block_, wanted);
        while (buffer_.size() - at_ < wanted) {
            if (ended_) {
                return false;
            }
            buffer_.erase(0, at_);
            at_ = 0;
            const std::size_t had = buffer_.size();
            buffer_.resize(had + block);
            const ssize_t n = ::read(fd_.get(), buffer_.data() + had, block);
            buffer_.resize(had + static_cast<std::size_t>(std::max<ssize_t>(n, 0)));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                ended_ = true;
                return false;
            }
        }
        return true;
    }

    descriptor fd_;
    std::size_t block_ = std::size_t{256} << 10U;
    bool ended_ = false;
    std::string buffer_;
    std::size_t at_ = 0;
};

transfer_store::transfer_store(std::filesystem::path spill_dir, std::size_t budget)
    : spill_dir_(std::move(spill_dir)), budget_(budget) {}

// The buffer's memory is taken at the first transfer, whole, so that filling it never
// moves what it holds; a run with few transfers touches only their pages.
void transfer_store::reserve() {
    buffer_.reserve(budget_);
    index_.reserve(budget_ / (head_size + sizeof(entry)));
}

transfer_store::~transfer_store() = default;

void transfer_store::take(const transfer& found, std::uint32_t from) {
    if (buffer_.capacity() < budget_) {
        reserve();
    }
    index_.push_back(entry{key_of(found), static_cast<std::uint32_t>(buffer_.size())});
    pack(buffer_, found, from);
    ++count_;
    if (buffer_.size() + index_.size() * sizeof(entry) >= budget_) {
        spill();
    }
}

// Among equal keys the one taken first lies first in the buffer, and stays first.
//
// A source's files are read one after another, each mostly in the order it happened, so
// the buffer is a few stretches already in order: those are merged, pair by pair, each
// merge keeping equal keys in the order they were taken. Transfers in no such order are
// sorted instead, by key and then by place in the buffer.
void transfer_store::sort_buffer() {
    std::vector<std::size_t> bounds{0};
    for (std::size_t i = 1; i < index_.size(); ++i) {
        if (index_[i].key < index_[i - 1].key) {
            bounds.push_back(i);
        }
    }
    bounds.push_back(index_.size());
    constexpr std::size_t shortest_stretch = 64;
    if ((bounds.size() - 1) * shortest_stretch > index_.size()) {
        std::sort(index_.begin(), index_.end(), [](const entry& a, const entry& b) {
            return a.key != b.key ? a.key < b.key : a.at < b.at;
        });
        return;
    }
    const auto at = [this](std::size_t i) {
        return index_.begin() + static_cast<std::ptrdiff_t>(i);
    };
    const auto by_key = [](const entry& a, const entry& b) { return a.key < b.key; };
    while (bounds.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t i = 2; i < bounds.size(); i += 2) {
            std::inplace_merge(at(bounds[i - 2]), at(bounds[i - 1]), at(bounds[i]), by_key);
            merged.push_back(bounds[i]);
        }
        if (bounds.size() % 2 == 0) {
            merged.push_back(bounds.back());
        }
        bounds = std::move(merged);
    }
}

void transfer_store::spill() {
    sort_buffer();
    const int fd = nameless_file(spill_dir_);
    auto run = std::make_unique<run_reader>(fd);
    std::string block;
    constexpr std::size_t block_size = std::size_t{1} << 20U;
    for (const entry& e : index_) {
        block.append(buffer_, e.at, packed_size(buffer_.data() + e.at));
        if (block.size() >= block_size) {
            write_all(fd, block, spill_dir_);
            block.clear();
        }
    }
    write_all(fd, block, spill_dir_);
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        throw write_error(failure("cannot read back the sorted transfers in", spill_dir_, errno));
    }
    runs_.push_back(std::move(run));
    buffer_.clear();
    index_.clear();
}

void transfer_store::finish() {
    sort_buffer();
    // Many runs (a long history, or one read by threads side by side) each read less at a
    // time, so that memory stays bounded whatever their number.
    constexpr std::size_t all_blocks = std::size_t{8} << 20U;
    constexpr std::size_t smallest_block = std::size_t{16} << 10U;
    constexpr std::size_t largest_block = std::size_t{256} << 10U;
    for (const auto& run : runs_) {
        run->read_by(std::clamp(all_blocks / runs_.size(), smallest_block, largest_block));
    }
    for (std::size_t source = 0; source <= runs_.size(); ++source) {
        push_head(source);
    }
}

const char* transfer_store::head_of(std::size_t source) {
    if (source < runs_.size()) {
        return runs_[source]->head();
    }
    return memory_at_ < index_.size() ? buffer_.data() + index_[memory_at_].at : nullptr;
}

// The heads of the runs and the buffer in a heap, earliest first; among equal keys the one
// of the source file read first, then the run taken first, the buffer last. A run holds
// equal keys by the order of their files, as each file's transfers are taken in turn on one
// thread, so the heads give every transfer in the order of one reading of file after file.
void transfer_store::push_head(std::size_t source) {
    if (const char* head = head_of(source); head != nullptr) {
        heads_.push_back(head_entry{packed_key(head), packed_from(head), source});
        std::push_heap(heads_.begin(), heads_.end(), later);
    }
}

bool transfer_store::later(const head_entry& a, const head_entry& b) {
    if (a.key != b.key) {
        return a.key > b.key;
    }
    return a.from != b.from ? a.from > b.from : a.source > b.source;
}

std::unique_ptr<transfer_sink> transfer_store::part(std::size_t parts) {
    return std::make_unique<transfer_store>(spill_dir_, std::max<std::size_t>(budget_ / parts, 1));
}

// A part's transfers join as runs of this store: its buffer is spilled as one.
void transfer_store::take_part(std::unique_ptr<transfer_sink> sink) {
    auto* part = static_cast<transfer_store*>(sink.get());
    if (!part->index_.empty()) {
        part->spill();
    }
    for (auto& run : part->runs_) {
        runs_.push_back(std::move(run));
    }
    count_ += part->count_;
}

// The source of the next transfer: the one read from last while it stays the earliest, so
// that a run whose days follow another's costs one comparison a transfer, not a heap's.
bool transfer_store::choose_current() {
    if (current_ && (heads_.empty() || !later(*current_, heads_.front()))) {
        return true;
    }
    if (current_) {
        heads_.push_back(*current_);
        std::push_heap(heads_.begin(), heads_.end(), later);
        current_.reset();
    }
    if (heads_.empty()) {
        return false;
    }
    std::pop_heap(heads_.begin(), heads_.end(), later);
    current_ = heads_.back();
    heads_.pop_back();
    return true;
}

bool transfer_store::peek_day(civil_date& day) {
    if (!choose_current()) {
        return false;
    }
    day = day_of_key(current_->key);
    return true;
}

bool transfer_store::next(stored_transfer& out) {
    if (!choose_current()) {
        return false;
    }
    const std::size_t source = current_->source;
    unpack(head_of(source), out);
    if (source < runs_.size()) {
        runs_[source]->pop();
    } else {
        ++memory_at_;
    }
    if (const char* head = head_of(source); head != nullptr) {
        current_->key = packed_key(head);
        current_->from = packed_from(head);
    } else {
        current_.reset();
    }
    return true;
}

}  // namespace import
