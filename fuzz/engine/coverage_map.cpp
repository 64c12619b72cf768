// Coverage for libFuzzer's engine from GCC's branch calls. GCC reports each
// branch the client's code takes as a call to __sanitizer_cov_trace_pc; the
// engine reads 8-bit counters. Each call hashes its return address (the
// branch) with the branch before it, so a counter stands for a pair of
// branches, an edge, and counts how often that edge ran: a new edge or a new
// order of magnitude of an old one makes an input interesting.
#include <cstddef>
#include <cstdint>

extern "C" void __sanitizer_cov_8bit_counters_init(uint8_t *start, uint8_t *end);

namespace {

constexpr std::size_t kEdgeSlots = std::size_t{1} << 16;
alignas(64) uint8_t edge_counters[kEdgeSlots];
thread_local uintptr_t previous_branch;

struct RegisterEdgeCounters {
  RegisterEdgeCounters() { __sanitizer_cov_8bit_counters_init(edge_counters, edge_counters + kEdgeSlots); }
} register_edge_counters;

} // namespace

extern "C" void __sanitizer_cov_trace_pc() {
  const auto pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
  // Fibonacci hashing spreads nearby addresses over the whole table.
  const uintptr_t branch = ((pc ^ (pc >> 16)) * 0x9E3779B97F4A7C15ull) >> 48;
  ++edge_counters[(branch ^ previous_branch) & (kEdgeSlots - 1)];
  // Shifted, so that A then B and B then A count apart.
  previous_branch = branch >> 1;
}
