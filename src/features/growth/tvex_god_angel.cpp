/*
 * Shows the guardian god selected in the stage session and lets the player act on it, with a
 * second window for spreading free points over six effects. Clicks and paints look the god up
 * afresh through SelectedGuardian, so no window holds a pointer to the record. An action checks
 * its conditions locally, then either queues a request starting with byte 49 or opens a choice
 * list, and closes the window; the record itself is not changed here. Planned points stay in the
 * point window's own fields until Confirm packs them into a request and asks.
 */
#include "features/growth/tvex_god_angel.h"

#include "base/clock.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_choicelists.h"
#include "hud/system/zu_formkit.h"
#include "res/tmainrole.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/people/zu_man_gods.h"
#include "world/role/zu_role.h"

namespace zu {

// Each points to the open window or is null. Close and the destructor clear it, but only while it
// still names that same window.
TVex_God_Angel *Vex_God_Angel = nullptr;
TVex_God_Angel_Point *Vex_God_Angel_Point = nullptr;

namespace {

using namespace formkit;

// Indexed by kind - 1. The last two numbers are the foot point handed to the figure drawing; kind
// 6 stands 30 pixels lower than the others.
constexpr std::array<TGuardianGodKind, 6> kGuardianGods = {{{"二郎神", 10786, 380, 245},
                                                            {"水  神", 10789, 380, 245},
                                                            {"哪  咤", 10792, 380, 245},
                                                            {"雷震子", 10787, 380, 245},
                                                            {"花  神", 10785, 380, 245},
                                                            {"土地公", 10793, 380, 275}}};
// Same row order as kGuardianPerPoint and the record's EffectPoints; a change of order must be
// made in all of them.
constexpr std::array<const char *, 6> kGuardianEffects = {"增加物理攻击力", "增加物理防御力", "增加反击率",
                                                          "增加爆击率",     "提高合成率",     "合成物品变２倍"};
// Per point: the whole value of rows 1 and 2, tenths of a percent below.
constexpr std::array<int32_t, 6> kGuardianPerPoint = {7, 11, 4, 4, 3, 3};
// Limit for given and planned points together in one row. At 69 points row 1 shows 483 and row 3
// shows 27.6%.
constexpr int32_t kGuardianRowCeiling = 69;
constexpr uint16_t kGuardianFlowers = 37185;

void GodNote(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

const char *GodSimplified(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

// The selected god's record, nullptr when there is none to show.
TStageSession::TGuardianGod *SelectedGuardian() {
  if (!StageSession())
    return nullptr;
  // Only slots 1 and 2 exist, stored at index 0 and 1; any other selection, or a slot without a
  // god, counts as nothing to show.
  const uint8_t s = StageSession()->SelectedGod;
  if (s != 1 && s != 2)
    return nullptr;
  TStageSession::TGuardianGod &g = StageSession()->GuardianGods[s - 1u];
  return g.HasGod() ? &g : nullptr;
}

// What follows and possesses the own character.
TGuardianLinks OwnGuardianLinks() {
  const Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? GuardianLinksOf(own->RoleId) : TGuardianLinks{};
}

// Returns the raw slot without SelectedGuardian's checks, so callers make sure first that a god is
// there.
uint8_t SelectedGuardianSlot() { return StageSession() ? StageSession()->SelectedGod : 0; }

// Puts 49 in front and cuts each number to one byte: {143, 2} becomes 49, 143, 2.
void GodSend49(std::initializer_list<int> bytes) {
  std::string r = Bytes({49});
  for (int b : bytes)
    r.push_back(static_cast<char>(b));
  Queue(r);
}

void GodText(uint8_t font, int32_t x, int32_t y, uint16_t colour, uint16_t back, const std::string &text,
             int32_t lineHeight = 18, int32_t width = 250) {
  GuiCanvas().DrawText(font, x, y, 0, colour, back, width, lineHeight, text, false);
}

// The window gives up modal state and registration before its free is queued. The free is queued
// and not done on the spot because Close is called from click handlers of the window's own
// buttons.
void GodFreeWindow(Tzu_Form *w) {
  Modal(false, w);
  Unregister(w);
  QueueFree(w);
}

// Hands the button back with its own type, so that creating, showing and storing it fit in one
// expression.
template <class B> B *GodShown(B *b) {
  b->Visible = b->Enabled = true;
  return b;
}

} // namespace

// Returns nullptr outside 1 to 6.
const TGuardianGodKind *GuardianGodKind(uint8_t kind) {
  return kind >= 1 && kind <= 6 ? &kGuardianGods[kind - 1u] : nullptr;
}

std::string GuardianEffectLabel(int32_t row) {
  return row >= 1 && row <= 6 ? kGuardianEffects[static_cast<std::size_t>(row - 1)] : "";
}

// Rows 1 and 2 show the product as a whole number: 10 points in row 1 give 70. The other rows hold
// tenths of a percent: 12 points in row 3 give 48, shown as 4.8%.
std::string GuardianEffectValue(int32_t row, int32_t points) {
  if (row < 1 || row > 6)
    return std::string();
  const int32_t v = kGuardianPerPoint[static_cast<std::size_t>(row - 1)] * points;
  if (row <= 2)
    return IntToStr(v);
  // Without this case zero points would read 0.0%.
  if (v == 0)
    return "0%";
  return IntToStr(v / 10) + "." + IntToStr(v % 10) + "%";
}

// Multiplying before dividing keeps the precision: 50 gives 76 and 100 gives 152. Zero or less
// gives 0, and Paint then draws no bar.
int32_t GuardianExperienceBar(int32_t experience) { return experience > 0 ? experience * 152 / 100 : 0; }

// ---- the god window ----

TVex_God_Angel::TVex_God_Angel() {
  SetBounds(250, 60, 445, 410);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("m9_005");
  CloseButton = GodShown(MakeButton<Tzu_CloseButton>(this, 415, 5, 16, 16, "cls002"));
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  // One row per button: where to store it, its place and picture, and the method its click runs.
  struct TPlace {
    Tzu_Button **button;
    int32_t x, y, w;
    const char *picture;
    void (TVex_God_Angel::*action)();
  };
  const TPlace places[] = {
      {&OfferButton, 30, 280, 77, "m9_006", &TVex_God_Angel::Offer},
      {&FlowersButton, 110, 280, 77, "m9_007", &TVex_God_Angel::Flowers},
      {&FollowButton, 30, 312, 77, "m9_008", &TVex_God_Angel::Follow},
      {&DismissButton, 110, 312, 77, GodSimplified("m9_009", "m9_010"), &TVex_God_Angel::Dismiss},
      {&PossessButton, 30, 344, 77, GodSimplified("m9_011", "m9_012"), &TVex_God_Angel::Possess},
      {&ReleaseButton, 110, 344, 77, "m9_013", &TVex_God_Angel::Release},
      {&PointsButton, 332, 282, 50, GodSimplified("m9_014", "m9_015"), &TVex_God_Angel::Points},
  };
  // The lambda copies the method pointer, since the table is gone once the constructor ends. Its
  // check for a selected god is also what allows Flowers, Dismiss, Possess and Release to use the
  // record without a null test.
  for (const TPlace &p : places) {
    *p.button = GodShown(MakeButton<Tzu_Button>(this, p.x, p.y, p.w, 29, p.picture));
    (*p.button)->OnClick = [this, action = p.action] {
      // Without a god to show every button but close does nothing.
      if (SelectedGuardian())
        (this->*action)();
    };
  }
  FrameTime = zu_NowTime;
}

TVex_God_Angel::~TVex_God_Angel() {
  // After Close a new window may already stand in the global pointer; the old one must not clear
  // that when it is destroyed later.
  if (Vex_God_Angel == this)
    Vex_God_Angel = nullptr;
}

void TVex_God_Angel::Show() {
  Focus(this);
  Modal(true, this);
}

// The pointer is cleared first, so that an opening before the queued free is carried out makes a
// new window instead of reusing this one.
void TVex_God_Angel::Close() {
  if (Vex_God_Angel == this)
    Vex_God_Angel = nullptr;
  GodFreeWindow(this);
}

void TVex_God_Angel::Offer() {
  // One of either item is enough. The choice list takes over from here, and no request is queued
  // by this method.
  if (zu_Role && (zu_Role->CountItem(44093) > 0 || zu_Role->CountItem(44091) > 0)) {
    OpenChoiceListByKind(0, 32, std::string());
    Close();
  } else {
    GodNote("无物品可供奉");
  }
}

void TVex_God_Angel::Flowers() {
  const TStageSession::TGuardianGod *g = SelectedGuardian();
  // The limit is tested before the bag, so its note wins even when no flowers are left. A count of
  // 8 still passes, 9 does not.
  if (g->Flowers >= 9) {
    GodNote("已超过供奉次数");
  } else if (zu_Role && zu_Role->CountItem(kGuardianFlowers) > 0) {
    OpenChoiceListByKind(0, 33, std::string());
    Close();
  } else {
    GodNote("无物品可供花");
  }
}

void TVex_God_Angel::Follow() {
  // One god may follow at a time, whichever slot it came from.
  if (OwnGuardianLinks().FollowerGodKind > 0) {
    GodNote("已有守护神跟随中");
    return;
  }
  GodSend49({143, SelectedGuardianSlot()});
  Close();
}

void TVex_God_Angel::Dismiss() {
  // Compares kinds, not slots: the selected god must be the one that follows the own character
  // now.
  if (SelectedGuardian()->Kind == OwnGuardianLinks().FollowerGodKind) {
    GodSend49({144, SelectedGuardianSlot()});
    Close();
  } else {
    GodNote("非跟随之守护神");
  }
}

void TVex_God_Angel::Possess() {
  const TStageSession::TGuardianGod *g = SelectedGuardian();
  // Devotion 80 is enough, 79 is not. If the god already possesses, nothing is sent and the window
  // stays open without a note.
  if (g->Devotion < 80) {
    GodNote("虔诚度不足，神力附体失败。");
  } else if (g->Possession == 0) {
    GodSend49({145, SelectedGuardianSlot()});
    Close();
  }
}

void TVex_God_Angel::Release() {
  const TStageSession::TGuardianGod *g = SelectedGuardian();
  // The link of the own character and the god's record must both show the possession. The request
  // carries no slot.
  if (g->Kind == OwnGuardianLinks().PossessingGodKind && g->Possession != 0) {
    GodSend49({146});
    Close();
  }
}

void TVex_God_Angel::Points() {
  // The new window is opened first; Close then gives up this window's modal state, and the point
  // window claims its own again each time it renders.
  formkit::EnsureWindow(Vex_God_Angel_Point).Show();
  Close();
}

// Texts, bars and figure use fixed screen positions that fit the bounds set in the constructor, so
// moving the window means changing these numbers too. Without a god only the background is drawn.
void TVex_God_Angel::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  const TStageSession::TGuardianGod *g = SelectedGuardian();
  if (!g)
    return;
  GodText(kFontLarge, 483, 120, 0, 0x07E0, "效果");
  GodText(kFontLarge, 590, 120, 0, 0x07E0, "影响");
  // Rows run from y 164 to y 284 in steps of 24.
  for (int32_t i = 1; i <= 6; ++i) {
    const int32_t y = 140 + 24 * i;
    GodText(kFontSmall, 483, y, 0xFFFF, 0xF800, GuardianEffectLabel(i));
    GodText(kFontSmall, 610, y, 0xFFFF, 0xF800,
            GuardianEffectValue(i, g->EffectPoints[static_cast<std::size_t>(i - 1)]));
  }
  GodText(kFontSmall, 483, 356, 0xFFFF, 0xF800, "经验值");
  GodText(kFontSmall, 535, 356, 0xFFFF, 0xF800, IntToStr(g->Experience) + "/100");
  GodText(kFontSmall, 483, 395, 0xFFFF, 0xF800, "虔诚度");
  GodText(kFontSmall, 586, 395, 0xFFFF, 0xF800, IntToStr(g->Devotion) + "/100");
  // The bar strip is drawn twice, two pixels apart, cut to the experience width.
  if (const int32_t w = GuardianExperienceBar(g->Experience); w > 0) {
    const int32_t bar = canvas.PictureIndex("Life07");
    canvas.DrawPictureRect(bar, true, TRect{0, 0, w, 33}, 485, 330);
    canvas.DrawPictureRect(bar, true, TRect{0, 0, w, 33}, 485, 332);
  }
  // Seven frames, 0 to 6, in a loop. A late paint advances one frame only, since the clock
  // restarts from now.
  if (TicksBetween(FrameTime, zu_NowTime) > 150) {
    Frame = Frame >= 6 ? 0 : static_cast<uint8_t>(Frame + 1);
    FrameTime = zu_NowTime;
  }
  const TGuardianGodKind *kind = GuardianGodKind(g->Kind);
  if (mainrole && GuiTarget())
    mainrole->DrawFigureToSurface(kind->footX, kind->footY, kind->figure, 1, 4, Frame, *GuiTarget(),
                                  TRect{0, 0, 800, 600}, 0);
  canvas.DrawText(kFontLarge, 306, 313, 0, 0xFE04, 0, 250, 18, kind->name, true);
  canvas.DrawText(kFontLarge, 416, 313, 0, 0xFE04, 0, 250, 18, IntToStr(g->Level), true);
}

void TVex_God_Angel::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Focus and modal state are claimed again on each visible frame.
  Show();
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- the point window ----

TVex_God_Angel_Point::TVex_God_Angel_Point() {
  SetBounds(300, 60, 298, 354);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("m9_022");
  CloseButton = GodShown(MakeButton<Tzu_CloseButton>(this, 260, 5, 16, 16, "cls002"));
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  ConfirmButton = GodShown(MakeButton<Tzu_Button>(this, 110, 277, 56, 30, "saf001"));
  ConfirmButton->OnClick = [this] {
    if (SelectedGuardian())
      Confirm();
  };
  // The 24 pixel step matches the text rows in Paint; both must change together.
  for (int32_t i = 1; i <= 6; ++i) {
    const auto at = static_cast<std::size_t>(i - 1);
    PlusButtons[at] = GodShown(MakeButton<Tzu_Button>(this, 198, 74 + 24 * i, 11, 11, "lottery2"));
    PlusButtons[at]->ID = i;
    PlusButtons[at]->OnClick = [this, i] {
      if (SelectedGuardian())
        Plus(i);
    };
    MinusButtons[at] = GodShown(MakeButton<Tzu_Button>(this, 236, 74 + 24 * i, 11, 11, "lottery3"));
    MinusButtons[at]->ID = i;
    MinusButtons[at]->OnClick = [this, i] {
      if (SelectedGuardian())
        Minus(i);
    };
  }
  // A working copy: Plus and Minus move points between it and Allocations, so their sum stays the
  // same and the record is untouched.
  if (const TStageSession::TGuardianGod *g = SelectedGuardian())
    FreePoints = g->FreePoints;
}

TVex_God_Angel_Point::~TVex_God_Angel_Point() {
  if (Vex_God_Angel_Point == this)
    Vex_God_Angel_Point = nullptr;
}

// Makes the window visible as well, because Confirm hides it while its question is open.
void TVex_God_Angel_Point::Show() {
  SetVisible(true);
  Focus(this);
  Modal(true, this);
}

void TVex_God_Angel_Point::Close() {
  if (Vex_God_Angel_Point == this)
    Vex_God_Angel_Point = nullptr;
  GodFreeWindow(this);
}

void TVex_God_Angel_Point::Plus(int32_t row) {
  const TStageSession::TGuardianGod *g = SelectedGuardian();
  if (!g || row < 1 || row > 6)
    return;
  const auto at = static_cast<std::size_t>(row - 1);
  // With 60 points given and 9 planned the sum is 69, and the next click is refused.
  if (g->EffectPoints[at] + Allocations[at] >= kGuardianRowCeiling) {
    GodNote("已达投点上限..");
    return;
  }
  // With no free points left the click does nothing and gives no note.
  if (FreePoints > 0) {
    ++Allocations[at];
    --FreePoints;
  }
}

// Takes back only points planned in this window; those already in the record cannot be lowered.
void TVex_God_Angel_Point::Minus(int32_t row) {
  if (row < 1 || row > 6)
    return;
  const auto at = static_cast<std::size_t>(row - 1);
  if (Allocations[at] >= 1) {
    --Allocations[at];
    ++FreePoints;
  }
}

void TVex_God_Angel_Point::Confirm() {
  // The request is 49, 147, the slot, then one byte for each of the six rows. Two points in row 3
  // for slot 1 give 49, 147, 1, 0, 0, 2, 0, 0, 0.
  std::string request = Bytes({49, 147, SelectedGuardianSlot()});
  int32_t sum = 0;
  for (uint8_t a : Allocations) {
    request.push_back(static_cast<char>(a));
    sum += a;
  }
  // Nothing planned means no question and no request.
  if (sum == 0) {
    Close();
    return;
  }
  // While hidden, Render returns early and cannot take focus or modal state from the question.
  Hide(this);
  if (!zu_OKCancelForm)
    return;
  // The request travels as the question's tag and comes back to the callback. That callback
  // captures nothing and looks the window up through the global pointer, so an answer after the
  // window has closed has no effect. A no brings the window back with the plan intact.
  zu_OKCancelForm->AskWithTextTag(request, "确定点数分配？", [](bool yes, const std::string &tag) {
    TVex_God_Angel_Point *w = Vex_God_Angel_Point;
    if (!w)
      return;
    w->Show();
    if (yes) {
      Queue(tag);
      w->Close();
    }
  });
}

void TVex_God_Angel_Point::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  // Widens the window with a strip of the same picture: 98 columns from x 200 on reach the
  // window's width of 298.
  canvas.DrawPictureRect(Picture, true, TRect{150, 0, 248, 354}, Left + 200, Top);
  canvas.DrawPictureRect(canvas.PictureIndex("Life07"), true, TRect{0, 0, 200, 3}, 350, 308);
  const TStageSession::TGuardianGod *g = SelectedGuardian();
  if (!g)
    return;
  GodText(kFontLarge, 350, 120, 0, 0x07E0, "效果");
  GodText(kFontLarge, 488, 120, 0, 0x07E0, "配点");
  for (int32_t i = 1; i <= 6; ++i) {
    const int32_t y = 140 + 24 * i;
    const auto at = static_cast<std::size_t>(i - 1);
    GodText(kFontSmall, 350, y, 0xFFFF, 0xF800, GuardianEffectLabel(i));
    GodText(kFontSmall, 480, y, 0xFFFF, 0xF800, IntToStr(g->EffectPoints[at]));
    // Planned points stand beside the given ones and are not added to them on screen.
    GodText(kFontSmall, 521, y, 0, 0xFFFF, IntToStr(Allocations[at]));
  }
  canvas.DrawText(kFontLarge, 350, 318, 0, 0xFE04, 0, 476, 32, "可分配点数", true);
  canvas.DrawText(kFontLarge, 520, 318, 0, 0xFE04, 0, 476, 32, IntToStr(FreePoints), true);
}

void TVex_God_Angel_Point::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  Focus(this);
  Modal(true, this);
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- opening ----

void OpenGuardianGodWindow() { formkit::EnsureWindow(Vex_God_Angel).Show(); }

} // namespace zu
