/*
 * Answers questions about time, memory, processor features and versions from the operating system,
 * compiler built-ins or fixed constants. The clock has two modes, held in two atomics: while the
 * manual flag is set, reading and sleeping touch only a stored counter; otherwise they use the
 * steady clock and a real wait. The AVX checks join a processor probe made once with a changeable
 * ceiling.
 */
#include "platform/system.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace zu {

namespace {

// Tick zero is the moment these statics are initialised; a steady clock keeps changes of the
// system time from moving the count.
const auto gStart = std::chrono::steady_clock::now();
std::atomic<bool> gManual{false};
std::atomic<uint32_t> gManualNow{0};

} // namespace

uint32_t GetTickCount() {
  if (gManual)
    return gManualNow;
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - gStart).count();
  // Keeps the low 32 bits, so the count wraps after 4294967296 ms, about 49.7 days.
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void Sleep(uint32_t ms) {
  if (gManual) {
    gManualNow += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void SetManualTickCount(uint32_t now) {
  // The value goes in before the flag, so a thread that sees manual mode switched on cannot still
  // read the older counter.
  gManualNow = now;
  gManual = true;
}

void AdvanceManualTickCount(uint32_t ms) { gManualNow += ms; }

bool ManualTickCount() { return gManual; }

void UseSystemTickCount() { gManual = false; }

TMemoryStatus GlobalMemoryStatus() {
  TMemoryStatus st;
  if (FILE *f = std::fopen("/proc/meminfo", "r")) {
    char key[64];
    unsigned long long kb;
    // Only the two conversions are counted, so a line without the kB unit does not end the loop;
    // 63 characters leave room in key for the terminator.
    while (std::fscanf(f, "%63s %llu kB\n", key, &kb) == 2) {
      if (std::strcmp(key, "MemTotal:") == 0)
        st.TotalPhys = kb * 1024;
      else if (std::strcmp(key, "MemAvailable:") == 0)
        st.AvailPhys = kb * 1024;
    }
    std::fclose(f);
  }
  if (st.TotalPhys == 0) {
    long pages = sysconf(_SC_PHYS_PAGES), avail = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    if (pages > 0 && size > 0) {
      st.TotalPhys = static_cast<uint64_t>(pages) * static_cast<uint64_t>(size);
      st.AvailPhys = avail > 0 ? static_cast<uint64_t>(avail) * static_cast<uint64_t>(size) : 0;
    }
  }
  return st;
}

uint32_t VideoMemoryTotal() { return kVideoMemoryTotal; }
uint32_t VideoMemoryFree() { return kVideoMemoryTotal; }

TOsVersion GetOsVersion() { return {}; }

namespace {
// A feature bit of the processor's leaf-1 EDX; other processors count as
// having the feature.
bool CpuFeatureBit(unsigned bit) {
#if defined(__x86_64__) || defined(__i386__)
  unsigned a, b, c, d;
  return __get_cpuid(1, &a, &b, &c, &d) && (d & (1u << bit));
#else
  (void)bit;
  return true;
#endif
}
} // namespace

bool HasMmxInstructions() { return CpuFeatureBit(23); }

bool HasSseInstructions() { return CpuFeatureBit(25); }

namespace {
VectorInstructions gWidestVectors = VectorInstructions::Avx512;
} // namespace

void LimitVectorInstructions(VectorInstructions widest) { gWidestVectors = widest; }

bool HasAvx2Instructions() {
#if defined(__x86_64__)
  // The probe is kept from the first call, but the ceiling is compared on each call, so a later
  // LimitVectorInstructions still takes effect.
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return has && gWidestVectors >= VectorInstructions::Avx2;
#else
  return false;
#endif
}

bool HasAvx512Instructions() {
#if defined(__x86_64__)
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512bw") &&
                                                     __builtin_cpu_supports("avx512vl"));
  return has && gWidestVectors >= VectorInstructions::Avx512;
#else
  return false;
#endif
}

std::array<uint16_t, 4> FileVersionNumbers() {
  std::array<uint16_t, 4> v{};
#ifdef LANYU_FILE_VERSION
  const char *s = LANYU_FILE_VERSION;
  // Parts not given stay 0 and larger ones are capped: "3.70000-b" gives 3, 65535, 0, 0, as the
  // dash ends the parsing.
  for (int i = 0; i < 4 && *s; ++i) {
    unsigned n = 0;
    while (*s >= '0' && *s <= '9')
      n = n * 10 + static_cast<unsigned>(*s++ - '0');
    v[static_cast<std::size_t>(i)] = static_cast<uint16_t>(n > 65535 ? 65535 : n);
    if (*s == '.')
      ++s;
    else
      break;
  }
#endif
  return v;
}

std::string FileVersionText() {
  auto v = FileVersionNumbers();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", v[0], v[1], v[2], v[3]);
  return buf;
}

std::string InputMethodName() { return "英数"; }

int ScreenColorDepth() { return kScreenColorDepth; }

} // namespace zu
