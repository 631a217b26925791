#include "tests/fuzz/mutator.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace kelvo::fuzz {

namespace {

// Bytes that change how the formats under test read: separators, quotes,
// escapes, signs, digits, line ends, and bytes outside ASCII.
constexpr char interestingBytes[] = "\0\n\r\t \"\\=#.,;:()[]{}*&-+0159eE\x7f\x80\xbf\xc3\xef\xff";
constexpr std::string_view interesting{interestingBytes, sizeof interestingBytes - 1};

}  // namespace

Mutator::Mutator(std::vector<std::string> seeds, std::uint64_t start, std::size_t maxSize)
    : seeds_(std::move(seeds)), state_(start), maxSize_(maxSize) {}

// splitmix64: small, fast and the same everywhere, unlike the standard
// library's distributions.
std::uint64_t Mutator::random() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::size_t Mutator::below(std::size_t n) {
  return static_cast<std::size_t>(random() % n);
}

const std::string& Mutator::anySeed() {
  return seeds_[below(seeds_.size())];
}

void Mutator::mutateOnce(std::string& s) {
  // An empty input can only grow.
  const std::size_t kind = s.empty() ? 3 : below(8);
  switch (kind) {
    case 0:  // flip one bit
      s[below(s.size())] ^= static_cast<char>(1u << below(8));
      break;
    case 1:  // any byte
      s[below(s.size())] = static_cast<char>(random());
      break;
    case 2:  // a byte that matters to the format
      s[below(s.size())] = interesting[below(interesting.size())];
      break;
    case 3: {  // insert up to four bytes
      const std::size_t at = below(s.size() + 1);
      const std::size_t count = 1 + below(4);
      for (std::size_t i = 0; i < count; ++i) {
        const char c =
            below(2) ? interesting[below(interesting.size())] : static_cast<char>(random());
        s.insert(s.begin() + static_cast<std::ptrdiff_t>(at), c);
      }
      break;
    }
    case 4: {  // delete a run of bytes
      const std::size_t at = below(s.size());
      s.erase(at, 1 + below(std::min<std::size_t>(16, s.size() - at)));
      break;
    }
    case 5: {  // copy a run of the input elsewhere in it
      const std::size_t from = below(s.size());
      const std::string run = s.substr(from, 1 + below(std::min<std::size_t>(64, s.size() - from)));
      s.insert(below(s.size() + 1), run);
      break;
    }
    case 6: {  // insert a run of another seed
      const std::string& other = anySeed();
      if (other.empty()) break;
      const std::size_t from = below(other.size());
      s.insert(below(s.size() + 1),
               other.substr(from, 1 + below(std::min<std::size_t>(256, other.size() - from))));
      break;
    }
    default: {  // this input's start, another seed's end
      const std::string& other = anySeed();
      s = s.substr(0, below(s.size() + 1)) + other.substr(below(other.size() + 1));
      break;
    }
  }
}

std::string Mutator::next() {
  // Mostly a fresh seed; now and then the last mutant again, to reach
  // inputs a few steps away from any seed.
  std::string s = previous_.empty() || below(4) != 0 ? anySeed() : previous_;
  const std::size_t steps = 1 + below(4);
  for (std::size_t i = 0; i < steps; ++i) mutateOnce(s);
  if (s.size() > maxSize_) s.resize(maxSize_);
  previous_ = s;
  return s;
}

}  // namespace kelvo::fuzz
