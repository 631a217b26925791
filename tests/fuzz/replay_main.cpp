// The replay driver linked with each fuzz target in the ordinary build: it
// runs every seed, then a bounded, repeatable series of mutants of them.
//
//   fuzz_TARGET [--runs=N] [--seconds=S] [--write=K:FILE] SEED...
//
// A SEED is a file or a folder (every file in it, in name order). Mutants
// stop after N runs (default 20000) or S seconds (default 3), whichever
// comes first. A run that fails names its input; --write=K:FILE writes
// mutant K of the same seeds to FILE instead of running anything, so that
// the failing input can be looked at and replayed alone.

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/fuzz/mutator.h"

#if defined(__SANITIZE_ADDRESS__)
#define KELVO_REPLAY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVO_REPLAY_SANITIZED 1
#endif
#endif

#ifdef KELVO_REPLAY_SANITIZED
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

struct Options {
  long runs = 20000;
  double seconds = 3;
  std::optional<long> writeMutant;
  std::string writeFile;
  std::vector<std::string> seedPaths;
};

// What runs now, so that a crash or an abort can say which input it was.
char note[512] = "";

extern "C" void writeNote() {
  if (note[0] == '\0') return;
  const ssize_t ignored = ::write(STDERR_FILENO, note, std::strlen(note));
  (void)ignored;
}

extern "C" void onFatalSignal(int signal) {
  writeNote();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void reportFailuresWithTheirInput() {
  // Under the sanitizers their own reports of memory faults stay in place;
  // they tell us when they end the process.
#ifdef KELVO_REPLAY_SANITIZED
  __sanitizer_set_death_callback(writeNote);
  ::signal(SIGABRT, onFatalSignal);
#else
  for (int s : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(s, onFatalSignal);
#endif
}

std::optional<Options> parseArguments(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--runs=", 0) == 0) {
      o.runs = std::stol(a.substr(7));
    } else if (a.rfind("--seconds=", 0) == 0) {
      o.seconds = std::stod(a.substr(10));
    } else if (a.rfind("--write=", 0) == 0) {
      const std::size_t colon = a.find(':');
      if (colon == std::string::npos) return std::nullopt;
      o.writeMutant = std::stol(a.substr(8, colon - 8));
      o.writeFile = a.substr(colon + 1);
    } else if (a.rfind("--", 0) == 0) {
      return std::nullopt;
    } else {
      o.seedPaths.push_back(a);
    }
  }
  if (o.seedPaths.empty()) return std::nullopt;
  return o;
}

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error(file.string() + ": cannot be read");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The seed files in the order given, each folder's files in name order. A
// path that is not there fails: a seed folder that went missing would
// otherwise leave the target untested.
std::vector<fs::path> seedFiles(const std::vector<std::string>& paths) {
  std::vector<fs::path> files;
  for (const std::string& p : paths) {
    if (fs::is_directory(p)) {
      std::vector<fs::path> inFolder;
      for (const fs::directory_entry& e : fs::directory_iterator(p)) {
        if (e.is_regular_file()) inFolder.push_back(e.path());
      }
      std::sort(inFolder.begin(), inFolder.end());
      files.insert(files.end(), inFolder.begin(), inFolder.end());
    } else if (fs::is_regular_file(p)) {
      files.emplace_back(p);
    } else {
      throw std::runtime_error(p + ": no such seed file or folder");
    }
  }
  if (files.empty()) throw std::runtime_error("no seed files");
  return files;
}

// The target reads exactly the input's bytes: a read past them is a heap
// overflow that the address sanitizer reports.
void runOne(const std::string& input) {
  const std::vector<std::uint8_t> bytes(input.begin(), input.end());
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = parseArguments(argc, argv);
  if (!options) {
    std::cerr << "usage: " << argv[0] << " [--runs=N] [--seconds=S] [--write=K:FILE] SEED...\n";
    return 2;
  }
  std::vector<std::string> seeds;
  std::vector<fs::path> files;
  try {
    files = seedFiles(options->seedPaths);
    for (const fs::path& f : files) seeds.push_back(contentOf(f));
  } catch (const std::exception& e) {
    std::cerr << argv[0] << ": " << e.what() << "\n";
    return 2;
  }
  std::size_t largest = 0;
  for (const std::string& s : seeds) largest = std::max(largest, s.size());
  kelvo::fuzz::Mutator mutator(seeds, 0x4B656C766F, std::max<std::size_t>(4096, 2 * largest));

  if (options->writeMutant) {
    std::string mutant;
    for (long k = 1; k <= *options->writeMutant; ++k) mutant = mutator.next();
    std::ofstream(options->writeFile, std::ios::binary) << mutant;
    return 0;
  }

  reportFailuresWithTheirInput();
  for (std::size_t i = 0; i < seeds.size(); ++i) {
    std::snprintf(note, sizeof note, "\nfuzz replay: failed on seed %s\n", files[i].c_str());
    runOne(seeds[i]);
  }
  const auto started = std::chrono::steady_clock::now();
  const auto limit = std::chrono::duration<double>(options->seconds);
  long ran = 0;
  while (ran < options->runs && std::chrono::steady_clock::now() - started < limit) {
    ++ran;
    std::snprintf(note, sizeof note,
                  "\nfuzz replay: failed on mutant %ld; --write=%ld:FILE with the same seeds "
                  "writes it to FILE\n",
                  ran, ran);
    runOne(mutator.next());
  }
  note[0] = '\0';
  std::cout << "fuzz replay: no fault in " << seeds.size() << " seed(s) and " << ran
            << " mutant(s)\n";
  return 0;
}
