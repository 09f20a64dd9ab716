// The scanners of the log's special bytes. Each takes a word of the block (64 bytes from
// `at`) and returns one bit for each of its bytes, byte 0 lowest: the bytes of one kind, or
// where one string starts.
//
// Part of a kernel's body (kernel_body.hpp), compiled inside each kernel's namespace over
// its vector type `vector`.
#pragma once

using vec = vector::vec;
static_assert(word_bits % vector::width == 0, "a word is a whole number of vectors");
// The vectors in a word.
inline constexpr std::size_t lanes = word_bits / vector::width;

// The bits of a word of vectors, computed lane by lane by `lane_bits(p)` for the lane at p.
template <class Lane>
bit_word word_bits_of(const char* at, Lane lane_bits) {
    bit_word bits = 0;
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        bits |= lane_bits(at + lane * vector::width) << (lane * vector::width);
    }
    return bits;
}

// The bytes equal to one character: line ends ('\n'), CRs and NULs.
class byte_scanner {
  public:
    explicit byte_scanner(char ch) : wanted_(vector::splat(ch)) {}

    bit_word word(const char* at) const {
        return word_bits_of(at, [this](const char* p) {
            return vector::bits(vector::equal(vector::load(p), wanted_));
        });
    }

  private:
    vec wanted_;
};

// Whether a word holds a byte that ends the plain words of an ordinary run: a NUL, or an
// end-of-file mark, which ends the log. Only whether, so that the word's lanes are joined
// before their bits are gathered, once.
class run_stop_scanner {
  public:
    run_stop_scanner()
        : nul_(vector::splat('\0')), end_mark_(vector::splat(xferbar::dos::end_of_file_mark)) {}

    bool any(const char* at) const {
        vec found = stops(at);
        for (std::size_t lane = 1; lane < lanes; ++lane) {
            found = vector::either(found, stops(at + lane * vector::width));
        }
        return vector::bits(found) != 0;
    }

  private:
    vec stops(const char* p) const {
        const vec bytes = vector::load(p);
        return vector::either(vector::equal(bytes, nul_), vector::equal(bytes, end_mark_));
    }

    vec nul_;
    vec end_mark_;
};

// Where "U/L" starts.
class upload_scanner {
  public:
    upload_scanner() {
        for (std::size_t k = 0; k < upload_marker.size(); ++k) {
            marker_[k] = vector::splat(upload_marker[k]);
        }
    }

    bit_word word(const char* at) const {
        return word_bits_of(at, [this](const char* p) {
            vec found = vector::equal(vector::load(p), marker_[0]);
            for (std::size_t k = 1; k < upload_marker.size(); ++k) {
                found = vector::both(found, vector::equal(vector::load(p + k), marker_[k]));
            }
            return vector::bits(found);
        });
    }

  private:
    // A plain array: a template argument would drop the vectors' attributes.
    vec marker_[upload_marker.size()];
};

// Whether the words scanned so far hold an end-of-file mark (Ctrl-Z). It ends the log, but
// nearly no log holds one, so the scanner gathers its bytes in a vector and is asked once
// for the block, rather than gathering their bits for every word.
class end_mark_scanner {
  public:
    end_mark_scanner()
        : wanted_(vector::splat(xferbar::dos::end_of_file_mark)), seen_(vector::splat('\0')) {}

    void word(const char* at) {
        for (std::size_t lane = 0; lane < lanes; ++lane) {
            seen_ = vector::either(seen_,
                                   vector::equal(vector::load(at + lane * vector::width), wanted_));
        }
    }

    bool seen() const { return vector::bits(seen_) != 0; }

  private:
    vec wanted_;
    vec seen_;
};
