// The frame code's hot paths: the chain coding of bodies, framing a request
// for the wire, and the receive path on a stream of many small messages.
#include <benchmark/benchmark.h>

#include <string>

#include "base/warnings.h"
#include "frame_copy.h"
#include "net/zu_commute.h"
#include "net/zu_framecodec.h"

namespace {

std::string Bytes(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i)
    s[i] = static_cast<char>(i * 131 + 7);
  return s;
}

void BM_EncodeChain(benchmark::State &state) {
  std::string s = Bytes(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    zu::frames::EncodeChain(s);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_EncodeChain)->Arg(64)->Arg(1024)->Arg(65000);

void BM_DecodeChain(benchmark::State &state) {
  std::string s = Bytes(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    zu::frames::DecodeChain(s);
    benchmark::DoNotOptimize(s.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_DecodeChain)->Arg(64)->Arg(1024)->Arg(65000);

LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
void BM_FrameAndEncodeRequest(benchmark::State &state) {
  const std::string request = "\x0B" + Bytes(static_cast<std::size_t>(state.range(0)) - 1);
  for (auto _ : state) {
    std::string wire = zu::frames::MakeOuterFrame(zu::frames::FrameRequest(request, 3, 17));
    benchmark::DoNotOptimize(wire.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
LANYU_STRING_INSERT_END
BENCHMARK(BM_FrameAndEncodeRequest)->Arg(16)->Arg(200)->Arg(4000);

// 2,000 small server messages (10 to 40 bytes of payload) delivered in reads
// of the given size (a network packet; a full socket buffer).
void BM_ReceiveManySmallMessages(benchmark::State &state) {
  const auto readSize = static_cast<std::size_t>(state.range(0));
  std::string stream;
  int messages = 0;
  for (int i = 0; i < 2000; ++i, ++messages)
    stream += zu::frames::EncodeServerFrame(static_cast<uint8_t>(i % 200 + 1), Bytes(10 + i % 31));
  for (auto _ : state) {
    zu::Tzu_Commute commute;
    commute.firstMessage = false;
    for (std::size_t pos = 0; pos < stream.size(); pos += readSize)
      commute.ReceiveBytes(stream.substr(pos, readSize));
    uint8_t id;
    std::string payload;
    while (commute.TakeReceived(id, payload))
      benchmark::DoNotOptimize(payload.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * messages);
}
BENCHMARK(BM_ReceiveManySmallMessages)->Arg(1460)->Arg(1 << 20);

} // namespace
