// The effect picture cache: decoded skill-effect pictures kept within a byte
// budget, the least recently used released first.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zu {

class Tzu_Mem8bit;
class Tzu_MrgFile;

// Where an effect's picture lives and where the cache last kept it; each
// loaded effect holds one per distinct picture. Number 0 is an empty
// reference.
struct TKFPictureRef {
  int32_t Number = 0;
  Tzu_MrgFile *Package = nullptr;
  int32_t Entry = -1;
  int32_t CacheSlot = 0; // 1..300 once the cache has held it
  int32_t Width = 0;     // the first four bytes of the entry
};

class Tzu_CachePictures {
public:
  static constexpr int32_t kEntries = 300;

  Tzu_CachePictures();
  ~Tzu_CachePictures();
  Tzu_CachePictures(const Tzu_CachePictures &) = delete;
  Tzu_CachePictures &operator=(const Tzu_CachePictures &) = delete;

  // The picture of the reference, loaded when the cache does not hold it;
  // null for an empty reference or an entry that does not load. The entry
  // number is written back into the reference.
  Tzu_Mem8bit *Get(TKFPictureRef &ref);
  void SetBudget(int32_t bytes);
  // Frees every picture; the budget stays.
  void Clear();

  int32_t Budget() const { return budget_; }
  int32_t Used() const { return used_; }
  int32_t Newest() const { return newest_; }
  int32_t Oldest() const { return oldest_; }
  // The picture number held by entry n (1..300), 0 when the entry is free.
  int32_t KeyOf(int32_t n) const;
  // The number of entries holding a picture.
  int32_t CountHeld() const;

private:
  struct Entry {
    int32_t Newer = 0, Older = 0;
    std::unique_ptr<Tzu_Mem8bit> Picture;
    int32_t Size = 0;
    int32_t Key = 0;
  };
  Entry &At(int32_t n) { return entries_[static_cast<std::size_t>(n - 1)]; }
  void Unlink(int32_t n);
  void LinkNewest(int32_t n);
  // Loads the reference's picture into entry n; false when it does not load.
  bool Load(int32_t n, const TKFPictureRef &ref);
  // Frees the oldest pictures while the used bytes exceed the budget; the
  // entry `keep` is never freed, so a picture larger than the whole budget
  // is still returned.
  void Evict(int32_t keep);
  void Free(int32_t n);

  int32_t budget_ = 8388608;
  int32_t used_ = 0;
  int32_t newest_ = 0, oldest_ = 0;
  std::array<Entry, kEntries> entries_;
};

extern std::unique_ptr<Tzu_CachePictures> zu_CachePictures;

} // namespace zu
