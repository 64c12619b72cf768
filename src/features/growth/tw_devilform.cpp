/*
 * Runs the window of a raised little ghost, held in the one global W_DevilForm. UseLittleGhostItem
 * creates it hidden and asks for a name; once SetName has cleared Unnamed, using the item shows
 * the window and refills the food grid. The setters store a reported value and update its label or
 * bar, while naming, feeding and discarding send requests. Stage, derived from the growth value,
 * picks the texts, the figure and the food listed. Zero life, zero hunger, a discard or an
 * unusable first name ends in Close.
 */
#include "features/growth/tw_devilform.h"

#include <cmath>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_itemgrid.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/role/zu_role.h"

namespace zu {

TW_DevilForm *W_DevilForm = nullptr;

namespace {

constexpr int32_t kGhostFullHunger = 24;
constexpr int32_t kGhostBarWidth = 167;
constexpr std::size_t kGhostNameBytes = 10;

struct TGhostStage {
  const char *stage;
  const char *attack;
  const char *skill; // nullptr: the skill label stays
  uint16_t appearance;
  uint16_t food;
};
constexpr TGhostStage kGhostStages[3] = {
    {"魂胎期", "特殊攻击:无", "特殊技能:无", 10550, 46012},
    {"成长期", "特殊攻击:小鬼噬人", "特殊技能:无", 10551, 46011},
    {"成熟期", "特殊攻击:小鬼噬人", nullptr, 10552, 46010},
};
constexpr const char *kGhostSkills[3] = {"特殊技能:万毒燎原", "特殊技能:恶鬼噬人", "特殊技能:疯鬼缠身"};

Tzu_Label *GhostLabel(Tzu_GrBasic *owner, int32_t x, int32_t y, const std::string &text) {
  auto *l = new Tzu_Label(owner);
  l->SetBounds(x, y, 100, 20);
  l->SetFontColor(0x0841);
  l->SetBackColor(0);
  l->SetCaption(text);
  return l;
}

std::string GhostPicture(const char *name) {
  return IsSimplifiedText(false) ? std::string(name) + "s" : std::string(name);
}

// The ghost's requests go out only with a connection (tools and tests run
// the window without one).
bool CanSend() { return zu_MsgSender && zu_Commute; }

} // namespace

TW_DevilForm::TW_DevilForm() {
  SetBounds(150, 50, 500, 379);
  Picture = GuiCanvas().PictureIndex("sghost01");
  GhostLabel(this, 45, 40, "饥饿度:");
  StageLabel = GhostLabel(this, 365, 173, "");
  NameLabel = GhostLabel(this, 350, 210, "");
  AttackLabel = GhostLabel(this, 325, 260, "特殊攻击:");
  SkillLabel = GhostLabel(this, 325, 285, "特殊技能:");
  LifeLabel = GhostLabel(this, 325, 310, "HP:0/0");
  ExperienceLabel = GhostLabel(this, 325, 335, "经验值:0");
  FoodGrid = new TW_ItemGrid(this);
  FoodGrid->SetBounds(45, 105, 232, 168);
  FoodGrid->SetLayout(5, 4);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      FoodGrid->CellRects[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
          TRect{50 + 40 * c, 110 + 40 * r, 50 + 40 * c + 32, 110 + 40 * r + 32};
  FoodGrid->OnItemRightDown = [this](int32_t index) { FeedItem(index); };
  ScrollBar = new TRav_ScrollBar(this);
  ScrollBar->RowHeight = 40;
  ScrollBar->SetBounds(251, 105, 28, 168);
  // The buttons and the thumb take the size of their pictures' faces (18 x
  // 20 and 24 x 20, as the other lists using them place them): a button as
  // wide as the bar showed half of its pressed face beside the plain one.
  ScrollBar->PlaceUpButton(251, 105, 18, 20);
  ScrollBar->PlaceDownButton(251, 253, 18, 20);
  ScrollBar->PlaceThumb(251, 125, 24, 20);
  ScrollBar->VisibleRows = 4;
  ScrollBar->SetUpButtonPicture("Scr001");
  ScrollBar->SetDownButtonPicture("Scr002");
  ScrollBar->SetThumbPicture("Scr003");
  ScrollBar->SetItemCount(1);
  DiscardButton = formkit::MakeButton<Tzu_Button>(this, 70, 315, 48, 20, GhostPicture("pad008").c_str());
  DiscardButton->OnClick = [this] { AskDiscard(); };
  RenameButton = formkit::MakeButton<Tzu_Button>(this, 195, 315, 48, 20, GhostPicture("pad022").c_str());
  RenameButton->OnClick = [this] { AskName(); };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 474, 10, 16, 16, "cls002");
  // The button hides the window; the ghost's values stay with it.
  CloseButton->OnClick = [this] { formkit::Modal(false, this); };
  SetVisible(false);
}

// Close may already have cleared the global and a newer window may stand there, so it is reset
// only when it still points here.
TW_DevilForm::~TW_DevilForm() {
  if (W_DevilForm == this)
    W_DevilForm = nullptr;
}

void TW_DevilForm::EnsureCreated() {
  if (W_DevilForm)
    return;
  W_DevilForm = new TW_DevilForm();
  formkit::Register(W_DevilForm);
  W_DevilForm->SetVisible(false);
}

void TW_DevilForm::Activate() {
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Takes effect once per window, through closed_. The global becomes null before the window is
// handed over for freeing, so the dialog callbacks no longer reach it and EnsureCreated can make a
// new one.
void TW_DevilForm::Close() {
  if (closed_)
    return;
  closed_ = true;
  if (W_DevilForm == this)
    W_DevilForm = nullptr;
  formkit::CloseAndQueueFree(this);
}

// The growth divided by 6, rounded down, picks the stage: below 24 is 0, 24 to 71 is 1, 72 to 100
// is 2. So 143 gives 23 and stage 0, 144 gives 24 and stage 1, 432 gives 72 and stage 2. From 606
// on (101) only the animation restarts.
void TW_DevilForm::SetGrowth(uint16_t growth) {
  Frame = 0;
  FrameTime = zu_NowTime;
  const int32_t s = growth / 6;
  if (s > 100)
    return;
  Stage = s < 24 ? 0 : s <= 71 ? 1 : 2;
  const TGhostStage &st = kGhostStages[Stage];
  StageLabel->SetCaption(st.stage);
  AttackLabel->SetCaption(st.attack);
  // The mature stage has no fixed skill text, so the caption written by SetSkill is kept.
  if (st.skill)
    SkillLabel->SetCaption(st.skill);
  Appearance = st.appearance;
}

void TW_DevilForm::RefreshLife() { LifeLabel->SetCaption("HP:" + IntToStr(Life) + "/" + IntToStr(MaxLife)); }

void TW_DevilForm::SetLife(uint32_t life) {
  Life = life;
  RefreshLife();
  if (life == 0)
    Close();
}

// The bar is the share of 24 scaled to 167 pixels: 6 gives 41.75, rounded to 42. At 0 the ghost is
// dead, so the same request as for a discard goes out and the window closes; from 1 to 6 each
// report repeats the hungry line.
void TW_DevilForm::SetHunger(uint8_t hunger) {
  Hunger = hunger;
  // Delphi's Round: halves go to the even neighbour.
  HungerBarWidth =
      static_cast<int32_t>(std::nearbyint(static_cast<double>(hunger) * kGhostBarWidth / kGhostFullHunger));
  if (hunger == 0) {
    SystemNote("饥饿度已达零，小鬼死亡");
    if (zu_MsgSender)
      zu_MsgSender->SendPetCode();
    Close();
  } else if (hunger <= 6) {
    SystemNote(CutGbkText(Name + "说：" + "我饿扁了，快给我东西吃", 35));
  }
}

void TW_DevilForm::SetSkill(uint8_t type) {
  SkillType = type;
  if (type >= 1 && type <= 3)
    SkillLabel->SetCaption(kGhostSkills[type - 1]);
}

void TW_DevilForm::SetExperience(uint32_t experience) {
  Experience = experience;
  ExperienceLabel->SetCaption("经验值:" + IntToStr(experience));
}

void TW_DevilForm::SetMaxLife(uint32_t maxLife) {
  MaxLife = maxLife;
  RefreshLife();
}

// The caption is centred in an 80 pixel field from x = 350 at 8 pixels a byte: 4 bytes give 350 +
// (80 - 32) / 2 = 374, 10 bytes give 350. Clearing Unnamed lets UseLittleGhostItem open the window
// and turns later name requests into renames.
void TW_DevilForm::SetName(const std::string &text) {
  Name = text.substr(0, std::min(text.size(), kGhostNameBytes));
  NameLabel->SetCaption(text);
  NameLabel->MoveTo(350 + (80 - 8 * static_cast<int32_t>(text.size())) / 2, 210);
  Unnamed = 0;
  if (NamePending)
    SystemNote("设定小鬼名字成功");
  // The report is the answer to the request: it is not repeated later.
  NamePending = 0;
}

// A snapshot of bag 3 for the current Stage: UseLittleGhostItem retakes it at each opening, and
// FeedItem removes single cells in between.
void TW_DevilForm::FillFoodGrid() {
  FoodGrid->Clear();
  const uint16_t food = kGhostStages[Stage].food;
  if (zu_Role)
    for (int32_t i = 0; i < zu_Role->UsedCount[3]; ++i) {
      const TRoleItemEntry &e = zu_Role->Bags[3][i];
      if (e.ItemId == food)
        FoodGrid->AddItem({e.ItemId, e.Value, e.Extra});
    }
  // Full rows plus one, so an empty grid still has one row and 7 foods give 7 / 5 + 1 = 2.
  ScrollBar->SetItemCount(FoodGrid->Count() / 5 + 1);
}

void TW_DevilForm::AskName() {
  if (!zu_TextInputForm)
    return;
  // The callback looks the global up again instead of capturing the window, which can be gone by
  // the time the player answers.
  zu_TextInputForm->AskText("请输入小鬼的名称(最大五个中文字或十个英文字)", [](bool ok, const std::string &text) {
    if (W_DevilForm)
      W_DevilForm->OnNameEntered(ok, text);
  });
}

void TW_DevilForm::OnNameEntered(bool ok, const std::string &text) {
  NamePending = 0;
  bool valid = ok;
  if (ok && text.empty()) {
    SystemNote("请输入文字");
    valid = false;
  } else if (ok && text.size() > kGhostNameBytes) {
    SystemNote("文字长度超出限制");
    valid = false;
  }
  // Without a usable first name the window is given up; a failed rename just keeps the old name.
  if (!ok || !valid) {
    if (Unnamed)
      Close();
    return;
  }
  // Code 40 names a new ghost, 42 renames one. Unnamed and the label stay as they are until the
  // report reaches SetName.
  if (CanSend())
    zu_MsgSender->SendGhostText(Unnamed ? 40 : 42, TypedTextToServer(text, TypedTextForm::AsTyped));
  NamePending = 1;
}

void TW_DevilForm::FeedItem(int32_t index) {
  const TW_ItemGridEntry e = FoodGrid->GetItem(index);
  if (e.itemId == 0 || !zu_Role)
    return;
  // The food leaves the role's bag before the request goes out. The second attempt, with 20, runs
  // only when the first returned 0; when both do, nothing is sent and the cell stays.
  if (zu_Role->RemoveItem(e.itemId, e.value, e.extra, 0) == 0 &&
      zu_Role->RemoveItem(e.itemId, e.value, e.extra, 20) == 0)
    return;
  if (CanSend())
    zu_MsgSender->SendGhostFeed(e.itemId, e.value, e.extra);
  FoodGrid->Delete(index);
  ScrollBar->SetItemCount(FoodGrid->Count() / 5 + 1);
}

void TW_DevilForm::AskDiscard() {
  if (!zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(0, "确定要丢弃小鬼？", [](bool ok, int32_t) {
    if (!ok || !W_DevilForm)
      return;
    if (zu_MsgSender)
      zu_MsgSender->SendPetCode();
    W_DevilForm->Close();
  });
}

void TW_DevilForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  const int32_t frame = canvas.PictureIndex("sghost03");
  // The 167 x 22 bar sits 4 pixels inside its 175 x 30 frame, and sghost04 is cut at
  // HungerBarWidth so that hunger shows as length.
  canvas.DrawPictureRect(frame, true, TRect{0, 37, 175, 67}, Left + 106, Top + 36);
  if (HungerBarWidth > 0)
    canvas.DrawPictureRect(canvas.PictureIndex("sghost04"), true, TRect{0, 0, HungerBarWidth, 22}, Left + 110,
                           Top + 40);
  canvas.DrawPicture(canvas.PictureIndex("market03"), true, Left + 45, Top + 105);
  canvas.DrawPicture(canvas.PictureIndex("sghost02"), true, Left + 325, Top + 40);
  canvas.DrawPictureRect(frame, true, TRect{0, 0, 172, 36}, Left + 303, Top + 200);
}

void TW_DevilForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // The scroll bar counts rows from 0 and the grid from 1, hence the added 1.
  FoodGrid->FirstRow = static_cast<uint8_t>(std::max(ScrollBar->FirstRow, 0) + 1);
  Paint();
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
  if (TicksBetween(FrameTime, zu_NowTime) > 150) {
    Frame = Frame >= 7 ? 0 : static_cast<uint8_t>(Frame + 1);
    FrameTime = zu_NowTime;
  }
  if (Appearance != 0 && mainrole && GuiTarget())
    mainrole->DrawFigureToSurface(540, 220, Appearance, 1, 4, Frame, *GuiTarget(), TRect{0, 0, 800, 600}, 0);
}

// While the ghost is unnamed, each use asks for the name again, and EnsureCreated keeps a hidden
// window that already exists. The skill level is checked only on this path; a named ghost opens
// without it.
bool UseLittleGhostItem() {
  if (!W_DevilForm || W_DevilForm->Unnamed) {
    if (!zu_Role || zu_Role->AdvSkills[8].Level < 20) {
      SystemNote("基毒等级未达二十级，不能饲养小鬼");
      return false;
    }
    TW_DevilForm::EnsureCreated();
    W_DevilForm->AskName();
    return true;
  }
  W_DevilForm->Activate();
  W_DevilForm->FillFoodGrid();
  return true;
}

} // namespace zu
