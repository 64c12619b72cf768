#include "mkdata/bank_pictures.h"

#include <filesystem>
#include <vector>

#include "base/le.h"
#include "mkdata/pictures.h"
#include "mkdata/sample.h"
#include "platform/surface.h"
#include "support/res_builders.h"

namespace zu::mkdata {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kBkEdge = RGB565(150, 110, 50);
constexpr uint16_t kBkFace = RGB565(40, 34, 28);
constexpr uint16_t kBkWell = RGB565(20, 18, 16);
constexpr uint16_t kBkInk = RGB565(240, 220, 170);

// The auction house: four channel columns, each with the offer's icon
// well, its five rows, the queue of the next five and the two buttons.
std::string AuctionFrame() {
  constexpr int32_t w = 800, h = 548;
  TDirectDrawSurface s(w, h);
  FramedBox(s, 0, 0, w, h, kBkEdge, kBkFace);
  DrawCaption(s, Bounds(0, 14, w, 28), "拍卖场", kBkInk);
  static const char *const kChannels[4] = {"第一拍卖频道", "第二拍卖频道", "第三拍卖频道", "第四拍卖频道"};
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t x = 104 + 167 * i;
    FramedBox(s, x, 60, 160, 350, kBkEdge, kBkWell);
    DrawCaption(s, Bounds(x, 66, 160, 24), kChannels[i], kBkInk);
    FramedBox(s, 166 + 167 * i, 96, 40, 40, kBkEdge, kBkFace);
    // Row lines under the offer's values and the queue.
    for (int32_t y : {180, 205, 231, 256, 280})
      s.FillRect(Rect(x + 6, y, x + 154, y + 1), kBkEdge);
    for (int32_t k = 0; k < 5; ++k)
      s.FillRect(Rect(x + 6, 305 + 25 * k, x + 154, 306 + 25 * k), RGB565(80, 64, 40));
    // The offer's mark is written in dark blue: it stands on light paper.
    s.FillRect(Rect(x + 6, 184, x + 154, 204), RGB565(232, 216, 178));
  }
  // The rows' names in the margin left of the first channel, each on the
  // line of the values it names.
  static const std::pair<int32_t, const char *> kRowNames[] = {{162, "拍卖物品"}, {187, "标记"},     {213, "出价者"},
                                                               {238, "状态"},     {262, "目前价格"}, {287, "等待拍卖"}};
  for (const auto &[y, name] : kRowNames)
    DrawText(s, 14, y, name, kBkInk);
  return SurfacePicture(s);
}

// A two-frame button strip (normal, pressed).
std::string StripButton(int32_t w, int32_t h, const char *caption) {
  TDirectDrawSurface s(2 * w, h);
  for (int32_t f = 0; f < 2; ++f) {
    FramedBox(s, w * f, 0, w, h, kBkEdge, f == 1 ? RGB565(200, 140, 40) : RGB565(90, 60, 30));
    DrawCaption(s, Bounds(w * f, 0, w, h), caption, 0xFFFF);
  }
  return SurfacePicture(s);
}

// The rank pop-up's frame, drawn in two pieces of 180 and 70 columns.
std::string RankPopFrame() {
  TDirectDrawSurface s(200, 180);
  FramedBox(s, 0, 0, 200, 180, kBkEdge, kBkFace);
  return SurfacePicture(s);
}

// The card list: its background, the inner panel of the offers, the
// thumb and the underline of the four actions.
std::string CardBackground() {
  TDirectDrawSurface s(500, 450);
  FramedBox(s, 0, 0, 500, 450, kBkEdge, RGB565(28, 36, 48));
  return SurfacePicture(s);
}

std::string CardPanel() {
  TDirectDrawSurface s(452, 360);
  FramedBox(s, 0, 0, 452, 360, kBkEdge, RGB565(14, 20, 30));
  // The scroll track on the right, between the arrows.
  FramedBox(s, 427, 2, 19, 356, kBkEdge, kBkWell);
  return SurfacePicture(s);
}

std::string Thumb() {
  TDirectDrawSurface s(15, 27);
  FramedBox(s, 0, 0, 15, 27, kBkEdge, RGB565(180, 132, 70));
  return SurfacePicture(s);
}

std::string Underline() {
  TDirectDrawSurface s(100, 2);
  s.FillRect(Rect(0, 0, 100, 2), RGB565(0, 200, 60));
  return SurfacePicture(s);
}

} // namespace

bool WriteBankPictures(const std::string &clientFolder, std::string &error) {
  const std::string auction = AuctionFrame();
  std::vector<test::MrgEntry> entries = {{"Frm008", auction},
                                         {"Frm008s", auction},
                                         {"saf003", StripButton(60, 24, "竞标")},
                                         {"saf003s", StripButton(60, 24, "竞标")},
                                         {"saf004", StripButton(60, 24, "寄卖")},
                                         {"saf004s", StripButton(60, 24, "寄卖")},
                                         {"add012", RankPopFrame()},
                                         {"cser_1", CardBackground()},
                                         {"cser_2", Thumb()},
                                         {"cser_3", CardPanel()},
                                         {"Life07", Underline()}};
  return WriteSharedPictures((fs::path(clientFolder) / "pic" / "menu10.mrg").string(), std::move(entries), error);
}

namespace {

// The clerk's lines: the question and its six answers (the dialogue shows
// six at most), then the question of his other business and its three.
constexpr int32_t kBankClerkQuestion = 1531;
constexpr const char *kBankClerkLines[] = {
    "客官要办理什么？", "存钱",           "取钱", "存放物品",   "领取物品", "其他事务",
    "不必了",           "还要办理什么？", "汇款", "退租保险箱", "不必了"};
// The bank's NPC service commands (effect kind 19, the command alone)
// behind the first question's answers: deposit, withdraw, store an item,
// take items out; and behind the second's: remit, and end a safe box's
// rental (its code window), the one way a player who rented a box gives it
// up.
constexpr int32_t kBankClerkCommands[] = {7, 8, 9, 10};
constexpr int32_t kOtherCommands[] = {40, 152};
constexpr int32_t kOtherQuestion = kBankClerkQuestion + 7;
constexpr uint16_t kBankClerkSlot = 12, kBankClerkNpc = 1;

} // namespace

void AddBankClerk(test::ScriptBuilder &script, std::vector<test::ObjectSpec> &objects) {
  // The events come first: the question's, one for each command of the
  // first question, the other business's question, one for each of its
  // commands. Then the effects in the same order: each event runs the
  // effect of its own place.
  const int32_t firsts = static_cast<int32_t>(std::size(kBankClerkCommands));
  const int32_t others = static_cast<int32_t>(std::size(kOtherCommands));
  const int32_t askEvent = script.EventCount(), askEffect = script.EffectCount();
  for (int32_t k = 0; k < 1 + firsts + 1 + others; ++k)
    script.Event({}, {askEffect + k});
  const int32_t otherAsk = askEvent + 1 + firsts;
  std::vector<std::pair<int32_t, int32_t>> answers;
  for (int32_t k = 0; k < firsts; ++k)
    answers.emplace_back(kBankClerkQuestion + 1 + k, askEvent + 1 + k);
  answers.emplace_back(kBankClerkQuestion + firsts + 1, otherAsk);
  answers.emplace_back(kBankClerkQuestion + firsts + 2, -1);
  script.Effect(test::ScriptBuilder::Menu(kBankClerkQuestion, answers));
  for (int32_t command : kBankClerkCommands)
    script.Effect(test::ScriptBuilder::FirstSetCommand(command));
  std::vector<std::pair<int32_t, int32_t>> otherAnswers;
  for (int32_t k = 0; k < others; ++k)
    otherAnswers.emplace_back(kOtherQuestion + 1 + k, otherAsk + 1 + k);
  otherAnswers.emplace_back(kOtherQuestion + others + 1, -1);
  script.Effect(test::ScriptBuilder::Menu(kOtherQuestion, otherAnswers));
  for (int32_t command : kOtherCommands)
    script.Effect(test::ScriptBuilder::FirstSetCommand(command));
  objects.push_back(
      test::Object(kBankClerkSlot, kBankClerkX, kBankClerkY, kBankClerkNpc, 2, 48, 64, {askEvent}, "钱庄掌柜"));
}

void AddBankClerkTexts(std::vector<std::pair<uint32_t, std::string>> &texts) {
  for (std::size_t i = 0; i < std::size(kBankClerkLines); ++i)
    texts.emplace_back(static_cast<uint32_t>(kBankClerkQuestion) + static_cast<uint32_t>(i), kBankClerkLines[i]);
}

} // namespace zu::mkdata
