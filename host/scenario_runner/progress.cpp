/*
 * Passes a child process's progress to its parent through one page of shared memory. The
 * constructor maps the page, draws a key and seals an empty record; after the fork the child
 * registers the page with takeInChild(), and ProgressWriter::child() finds it there. Each writer
 * method changes its fields and then renews the seal, and read() gives out values only from a
 * record whose seal and ranges hold.
 */
#include "host/scenario_runner/progress.h"

#include <sys/mman.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <system_error>

namespace kelvo::scenario {

namespace {

// A record takes 7976 bytes: 32 of numbers, 256 and 7680 of text and 8 of seal. The assert stops
// the build if a larger text field no longer fits the mapping.
constexpr std::size_t pageBytes = 8192;
static_assert(sizeof(ProgressPage::Record) <= pageBytes);

// The page of the run this process is the child of.
ProgressPage* childPage = nullptr;

// One run of FNV-1a that starts from the hash given, so chained calls hash their pieces as if they
// were joined.
std::uint64_t mix(std::uint64_t hash, const void* bytes, std::size_t size) noexcept {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// Text that fits is copied without a terminator, so the returned length must be stored with it. Of
// 300 bytes for a field of 256, the first 253 are kept, "..." follows and 256 is returned.
template <std::size_t N>
std::size_t copyCut(std::array<char, N>& to, std::string_view text) noexcept {
  if (text.size() <= N) {
    std::memcpy(to.data(), text.data(), text.size());
    return text.size();
  }
  constexpr std::string_view more = "...";
  std::memcpy(to.data(), text.data(), N - more.size());
  std::memcpy(to.data() + N - more.size(), more.data(), more.size());
  return N;
}

}  // namespace

ProgressPage::ProgressPage() {
  void* memory =
      ::mmap(nullptr, pageBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    throw std::system_error(errno, std::generic_category(), "sharing the progress page");
  }
  record_ = static_cast<Record*>(memory);
  for (std::size_t got = 0; got < sizeof key_;) {
    const ssize_t n = ::getrandom(reinterpret_cast<char*>(key_.data()) + got, sizeof key_ - got, 0);
    if (n < 0 && errno == EINTR) continue;
    // The destructor does not run when a constructor throws, so the page is unmapped here.
    if (n < 0) {
      ::munmap(memory, pageBytes);
      throw std::system_error(errno, std::generic_category(), "drawing the progress page's key");
    }
    got += static_cast<std::size_t>(n);
  }
  seal();
}

ProgressPage::~ProgressPage() {
  ::munmap(record_, pageBytes);
}

void ProgressPage::takeInChild() noexcept {
  childPage = this;
}

// Over the fields and the texts' used parts (a length past its field's end
// counts as the whole field, which the reader refuses anyway).
std::uint64_t ProgressPage::sealOf(const Record& record) const noexcept {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  hash = mix(hash, key_.data(), sizeof key_);
  hash = mix(hash, &record, offsetof(Record, call));
  hash =
      mix(hash, record.call.data(), std::min<std::size_t>(record.callLength, record.call.size()));
  hash = mix(hash, record.message.data(),
             std::min<std::size_t>(record.messageLength, record.message.size()));
  return mix(hash, key_.data(), sizeof key_);
}

void ProgressPage::seal() noexcept {
  record_->seal = sealOf(*record_);
}

ProgressReader ProgressPage::read() const {
  // The checks and the strings below use one private copy, so what was checked is what is read.
  const Record record = *record_;
  ProgressReader reader;
  if (record.seal != sealOf(record) || record.messageLength > record.message.size() ||
      record.callLength > record.call.size() || record.verdict < 0 || record.verdict > 2) {
    reader.overwritten_ = true;
    return reader;
  }
  reader.lastLine_ = record.line;
  if (record.verdict == 1) reader.verdict_ = Verdict::pass();
  if (record.verdict == 2) {
    reader.verdict_ =
        Verdict::fail(record.verdictLine, std::string(record.message.data(), record.messageLength));
  }
  if (record.hasCalls != 0) reader.calls_ = record.calls;
  if (record.hasFault != 0) {
    reader.fault_ =
        FaultedCall{record.faultLine, std::string(record.call.data(), record.callLength)};
  }
  return reader;
}

ProgressWriter ProgressWriter::child() {
  if (!childPage) throw std::logic_error("this process is no isolated run's child");
  return ProgressWriter(*childPage);
}

void ProgressWriter::starting(int line) const noexcept {
  page_.record_->line = line;
  page_.seal();
}

void ProgressWriter::finished(const Verdict& verdict) const noexcept {
  ProgressPage::Record& r = *page_.record_;
  r.verdict = verdict.passed ? 1 : 2;
  r.verdictLine = verdict.line;
  r.messageLength = static_cast<std::uint32_t>(copyCut(r.message, verdict.message));
  page_.seal();
}

void ProgressWriter::calls(std::size_t count) const noexcept {
  page_.record_->calls = count;
  page_.record_->hasCalls = 1;
  page_.seal();
}

void ProgressWriter::fault(int line, std::string_view call) const noexcept {
  ProgressPage::Record& r = *page_.record_;
  r.faultLine = line;
  r.callLength = static_cast<std::uint16_t>(copyCut(r.call, call));
  r.hasFault = 1;
  page_.seal();
}

}  // namespace kelvo::scenario
