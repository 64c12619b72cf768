#include "mkdata/escort_agency.h"

#include <algorithm>
#include <filesystem>

#include "base/le.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kEscortEdge = RGB565(150, 110, 50);
constexpr uint16_t kEscortFace = RGB565(44, 34, 26);
constexpr uint16_t kEscortWell = RGB565(20, 16, 12);
constexpr uint16_t kEscortInk = RGB565(240, 220, 170);

enum EscortTextId : uint32_t {
  kBossAsks = 1301,
  kConsign,
  kCollect,
  kTakeJob,
  kHandIn,
  kBossLeave,
  kClerkAsks = 1311,
  kPostJobs,
  kPostHandIn,
  kClerkLeave,
};

const ItemRecordFields kEscortItems[] = {
    {"驿站信件", 47073, 30, 0, 0, 0, 1, 0, 1, 40002, "驿站托付的信件"},
};

// The consignment window: its title, the bag grid's wells and the scroll
// track beside them. Its bounds reach past what it shows: the panel is the
// bag's (its corners stay transparent), ending at the close box at (432, 70).
std::string EscortConsignFrame() {
  TDirectDrawSurface s(523, 458);
  FramedBox(s, 60, 60, 400, 340, kEscortEdge, kEscortFace);
  DrawCaption(s, Bounds(60, 70, 400, 30), "托镖", kEscortInk);
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 4; ++r)
      FramedBox(s, 78 + 40 * c, 161 + 40 * r, 38, 38, kEscortEdge, kEscortWell);
  FramedBox(s, 280, 159, 26, 166, kEscortEdge, kEscortWell);
  return SurfacePicture(s);
}

// The goods window: the title over the list.
std::string EscortGoodsFrame() {
  TDirectDrawSurface s(411, 368);
  FramedBox(s, 0, 0, 411, 368, kEscortEdge, kEscortFace);
  DrawCaption(s, Bounds(0, 44, 411, 24), "领取镖物", kEscortInk);
  return SurfacePicture(s);
}

// A two-frame button strip (normal, pressed).
std::string EscortStripButton(int32_t w, int32_t h, const char *caption) {
  TDirectDrawSurface s(2 * w, h);
  for (int32_t f = 0; f < 2; ++f) {
    FramedBox(s, w * f, 0, w, h, kEscortEdge, f == 1 ? RGB565(200, 140, 40) : RGB565(90, 60, 30));
    DrawCaption(s, Bounds(w * f, 0, w, h), caption, 0xFFFF);
  }
  return SurfacePicture(s);
}

} // namespace

void AddEscortAgencyEvents(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  const int32_t event = script.EventCount(), effect = script.EffectCount();
  // The boss's menu runs one of the next four events, each an NPC command:
  // consign (4), collect (5), take a job (6), hand the job item in (11).
  script.Event({}, {effect});
  script.Effect(test::ScriptBuilder::Menu(
      kBossAsks,
      {{kConsign, event + 1}, {kCollect, event + 2}, {kTakeJob, event + 3}, {kHandIn, event + 4}, {kBossLeave, -1}}));
  const int32_t commands[] = {4, 5, 6, 11};
  for (int32_t i = 0; i < 4; ++i) {
    script.Event({}, {effect + 1 + i});
    script.Effect(test::ScriptBuilder::FirstSetCommand(commands[i]));
  }
  // The clerk's menu: the post jobs (3) and the hand-in (12).
  script.Event({}, {effect + 5});
  script.Effect(
      test::ScriptBuilder::Menu(kClerkAsks, {{kPostJobs, event + 6}, {kPostHandIn, event + 7}, {kClerkLeave, -1}}));
  script.Event({}, {effect + 6});
  script.Effect(test::ScriptBuilder::FirstSetCommand(3));
  script.Event({}, {effect + 7});
  script.Effect(test::ScriptBuilder::FirstSetCommand(12));

  const uint16_t slot = test::NextSlot(objects);
  objects.push_back(test::Object(slot, kEscortBossX, kEscortBossY, 4, 2, 48, 64, {event}, "镖局老板"));
  objects.push_back(
      test::Object(static_cast<uint16_t>(slot + 1), kPostClerkX, kPostClerkY, 1, 2, 48, 64, {event + 5}, "驿丞"));
}

std::string TextEntryWithEscorts(std::vector<std::pair<uint32_t, std::string>> texts) {
  texts.insert(texts.end(), {{kBossAsks, "客官要托镖、领镖还是接镖局的工作？"},
                             {kConsign, "托镖"},
                             {kCollect, "领取镖物"},
                             {kTakeJob, "接镖局工作"},
                             {kHandIn, "交付镖物"},
                             {kBossLeave, "随便看看"},
                             {kClerkAsks, "驿站有信件要送，可愿帮忙？"},
                             {kPostJobs, "接驿站工作"},
                             {kPostHandIn, "交付信件"},
                             {kClerkLeave, "不了"}});
  return test::BuildTextEntry(texts);
}

std::span<const ItemRecordFields> EscortItemFields() { return kEscortItems; }

bool WriteEscortAgencyPictures(const std::string &clientFolder, std::string &error) {
  const std::string consign = EscortConsignFrame();
  std::vector<test::MrgEntry> entries = {
      {"frm004s", consign}, {"get001", EscortGoodsFrame()}, {"get002", EscortStripButton(50, 20, "领取")}};
  return WriteSharedPictures((fs::path(clientFolder) / "pic" / "menu10.mrg").string(), std::move(entries), error);
}

} // namespace zu::mkdata
