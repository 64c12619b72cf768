// System services the client asks of the operating system: the millisecond
// tick count, sleeping, memory, the version of the system, processor
// features, the client's own file version and the input method's name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zu {

// Milliseconds since the process started, wrapping at 2^32 like the
// Windows tick count. Tests can switch to a manual clock that only moves
// when told to; Sleep then advances it instead of waiting.
uint32_t GetTickCount();
void Sleep(uint32_t ms);
void SetManualTickCount(uint32_t now); // switches to the manual clock
void AdvanceManualTickCount(uint32_t ms);
bool ManualTickCount();
void UseSystemTickCount(); // back to the real clock

struct TMemoryStatus {
  uint64_t TotalPhys = 0; // bytes
  uint64_t AvailPhys = 0; // bytes
};
// From /proc/meminfo (sysconf as a fallback).
TMemoryStatus GlobalMemoryStatus();

// The drawing surfaces live in ordinary memory, so there is no video memory
// to run out of: both questions get a fixed, generous answer in bytes.
constexpr uint32_t kVideoMemoryTotal = 256u * 1024 * 1024;
uint32_t VideoMemoryTotal();
uint32_t VideoMemoryFree();

// The Windows version the client believes it runs on: 6.1 workstation
// (Windows 7), the plainest choice for the version-dependent start-up paths.
struct TOsVersion {
  uint32_t Major = 6, Minor = 1;
  uint8_t ProductType = 1; // 1 = workstation
  uint16_t SuiteMask = 0;
  uint32_t ProcessorArchitecture = 9; // x64
};
TOsVersion GetOsVersion();

// Processor features. Every x86-64 processor has MMX and SSE2; other
// processors run the portable pixel code, which stands in for them.
bool HasMmxInstructions();
bool HasSseInstructions();
// Whether the processor has AVX2, asked once. The pixel kernels that have a
// wider form choose it at run time by this, so the build runs on any x86-64.
bool HasAvx2Instructions();
// Whether it has AVX-512 with byte and word elements and the 256-bit forms
// (AVX512BW and AVX512VL): the keyed kernels then store through a mask and
// never read the destination.
bool HasAvx512Instructions();

// The widest vector instructions the pixel kernels may choose. Tests lower it
// to reach the narrower forms on a processor that has the wider ones; it
// never raises what the processor has.
enum class VectorInstructions { Baseline, Avx2, Avx512 };
void LimitVectorInstructions(VectorInstructions widest);

// The client's file version from the build (LANYU_FILE_VERSION, "a.b.c.d"),
// as four numbers and as the text "a.b.c.d".
std::array<uint16_t, 4> FileVersionNumbers();
std::string FileVersionText();

// The active input method's description (GBK). There is no Windows input
// method here; typed characters arrive already composed, so the answer is
// the one for "no input method": "英数".
std::string InputMethodName();

// The display's colour depth in bits: always 16, the depth the client wants,
// so display-mode checks never ask to switch.
constexpr int kScreenColorDepth = 16;
int ScreenColorDepth();

} // namespace zu
