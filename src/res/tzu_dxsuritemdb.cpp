/*
 * Draws item pictures on the screen and into ScenePicture from fixed sets of slots that hold
 * decoded pictures. A draw takes a slot for the item; on a miss the picture's name comes through
 * ItemPictureOf, FindEntry searches the packages for it, and the result is decoded into the slot
 * before being copied out. OpenPackages must run before the first draw, since a picture that isn't
 * found is cached as transparent just like a found one. Pixel value 0 stands for transparent, and
 * in the icon caches item 0 marks a free slot.
 */
#include "res/tzu_dxsuritemdb.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/display.h"
#include "res/pixels.h"
#include "res/res_hooks.h"
#include "res/tzu_cachepicdb.h"

namespace zu {

// The constructor reads both counts once, so a change reaches only a database created afterwards.
int32_t ItemIconCapacity = 100;
int32_t SceneIconCapacity = 40;
std::unique_ptr<Tzu_DXSurItemDB> zu_DXSurItemDB;

ResGameHooks &ResHooks() {
  static ResGameHooks hooks;
  return hooks;
}

// The hook is read on each call, so it may be set later; while it is empty, every item counts as
// unknown.
ItemPictureLookup ItemPictureOf = [](uint16_t itemId, uint16_t &pictureNumber, std::string &sceneName) {
  const auto &hook = ResHooks().itemPicture;
  return hook && hook(itemId, pictureNumber, sceneName);
};

namespace {

// Prefix bm and number 42 give bm00042. The largest number, 65535, also has five digits, so a
// two-letter prefix fills 8 of the 16 bytes.
std::string EntryName(const char *prefix, uint16_t number) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%s%05u", prefix, static_cast<unsigned>(number));
  return buf;
}

// The first slot of a cache that is free or holds the item, -1 when none is.
template <typename Slots> int32_t FindItemSlot(const Slots &slots, int32_t capacity, uint16_t itemId) {
  // Slots fill from 0 upward and aren't freed again, so stopping at the first free one can't miss
  // the item further on. This holds as long as item 0 isn't acquired.
  for (int32_t i = 0; i < capacity; ++i)
    if (slots[static_cast<size_t>(i)].item == 0 || slots[static_cast<size_t>(i)].item == itemId)
      return i;
  return -1;
}

// The slot an item takes in a cache: the one it already has (fresh false),
// else the first free one, else the one after the last replaced, in turn.
template <typename Slots>
int32_t TakeItemSlot(const Slots &slots, int32_t capacity, int32_t &pos, uint16_t itemId, bool &fresh) {
  int32_t s = FindItemSlot(slots, capacity, itemId);
  fresh = !(s >= 0 && slots[static_cast<size_t>(s)].item == itemId);
  if (!fresh)
    return s;
  // With capacity 100, filling the free slots leaves pos at 99, so the 101st item wraps to slot 0
  // and the next goes to slot 1. A hit doesn't move pos: age counts from loading, not from last
  // use.
  if (s < 0) {
    pos = pos + 1 >= capacity ? 0 : pos + 1;
    s = pos;
  } else {
    pos = s;
  }
  return s;
}

std::unique_ptr<Tzu_PlainPic> NewPicture(int32_t w, int32_t h) {
  auto p = std::make_unique<Tzu_PlainPic>();
  p->SetSize(w, h);
  std::memset(p->Pixels, 0, 2 * static_cast<size_t>(w) * static_cast<size_t>(h));
  p->SetTransparent(true);
  p->SetColorKey(0);
  return p;
}

void Clear(Tzu_PlainPic &p) {
  if (p.Loaded)
    std::memset(p.Pixels, 0, static_cast<size_t>(p.Pitch) * static_cast<size_t>(p.Height));
}

// A copy of a memory picture onto a locked surface, clipped, converted on
// 5-5-5 displays, keyed on 0 or opaque.
void CopyToView(const Tzu_PlainPic &p, const TRect &rect, const SurfaceView &v, int32_t x, int32_t y, bool keyed) {
  // x and y place the top left corner of the part of rect that lies inside the picture, not of
  // rect itself.
  TRect r = IntersectRect(rect, TRect{0, 0, p.Width, p.Height});
  if (r.IsEmpty() || v.empty())
    return;
  // Clip to the view.
  const int64_t l = std::max<int64_t>(r.Left, int64_t{r.Left} - x);
  // 64-bit sums keep a far-off x or y from overflowing. With x = -10 and a 36 wide picture, l is
  // 10 and dx is 0; with x = 790 on a view 800 wide, rr is 10, so columns 0 to 9 are copied.
  const int64_t t = std::max<int64_t>(r.Top, int64_t{r.Top} - y);
  const int64_t rr = std::min<int64_t>(r.Right, int64_t{r.Left} - x + v.width);
  const int64_t b = std::min<int64_t>(r.Bottom, int64_t{r.Top} - y + v.height);
  if (rr <= l || b <= t)
    return;
  const TRect area{static_cast<int32_t>(l), static_cast<int32_t>(t), static_cast<int32_t>(rr), static_cast<int32_t>(b)};
  const int32_t dx = static_cast<int32_t>(x + l - r.Left), dy = static_cast<int32_t>(y + t - r.Top);
  if (keyed) {
    if (Display555)
      CopyKeyed565To555(p.Pixels, v.pixels, area, dx, dy, 0, p.Pitch, v.pitch);
    else
      CopyKeyed565(p.Pixels, v.pixels, area, dx, dy, 0, p.Pitch, v.pitch);
  } else if (Display555) {
    Copy565To555(p.Pixels, v.pixels, area, dx, dy, p.Pitch, v.pitch);
  } else {
    Copy565(p.Pixels, v.pixels, area, dx, dy, p.Pitch, v.pitch);
  }
}

void CopyToSurface(const Tzu_PlainPic &p, const TRect &rect, TDirectDrawSurface &s, int32_t x, int32_t y, bool keyed) {
  SurfaceView v;
  if (s.Lock(v)) {
    CopyToView(p, rect, v, x, y, keyed);
    s.Unlock();
  }
}

} // namespace

Tzu_DXSurItemDB::Tzu_DXSurItemDB(bool useSheet) : useSheet_(useSheet) {
  // There must be at least one slot, because TakeItemSlot hands out slot 0 even at capacity 0.
  iconCapacity_ = std::clamp(ItemIconCapacity, 1, kMaxIcons);
  sceneCapacity_ = std::clamp(SceneIconCapacity, 1, kMaxSceneIcons);
  preview_.SetSize(120, 120);
  Clear(preview_);
  if (useSheet_) {
    // Twenty cells of 36 make a row of 720, and adding 19 rounds the rows up: 100 slots give 5
    // rows, 101 would give 6.
    sheet_ = std::make_unique<TDirectDrawSurface>(720, 36 * ((iconCapacity_ + 19) / 20));
    sheet_->SetTransparentColor(0);
  }
  // Slots below the capacity get their pictures here and are refilled in place later, so other
  // code dereferences them without a null check.
  for (int32_t i = 0; i < iconCapacity_; ++i)
    icons_[static_cast<size_t>(i)].picture = NewPicture(36, 36);
  for (int32_t i = 0; i < sceneCapacity_; ++i) {
    sceneIcons_[static_cast<size_t>(i)].icon = NewPicture(36, 36);
    sceneIcons_[static_cast<size_t>(i)].small = NewPicture(27, 27);
  }
}

Tzu_DXSurItemDB::~Tzu_DXSurItemDB() = default;

void Tzu_DXSurItemDB::OpenPackages(const std::string &itemsPath) {
  // A missing package opens as an empty one; one that exists but can't be opened throws.
  items_ = std::make_unique<Tzu_MrgFile>(itemsPath);
  add_ = std::make_unique<Tzu_MrgFile>("pic\\add.mrg");
  for (int32_t n = 2; n <= 10; ++n)
    addN_[static_cast<size_t>(n - 2)] = std::make_unique<Tzu_MrgFile>("pic\\add" + std::to_string(n) + ".mrg");
  // Previews decoded from the packages before are out of date.
  for (PreviewSlot &slot : previews_)
    slot = PreviewSlot{};
}

Tzu_DXSurItemDB::Found Tzu_DXSurItemDB::FindEntry(const std::string &name) const {
  // Higher numbers win: an entry in add10 hides one of the same name in add2, add or items.
  for (int32_t n = 10; n >= 2; --n) {
    Tzu_MrgFile *p = addN_[static_cast<size_t>(n - 2)].get();
    if (p) {
      const int32_t e = p->IndexOf(name);
      if (e >= 0)
        return {p, e};
    }
  }
  for (Tzu_MrgFile *p : {add_.get(), items_.get()})
    if (p) {
      const int32_t e = p->IndexOf(name);
      if (e >= 0)
        return {p, e};
    }
  // Also the result before OpenPackages has run; callers test package before they use entry.
  return {};
}

TDirectDrawSurface *Tzu_DXSurItemDB::Screen() const {
  if (Target)
    return Target;
  TDXDraw *d = TDXDraw::Current();
  return d ? d->Surface() : nullptr;
}

// ---------------------------------------------------------------------------
// Previews

bool Tzu_DXSurItemDB::LoadPreview(uint16_t itemId, Tzu_PlainPic &picture) {
  if (!picture.Loaded || picture.Width != 120 || picture.Height != 120)
    picture.SetSize(120, 120);
  uint16_t number = 0;
  std::string scene;
  Found f;
  if (itemId != 0 && ItemPictureOf(itemId, number, scene))
    f = FindEntry(EntryName("jg", number));
  std::vector<uint8_t> &buffer = JpegDecodeBuffer();
  // The decode buffer is shared, so its pixels are converted into picture before another decode
  // can overwrite them.
  if (f.package && jpeg_.Open(f.entry, *f.package) && jpeg_.DecodeRegion(buffer.data(), TRect{0, 0, 120, 120})) {
    picture.LoadFromBGR24(buffer.data());
    ++previewDecodes_;
    return true;
  }
  // No preview: transparent, never the previous item's picture.
  Clear(picture);
  return false;
}

Tzu_DXSurItemDB::PreviewSlot &Tzu_DXSurItemDB::TakePreviewSlot(uint16_t itemId) {
  PreviewSlot *oldest = &previews_[0];
  for (PreviewSlot &slot : previews_) {
    if (slot.surface && slot.item == itemId)
      return slot;
    // An empty slot beats a used one; with all in use, the smallest lastUse gives way. The caller
    // must stamp lastUse, or the slot just filled would be the next to go.
    if (!slot.surface || (oldest->surface && slot.lastUse < oldest->lastUse))
      oldest = &slot;
  }
  LoadPreview(itemId, preview_);
  if (!oldest->surface)
    oldest->surface = std::make_unique<TDirectDrawSurface>(120, 120);
  // Copied opaque, so that zeros overwrite the previous item's pixels too. A missing preview is
  // kept the same way and isn't searched for again while its slot lasts.
  CopyToSurface(preview_, TRect{0, 0, 120, 120}, *oldest->surface, 0, 0, false);
  oldest->item = itemId;
  return *oldest;
}

void Tzu_DXSurItemDB::DrawPreview(int32_t x, int32_t y, uint16_t itemId) {
  TDirectDrawSurface *screen = Screen();
  PreviewSlot &slot = TakePreviewSlot(itemId);
  slot.lastUse = ++previewUses_;
  previewItem_ = itemId;
  if (screen)
    screen->Draw(x, y, *slot.surface, false);
}

void Tzu_DXSurItemDB::DrawPictureToScreen(int32_t x, int32_t y, const Tzu_PlainPic &picture, const TRect &rect) {
  if (TDirectDrawSurface *screen = Screen())
    CopyToSurface(picture, rect, *screen, x, y, true);
}

// ---------------------------------------------------------------------------
// Icons

bool Tzu_DXSurItemDB::LoadIconPicture(const std::string &name, Tzu_PlainPic &into) const {
  const Found f = FindEntry(name);
  Tzu_PlainPic loaded;
  // Loaded into a picture of its own first, so an entry of another size can't change the slot's
  // dimensions, which the sheet cells and the small copy rely on.
  if (f.package && loaded.LoadFromMrg(*f.package, f.entry) && loaded.Width == into.Width &&
      loaded.Height == into.Height) {
    for (int32_t y = 0; y < into.Height; ++y)
      std::memcpy(into.Row(y), loaded.Row(y), 2 * static_cast<size_t>(into.Width));
    return true;
  }
  // A missing or misshapen picture is transparent.
  Clear(into);
  return false;
}

// Slot 47 is column 7 of row 2, so its cell starts at (252, 72).
TRect Tzu_DXSurItemDB::SheetCell(int32_t slot) const { return Bounds(36 * (slot % 20), 36 * (slot / 20), 36, 36); }

void Tzu_DXSurItemDB::LoadIcon(int32_t slot, uint16_t itemId) {
  uint16_t number = 0;
  std::string scene;
  Tzu_PlainPic &pic = *icons_[static_cast<size_t>(slot)].picture;
  if (ItemPictureOf(itemId, number, scene))
    LoadIconPicture(EntryName("bm", number), pic);
  else
    Clear(pic);
}

void Tzu_DXSurItemDB::CopyIconToSheet(int32_t slot) {
  const TRect cell = SheetCell(slot);
  CopyToSurface(*icons_[static_cast<size_t>(slot)].picture, TRect{0, 0, 36, 36}, *sheet_, cell.Left, cell.Top, false);
}

int32_t Tzu_DXSurItemDB::FindIconSlot(uint16_t itemId) const { return FindItemSlot(icons_, iconCapacity_, itemId); }

int32_t Tzu_DXSurItemDB::AcquireIconSlot(uint16_t itemId) {
  bool fresh = false;
  const int32_t s = TakeItemSlot(icons_, iconCapacity_, iconPos_, itemId, fresh);
  if (!fresh)
    return s;
  // Recorded even if the picture turns out to be missing, so the blank icon is a hit next time
  // instead of a new search.
  icons_[static_cast<size_t>(s)].item = itemId;
  LoadIcon(s, itemId);
  if (useSheet_)
    CopyIconToSheet(s);
  return s;
}

void Tzu_DXSurItemDB::DrawIcon(int32_t x, int32_t y, uint16_t itemId, bool transparent) {
  // Item 0 must stop here, as it would match a free slot and pass for a hit.
  if (itemId == 0)
    return;
  const int32_t s = AcquireIconSlot(itemId);
  TDirectDrawSurface *screen = Screen();
  if (!screen)
    return;
  if (useSheet_)
    screen->Draw(x, y, SheetCell(s), *sheet_, transparent);
  else
    CopyToSurface(*icons_[static_cast<size_t>(s)].picture, TRect{0, 0, 36, 36}, *screen, x, y, true);
}

void Tzu_DXSurItemDB::PrepareDragIcon(uint16_t itemId) {
  if (itemId == 0 || !DragSurface)
    return;
  // The drag surface gets its own opaque copy, so the slot may be reused during the drag.
  // DrawDragIcon applies the transparency later.
  const int32_t s = AcquireIconSlot(itemId);
  if (useSheet_)
    DragSurface->Draw(0, 0, SheetCell(s), *sheet_, false);
  else
    CopyToSurface(*icons_[static_cast<size_t>(s)].picture, TRect{0, 0, 36, 36}, *DragSurface, 0, 0, false);
}

void DrawDragIcon(int32_t x, int32_t y) {
  TDXDraw *d = TDXDraw::Current();
  TDirectDrawSurface *screen = d ? d->Surface() : nullptr;
  if (screen && DragSurface)
    screen->Draw(x, y, TRect{0, 0, 36, 36}, *DragSurface, true);
}

// ---------------------------------------------------------------------------
// Pictures of items on the map

int32_t Tzu_DXSurItemDB::FindSceneIconSlot(uint16_t itemId) const {
  return FindItemSlot(sceneIcons_, sceneCapacity_, itemId);
}

void Tzu_DXSurItemDB::LoadSceneIcon(int32_t slot, uint16_t itemId) {
  SceneIconSlot &s = sceneIcons_[static_cast<size_t>(slot)];
  uint16_t number = 0;
  std::string scene;
  if (!ItemPictureOf(itemId, number, scene) || !LoadIconPicture(scene, *s.icon)) {
    Clear(*s.icon);
    Clear(*s.small);
    return;
  }
  // Leave out every fourth row and column (3, 7, ..., 35).
  for (int32_t i = 0; i < 27; ++i) {
    // Row 3 comes from source row 4 and row 26 from row 34. Across, each k copies three pixels and
    // skips the fourth, so k = 8 takes columns 32 to 34.
    const uint16_t *src = s.icon->Row(i + i / 3);
    uint16_t *dst = s.small->Row(i);
    for (int32_t k = 0; k < 9; ++k)
      for (int32_t j = 0; j < 3; ++j)
        dst[3 * k + j] = src[4 * k + j];
  }
}

int32_t Tzu_DXSurItemDB::AcquireSceneIconSlot(uint16_t itemId) {
  bool fresh = false;
  const int32_t s = TakeItemSlot(sceneIcons_, sceneCapacity_, scenePos_, itemId, fresh);
  if (!fresh)
    return s;
  SceneIconSlot &slot = sceneIcons_[static_cast<size_t>(s)];
  slot.item = itemId;
  // Without this reset the new item would be drawn with the shadow of the one it replaced.
  slot.shadowKind = 0;
  LoadSceneIcon(s, itemId);
  return s;
}

bool Tzu_DXSurItemDB::DrawScenePicture(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t itemId,
                                       std::unique_ptr<Tzu_PlainPic> SceneIconSlot::*which) {
  if (itemId == 0 || !ScenePicture)
    return true;
  const Tzu_PlainPic &picture = *(sceneIcons_[static_cast<size_t>(AcquireSceneIconSlot(itemId))].*which);
  ScenePicture->Draw(x, y, picture, true);
  // The mouse is taken relative to the picture: with x = 100 and mouseX = 110, column 10 is
  // tested.
  return picture.PixelEquals(mouseX - x, mouseY - y, 0);
}

bool Tzu_DXSurItemDB::DrawIconToScene(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t itemId) {
  return DrawScenePicture(mouseX, mouseY, x, y, itemId, &SceneIconSlot::icon);
}

bool Tzu_DXSurItemDB::DrawSmallIconToScene(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t itemId) {
  return DrawScenePicture(mouseX, mouseY, x, y, itemId, &SceneIconSlot::small);
}

void Tzu_DXSurItemDB::DrawIconShadow(int32_t x, int32_t y, uint16_t itemId, uint8_t kind) {
  if (itemId == 0 || (kind != 1 && kind != 2) || !ScenePicture)
    return;
  // This lookup loads nothing and may return a free slot, hence the test for item 0.
  const int32_t s = FindSceneIconSlot(itemId);
  if (s < 0 || sceneIcons_[static_cast<size_t>(s)].item == 0)
    return;
  SceneIconSlot &slot = sceneIcons_[static_cast<size_t>(s)];
  // A slot holds one shadow, so asking for the other kind rebuilds it.
  if (slot.shadowKind != kind) {
    const int32_t side = kind == 1 ? 36 : 27;
    if (!slot.shadow)
      slot.shadow = std::make_unique<Tzu_PlainPic>();
    slot.shadow->SetTransparent(true);
    slot.shadow->SetColorKey(0);
    slot.shadow->SetSize(side, side);
    // The kind is noted only once the mask is made; after a failure nothing is drawn and the next
    // call tries again.
    if (ScenePicture->MakeShadowMask(kind == 1 ? *slot.icon : *slot.small, *slot.shadow))
      slot.shadowKind = kind;
  }
  if (slot.shadowKind == kind)
    ScenePicture->Draw(x, y, *slot.shadow, true);
}

} // namespace zu
