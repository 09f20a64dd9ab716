// The transfers of a run, sorted into the order they happened with memory bounded whatever
// the history: they are packed into a buffer, and a full buffer is sorted and written to a
// nameless file beside the log, to be merged back when the run writes the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "import/source_read.hpp"

namespace import {

// A transfer as the store gives it back, with the source file it was read from.
struct stored_transfer {
    transfer t;
    std::uint32_t from = 0;
};

class transfer_store : public transfer_sink {
  public:
    static constexpr std::size_t default_budget = std::size_t{24} << 20U;

    // Spilled runs go to nameless files in `spill_dir`.
    explicit transfer_store(std::filesystem::path spill_dir, std::size_t budget = default_budget);
    ~transfer_store() override;
    transfer_store(const transfer_store&) = delete;
    transfer_store& operator=(const transfer_store&) = delete;

    void take(const transfer& found, std::uint32_t from) override;
    // A store of its own for one of `parts` threads, with as much of the budget; what it
    // took joins this store's by take_part, the parts in any order.
    bool takes_parts() const override { return true; }
    std::unique_ptr<transfer_sink> part(std::size_t parts) override;
    void take_part(std::unique_ptr<transfer_sink> part) override;
    // How many transfers it took.
    std::size_t taken() const { return count_; }

    // Ends the taking; from then on next() gives every transfer once, by day and time of
    // day, those equal in the order they were taken.
    void finish();
    bool next(stored_transfer& out);
    // The next transfer's day, without taking it; false when none is left.
    bool peek_day(civil_date& day);

  private:
    struct entry {
        std::uint64_t key;
        std::uint32_t at;
    };
    struct head_entry {
        std::uint64_t key;
        std::uint32_t from;
        std::size_t source;  // a run, or runs_.size() for the buffer
    };
    class run_reader;

    void reserve();
    void spill();
    void sort_buffer();
    const char* head_of(std::size_t source);
    void push_head(std::size_t source);
    bool choose_current();
    static bool later(const head_entry& a, const head_entry& b);

    std::filesystem::path spill_dir_;
    std::size_t budget_;
    std::size_t count_ = 0;
    std::string buffer_;
    std::vector<entry> index_;
    std::vector<std::unique_ptr<run_reader>> runs_;
    std::vector<head_entry> heads_;
    std::optional<head_entry> current_;
    std::size_t memory_at_ = 0;
};

}  // namespace import
