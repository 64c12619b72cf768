// Item pictures: the 120 x 120 preview, the 36 x 36 icons (optionally kept
// on one icon sheet surface), the dragged icon, and the pictures of items on
// the map (36 x 36, a 27 x 27 three-quarter copy and their shadows). Two
// first-in first-out caches of decoded icons keep the pictures; the previews
// last drawn are kept decoded too.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/rect.h"
#include "platform/surface.h"
#include "res/tijl_jpgtobmp.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"

namespace zu {

// Slots in use, written by the shell before the database is created: 100 and
// 40 at detail levels 0 and 1, 200 and 80 at level 2.
extern int32_t ItemIconCapacity;
extern int32_t SceneIconCapacity;

// What the database needs of an item: its picture number and the name of its
// map picture; false when the item is unknown. The default reads the item
// table.
using ItemPictureLookup = std::function<bool(uint16_t itemId, uint16_t &pictureNumber, std::string &sceneName)>;
extern ItemPictureLookup ItemPictureOf;

class Tzu_DXSurItemDB {
public:
  static constexpr int32_t kMaxIcons = 200;
  static constexpr int32_t kMaxSceneIcons = 80;
  // Previews kept decoded: a window that shows many at once (the treasure
  // box board's 18 prizes and the lit one) repaints them without decoding a
  // JPEG each, and an item looked at again shows at once. 24 pictures of
  // 120 x 120 are under 0.7 MB.
  static constexpr int32_t kPreviewSlots = 24;

  explicit Tzu_DXSurItemDB(bool useSheet);
  ~Tzu_DXSurItemDB();
  Tzu_DXSurItemDB(const Tzu_DXSurItemDB &) = delete;
  Tzu_DXSurItemDB &operator=(const Tzu_DXSurItemDB &) = delete;

  // Opens items (the given path) and the add packages under the data root.
  void OpenPackages(const std::string &itemsPath);

  // The surface the screen operations draw on; none = the game window's back
  // surface.
  TDirectDrawSurface *Target = nullptr;

  void DrawPreview(int32_t x, int32_t y, uint16_t itemId);
  // Decodes the item's preview into a 120 x 120 picture; an item without a
  // preview gives a transparent (all 0) picture and false.
  bool LoadPreview(uint16_t itemId, Tzu_PlainPic &picture);
  // Draws a rectangle of a memory picture on the screen at (x, y), skipping
  // pixels of value 0, clipped to the surface.
  void DrawPictureToScreen(int32_t x, int32_t y, const Tzu_PlainPic &picture, const TRect &rect);
  void DrawIcon(int32_t x, int32_t y, uint16_t itemId, bool transparent);
  void PrepareDragIcon(uint16_t itemId);
  // Into ScenePicture; true when the mouse point misses the icon's visible
  // pixels.
  bool DrawIconToScene(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t itemId);
  bool DrawSmallIconToScene(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t itemId);
  // Shadow kind 1 (36 x 36) or 2 (27 x 27) of an item whose map picture is
  // cached; nothing otherwise.
  void DrawIconShadow(int32_t x, int32_t y, uint16_t itemId, uint8_t kind);

  // The slot rules: the first slot that is free or holds the item; else the
  // one after the replacement position. A new item's picture is loaded.
  int32_t AcquireIconSlot(uint16_t itemId);
  int32_t AcquireSceneIconSlot(uint16_t itemId);
  // The first slot that is free or holds the item, -1 when none.
  int32_t FindIconSlot(uint16_t itemId) const;
  int32_t FindSceneIconSlot(uint16_t itemId) const;

  const Tzu_PlainPic &IconPicture(int32_t slot) const { return *icons_.at(static_cast<size_t>(slot)).picture; }
  const Tzu_PlainPic &SceneIconPicture(int32_t slot) const { return *sceneIcons_.at(static_cast<size_t>(slot)).icon; }
  const Tzu_PlainPic &SmallIconPicture(int32_t slot) const { return *sceneIcons_.at(static_cast<size_t>(slot)).small; }
  int32_t IconReplacePosition() const { return iconPos_; }
  int32_t SceneIconReplacePosition() const { return scenePos_; }
  // The item of the preview drawn last.
  uint16_t PreviewItem() const { return previewItem_; }
  int32_t PreviewDecodes() const { return previewDecodes_; }

private:
  struct IconSlot {
    uint16_t item = 0;
    std::unique_ptr<Tzu_PlainPic> picture;
  };
  struct SceneIconSlot {
    uint16_t item = 0;
    std::unique_ptr<Tzu_PlainPic> icon;
    std::unique_ptr<Tzu_PlainPic> small;
    uint8_t shadowKind = 0;
    std::unique_ptr<Tzu_PlainPic> shadow;
  };
  // A decoded preview, ready to draw; `lastUse` orders them by their last
  // draw, the oldest making room for a new item.
  struct PreviewSlot {
    uint16_t item = 0;
    uint64_t lastUse = 0;
    std::unique_ptr<TDirectDrawSurface> surface;
  };
  PreviewSlot &TakePreviewSlot(uint16_t itemId);
  struct Found {
    Tzu_MrgFile *package = nullptr;
    int32_t entry = -1;
  };
  Found FindEntry(const std::string &name) const;
  TDirectDrawSurface *Screen() const;
  bool LoadIconPicture(const std::string &name, Tzu_PlainPic &into) const;
  void LoadIcon(int32_t slot, uint16_t itemId);
  void LoadSceneIcon(int32_t slot, uint16_t itemId);
  void CopyIconToSheet(int32_t slot);
  TRect SheetCell(int32_t slot) const;
  // Draws one picture of an item's scene slot into ScenePicture (see
  // DrawIconToScene).
  bool DrawScenePicture(int32_t mouseX, int32_t mouseY, int32_t x, int32_t y, uint16_t itemId,
                        std::unique_ptr<Tzu_PlainPic> SceneIconSlot::*which);

  std::unique_ptr<Tzu_MrgFile> items_;
  std::unique_ptr<Tzu_MrgFile> add_;
  std::array<std::unique_ptr<Tzu_MrgFile>, 9> addN_; // add2 .. add10
  mutable TIJL_JpgToBmp jpeg_;
  uint16_t previewItem_ = 0;
  int32_t previewDecodes_ = 0;
  Tzu_PlainPic preview_;
  std::array<PreviewSlot, kPreviewSlots> previews_;
  uint64_t previewUses_ = 0;
  std::unique_ptr<TDirectDrawSurface> sheet_;
  bool useSheet_ = false;
  int32_t iconPos_ = 0;
  int32_t scenePos_ = 0;
  int32_t iconCapacity_ = 0;
  int32_t sceneCapacity_ = 0;
  std::array<IconSlot, kMaxIcons> icons_;
  std::array<SceneIconSlot, kMaxSceneIcons> sceneIcons_;
};

// The database during the world stage.
extern std::unique_ptr<Tzu_DXSurItemDB> zu_DXSurItemDB;

// Draws the drag surface's 36 x 36 icon at the mouse position (x, y) of the
// game window.
void DrawDragIcon(int32_t x, int32_t y);

} // namespace zu
