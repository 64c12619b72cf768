/*
 * Keeps decoded pictures in a fixed table of 300 entries, numbered from 1 so that 0 can mean none,
 * with the used ones on a doubly linked list from newest_ to oldest_. Get moves a hit to the
 * newest end, or loads into a free or taken-over entry and then evicts from the oldest end until
 * used_ fits budget_. Returned pointers stay owned by the cache and hold only until their entry is
 * evicted, reused or cleared.
 */
#include "features/growth/tzu_cachepictures.h"

#include "data/tfilelog.h"
#include "res/zu_file.h"
#include "res/zu_mem8bit.h"

namespace zu {

std::unique_ptr<Tzu_CachePictures> zu_CachePictures;

Tzu_CachePictures::Tzu_CachePictures() = default;
Tzu_CachePictures::~Tzu_CachePictures() = default;

int32_t Tzu_CachePictures::KeyOf(int32_t n) const {
  if (n < 1 || n > kEntries)
    return 0;
  const Entry &e = entries_[static_cast<std::size_t>(n - 1)];
  return e.Picture ? e.Key : 0;
}

int32_t Tzu_CachePictures::CountHeld() const {
  int32_t n = 0;
  for (const Entry &e : entries_)
    n += e.Picture ? 1 : 0;
  return n;
}

// The ends move only when they point at n, so unlinking an entry that is not in the list changes
// nothing.
void Tzu_CachePictures::Unlink(int32_t n) {
  Entry &e = At(n);
  if (e.Newer != 0)
    At(e.Newer).Older = e.Older;
  else if (newest_ == n)
    newest_ = e.Older;
  if (e.Older != 0)
    At(e.Older).Newer = e.Newer;
  else if (oldest_ == n)
    oldest_ = e.Newer;
  e.Newer = e.Older = 0;
}

void Tzu_CachePictures::LinkNewest(int32_t n) {
  Entry &e = At(n);
  e.Newer = 0;
  e.Older = newest_;
  if (newest_ != 0)
    At(newest_).Newer = n;
  newest_ = n;
  if (oldest_ == 0)
    oldest_ = n;
}

bool Tzu_CachePictures::Load(int32_t n, const TKFPictureRef &ref) {
  Entry &e = At(n);
  if (!e.Picture)
    e.Picture = std::make_unique<Tzu_Mem8bit>();
  if (!ref.Package)
    return false;
  try {
    ref.Package->Seek(ref.Entry, 0);
    if (!e.Picture->LoadFromMrg(*ref.Package, ref.Entry))
      return false;
  } catch (const std::exception &x) {
    WriteErrorLog(std::string("effect picture ") + std::to_string(ref.Number) + ": " + x.what());
    return false;
  }
  // Counted at two bytes a pixel: 64 x 32 costs 4096.
  e.Size = e.Picture->Width * 2 * e.Picture->Height;
  return true;
}

void Tzu_CachePictures::Free(int32_t n) {
  Entry &e = At(n);
  used_ -= e.Size;
  Unlink(n);
  e = Entry{};
}

void Tzu_CachePictures::Evict(int32_t keep) {
  while (used_ > budget_) {
    if (oldest_ == 0) {
      WriteErrorLog("least used picture error !");
      return;
    }
    if (oldest_ == keep)
      return; // the picture about to be returned stays, whatever its size
    Free(oldest_);
  }
}

Tzu_Mem8bit *Tzu_CachePictures::Get(TKFPictureRef &ref) {
  if (ref.Number == 0)
    return nullptr;
  int32_t hit = 0;
  // The slot is only a hint: the entry may hold another picture by now, so its key is compared
  // before use.
  if (ref.CacheSlot >= 1 && ref.CacheSlot <= kEntries && At(ref.CacheSlot).Picture &&
      At(ref.CacheSlot).Key == ref.Number)
    hit = ref.CacheSlot;
  for (int32_t n = newest_; hit == 0 && n != 0; n = At(n).Older)
    if (At(n).Key == ref.Number)
      hit = n;
  if (hit != 0) {
    ref.CacheSlot = hit;
    if (newest_ != hit) {
      Unlink(hit);
      LinkNewest(hit);
    }
    return At(hit).Picture.get();
  }
  int32_t n = 0;
  for (int32_t k = 1; k <= kEntries && n == 0; ++k)
    if (!At(k).Picture)
      n = k;
  if (n == 0) { // every entry in use: the least recently used is taken over
    n = oldest_;
    // Size goes to 0 along with the subtraction, so a failed Load followed by Free does not take
    // the bytes off used_ twice.
    used_ -= At(n).Size;
    At(n).Size = 0;
    Unlink(n);
  }
  LinkNewest(n);
  At(n).Key = ref.Number;
  if (!Load(n, ref)) {
    Free(n);
    ref.CacheSlot = 0;
    return nullptr;
  }
  used_ += At(n).Size;
  Evict(n);
  ref.CacheSlot = n;
  return At(n).Picture.get();
}

void Tzu_CachePictures::SetBudget(int32_t bytes) {
  budget_ = bytes;
  Evict(0);
}

void Tzu_CachePictures::Clear() {
  for (Entry &e : entries_)
    e = Entry{};
  used_ = 0;
  newest_ = oldest_ = 0;
}

} // namespace zu
