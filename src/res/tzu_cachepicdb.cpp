// The picture database: packages, the global index, the face table and the
// cache (pool, records, surfaces, aging).
#include "res/tzu_cachepicdb.h"

#include <algorithm>
#include <cstring>

#include "base/errors.h"
#include "base/le.h"
#include "res/package_check.h"
#include "res/pixels.h"

namespace zu {

// Numbers the pictures of all packages in one run and keeps the drawn ones decoded in a fixed
// pixel pool. A load resolves the global index to a package entry or QR stream, puts 16-bit pixels
// at the end of the pool and appends a record. Slots point at records and records name their
// picture, so both sides must change together. Pool order equals record order, and compaction
// relies on that to slide pixels down. Use raises a picture's age and AgeFrame lowers it. A load
// can compact the pool, so record numbers and pixel pointers hold only until the next load.
int32_t PicturePoolPixels = 1000000;
std::unique_ptr<Tzu_CachePicDB> zu_CachePicDB;
std::unique_ptr<TDirectDrawSurface> DragSurface;
std::function<void()> AgeCodeEntryGlyphs;

// Allocated on the first call (1,440,000 bytes) and kept from then on. Each decode writes over the
// last one, so a caller must convert or copy its picture before another is decoded.
std::vector<uint8_t> &JpegDecodeBuffer() {
  static std::vector<uint8_t> buffer(800 * 600 * 3);
  return buffer;
}

namespace {

// Package positions in index order.
enum : int32_t {
  kMenu = 0,
  kMenu6 = 5,
  kMenu7 = 6,
  kRtMenu2 = 11,
  kKCom = 12,
  kKCom4 = 13,
  kSmap = 14,
};

const char *const kPackagePaths[Tzu_CachePicDB::kPackages] = {nullptr,
                                                              "pic\\menu2.mrg",
                                                              "pic\\menu3.mrg",
                                                              "pic\\menu4.mrg",
                                                              "pic\\menu5.mrg",
                                                              "pic\\menu6.mrg",
                                                              "pic\\menu7.mrg",
                                                              "pic\\menu8.mrg",
                                                              "pic\\menu9.mrg",
                                                              "pic\\menu10.mrg",
                                                              "pic\\rtmenu1.mrg",
                                                              "pic\\rtmenu2.mrg",
                                                              "pic\\KComMrg.mrg",
                                                              "pic\\KComMrg4.mrg",
                                                              "pic\\smap.mrg"};

// The lookup asks menu7 before menu6.
const int32_t kLookupOrder[Tzu_CachePicDB::kPackages] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14};

// Pictures of these two packages pass through work8_ while loading. In the pool they are 16-bit
// like the rest, so the drawing code need not tell them apart.
bool Is8bit(int32_t package) { return package == kKCom || package == kKCom4; }

// Checks a 16-bit picture header; the byte size must be exactly 2 x w x h.
bool GoodHeader(int32_t w, int32_t h, int32_t size) {
  // The product is taken in 64 bits so that it cannot overflow. A 36 x 36 picture must state 2592
  // bytes; a header word of 2^31 or more arrives here negative and fails.
  return w > 0 && h > 0 && w <= kMaxPictureSide && h <= kMaxPictureSide && int64_t{size} == 2LL * w * h;
}

} // namespace

Tzu_CachePicDB::Tzu_CachePicDB(const std::string &menuPath) : slots_(kSlots), records_(kSlots) {
  const int64_t pixels = std::max<int64_t>(PicturePoolPixels, 0);
  poolCapacity_ = 2 * pixels;
  // Two bytes a pixel: 1,000,000 pixels make 2,000,000 bytes. The memory starts uninitialised, and
  // a slot gets an address only after a load has filled its range.
  pool_ = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(poolCapacity_ + 8));

  // Opening order: menu, menu2, menu3, the two 8-bit packages, the rest.
  // Every window picture comes from these packages: one that is cut short
  // or whose index does not hold together stops the start, naming itself.
  const std::size_t cut = menuPath.find_last_of("\\/");
  packages_[kMenu] =
      OpenWholePackage(menuPath, "pic\\" + (cut == std::string::npos ? menuPath : menuPath.substr(cut + 1)));
  // Each package lands at its index position whatever its place in this list, so the bases below
  // do not depend on the opening order.
  for (int32_t p : std::initializer_list<int32_t>{1, 2, kKCom, kKCom4, 3, 4, 5, 6, 7, 8, 9, 10, 11, kSmap})
    packages_[static_cast<size_t>(p)] = OpenWholePackage(kPackagePaths[p], kPackagePaths[p]);
  newinfo_ = std::make_unique<Tzu_MrgFile>("pic\\newinfo.mrg");
  newinfo2_ =
      std::make_unique<Tzu_MrgFile>(DataRoot.find("share") != std::string::npos ? "pic\\newinfo2.mrg" : "newinfo2.mrg");
  // The information picture's pixels are taken when the first one is
  // decoded: most sessions never show one.

  int64_t base = 0;
  // A base is the number of pictures in the packages before it: counts of 100, 50 and 20 give
  // bases 0, 100 and 150. The cap keeps the cast in range until the total is checked after the
  // loop.
  for (int32_t p = 0; p < kPackages; ++p) {
    bases_[static_cast<size_t>(p)] = static_cast<int32_t>(std::min<int64_t>(base, kSlots));
    base += packages_[static_cast<size_t>(p)]->Count;
  }
  // Three slots are held back: PictureCount itself, which resolves to no picture, and the two QR
  // indices. With 4,497 pictures the QR pictures take 4498 and 4499, the last slot.
  if (base > kSlots - 3)
    throw ERangeError("too many pictures: " + std::to_string(base));
  PictureCount = static_cast<int32_t>(base);
  QRPicture1 = PictureCount + 1;
  QRPicture2 = PictureCount + 2;
  BuildFaceTable();
}

Tzu_CachePicDB::~Tzu_CachePicDB() = default;

// ---------------------------------------------------------------------------
// Index

int32_t Tzu_CachePicDB::IndexOfName(std::string_view name) const {
  // The first package holding the name wins, so a name found in both menu6 and menu7 gives the
  // menu7 picture. Only the search order is swapped; the base still follows the index order.
  for (int32_t p : kLookupOrder) {
    const int32_t e = packages_[static_cast<size_t>(p)]->IndexOf(name);
    if (e >= 0)
      return bases_[static_cast<size_t>(p)] + e;
  }
  return -1;
}

// These numbers are a space of their own, apart from the global index: newinfo's entries first,
// then newinfo2's from newinfo's count on. DrawInfoPicture splits them the same way.
int32_t Tzu_CachePicDB::IndexOfInfoPicture(std::string_view name) const {
  int32_t e = newinfo_->IndexOf(name);
  if (e >= 0)
    return e;
  e = newinfo2_->IndexOf(name);
  return e >= 0 ? newinfo_->Count + e : -1;
}

// Undoes the base addition. A result with package -1 and qr 0 means that the index names no
// picture.
Tzu_CachePicDB::Source Tzu_CachePicDB::Resolve(int32_t index) const {
  Source s;
  if (index < 0 || index >= kSlots)
    return s;
  if (index >= bases_[kSmap]) {
    if (index == QRPicture1 || index == QRPicture2) {
      s.qr = index == QRPicture1 ? 1 : 2;
      return s;
    }
    if (index - bases_[kSmap] < packages_[kSmap]->Count) {
      s.package = kSmap;
      s.entry = index - bases_[kSmap];
    }
    return s;
  }
  // Walking down finds the last package whose base is not above the index. An empty package shares
  // its base with the next one, and this direction meets the next one first: with bases 0, 100,
  // 100, index 100 goes to the third package.
  for (int32_t p = kSmap - 1; p >= 0; --p)
    if (index >= bases_[static_cast<size_t>(p)]) {
      s.package = p;
      s.entry = index - bases_[static_cast<size_t>(p)];
      return s;
    }
  return s;
}

// Searches menu and menu2 only, unlike IndexOfName. An entry number of menu is already a global
// index, because its base is 0.
int32_t Tzu_CachePicDB::FaceLookup(const std::string &name) const {
  int32_t e = packages_[kMenu]->IndexOf(name);
  if (e >= 0)
    return e;
  e = packages_[1]->IndexOf(name);
  return e >= 0 ? bases_[1] + e : -1;
}

// Runs once, after the bases are known, so that GetFacePicture is a plain look-up. A name that is
// not found is stored as -1, which the draws take as nothing to draw.
void Tzu_CachePicDB::BuildFaceTable() {
  static const char *const kPrefix[2] = {"hbd", "hgd"};
  static const char *const kGroup[5] = {"00", "10", "20", "30", ""};
  static const char *const kGroup4[2][4] = {{"hbd40", "hgd4001", "hbd50", "hbd5001"},
                                            {"hgd6", "hgd6001", "hgd7", "hgd7001"}};
  for (int32_t k = 0; k < 2; ++k)
    for (int32_t g = 0; g < 5; ++g)
      for (int32_t n = 1; n <= 16; ++n) {
        std::string name = std::string(kPrefix[k]) + kGroup[g];
        // Numbers above 5 share the group's bare name: in kind 0, group 1, number 3 looks up
        // "hbd103" and number 9 looks up "hbd10".
        if (n <= 5)
          name += static_cast<char>('0' + n);
        int32_t v = FaceLookup(name);
        // Group 4 has fixed names for 1 to 4 and numbered ones from 5 on, searched in all
        // packages: in kind 0, number 3 is "hbd50" and number 12 is "Nhb012".
        if (g == 4) {
          const std::string alt =
              n <= 4 ? std::string(kGroup4[k][n - 1]) : std::string(k == 0 ? "Nhb0" : "Nhg0") + std::to_string(n);
          v = IndexOfName(alt);
        }
        faces_[static_cast<size_t>(k)][static_cast<size_t>(g)][static_cast<size_t>(n - 1)] = v;
      }
}

int32_t Tzu_CachePicDB::GetFacePicture(int32_t kind, int32_t group, int32_t number) const {
  if (kind < 0 || kind > 1 || group < 0 || group > 4 || number < 1 || number > 16)
    throw ERangeError("face picture " + std::to_string(kind) + "/" + std::to_string(group) + "/" +
                      std::to_string(number));
  return faces_[static_cast<size_t>(kind)][static_cast<size_t>(group)][static_cast<size_t>(number - 1)];
}

// ---------------------------------------------------------------------------
// Cache

int64_t Tzu_CachePicDB::AllocPixels(int32_t byteCount) {
  if (byteCount < 0)
    return -1;
  // Compaction runs only when the free end is too small. The offset returned is not reserved:
  // LoadPicture advances poolBytesUsed_ once the pixels are in, so a failed load takes up no room.
  if (byteCount > poolCapacity_ - poolBytesUsed_)
    CompactPool();
  if (byteCount > poolCapacity_ - poolBytesUsed_)
    return -1;
  return poolBytesUsed_;
}

// Checks the source before asking for pool room, and fills in the record and slot only after the
// pixels have arrived. A false return therefore leaves the picture unloaded.
bool Tzu_CachePicDB::LoadPicture(int32_t index) {
  // Windows and plates ask for their pictures every frame: a picture in the
  // pool counts as used again instead of taking a second record, whose
  // expiry would free the slot the first one still names.
  if (IsLoaded(index)) {
    Use(index);
    return true;
  }
  const Source src = Resolve(index);
  int32_t w = 0, h = 0, size = 0;
  const uint8_t *qrPixels = nullptr;
  if (src.qr) {
    const std::string *stream = QRStreams[static_cast<size_t>(src.qr - 1)];
    if (!stream || stream->size() < 12)
      return false;
    w = static_cast<int32_t>(GetU32LE(stream->data()));
    h = static_cast<int32_t>(GetU32LE(stream->data() + 4));
    size = static_cast<int32_t>(GetU32LE(stream->data() + 8));
    // The header check has to come first: it proves size positive, so the cast to an unsigned type
    // cannot wrap.
    if (!GoodHeader(w, h, size) || stream->size() - 12 < static_cast<size_t>(size))
      return false;
    qrPixels = reinterpret_cast<const uint8_t *>(stream->data()) + 12;
  } else if (src.package < 0) {
    return false;
  } else if (Is8bit(src.package)) {
    Tzu_MrgFile &pkg = *packages_[static_cast<size_t>(src.package)];
    pkg.Seek(src.entry, 0);
    if (!work8_.LoadFromMrg(pkg, src.entry))
      return false;
    w = work8_.Width;
    h = work8_.Height;
    size = 2 * w * h;
  } else {
    Tzu_MrgFile &pkg = *packages_[static_cast<size_t>(src.package)];
    uint8_t head[12];
    // A picture entry too short for its own header is no picture.
    if (pkg.GetSize(src.entry) < 12 || pkg.ReadAt(src.entry, head, 4, 0) != 4 || pkg.Read(src.entry, head + 4, 8) != 8)
      return false;
    w = static_cast<int32_t>(GetU32LE(head));
    h = static_cast<int32_t>(GetU32LE(head + 4));
    size = static_cast<int32_t>(GetU32LE(head + 8));
    if (!GoodHeader(w, h, size) || pkg.Remaining(src.entry) < size)
      return false;
  }
  // A picture that does not fit the pool even after compaction is not
  // loaded: it draws nothing this time.
  const int64_t address = AllocPixels(size);
  if (address < 0)
    return false;
  uint8_t *dst = pool_.get() + address;
  if (src.qr) {
    std::memcpy(dst, qrPixels, static_cast<size_t>(size));
  } else if (Is8bit(src.package)) {
    for (int32_t y = 0; y < h; ++y)
      std::memcpy(dst + 2 * static_cast<size_t>(w) * y, work8_.Row(y), 2 * static_cast<size_t>(w));
  } else if (packages_[static_cast<size_t>(src.package)]->Read(src.entry, dst, size) != size) {
    return false;
  }
  // A free record is always left: each loaded picture holds exactly one, this picture holds none
  // yet, and there are as many records as slots.
  CacheRecord &rec = records_[static_cast<size_t>(recordsUsed_)];
  rec.surface.reset();
  rec.picture = index;
  rec.age = 2;
  rec.width = w;
  rec.height = h;
  static_assert(kMaxPictureSide <= UINT16_MAX, "row numbers are kept in 16 bits");
  rec.drawnRows.assign(static_cast<size_t>(h) + 1, {});
  uint16_t end = 0;
  // With h = 5 and pixels only in rows 1 and 3, endAbove for rows 0 to 5 becomes 0, 0, 2, 2, 4, 4.
  for (int32_t y = 0; y < h; ++y) {
    const auto *row = reinterpret_cast<const uint16_t *>(dst) + static_cast<size_t>(y) * static_cast<size_t>(w);
    rec.drawnRows[static_cast<size_t>(y)].endAbove = end;
    if (std::any_of(row, row + w, [](uint16_t p) { return p != 0; }))
      end = static_cast<uint16_t>(y + 1);
  }
  rec.drawnRows[static_cast<size_t>(h)].endAbove = end;
  // Row y holds a pixel when the end above row y + 1 is y + 1.
  uint16_t first = static_cast<uint16_t>(h);
  // Going upwards, first carries the nearest drawn row below. In the same example firstFrom for
  // rows 0 to 5 becomes 1, 1, 3, 3, 5, 5.
  for (int32_t y = h; y >= 0; --y) {
    if (y < h && rec.drawnRows[static_cast<size_t>(y) + 1].endAbove == y + 1)
      first = static_cast<uint16_t>(y);
    rec.drawnRows[static_cast<size_t>(y)].firstFrom = first;
  }
  PictureSlot &slot = slots_[static_cast<size_t>(index)];
  slot.poolAddress = address;
  slot.byteSize = size;
  slot.record = recordsUsed_;
  poolBytesUsed_ += size;
  ++recordsUsed_;
  return true;
}

// Drops the records aged -1 and closes the gaps in one pass, in record order. When no picture has
// expired, nothing is gained and the load that asked fails.
void Tzu_CachePicDB::CompactPool() {
  int64_t used = 0, shift = 0;
  int32_t kept = 0;
  for (int32_t r = 0; r < recordsUsed_; ++r) {
    CacheRecord &rec = records_[static_cast<size_t>(r)];
    PictureSlot &slot = slots_[static_cast<size_t>(rec.picture)];
    if (rec.age == -1) {
      if (rec.surface) {
        rec.surface.reset();
        SurfaceBytesInUse -= rec.width * rec.height * 2;
      }
      slot.poolAddress = -1;
      shift += slot.byteSize;
      continue;
    }
    used += slot.byteSize;
    // Of sizes 100, 40 and 60 with the middle one expired, the third moves from offset 140 to 100.
    // It moves by less than its own size, so the ranges overlap and memmove is required.
    if (shift > 0) {
      std::memmove(pool_.get() + slot.poolAddress - shift, pool_.get() + slot.poolAddress,
                   static_cast<size_t>(slot.byteSize));
      slot.poolAddress -= shift;
    }
    // The target position was handled earlier in this pass, so nothing still needed is
    // overwritten. The slot's record number must follow the move.
    if (kept != r)
      records_[static_cast<size_t>(kept)] = std::move(rec);
    slot.record = kept;
    ++kept;
  }
  for (int32_t r = kept; r < recordsUsed_; ++r)
    records_[static_cast<size_t>(r)] = CacheRecord{};
  recordsUsed_ = kept;
  poolBytesUsed_ = used;
}

// Gives up surfaces only: the pixels stay in the pool, and CreateSurface can rebuild a surface
// from them. Each release subtracts what creation added to SurfaceBytesInUse.
void Tzu_CachePicDB::FreeIdleSurfaces() {
  for (int32_t r = 0; r < recordsUsed_; ++r) {
    CacheRecord &rec = records_[static_cast<size_t>(r)];
    if (rec.surface && rec.age <= 0) {
      rec.surface.reset();
      SurfaceBytesInUse -= rec.width * rec.height * 2;
    }
  }
  if (infoSurface_ && infoAge_ <= 0) {
    infoSurface_.reset();
    SurfaceBytesInUse -= kInfoSurfaceBytes;
  }
}

// Without another use, a picture loaded at age 2 stands at 1, 0 and -1 after three calls. One used
// once per call keeps its age.
void Tzu_CachePicDB::AgeFrame() {
  for (int32_t r = 0; r < recordsUsed_; ++r) {
    CacheRecord &rec = records_[static_cast<size_t>(r)];
    if (IsLoaded(rec.picture) && rec.age >= 0)
      --rec.age;
  }
  if (currentInfo_ != -1 && infoAge_ >= 0)
    --infoAge_;
  // The decoded picture and currentInfo_ stay, so showing the same picture again needs a new
  // surface but no new JPEG decode.
  if (infoSurface_ && infoAge_ == -1) {
    infoSurface_.reset();
    SurfaceBytesInUse -= kInfoSurfaceBytes;
  }
  if (AgeCodeEntryGlyphs)
    AgeCodeEntryGlyphs();
}

// Indices beyond the slots also count as not loaded in Use, so they end up here and raise the
// error. LoadPicture sets the first age itself, so the age is not raised again.
int32_t Tzu_CachePicDB::UseUnloaded(int32_t index) {
  if (index < 0)
    return -1;
  if (index >= kSlots)
    throw ERangeError("picture index " + std::to_string(index));
  return LoadPicture(index) ? slots_[static_cast<size_t>(index)].record : -1;
}

// The picture must be loaded, since an unloaded slot's address is -1. A later load may move the
// pixels.
const uint16_t *Tzu_CachePicDB::PixelsOf(int32_t index) const {
  return reinterpret_cast<const uint16_t *>(pool_.get() + slots_[static_cast<size_t>(index)].poolAddress);
}

void Tzu_CachePicDB::CreateSurface(CacheRecord &rec) {
  auto surface = std::make_unique<TDirectDrawSurface>();
  if (!surface->SetSize(rec.width, rec.height))
    return;
  surface->SetTransparentColor(0);
  SurfaceView view;
  if (surface->Lock(view)) {
    // The copy is opaque, so pixels of 0 reach the surface and act as its colour key. Converting
    // to the display format here spares the later draws that work.
    CopyRect(rec, view, 0, 0, TRect{0, 0, rec.width, rec.height}, false, Display555, view.bounds());
    surface->Unlock();
  }
  rec.surface = std::move(surface);
  SurfaceBytesInUse += rec.width * rec.height * 2;
}

} // namespace zu
