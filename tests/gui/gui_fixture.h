// A canvas that records what the widgets draw, with pictures of chosen sizes
// and transparent spots, and a fixture that gives each test a fresh window
// manager and frame clock.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {

struct TextCall {
  uint8_t font;
  int32_t x, y;
  uint8_t style;
  uint16_t fontColor, backColor;
  int32_t maxWidth, lineHeight;
  std::string text;
  bool transparent;
};

struct PictureCall {
  int32_t index;
  bool transparent;
  TRect src; // the whole picture for DrawPicture
  int32_t x, y;
};

class RecordingCanvas : public TGuiCanvas {
public:
  // Every name gets an index on first look-up; pictures are 1000 x 1000 and
  // opaque unless sized or punched otherwise.
  int32_t PictureIndex(std::string_view name) override {
    auto [it, added] = names.emplace(std::string(name), static_cast<int32_t>(names.size()) + 1);
    return it->second;
  }
  void SetSize(int32_t index, int32_t w, int32_t h) { sizes[index] = {w, h}; }
  void Punch(int32_t index, int32_t x, int32_t y) { holes.insert({index, {x, y}}); }

  void DrawPicture(int32_t index, bool transparent, int32_t x, int32_t y) override {
    if (index == -1)
      return;
    auto [w, h] = SizeOf(index);
    pictures.push_back({index, transparent, {0, 0, w, h}, x, y});
  }
  void DrawPictureRect(int32_t index, bool transparent, const TRect &src, int32_t x, int32_t y) override {
    if (index == -1)
      return;
    pictures.push_back({index, transparent, src, x, y});
  }
  bool PictureHitTest(int32_t index, int32_t x, int32_t y) override {
    if (index < 0)
      return false;
    auto [w, h] = SizeOf(index);
    if (x < 0 || y < 0 || x >= w || y >= h)
      return false;
    return !holes.contains({index, {x, y}});
  }
  int32_t DrawText(uint8_t font, int32_t x, int32_t y, uint8_t style, uint16_t fc, uint16_t bc, int32_t maxWidth,
                   int32_t lineHeight, std::string_view text, bool transparent) override {
    texts.push_back({font, x, y, style, fc, bc, maxWidth, lineHeight, std::string(text), transparent});
    return y + lineHeight;
  }
  int32_t TextWidth(uint8_t font, std::string_view text, bool outlined) override {
    return MeasureGbkText(font, text, outlined);
  }
  void FillRect(const TRect &r, uint16_t color) override { fills.push_back({r, color}); }
  void DrawItemIcon(int32_t x, int32_t y, bool, int32_t icon) override { icons.push_back({icon, {x, y}}); }
  void PrepareDragIcon(int32_t icon) override { dragIcon = icon; }
  void DrawMemPicture(const Tzu_MemSur &picture, const TRect &src, int32_t x, int32_t y, bool transparent) override {
    memPictures.push_back({&picture, src, x, y, transparent});
  }
  void DrawItemPreview(int32_t x, int32_t y, uint16_t itemId) override { previews.push_back({itemId, {x, y}}); }
  // Information pages exist only when named in `infoPages`.
  int32_t InfoPictureIndex(std::string_view name) override {
    auto it = infoPages.find(std::string(name));
    return it == infoPages.end() ? -1 : it->second;
  }
  bool DrawInfoPicture(int32_t index) override {
    if (index < 0)
      return false;
    infoDrawn.push_back(index);
    return true;
  }

  void Clear() {
    texts.clear();
    pictures.clear();
    fills.clear();
    icons.clear();
    memPictures.clear();
    previews.clear();
    infoDrawn.clear();
  }

  std::map<std::string, int32_t> names;
  std::map<int32_t, std::pair<int32_t, int32_t>> sizes;
  std::set<std::pair<int32_t, std::pair<int32_t, int32_t>>> holes;
  std::vector<TextCall> texts;
  std::vector<PictureCall> pictures;
  std::vector<std::pair<TRect, uint16_t>> fills;
  std::vector<std::pair<int32_t, TPoint>> icons;
  int32_t dragIcon = -1;
  struct MemPictureCall {
    const Tzu_MemSur *picture;
    TRect src;
    int32_t x, y;
    bool transparent;
  };
  std::vector<MemPictureCall> memPictures;
  std::vector<std::pair<uint16_t, TPoint>> previews;
  std::map<std::string, int32_t> infoPages;
  std::vector<int32_t> infoDrawn;

private:
  std::pair<int32_t, int32_t> SizeOf(int32_t index) const {
    auto it = sizes.find(index);
    return it == sizes.end() ? std::pair{1000, 1000} : it->second;
  }
};

class GuiTest : public ::testing::Test {
protected:
  void SetUp() override {
    zu_NowTime = 432000;
    SetGuiCanvas(&canvas);
    zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
    zu_Cursor = std::make_unique<Tzu_Cursor>();
    // The input entries work only while a stage controller exists; tests
    // start past the news stage.
    zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
    zu_StageCtrl->currentStage = stLogin;
  }
  void TearDown() override {
    // The quit stage has nothing of its own to free on the way out.
    zu_StageCtrl->currentStage = stQuit;
    zu_StageCtrl.reset();
    zu_MenuHandler.reset();
    zu_Cursor.reset();
    SetGuiCanvas(nullptr);
  }

  Tzu_MenuHandler &mh() { return *zu_MenuHandler; }
  void Advance(uint32_t ms) { zu_NowTime += ms; }
  // One frame of the toolkit: queues, hover step, painting.
  void Frame() {
    mh().ProcessQueues();
    mh().HoverStep();
    mh().PaintAll();
  }
  // Moves the mouse and paints so the hover follows it.
  void HoverAt(int32_t x, int32_t y) {
    mh().MouseMove(0, x, y);
    mh().HoverStep();
    mh().PaintAll();
  }

  RecordingCanvas canvas;
};

} // namespace zu::test
