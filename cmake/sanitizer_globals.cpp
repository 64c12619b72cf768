// Linked into every program of the sanitized build (GCC's AddressSanitizer
// and UndefinedBehaviorSanitizer together).
//
// Each check of the undefined-behaviour sanitizer keeps a static record of
// its place and types, and GCC's AddressSanitizer guards each record as one
// of the program's globals: a red zone after it, a registration at the start,
// an unregistration at the exit. The client has some 880,000 such records
// beside about 30,000 globals and literals of its own, and their registration
// was most of what a sanitized program spent before its main. Only the
// sanitizers' run time reads a record, so its red zone guards nothing: these
// two entry points stand before the run time's own and hand on every global
// but the records. The program's own globals keep their red zones and their
// checks.
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The compiler's description of one global (the run time's __asan_global).
struct SanitizerGlobal {
  uintptr_t beg;
  uintptr_t size;
  uintptr_t sizeWithRedzone;
  const char *name;
  const char *moduleName;
  uintptr_t hasDynamicInit;
  const void *location;
  uintptr_t odrIndicator;
};

using GlobalsEntry = void (*)(SanitizerGlobal *, uintptr_t);

// A module's table as the run time was given it, by the compiler's table.
struct HandedOn {
  const SanitizerGlobal *table;
  SanitizerGlobal *kept;
  uintptr_t count;
  HandedOn *next;
};
HandedOn *handedOn = nullptr;

GlobalsEntry RunTimeEntry(const char *name) {
  void *entry = dlsym(RTLD_NEXT, name);
  // Without the run time's entry no global could be guarded: a build fault.
  if (!entry)
    std::abort();
  return reinterpret_cast<GlobalsEntry>(entry);
}

// The undefined-behaviour checks' records and type descriptions, which GCC
// names "*.Lubsan_data<n>" and "*.Lubsan_type<n>". Compared by hand: the
// sanitizer's own string functions check their arguments, for a million
// names a start.
bool IsCheckRecord(const SanitizerGlobal &g) {
  static constexpr char kPrefix[] = "*.Lubsan_";
  if (!g.name)
    return false;
  for (std::size_t i = 0; i + 1 < sizeof kPrefix; ++i)
    if (g.name[i] != kPrefix[i])
      return false;
  return true;
}

} // namespace

extern "C" void __asan_register_globals(SanitizerGlobal *globals, uintptr_t n);
extern "C" void __asan_unregister_globals(SanitizerGlobal *globals, uintptr_t n);

extern "C" void __asan_register_globals(SanitizerGlobal *globals, uintptr_t n) {
  static const GlobalsEntry next = RunTimeEntry("__asan_register_globals");
  // Each name is read once, into a flag: the names lie apart from the table,
  // and reading a million of them was most of the sorting out. The names a
  // few entries ahead are fetched while the current one is compared.
  constexpr uintptr_t kAhead = 16;
  auto *check = static_cast<unsigned char *>(std::malloc(n ? n : 1));
  if (!check)
    std::abort();
  uintptr_t count = 0;
  for (uintptr_t i = 0; i < n; ++i) {
    if (i + kAhead < n)
      __builtin_prefetch(globals[i + kAhead].name);
    check[i] = IsCheckRecord(globals[i]) ? 1 : 0;
    count += 1 - check[i];
  }
  if (count == n) {
    std::free(check);
    next(globals, n);
    return;
  }
  // The run time poisons the table it is given and keeps pointers into it
  // until the unregistration: the kept part is copied once and lives on.
  auto *kept = static_cast<SanitizerGlobal *>(std::malloc(sizeof(SanitizerGlobal) * (count ? count : 1)));
  auto *entry = static_cast<HandedOn *>(std::malloc(sizeof(HandedOn)));
  if (!kept || !entry)
    std::abort();
  uintptr_t k = 0;
  for (uintptr_t i = 0; i < n; ++i)
    if (!check[i])
      kept[k++] = globals[i];
  std::free(check);
  *entry = HandedOn{globals, kept, count, handedOn};
  handedOn = entry;
  if (count)
    next(kept, count);
}

extern "C" void __asan_unregister_globals(SanitizerGlobal *globals, uintptr_t n) {
  static const GlobalsEntry next = RunTimeEntry("__asan_unregister_globals");
  for (HandedOn *h = handedOn; h; h = h->next)
    if (h->table == globals) {
      if (h->count)
        next(h->kept, h->count);
      return;
    }
  next(globals, n);
}
