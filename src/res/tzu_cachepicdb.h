// The user-interface picture database: fifteen picture packages under "pic"
// behind one global picture index, a pixel pool holding the decoded pictures
// that were drawn lately, a surface per picture within a byte budget, and the
// drawing operations of the windows. Also the two 800 x 600 information
// packages (JPEG pictures) and the face picture table.
//
// A picture loads on its first draw and gets age 2; each further use adds
// one, each drawn frame takes one away down to -1. Surfaces of pictures aged
// 0 or less go when the surface budget runs short; pictures aged -1 leave the
// pool when a load does not fit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rect.h"
#include "platform/surface.h"
#include "res/tijl_jpgtobmp.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"

namespace zu {

class Tzu_CachePicDB {
public:
  static constexpr int32_t kSlots = 4500;
  static constexpr int32_t kPackages = 15;
  static constexpr int32_t kInfoSurfaceBytes = 960000;

  struct PictureSlot {
    int64_t poolAddress = -1; // byte offset into the pool; -1 = not loaded
    int32_t byteSize = 0;
    int32_t record = 0;
    // OpaqueRect's answer, found once (a package's picture never changes).
    TRect opaque{};
    bool opaqueKnown = false;
  };
  struct CacheRecord {
    std::unique_ptr<TDirectDrawSurface> surface;
    int32_t picture = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t age = 0;
    // For each row y of 0..height, the first row from y down that holds a
    // pixel other than 0 (height when none does) and one past the last such
    // row above y (0 when none does): a transparent copy leaves out the rows
    // above and below its rectangle's drawn ones (a strip's cells have empty
    // margins around a small ball or shadow) in two look-ups, however many
    // rows it leaves out.
    struct DrawnRows {
      uint16_t firstFrom = 0, endAbove = 0;
    };
    std::vector<DrawnRows> drawnRows;
  };

  // Opens the packages (menu from menuPath, the others under the data root)
  // and builds the index and the face table. More than 4,497 pictures raise
  // ERangeError.
  explicit Tzu_CachePicDB(const std::string &menuPath);
  ~Tzu_CachePicDB();
  Tzu_CachePicDB(const Tzu_CachePicDB &) = delete;
  Tzu_CachePicDB &operator=(const Tzu_CachePicDB &) = delete;

  // Set by the shell after construction.
  bool DirectDrawing = false;
  int32_t SurfaceBudget = 0;
  int32_t SurfaceBytesInUse = 0;

  int32_t PictureCount = 0;
  // The two payment QR pictures: picture count + 1 and + 2. Their pixels come
  // from QRStreams (width, height, byte size, pixels), which the QR code
  // manager owns and fills.
  int32_t QRPicture1 = 0;
  int32_t QRPicture2 = 0;
  std::array<const std::string *, 2> QRStreams{nullptr, nullptr};

  int32_t IndexOfName(std::string_view name) const;
  int32_t IndexOfInfoPicture(std::string_view name) const;
  // Kind 0..1, group 0..4, number 1..16; ERangeError otherwise.
  int32_t GetFacePicture(int32_t kind, int32_t group, int32_t number) const;

  // Drawing onto surfaces. A negative index draws nothing; an index of 4500
  // or more raises ERangeError; a picture that cannot be loaded draws nothing.
  void Draw(int32_t index, TDirectDrawSurface &target, int32_t x, int32_t y, bool transparent);
  void DrawRect(int32_t index, TDirectDrawSurface &target, int32_t x, int32_t y, const TRect &rect, bool transparent);
  void StretchDraw(int32_t index, TDirectDrawSurface &target, const TRect &destRect, const TRect &srcRect,
                   bool transparent);
  // Copies into memory pictures (no 5-5-5 conversion).
  void DrawToPicture(int32_t index, Tzu_PlainPic &picture, int32_t x, int32_t y, bool transparent);
  void DrawRectToPicture(int32_t index, Tzu_PlainPic &picture, int32_t x, int32_t y, const TRect &rect,
                         bool transparent);
  // Draws information picture i at (0, 0), clipped to the target. False when
  // i is no information picture or its JPEG does not decode.
  bool DrawInfoPicture(int32_t infoIndex, TDirectDrawSurface &target);
  // Whether (x, y) lies on a non-zero pixel of a loaded picture; false for a
  // negative index or a picture that is not loaded.
  bool HitTest(int32_t index, int32_t x, int32_t y) const;
  uint16_t GetPixel(int32_t index, int32_t x, int32_t y) const;
  // The largest rectangle of the picture (its own coordinates) without a
  // pixel of the key 0: what a keyed draw of it overwrites whole. Empty for a
  // picture that is not loaded (it is not loaded for the question) and for
  // the payment QR pictures, whose pixels change.
  TRect OpaqueRect(int32_t index);
  // The picture's top-left 36 x 36 pixels into the drag surface, opaque.
  void PrepareDragPicture(int32_t index);

  // Cache steps.
  bool LoadPicture(int32_t index);
  bool LoadPicture16(int32_t index) { return LoadPicture(index); }
  int64_t AllocPixels(int32_t byteCount);
  void CompactPool();
  void FreeIdleSurfaces();
  void AgeFrame();

  // Inspection (tests, the debug overlay).
  int32_t RecordsUsed() const { return recordsUsed_; }
  int64_t PoolBytesUsed() const { return poolBytesUsed_; }
  const PictureSlot &Slot(int32_t index) const { return slots_.at(static_cast<size_t>(index)); }
  const CacheRecord &Record(int32_t position) const { return records_.at(static_cast<size_t>(position)); }
  bool IsLoaded(int32_t index) const {
    return index >= 0 && index < kSlots && slots_[static_cast<size_t>(index)].poolAddress >= 0;
  }
  int32_t CurrentInfoPicture() const { return currentInfo_; }
  int32_t InfoSurfaceAge() const { return infoAge_; }
  bool HasInfoSurface() const { return infoSurface_ != nullptr; }

private:
  struct Source {
    int32_t package = -1; // 0..14, or -1 for none
    int32_t entry = -1;
    int32_t qr = 0; // 1 or 2 for the QR pictures
  };
  Source Resolve(int32_t index) const;
  // A picture drawn counts as used: its record, loading it first; -1 when
  // it cannot be drawn. A loaded picture is most draws of every frame (a
  // battle's shots draw one picture hundreds of times): its answer is
  // written here, for the draws to take without a call; the rest is
  // UseUnloaded's.
  int32_t Use(int32_t index) {
    if (!IsLoaded(index))
      return UseUnloaded(index);
    const int32_t r = slots_[static_cast<size_t>(index)].record;
    CacheRecord &rec = records_[static_cast<size_t>(r)];
    rec.age = rec.age > 0 ? rec.age + 1 : 2;
    return r;
  }
  int32_t UseUnloaded(int32_t index);
  int32_t UseForSurface(int32_t index, TDirectDrawSurface &target,
                        const std::function<void(const CacheRecord &, const SurfaceView &, const TRect &)> &software);
  void CreateSurface(CacheRecord &rec);
  const uint16_t *PixelsOf(int32_t index) const;
  // The software copies: whole or part of a pooled picture into memory,
  // clipped to the picture, to clip and to the destination.
  void CopyRect(const CacheRecord &rec, const SurfaceView &dst, int32_t x, int32_t y, const TRect &rect,
                bool transparent, bool to555, const TRect &clip) const;
  void StretchRect(const CacheRecord &rec, const SurfaceView &dst, const TRect &destRect, const TRect &srcRect,
                   bool transparent, bool to555, const TRect &clip) const;
  void BuildFaceTable();
  int32_t FaceLookup(const std::string &name) const;
  void CopyInfoPicture(const SurfaceView &dst) const;

  std::array<std::array<std::array<int32_t, 16>, 5>, 2> faces_{};
  TIJL_JpgToBmp jpeg_;
  std::array<std::unique_ptr<Tzu_MrgFile>, kPackages> packages_; // in index order
  std::array<int32_t, kPackages> bases_{};
  std::unique_ptr<Tzu_MrgFile> newinfo_, newinfo2_;
  Tzu_Mem8bit work8_;
  int64_t poolBytesUsed_ = 0;
  int64_t poolCapacity_ = 0;
  std::unique_ptr<uint8_t[]> pool_;
  int32_t recordsUsed_ = 0;
  Tzu_PlainPic infoPicture_;
  std::unique_ptr<TDirectDrawSurface> infoSurface_;
  int32_t currentInfo_ = -1;
  int32_t infoAge_ = 0;
  std::vector<PictureSlot> slots_;
  std::vector<CacheRecord> records_;
};

// The largest rectangle of a width x height picture (rows `width` pixels
// apart) that holds no pixel of the key 0; empty when every pixel is 0.
TRect LargestOpaqueRect(const uint16_t *pixels, int32_t width, int32_t height);

// The pool's pixel count, set by the shell from the memory class before the
// database is created (1,000,000, 2,000,000 or 4,000,000).
extern int32_t PicturePoolPixels;
// The database, created and freed with the drawing surfaces.
extern std::unique_ptr<Tzu_CachePicDB> zu_CachePicDB;
// The 72 x 36 drag surface (colour key 0), created by the shell with the
// other surfaces; its top-left 36 x 36 pixels follow the mouse in a drag.
extern std::unique_ptr<TDirectDrawSurface> DragSurface;
// The buffer JPEG pictures are decoded into (800 x 600 x 3 bytes), shared by
// the two picture databases.
std::vector<uint8_t> &JpegDecodeBuffer();
// The per-frame aging of the code-entry dialog's glyph surfaces, installed
// while that dialog exists.
extern std::function<void()> AgeCodeEntryGlyphs;

} // namespace zu
