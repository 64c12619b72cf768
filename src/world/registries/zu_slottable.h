// Records kept in a fixed number of slots: a record keeps its index while it
// lives, a freed slot below the top is taken again first, and `top` is one
// past the highest slot in use. The registries of known players, schools,
// organisations and parties keep their records this way, found by their key.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <utility>

namespace zu {

template <typename T, int32_t N> class TSlotTable {
public:
  static constexpr int32_t kSlots = N;

  // The first record below the top that `match` accepts; -1 when none does.
  template <typename P> int32_t IndexWhere(P match) const {
    for (int32_t i = 0; i < top; ++i)
      if (const T *r = records[static_cast<std::size_t>(i)].get(); r && match(*r))
        return i;
    return -1;
  }
  // The record at an index, nil outside the slots in use.
  T *At(int32_t index) const {
    if (index < 0 || index >= top)
      return nullptr;
    return records[static_cast<std::size_t>(index)].get();
  }
  // Puts the record into the first free slot and returns its index; -1 when
  // every slot is taken (the record is dropped).
  int32_t Place(std::unique_ptr<T> record) {
    int32_t slot = top;
    if (top != liveCount)
      for (int32_t i = 0; i < top; ++i)
        if (!records[static_cast<std::size_t>(i)]) {
          slot = i;
          break;
        }
    if (slot >= N)
      return -1;
    records[static_cast<std::size_t>(slot)] = std::move(record);
    ++liveCount;
    if (slot == top)
      ++top;
    return slot;
  }
  // Frees the slot at an index in use; the top falls to the highest slot
  // still in use.
  void Release(int32_t index) {
    if (!At(index))
      return;
    records[static_cast<std::size_t>(index)].reset();
    --liveCount;
    while (top > 0 && !records[static_cast<std::size_t>(top - 1)])
      --top;
  }

  int32_t top = 0;
  int32_t liveCount = 0;
  std::array<std::unique_ptr<T>, N> records;
};

// How a registry names itself when it is full: "<plural> full: <single> N
// refused" goes to the error log, "<registry> registry full" is raised.
struct TRegistryNames {
  const char *plural;
  const char *single;
  const char *registry;
};

// Logs the refused record and raises ERangeError.
[[noreturn]] void RefuseRegistryRecord(const TRegistryNames &names, int32_t key);

// A slot table whose records carry their key (a role, school, organisation
// or party id) in the field `Key`.
template <typename T, int32_t N, auto Key> class TKeyedSlotTable : public TSlotTable<T, N> {
public:
  using KeyType = std::remove_cvref_t<decltype(std::declval<const T &>().*Key)>;

  // The index of the first record with the key below the top; -1 when none.
  int32_t IndexOfKey(int32_t key) const {
    return this->IndexWhere([key](const T &r) { return r.*Key == key; });
  }
  T *FindKey(int32_t key) const { return this->At(IndexOfKey(key)); }

protected:
  // A new record of the key in the first free slot; a full table refuses it.
  int32_t PlaceKey(int32_t key, const TRegistryNames &names) {
    const int32_t slot = this->Place(std::make_unique<T>(static_cast<KeyType>(key)));
    if (slot < 0)
      RefuseRegistryRecord(names, key);
    return slot;
  }
  // The slot of the record held for the key, else of a new one.
  int32_t HeldOrPlaceKey(int32_t key, const TRegistryNames &names) {
    if (const int32_t held = IndexOfKey(key); held >= 0)
      return held;
    return PlaceKey(key, names);
  }
};

} // namespace zu
