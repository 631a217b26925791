#pragma once

// The replay driver's mutations: each mutant is a seed (or the mutant before
// it) changed by a few byte flips, inserts, deletes, copies and splices with
// other seeds. The sequence depends only on the seeds and the starting
// number, never on time or on what the target did, so mutant N is the same
// on every run and every machine.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo::fuzz {

class Mutator {
 public:
  // `seeds` must not be empty; mutants are cut to `maxSize` bytes.
  Mutator(std::vector<std::string> seeds, std::uint64_t start, std::size_t maxSize);

  std::string next();

 private:
  std::uint64_t random();
  // A number in 0..n-1; n must be positive.
  std::size_t below(std::size_t n);
  const std::string& anySeed();
  void mutateOnce(std::string& s);

  std::vector<std::string> seeds_;
  std::uint64_t state_;
  std::size_t maxSize_;
  std::string previous_;
};

}  // namespace kelvo::fuzz
