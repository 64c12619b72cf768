/*
 * Runs the window of the player's shark, the window that shifts its attribute points, and the NPC
 * commands that lead to them. The figures come from the session's shark record, and actions go to
 * the server through SharkSend. Using an item marks it in the list and in the bag and remembers it
 * in Selected; HandleItemResult later removes it or lifts the mark. Two kinds of pill first pass
 * through the points window, which sends the request on Confirm and lifts the mark if it closes
 * with nothing sent. Both windows are created on first use and freed together by FreeSharkWindows.
 */
#include "games/table/hob_sharkmenu.h"

#include <algorithm>
#include <cmath>

#include "base/chat_out.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/session/tshark_petinfo.h"
#include "games/table/hob_kit.h"
#include "games/table/hob_menu.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<THob_SharkMenu> Hob_SharkMenu;
std::unique_ptr<THob_SharkPoint> Hob_SharkPoint;

namespace {

constexpr uint16_t kSharkLabel = 0x0841;
constexpr uint16_t kSharkValue = 31;
constexpr uint16_t kResetPill = 54102;
constexpr uint16_t kSharkPill = 54106;

void SharkLine(const std::string &text) { PrintSystemLine(text, 0); }

void SharkSend(uint8_t sub, const std::string &data = std::string()) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory159Command(std::string(1, static_cast<char>(sub)) + data);
}

int32_t SharkPic(const char *name) { return GuiCanvas().PictureIndex(name); }

// Creates any widget type with the common settings. A null picture becomes index -1, which the
// item cells start with.
template <class T> T *SharkPlace(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
  T *b = new T(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = picture ? SharkPic(picture) : -1;
  b->Visible = true;
  b->Enabled = true;
  return b;
}

void SharkText(uint8_t font, int32_t x, int32_t y, uint16_t colour, int32_t width, const std::string &text,
               int32_t lineHeight = 20) {
  GuiCanvas().DrawText(font, x, y, 0, colour, 0, width, lineHeight, text, true);
}

std::string SharkLe16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// The bag-3 entry the list entry was taken from, when it still holds it.
TRoleItemEntry *SharkBagEntry(const TShark_ItemEntry &e) {
  if (!zu_Role || e.BagIndex < 0 || e.BagIndex >= kBagEntries)
    return nullptr;
  TRoleItemEntry &b = zu_Role->Bags[3][e.BagIndex];
  return b.ItemId == e.ItemId ? &b : nullptr;
}

// Replaces the state but carries the kListed bit over, so marking an item in use does not lose it.
// Nothing happens when the bag slot now holds another item.
void SharkSetBagState(const TShark_ItemEntry &e, uint8_t state) {
  if (TRoleItemEntry *b = SharkBagEntry(e))
    b->State = static_cast<uint8_t>((b->State & TRoleItemEntry::kListed) | state);
}

// Colours outside 1 to 4 have no picture; Open then stores -1 and Paint skips the drawing.
const char *SharkPictureOf(uint8_t colour) {
  switch (colour) {
  case 1:
    return "HobS2";
  case 2:
    return "HobS3";
  case 3:
    return "HobS1";
  case 4:
    return "HobS4";
  default:
    return nullptr;
  }
}

} // namespace

// Points into the session, so callers fetch it anew each time and test for null instead of keeping
// it.
TShark_PetInfo *OwnShark() { return StageSession() ? &StageSession()->Shark : nullptr; }

// ---- THob_SharkMenu ----

THob_SharkMenu::THob_SharkMenu() {
  SetBounds(133, 90, 534, 420);
  Picture = SharkPic("HobF005");
  Enabled = true;
  static const char *const kButtons[6] = {"HobB011", "HobB012", "HobB013", "HobB014", "HobB015", "HobB016"};
  // Must stay in the order of kButtons, since both are indexed by the same i.
  const std::function<void()> actions[6] = {[this] { Train(); },  [this] { Feed(); },   [this] { Play(); },
                                            [this] { Points(); }, [this] { Rename(); }, [this] { Abandon(); }};
  for (int32_t i = 0; i < 6; ++i) {
    Actions[static_cast<size_t>(i)] = SharkPlace<Tzu_Button>(this, 28 + 81 * i, 367, 72, 28, kButtons[i]);
    Actions[static_cast<size_t>(i)]->OnClick = actions[i];
  }
  CloseButton = SharkPlace<Tzu_Button>(this, 505, 13, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 4; ++c) {
      auto *cell = SharkPlace<THob_ItemImage>(this, 75 + 40 * c, 226 + 40 * r, 42, 42, nullptr);
      // Tags run from 1 to 12 because UseItem reckons with 1-based positions.
      cell->ID = 4 * r + c + 1;
      cell->OnLeftAction = [this](int32_t tag) { UseItem(tag); };
      Cells[static_cast<size_t>(4 * r + c)] = cell;
    }
  FeedAni = std::make_unique<THob_Ani>(SharkPic("HobSAni1"), 340, 260, 16, 1);
  FeedAni->Mode = THob_Ani::kOnce;
  FeedBack = SharkPic("HobSF1");
  Scroll = std::make_unique<THob_Scroll>(this, 1);
  // A scroll step is one row of four items, not one item.
  Scroll->PageSize = 1;
  Scroll->UpButton->SetBounds(252, 217, 20, 18);
  Scroll->UpButton->Picture = SharkPic("HobB017U");
  Scroll->DownButton->SetBounds(252, 332, 20, 18);
  Scroll->DownButton->Picture = SharkPic("HobB017D");
  Scroll->Thumb->SetBounds(248, 240, 28, 16);
  Scroll->Thumb->Picture = SharkPic("Scr003");
  Scroll->Thumb->SetMinPos(240);
  Scroll->Thumb->SetMaxPos(308);
  Scroll->OnChange = [this] { FillCells(); };
  Visible = false;
}

THob_SharkMenu::~THob_SharkMenu() = default;

void THob_SharkMenu::Open() {
  ShowHobWindow(this);
  RefreshTexts();
  const TShark_PetInfo *shark = OwnShark();
  const char *picture = shark ? SharkPictureOf(shark->Colour) : nullptr;
  SharkPicture = picture ? SharkPic(picture) : -1;
  // The list has to be rebuilt before the cells are filled, as FillCells reads Items and the
  // scroll position that RebuildItems corrects.
  RebuildItems();
  FillCells();
}

void THob_SharkMenu::Close() {
  // Stops a running feeding animation, so it does not carry on when the window is opened again and
  // Feed is not blocked by it.
  FeedAni->Active = false;
  HideHobWindow(this);
}

void THob_SharkMenu::RefreshTexts() {
  const TShark_PetInfo *s = OwnShark();
  if (!s)
    return;
  // The order must match kLabels in Paint. The texts are a snapshot, so a changed record shows
  // only after this method runs again; without a shark the old texts stay.
  const int64_t values[7] = {s->Strength, s->Speed, s->Stamina, s->Burst, s->TrainingDegree, s->Satiety, s->FreePoints};
  for (size_t i = 0; i < 7; ++i)
    Texts[i] = IntToStr(values[i]);
}

// Collects the shark items of bag 3 into a list of its own. The outer loop runs over the ids, so
// the list is sorted by item id and keeps bag order within one id; it stops at kMaxItems.
void THob_SharkMenu::RebuildItems() {
  Items.fill(TShark_ItemEntry{});
  ItemCount = 0;
  if (zu_Role) {
    const int32_t used = std::clamp(zu_Role->UsedCount[3], 0, kBagEntries);
    for (uint16_t id = 54101; id <= 54106; ++id)
      for (int32_t i = 0; i < used && ItemCount < kMaxItems; ++i) {
        const TRoleItemEntry &b = zu_Role->Bags[3][i];
        if (b.ItemId == id)
          Items[static_cast<size_t>(ItemCount++)] = {id, b.Value, b.Extra, 0, 0, i};
      }
  }
  // The old index would point at a different item in the new list.
  Selected = -1;
  // The last row may scroll up to the top: 13 items give (13 - 1) / 4 = 3. An empty list gives 0.
  Scroll->SetMax(std::max(0, (ItemCount - 1) / 4));
  if (Scroll->Position > Scroll->MaxPosition)
    Scroll->Position = Scroll->MaxPosition;
}

void THob_SharkMenu::FillCells() {
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 4; ++c) {
      THob_ItemImage *cell = Cells[static_cast<size_t>(4 * r + c)];
      // Position 1, row 2, column 3 shows entry 4 * (1 + 2) + 3 = 15. Cells past the end are
      // cleared with item id 0.
      const int32_t k = 4 * (Scroll->Position + r) + c;
      if (k < ItemCount && Items[static_cast<size_t>(k)].ItemId != 0) {
        const TShark_ItemEntry &e = Items[static_cast<size_t>(k)];
        cell->SetItem(e.ItemId, e.Value, e.Quality, 0, e.State);
      } else {
        cell->SetItem(0, 0, 0, 0, 0);
      }
    }
}

void THob_SharkMenu::UseItem(int32_t tag) {
  Selected = -1;
  // Tag 3 at scroll position 2 is item 3 + 8 = 11, held in Items[10].
  const int32_t index = tag + 4 * Scroll->Position; // 1-based
  if (index < 1 || index > ItemCount)
    return;
  TShark_ItemEntry &e = Items[static_cast<size_t>(index - 1)];
  if (e.State == kInUse)
    return;
  // Five bytes identify the item: id and value, low byte first, then quality. The points window
  // keeps them to send later.
  const std::string itemText = SharkLe16(e.ItemId) + SharkLe16(e.Value) + std::string(1, static_cast<char>(e.Quality));
  const TShark_PetInfo *shark = OwnShark();
  if (e.ItemId == kResetPill) {
    if (shark && shark->ResetPills == 1) {
      SharkLine(std::string("你的鲨鱼已经服用过") + "属性重整丹");
      return;
    }
    // Nothing is sent yet for this pill; the request goes out when the points are confirmed.
    // Ordinary items are sent at once with 28.
    SharkPointWindow().Open(2, 0, itemText);
  } else if (e.ItemId == kSharkPill) {
    if (shark && shark->SharkPills > 9) {
      SharkLine("你的鲨鱼已经吃过10颗鲨鱼乾坤丹...");
      return;
    }
    SharkPointWindow().Open(1, 1, itemText);
  } else {
    SharkSend(28, itemText);
  }
  Selected = index - 1;
  // The mark goes on both the list and the bag entry. It refuses a second use while the first is
  // pending, and HandleItemResult passes the same state to RemoveItem.
  e.State = kInUse;
  SharkSetBagState(e, kInUse);
  FillCells();
}

// Takes back what UseItem marked, after a refusal or when the points window closes unsent. With
// nothing selected it does nothing.
void THob_SharkMenu::ReleaseSelected() {
  if (Selected < 0 || Selected >= ItemCount)
    return;
  TShark_ItemEntry &e = Items[static_cast<size_t>(Selected)];
  e.State = 0;
  SharkSetBagState(e, 0);
  FillCells();
}

void THob_SharkMenu::HandleItemResult(uint8_t sub, const std::string &payload) {
  TShark_PetInfo *shark = OwnShark();
  // These two carry eight raw bytes for the shark record and have no bearing on the item in use.
  // Shorter payloads are dropped.
  if (sub == 39 || sub == 40) {
    if (shark && payload.size() >= 8) {
      auto &value = sub == 39 ? shark->Value38 : shark->Value46;
      for (size_t i = 0; i < 8; ++i)
        value[i] = static_cast<uint8_t>(payload[i]);
    }
    return;
  }
  if (sub != 38 || payload.empty())
    return;
  // 0 is success, 1 to 6 pick a refusal text at r - 1, and higher values are ignored.
  const uint8_t r = static_cast<uint8_t>(payload[0]);
  static const char *const kRefusals[6] = {"目前鲨鱼还不饿",       "已经有强化丹的药效", "已有服用大补丸",
                                           "不可与敏捷丹同时使用", "已有服用敏捷丹",     "不可与大补丸同时使用"};
  if (r == 0) {
    if (Selected < 0 || Selected >= ItemCount)
      return;
    const TShark_ItemEntry e = Items[static_cast<size_t>(Selected)];
    if (zu_Role)
      zu_Role->RemoveItem(e.ItemId, e.Value, e.Quality, kInUse);
    // Counted locally so that the limits in UseItem apply to the very next click.
    if (shark && e.ItemId == kResetPill)
      ++shark->ResetPills;
    if (shark && e.ItemId == kSharkPill)
      ++shark->SharkPills;
    RebuildItems();
    FillCells();
  } else if (r <= 6) {
    SharkLine(kRefusals[r - 1]);
    ReleaseSelected();
  }
}

void THob_SharkMenu::Feed() {
  // A running animation blocks another feeding until it ends or the window closes.
  if (FeedAni->Active || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTextTag("", "喂食一次需花费10000两。", [this](bool ok, const std::string &) {
    if (!ok)
      return;
    FeedAni->Start(Left + 97, Top + 80, 200, 0);
    SharkSend(12);
  });
}

// Needs a satiety of at least 10 and fewer than 10 trainings today, and reports hunger first when
// both fail. Otherwise the request goes out before the mini game starts and the window closes.
void THob_SharkMenu::Train() {
  const TShark_PetInfo *s = OwnShark();
  if (!s)
    return;
  if (s->Satiety <= 9) {
    SharkLine("鲨鱼肚子饿了，无法进行！");
  } else if (s->TrainingsToday >= 10) {
    SharkLine("鲨鱼今天已经很累了，不适宜再训练！");
  } else {
    if (zu_MenuHandler)
      zu_MenuHandler->QueueHide(this);
    SharkSend(9);
    if (zu_SceneCtrl)
      zu_SceneCtrl->StartMiniGame(57);
    Close();
  }
}

// Works like Train, with its own daily count, request and mini game.
void THob_SharkMenu::Play() {
  const TShark_PetInfo *s = OwnShark();
  if (!s)
    return;
  if (s->Satiety <= 9) {
    SharkLine("鲨鱼肚子饿了，无法进行！");
  } else if (s->GamesToday >= 10) {
    SharkLine("鲨鱼今天已经很累了，不适宜再玩游戏！");
  } else {
    if (zu_MenuHandler)
      zu_MenuHandler->QueueHide(this);
    SharkSend(13);
    if (zu_SceneCtrl)
      zu_SceneCtrl->StartMiniGame(58);
    Close();
  }
}

void THob_SharkMenu::Points() { SharkPointWindow().Open(0, 0, std::string()); }

void THob_SharkMenu::Rename() {
  if (!zu_TextInputForm)
    return;
  // The callback captures nothing from the window, so an answer that comes after the window has
  // gone is harmless to it.
  zu_TextInputForm->AskText("请输入新的名字", [](bool ok, const std::string &text) {
    if (!ok)
      return;
    if (StageSession() && StageSession()->ContainsForbiddenWord(text)) {
      if (zu_MessageForm)
        zu_MessageForm->ShowText("请输入正确名称");
    } else if (text.empty()) {
      SharkLine("输入错误");
    } else {
      SharkSend(16, text);
    }
  });
}

void THob_SharkMenu::Abandon() {
  if (!zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTextTag("", "确定要抛弃鲨鱼", [this](bool ok, const std::string &) {
    if (!ok)
      return;
    SharkSend(17);
    Close();
  });
}

void THob_SharkMenu::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  const TShark_PetInfo *s = OwnShark();
  if (s)
    SharkText(kFontSmall, Left + 66, Top + 180, colours::kWhite, 200, s->Name);
  if (SharkPicture >= 0)
    canvas.DrawPicture(SharkPicture, true, Left + 139, Top + 45);
  static const char *const kLabels[7] = {"力量:", "速度:", "体力:", "爆发力:", "训练度:", "饱食度:", "点数:"};
  for (size_t i = 0; i < 7; ++i)
    SharkText(kFontSmall, Left + 309, Top + 189 + 23 * static_cast<int32_t>(i), colours::kWhite, 200,
              std::string(kLabels[i]) + Texts[i]);
  Scroll->DrawTrack();
}

// The feeding backdrop and animation are drawn after the window so that they lie on top of it.
void THob_SharkMenu::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  RenderWindow(handler);
  if (FeedAni->Active) {
    GuiCanvas().DrawPicture(FeedBack, true, Left + 92, Top + 75);
    FeedAni->Run(&handler);
  }
}

// ---- THob_SharkPoint ----

THob_SharkPoint::THob_SharkPoint() {
  SetBounds(250, 150, 254, 240);
  Picture = SharkPic("ash002");
  Enabled = true;
  // Both buttons of a row carry the row number as their tag. In Buttons the increasing ones take 0
  // to 3 and the decreasing ones 4 to 7.
  for (int32_t i = 0; i < 4; ++i) {
    auto *up = SharkPlace<THob_AddButton>(this, 116, 65 + 20 * i, 15, 15, "new005");
    up->ID = i;
    up->OnLeftAction = [this](int32_t row) { Increase(row); };
    auto *down = SharkPlace<THob_AddButton>(this, 136, 65 + 20 * i, 15, 15, "new006");
    down->ID = i;
    down->OnLeftAction = [this](int32_t row) { Decrease(row); };
    Buttons[static_cast<size_t>(i)] = up;
    Buttons[static_cast<size_t>(4 + i)] = down;
  }
  CloseButton = SharkPlace<Tzu_Button>(this, 225, 13, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Cancel(); };
  OKButton = SharkPlace<Tzu_Button>(this, 70, 200, 48, 20, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = SharkPlace<Tzu_Button>(this, 140, 200, 48, 20, "yes002");
  CancelButton->OnClick = [this] { Cancel(); };
  Visible = false;
}

// Starts an adjustment from the shark's current values. Mode 0 spends free points, mode 1 moves up
// to the allowance between attributes, and mode 2 redistributes within a band; modes above 2
// become 0.
void THob_SharkPoint::Open(uint8_t mode, uint8_t allowance, const std::string &itemText) {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
  Sent = false;
  Mode = mode > 2 ? 0 : mode;
  const TShark_PetInfo *s = OwnShark();
  // Four attributes and then the free points. Start stays fixed as the reference for the limits
  // while the buttons change Working.
  if (s)
    Start = {s->Strength, s->Speed, s->Stamina, s->Burst, s->FreePoints};
  else
    Start.fill(0);
  Working = Start;
  // In modes 1 and 2 the pool starts empty, so a point must be taken from one attribute before
  // another can gain it.
  Remaining = Mode == 0 ? Start[4] : 0;
  Allowance = Mode == 1 ? allowance : 0;
  ItemText = itemText;
  static const char *const kTitles[3] = {"调整属性", "鲨鱼乾坤丹", "属性重整丹"};
  Title = kTitles[Mode];
  // Reckons 12 pixels a byte: a title of 8 bytes is 96 wide and starts (254 - 96) / 2 = 79 pixels
  // from the left edge.
  TitleWidth = 12 * static_cast<int32_t>(Title.size());
  TitleX = Left + (Width - TitleWidth) / 2;
  TitleY = Top + 20;
}

void THob_SharkPoint::Increase(int32_t row) {
  if (row < 0 || row > 3)
    return;
  uint8_t &w = Working[static_cast<size_t>(row)];
  const double start = Start[static_cast<size_t>(row)];
  if (Remaining == 0 || w >= 100)
    return;
  // The band is 20 percent for starts above 30 and 40 percent otherwise. The test sees the value
  // before the step: from a start of 50 the bound is 60, and a value of 60 may still rise to 61.
  if (Mode == 2 && !(w <= (start > 30 ? 1.2 : 1.4) * start)) {
    SharkLine("已达调整限制");
    return;
  }
  --Remaining;
  ++w;
}

void THob_SharkPoint::Decrease(int32_t row) {
  if (row < 0 || row > 3)
    return;
  uint8_t &w = Working[static_cast<size_t>(row)];
  const uint8_t start = Start[static_cast<size_t>(row)];
  // The floor of 20 holds in all modes and is tested before the mode's own limits.
  if (w <= 20) {
    SharkLine("已达属性下限");
    return;
  }
  if (Mode == 1) {
    // Points taken but not yet placed may not exceed the allowance.
    if (Remaining >= Allowance)
      return;
    if (w <= start) {
      // Going below the start value is measured against all changes so far. With allowance 1 and
      // no changes (2 + 0) / 2 = 1 passes; once a point has moved the sum is 2, and (2 + 2) / 2 =
      // 2 is refused. Taking back an added point skips this test.
      int32_t sum = 0;
      for (size_t i = 0; i < 5; ++i)
        sum += std::abs(static_cast<int32_t>(Working[i]) - static_cast<int32_t>(Start[i]));
      if (!(Allowance >= (2 + sum) / 2))
        return;
    }
  } else if (Mode == 2) {
    // From a start of 50 the bound is 40: a value of 41 may drop to 40, and 40 is refused.
    if (!(w > (start > 30 ? 0.8 : 0.6) * start)) {
      SharkLine("已达调整限制");
      return;
    }
  } else if (w <= start) {
    // Mode 0 can only take back points added in this window.
    return;
  }
  ++Remaining;
  --w;
}

void THob_SharkPoint::Confirm() {
  if (Mode == 0) {
    // An unchanged pool means no point was spent, so the window closes without a request.
    if (Remaining != Start[4]) {
      // The fifth byte tells the server how many free points are left.
      Working[4] = static_cast<uint8_t>(Remaining);
      SharkSend(18, std::string(Working.begin(), Working.end()));
      Sent = true;
    }
  } else {
    if (Remaining != 0) {
      SharkLine("尚有点数未分配！");
      return;
    }
    // Five item bytes from UseItem and the four new attributes; the free points are not part of
    // this request.
    SharkSend(29, ItemText + std::string(Working.begin(), Working.begin() + 4));
    Sent = true;
  }
  // Closes through the common path; Sent keeps the pill marked until the server answers.
  Cancel();
}

void THob_SharkPoint::Cancel() {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, false);
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->QueueHide(this);
  } else {
    SetVisible(false);
  }
  // Focus and modal state return to the shark window only after this window has given them up, and
  // only if that window is still on screen.
  if (Hob_SharkMenu && Hob_SharkMenu->Visible && zu_MenuHandler) {
    zu_MenuHandler->SetFocus(Hob_SharkMenu.get());
    zu_MenuHandler->SetModal(true, Hob_SharkMenu.get());
  }
  if (!Sent && Hob_SharkMenu)
    Hob_SharkMenu->ReleaseSelected();
}

void THob_SharkPoint::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  SharkText(kFontLarge, TitleX, TitleY, kSharkValue, TitleWidth, Title, 24);
  static const char *const kLabels[4] = {"力量:", "速度:", "体力:", "爆发力:"};
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t y = Top + 65 + 20 * i;
    SharkText(kFontSmall, Left + 18, y, kSharkLabel, 80, kLabels[i]);
    SharkText(kFontSmall, Left + 88, y, kSharkValue, 40, IntToStr(Start[static_cast<size_t>(i)]));
    SharkText(kFontSmall, Left + 168, y, kSharkValue, 40, IntToStr(Working[static_cast<size_t>(i)]));
  }
  SharkText(kFontSmall, Left + 18, Top + 145, kSharkLabel, 60, "点数:");
  SharkText(kFontSmall, Left + 68, Top + 145, kSharkValue, 60, IntToStr(Remaining));
}

void THob_SharkPoint::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- openers ----

THob_SharkMenu &SharkMenuWindow() {
  if (!Hob_SharkMenu) {
    Hob_SharkMenu = std::make_unique<THob_SharkMenu>();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Hob_SharkMenu.get());
  }
  return *Hob_SharkMenu;
}

// Registered with the menu handler only when created, so later calls just return the same window.
THob_SharkPoint &SharkPointWindow() {
  if (!Hob_SharkPoint) {
    Hob_SharkPoint = std::make_unique<THob_SharkPoint>();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Hob_SharkPoint.get());
  }
  return *Hob_SharkPoint;
}

void RunSharkNpcCommand(int32_t command) {
  const TShark_PetInfo *s = OwnShark();
  const uint32_t money = zu_Role ? zu_Role->Money : 0;
  // True only with a shark record present, so the branches that require it may read s without
  // another test.
  const bool owns = s && s->SharkId != 0;
  if (command == 146) {
    // Needs at least 10000 in money; the balance is not touched here.
    if (money > 9999) {
      if (owns)
        SharkLine("你已经有鲨鱼了！");
      else
        SharkSend(8);
    } else {
      SharkLine("金钱不足！");
    }
  } else if (command == 147) {
    if (owns)
      SharkMenuWindow().Open();
    else
      SharkLine("你没有鲨鱼了！");
  } else if (command == 148) {
    if (!owns) {
      SharkLine("你没有鲨鱼了！");
    } else if (s->Satiety > 10) {
      SharkSend(19);
      // Opens the lobby empty at once; the server's table list fills it later through ShowTable.
      SharkRaceMenuWindow().ShowTable(std::string());
    } else {
      SharkLine("饱食度不足，无法参与比赛...");
    }
  }
}

void FreeSharkWindows() {
  // Serves both window types. Each is released from modal state and unregistered while it still
  // exists, and a window that was never opened is skipped.
  auto free = [](auto &window) {
    if (!window)
      return;
    if (zu_MenuHandler) {
      zu_MenuHandler->SetModal(false, window.get());
      zu_MenuHandler->UnregisterForm(window.get());
    }
    window.reset();
  };
  free(Hob_SharkPoint);
  free(Hob_SharkMenu);
  FreeSharkRaceMenu();
}

} // namespace zu
