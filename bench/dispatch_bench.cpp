// One call with three arguments (channel, value, flag) made three ways: by
// member name through the component model (the name looked up, the
// arguments packed as tagged values, the member invoked), by name through
// Qt's meta-object system, and as a plain virtual call (to a target made in
// another translation unit, so that the call is not inlined away). Each target does the
// same work: it stores the value in its channel.
//
// Dispatch/Write is the performance test's write: the helper asked for its
// MyStream, then SetChannel on that with the channel and the value by
// reference, both by name; Dispatch/QtWrite the same two calls through Qt.

#include <QObject>

#include <array>
#include <cstdint>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/direct_stream.h"
#include "platform/com/late_bound.h"

namespace {

constexpr std::int32_t channelCount = 1024;

// The work every target does.
class Channels {
 public:
  void set(std::int32_t channel, std::int32_t value, bool flag) {
    values_[static_cast<std::size_t>(channel) % channelCount] = flag ? value : 0;
  }
  std::int32_t at(std::int32_t channel) const {
    return values_[static_cast<std::size_t>(channel) % channelCount];
  }

 private:
  std::array<std::int32_t, channelCount> values_{};
};

// Reached by name through the component model. Further members stand
// before SetChannel, as on a real host object.
class DispatchStream : public kelvo::com::DispatchObject<DispatchStream, kelvo::com::IDispatch> {
 public:
  static const kelvo::com::DispatchTable<DispatchStream>& table() {
    static const kelvo::com::DispatchTable<DispatchStream> t = [] {
      kelvo::com::DispatchTable<DispatchStream> d;
      d.get("Channel",
            [](DispatchStream& s, std::int32_t channel) { return s.channels.at(channel); });
      d.method("ResetChannel",
               [](DispatchStream& s, std::int32_t channel) { s.channels.set(channel, 0, false); });
      d.method("SetChannel", [](DispatchStream& s, std::int32_t channel, std::int32_t value,
                                bool flag) { s.channels.set(channel, value, flag); });
      return d;
    }();
    return t;
  }

  Channels channels;
};

// Reached by name through Qt's meta-object system.
class QtStream : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE std::int32_t Channel(std::int32_t channel) const { return channels.at(channel); }
  Q_INVOKABLE void ResetChannel(std::int32_t channel) { channels.set(channel, 0, false); }
  Q_INVOKABLE void SetChannel(std::int32_t channel, std::int32_t value, bool flag) {
    channels.set(channel, value, flag);
  }

  Channels channels;
};

// The helper that hands out the stream, by name through each system.
class DispatchHelper : public kelvo::com::DispatchObject<DispatchHelper, kelvo::com::IDispatch> {
 public:
  static const kelvo::com::DispatchTable<DispatchHelper>& table() {
    static const kelvo::com::DispatchTable<DispatchHelper> t = [] {
      kelvo::com::DispatchTable<DispatchHelper> d;
      d.get("Version", [](DispatchHelper&) { return std::int32_t{1}; });
      d.get("MyStream", [](DispatchHelper& h) { return h.stream; });
      return d;
    }();
    return t;
  }

  kelvo::com::Ptr<DispatchStream> stream = kelvo::com::make<DispatchStream>();
};

class QtHelper : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE std::int32_t Version() const { return 1; }
  Q_INVOKABLE QObject* MyStream() { return &stream; }

  QtStream stream;
};

void lateBound(benchmark::State& state) {
  const kelvo::com::Ptr<DispatchStream> stream = kelvo::com::make<DispatchStream>();
  const kelvo::com::Variant target(stream);
  std::int32_t channel = 0;
  for (auto _ : state) {
    kelvo::com::call(target, "SetChannel", channel, std::int32_t{200}, true);
    channel = (channel + 1) % channelCount;
  }
  benchmark::DoNotOptimize(stream->channels.at(1));
}
BENCHMARK(lateBound)->Name("Dispatch/LateBound");

void qtInvoke(benchmark::State& state) {
  QtStream stream;
  std::int32_t channel = 0;
  for (auto _ : state) {
    if (!QMetaObject::invokeMethod(&stream, "SetChannel", Qt::DirectConnection,
                                   Q_ARG(std::int32_t, channel), Q_ARG(std::int32_t, 200),
                                   Q_ARG(bool, true))) {
      state.SkipWithError("invokeMethod found no SetChannel");
      break;
    }
    channel = (channel + 1) % channelCount;
  }
  benchmark::DoNotOptimize(stream.channels.at(1));
}
BENCHMARK(qtInvoke)->Name("Dispatch/QtInvoke");

void write(benchmark::State& state) {
  const kelvo::com::Ptr<DispatchHelper> helper = kelvo::com::make<DispatchHelper>();
  const kelvo::com::Variant target(helper);
  std::int32_t next = 0;
  for (auto _ : state) {
    kelvo::com::Variant channel(next);
    kelvo::com::Variant value(std::int32_t{200});
    kelvo::com::call(kelvo::com::get(target, "MyStream"), "SetChannel", kelvo::com::ref(channel),
                     kelvo::com::ref(value), kelvo::com::Bool16(false));
    next = (channel.toI4() + 1) % channelCount;
  }
  benchmark::DoNotOptimize(helper->stream->channels.at(1));
}
BENCHMARK(write)->Name("Dispatch/Write");

void qtWrite(benchmark::State& state) {
  QtHelper helper;
  std::int32_t channel = 0;
  for (auto _ : state) {
    QObject* stream = nullptr;
    if (!QMetaObject::invokeMethod(&helper, "MyStream", Qt::DirectConnection,
                                   Q_RETURN_ARG(QObject*, stream)) ||
        !QMetaObject::invokeMethod(stream, "SetChannel", Qt::DirectConnection,
                                   Q_ARG(std::int32_t, channel), Q_ARG(std::int32_t, 200),
                                   Q_ARG(bool, false))) {
      state.SkipWithError("invokeMethod found no MyStream or SetChannel");
      break;
    }
    channel = (channel + 1) % channelCount;
  }
  benchmark::DoNotOptimize(helper.stream.channels.at(1));
}
BENCHMARK(qtWrite)->Name("Dispatch/QtWrite");

void direct(benchmark::State& state) {
  const std::unique_ptr<kelvo::bench::DirectStream> stream = kelvo::bench::makeDirectStream();
  std::int32_t channel = 0;
  for (auto _ : state) {
    stream->setChannel(channel, 200, true);
    channel = (channel + 1) % channelCount;
  }
  benchmark::DoNotOptimize(stream->channel(1));
}
BENCHMARK(direct)->Name("Dispatch/Direct");

}  // namespace

#include "dispatch_bench.moc"
