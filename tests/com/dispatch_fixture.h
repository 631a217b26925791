#pragma once

// Small dispatch objects for the late-bound tests: a helper that hands out a
// new stream on every read of MyStream, and the streams, which record the
// channels they are given.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"

namespace kelvo::comtest {

struct ChannelWrite {
  int stream;  // which stream took the write, counted from 1
  std::int32_t channel;
  std::int32_t value;
  bool flag;
};

// What the helper and its streams saw, shared by all of them.
struct Seen {
  int streamsHandedOut = 0;
  std::vector<ChannelWrite> writes;
};

class Stream : public com::DispatchObject<Stream, com::IDispatch> {
 public:
  Stream(Seen& seen, int number) : seen_(seen), number_(number) {}
  static const com::DispatchTable<Stream>& table();

 private:
  Seen& seen_;
  int number_;
};

// By name: MyStream (get), Replace(&value) puts a text into its argument,
// Nothing (get) answers an empty object reference, Careless(a, b, c) reads
// its three arguments without checking how many came.
class Helper : public com::DispatchObject<Helper, com::IDispatch> {
 public:
  explicit Helper(Seen& seen) : seen_(seen) {}
  static const com::DispatchTable<Helper>& table();

 private:
  Seen& seen_;
};

}  // namespace kelvo::comtest
