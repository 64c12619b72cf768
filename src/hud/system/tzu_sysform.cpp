/*
 * Draws and runs the button column at the right screen edge and the system menu that its fifth
 * button brings up. Per frame, Render checks whether the column is suppressed, advances the slide,
 * paints, and then claims the mouse. A click passes a chain of scene and state refusals before a
 * switch focuses one window and hides the ones that compete with it. Each button keeps its own
 * slide state, but the flips go to the whole column together so that it moves as one. Menu entries
 * go through RunAction, which ends in AfterAction so that a running field battle drops its pending
 * command.
 */
#include "hud/system/tzu_sysform.h"
#include "base/code_sets.h"
#include "hud/controlbar/zu_controlform.h"

#include <cmath>

#include "base/clock.h"
#include "base/pstring.h"
#include "data/session/life_skill_state.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/tzu_shortcutimage.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_items.h"
#include "hud/hud_windows.h"
#include "hud/hud_world.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "hud/system/tzu_monthcardform3.h"
#include "hud/system/tzu_settingsform.h"
#include "hud/system/zu_formkit.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// Raw pointers: CreateSysButtons allocates them and FreeSysButtons deletes them and nulls the
// slots, so loops over this array test for null.
std::array<Tzu_SysButton *, 6> zu_SysButtons{};
std::unique_ptr<Tzu_SysForm> zu_SysForm;

namespace {

struct SideButtonLayout {
  TRect bounds; // x, y, width, height
  const char *simplified;
  const char *other;
};

// Indexed by button number. The first five end at y 309 (244 + 65), which is the distance
// kSlideMin moves the column up; the sixth then sits at 315 - 309 = 6 and stays within reach to
// bring the others back.
constexpr std::array<SideButtonLayout, 6> kSideButtons = {{
    {{756, 0, 44, 61}, "yu036", "yu031"},
    {{756, 61, 44, 61}, "yu037", "yu032"},
    {{756, 122, 44, 61}, "yu038", "yu033"},
    {{756, 183, 44, 61}, "yu039", "yu034"},
    {{756, 244, 44, 65}, "yu040", "yu035"},
    {{767, 315, 24, 24}, "yu013", "yu013"},
}};

// Indexed by the same number as the cases of RunAction, simplified picture first. Reordering one
// without the other would put a picture on the wrong action.
constexpr std::array<std::array<const char *, 2>, 10> kMenuPictures = {{
    {"add031s", "sys002"},
    {"add037s", "sys008"},
    {"add033s", "sys004"},
    {"add039s", "sys010"},
    {"add035s", "sys006"},
    {"add036s", "sys007"},
    {"add032s", "sys003"},
    {"add040s", "sys011"},
    {"add034s", "sys005"},
    {"add038s", "sys009"},
}};

constexpr char kQuizLine[] = "「智力大挑战活动尚未结束」";

int32_t SysSceneNumber() { return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0; }

bool QuizRunning() { return HudWindowExists("quiz contest") || (zu_Role && zu_Role->QuizChallenge != 0); }

bool SysMerchantLook() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && IsMerchantShape(own->GetLook());
}

// Null and already hidden windows are skipped, so callers can pass a lookup result straight in.
void HideWindow(Tzu_GrBasic *w) {
  if (!w || !w->Visible)
    return;
  formkit::Hide(w);
}

// The character windows hide together; their page returns to the first.
void HideCharacterWindows() {
  HideWindow(HudWindowWidget("character"));
  HideWindow(HudWindowWidget("merchant character"));
}

void HideMartialArtsWindow() { HideWindow(HudWindowWidget("martial arts")); }

} // namespace

// ---- Tzu_SysButton ----

Tzu_SysButton::Tzu_SysButton(int32_t index) : Tzu_Button(nullptr) {
  // Index() reads this ID back, and both Click and MouseEnter choose their behaviour by it.
  ID = index;
  const SideButtonLayout &l = kSideButtons.at(static_cast<std::size_t>(index));
  // The table keeps width and height in the Right and Bottom members, which is why they are passed
  // on as sizes.
  SetBounds(l.bounds.Left, l.bounds.Top, l.bounds.Right, l.bounds.Bottom);
  Picture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? l.simplified : l.other);
  if (index == 5)
    ArrowPicture = GuiCanvas().PictureIndex("yu012");
}

bool Tzu_SysButton::Suppressed() {
  if (FieldBattleRunning())
    return true;
  const int32_t scene = SysSceneNumber();
  // On the headquarters battle maps the column hides while the zone work
  // window exists.
  if (InRange(scene, 9606, 9613) && HudWindowExists("zone work"))
    return true;
  return InRange(scene, 17011, 17090);
}

// Button 5 has a single hover picture and never sets Hovering, so Paint leaves it out of the
// animation. For the others Frame is untouched here; the next Paint sees Hovering and starts the
// cycle at frame 3.
void Tzu_SysButton::MouseEnter() {
  if (Index() == 5) {
    Frame = 1;
    return;
  }
  Hovering = 1;
  FrameTime = zu_NowTime;
}

void Tzu_SysButton::MouseLeave() {
  Hovering = 0;
  Frame = 0;
}

void Tzu_SysButton::LeftDown(TShiftState, int32_t, int32_t) { Click(); }

// A flip in mid-slide continues from the current SlideOffset; only the direction and the start
// time change.
void Tzu_SysButton::ToggleSlide() {
  SlideAway = SlideAway ? 0 : 1;
  FlipTime = zu_NowTime;
}

void Tzu_SysButton::StepSlide() {
  // The time counts from the flip, not from the previous frame, so the column speeds up: a frame
  // 100 ms after the flip moves it 8 pixels, one at 200 ms moves it 16 more. The clamps below stop
  // it at -309 or 0.
  const double step = static_cast<double>(TicksBetween(FlipTime, zu_NowTime)) * 0.08;
  if (SlideAway && SlideOffset > kSlideMin)
    SlideOffset = std::max(kSlideMin, SlideOffset - static_cast<int32_t>(std::lround(step)));
  else if (!SlideAway && SlideOffset < 0)
    SlideOffset = std::min(0, SlideOffset + static_cast<int32_t>(std::lround(step)));
}

void Tzu_SysButton::Click() {
  Frame = 2;
  PressCount = 0;
  const int32_t k = Index();
  // Buttons 0 to 3 open play windows and meet more refusals than the system menu (4) and the slide
  // switch (5).
  const bool opener = k <= 3;
  if (opener && QuizRunning()) {
    SystemNote(kQuizLine);
    return;
  }
  if (opener && FishArenaMenuShown())
    return;
  const int32_t scene = SysSceneNumber();
  // Openers with a quiz challenge have already left through QuizRunning, so in these scenes this
  // test stops buttons 4 and 5.
  if ((scene == 1300 || scene == 2800 || scene == 3300 || scene == 8100) && zu_Role && zu_Role->QuizChallenge) {
    SystemNote(kQuizLine);
    return;
  }
  if (opener && (InRange(scene, 1741, 1743) || scene == 6457)) {
    SystemNote("特殊场景不能使用此指令");
    return;
  }
  // Here every button is refused, without a note.
  if (scene == 17004 || InRange(scene, 17011, 17090))
    return;

  switch (k) {
  case 0:
    if (SysMerchantLook()) {
      SystemNote("商人,不能使用此指令");
      return;
    }
    // The windows below are hidden even when no martial arts window is found.
    if (Tzu_GrBasic *arts = HudWindowWidget("martial arts")) {
      formkit::Focus(arts);
      RefreshHudWindow("martial arts");
    }
    HideCharacterWindows();
    HideWindow(zu_CommandForm.get());
    HideWindow(zu_SysForm.get());
    HideWindow(ItemWindowWidget());
    return;
  case 1:
    // The character window is focused (which shows it) and refreshed; its
    // page stays where the player left it.
    if (const char *id = SysMerchantLook() ? "merchant character" : "character";
        Tzu_GrBasic *character = HudWindowWidget(id)) {
      formkit::Focus(character);
      RefreshHudWindow(id);
    }
    HideWindow(zu_CommandForm.get());
    HideWindow(zu_SysForm.get());
    HideMartialArtsWindow();
    HideWindow(ItemWindowWidget());
    return;
  case 2:
    // All refusals come before the first hide, so a refused inventory leaves the other windows as
    // they are.
    if (!ItemWindowWidget() || (zu_SceneCtrl && zu_SceneCtrl->Kind == skHomeLayout))
      return;
    if (zu_CommandForm && zu_CommandForm->InventoryAllowed == 0)
      return;
    // Running advanced resource work keeps the inventory shut.
    if (LifeSkillState() && LifeSkillState()->actionMode == 0)
      return;
    // A blocked own character would keep it shut too, but no message sets a
    // character's blocking byte, so that check is left out.
    OpenItemWindow();
    HideWindow(zu_CommandForm.get());
    HideCharacterWindows();
    HideWindow(zu_SysForm.get());
    HideMartialArtsWindow();
    return;
  case 3:
    if (zu_CommandForm)
      formkit::Focus(zu_CommandForm.get());
    HideCharacterWindows();
    HideWindow(zu_SysForm.get());
    HideMartialArtsWindow();
    HideWindow(ItemWindowWidget());
    return;
  case 4:
    if (zu_SysForm)
      formkit::Focus(zu_SysForm.get());
    HideWindow(zu_CommandForm.get());
    HideCharacterWindows();
    HideMartialArtsWindow();
    HideWindow(ItemWindowWidget());
    return;
  default:
    // Flips all six buttons, this one included. Frame goes back to 0 at once, so button 5 shows no
    // pressed picture.
    ToggleSysButtonsSlide();
    Frame = 0;
    return;
  }
}

void Tzu_SysButton::Paint() {
  // Ends the pressed look: the first paint after a click counts to 1 and may still draw frame 2,
  // the second sets frame 1. If the mouse is over an animated button, the block below turns that
  // into frame 3 in the same paint.
  if (Frame == 2 && ++PressCount >= 2)
    Frame = 1;
  if (Hovering) {
    if (Frame < 2) {
      Frame = 3;
      FrameTime = zu_NowTime;
    } else if (TicksBetween(FrameTime, zu_NowTime) >= kHoverFrameMs) {
      FrameTime = zu_NowTime;
      if (++Frame > 8)
        Frame = 3;
    }
  }
  TGuiCanvas &c = GuiCanvas();
  // The picture is a horizontal strip with one cell per frame. Only the drawing position takes
  // SlideOffset; Top keeps its resting value.
  c.DrawPictureRect(Picture, true, {Frame * Width, 0, Frame * Width + Width, Height}, Left, Top + SlideOffset);
  if (ArrowPicture >= 0)
    c.DrawPicture(ArrowPicture, true, Left - 9, Top + SlideOffset - 10);
}

void Tzu_SysButton::Render(Tzu_MenuHandler &handler) {
  if (Suppressed())
    return;
  // Stepped before the visibility test, so a slide goes on while the button is hidden. While the
  // column is suppressed it is not stepped.
  StepSlide();
  if (!Visible)
    return;
  Paint();
  const int32_t lx = handler.MouseX - Left;
  const int32_t ly = handler.MouseY - (Top + SlideOffset);
  // The mouse position has to be moved into the current frame's cell of the strip: at frame 3 and
  // width 44, a local x of 10 is tested at 142.
  if (lx >= 0 && lx < Width && ly >= 0 && ly < Height && GuiCanvas().PictureHitTest(Picture, lx + Frame * Width, ly))
    handler.Hover = this;
}

void ToggleSysButtonsSlide() {
  for (Tzu_SysButton *b : zu_SysButtons)
    if (b)
      b->ToggleSlide();
}

void QueueHudWindows(bool show) {
  // Without a menu handler nothing changes at all, the notice window and the control bar included.
  if (!zu_MenuHandler)
    return;
  for (Tzu_SysButton *b : zu_SysButtons) {
    if (!b)
      continue;
    if (show)
      zu_MenuHandler->QueueShow(b);
    else
      zu_MenuHandler->QueueHide(b);
  }
  RunMenuAction("notice marquee", show ? 1 : 0);
  if (zu_ControlForm) {
    if (show)
      zu_ControlForm->UnfoldAfterScreenGame();
    else
      zu_ControlForm->FoldForScreenGame();
  }
}

void CreateSysButtons() {
  for (int32_t i = 0; i < 6; ++i) {
    auto *b = new Tzu_SysButton(i);
    zu_SysButtons[static_cast<std::size_t>(i)] = b;
    if (zu_MenuHandler) {
      zu_MenuHandler->RegisterForm(b);
      zu_MenuHandler->SetFormVisible(b, true);
    } else {
      b->SetVisible(true);
    }
  }
}

void FreeSysButtons() {
  for (Tzu_SysButton *&b : zu_SysButtons) {
    if (!b)
      continue;
    // Unregistered before the delete, so that the handler is not left with a pointer to a freed
    // button. The loop variable is a reference, so nulling it clears the array slot and a repeated
    // call finds nothing to free.
    if (zu_MenuHandler)
      zu_MenuHandler->UnregisterForm(b);
    delete b;
    b = nullptr;
  }
}

// ---- Tzu_SysForm ----

Tzu_SysForm::Tzu_SysForm() {
  SetBounds(150, 30, 523, 458);
  Picture = GuiCanvas().PictureIndex("sys001");
  const bool simplified = IsSimplifiedText(false);
  for (int32_t k = 0; k < 10; ++k) {
    const auto &pics = kMenuPictures.at(static_cast<std::size_t>(k));
    // Two columns, filled row by row: even k at x 100, odd k at x 282, rows 57 apart. Entry 5
    // lands at x 282, y 103 + 57 * 2 = 217.
    auto *b = formkit::MakeButton<Tzu_DoCloseButton>(this, k % 2 == 0 ? 100 : 282, 103 + 57 * (k / 2), 140, 30,
                                                     simplified ? pics[0] : pics[1]);
    b->ID = k;
    b->OnClick = [this, k] { RunAction(k); };
    Buttons[static_cast<std::size_t>(k)] = b;
  }
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 432, 70, 16, 16, "cls002");
  CloseButton->OnClick = [this] { AfterAction(); };
}

Tzu_SysForm::~Tzu_SysForm() = default;

void Tzu_SysForm::RunAction(int32_t k) {
  switch (k) {
  case 0:
    ShowOnlineTime();
    break;
  case 1:
    OpenPasswordChange();
    break;
  case 2:
    OpenNews();
    break;
  case 3:
    ToggleMusic();
    break;
  case 4:
    OpenChannelSettings();
    break;
  case 5:
    ToggleSound();
    break;
  case 6:
    ClearChat();
    break;
  case 7:
    OpenDisplaySettings();
    break;
  case 8:
    ToggleChatDisplay();
    break;
  case 9:
    AskQuit();
    break;
  default:
    // An unknown number leaves without AfterAction.
    return;
  }
  AfterAction();
}

std::string Tzu_SysForm::OnlineTimeText(int32_t count) {
  // Widened to 64 bits before multiplying, as counts above about 28.6 million would overflow 32
  // bits. A count of 100 gives 7500 seconds, shown as 2 hours 5 minutes; leftover seconds are
  // dropped.
  const int64_t seconds = int64_t{count} * 75;
  return "累计上线时间：" + IntToStr(seconds / 3600) + "小时" + IntToStr((seconds % 3600) / 60) + "分";
}

void Tzu_SysForm::ShowOnlineTime() {
  if (zu_MessageForm)
    zu_MessageForm->ShowText(OnlineTimeText(StageSession() ? StageSession()->playCounter : 0));
}

void Tzu_SysForm::OpenPasswordChange() {
  if (SysSceneNumber() == 1802) {
    SystemNote("狱中不能使用任何指令");
    return;
  }
  OpenChgPasswdForm();
}

void Tzu_SysForm::OpenNews() { OpenNewInfoForm(); }

void Tzu_SysForm::ToggleMusic() {
  if (!zu_GameSet)
    return;
  zu_GameSet->SetMusic(zu_GameSet->musicOn ? 0 : 1);
  // The note reads the setting back after the call, so it names the new state.
  SystemNote(zu_GameSet->musicOn ? "音乐打开" : "音乐关闭");
}

void Tzu_SysForm::OpenChannelSettings() {
  // Created and registered on first use, then kept and only reopened.
  if (!zu_ChannelForm) {
    zu_ChannelForm = std::make_unique<Tzu_ChannelForm>();
    formkit::Register(zu_ChannelForm.get());
  }
  zu_ChannelForm->Open();
}

void Tzu_SysForm::ToggleSound() {
  if (!zu_GameSet)
    return;
  zu_GameSet->SetSound(zu_GameSet->soundOn ? 0 : 1);
  SystemNote(zu_GameSet->soundOn ? "音效打开" : "音效关闭");
}

void Tzu_SysForm::ClearChat() {
  if (zu_NoteForm)
    zu_NoteForm->ClearAndNotify();
}

void Tzu_SysForm::OpenDisplaySettings() { OpenSpecialForm(); }

void Tzu_SysForm::ToggleChatDisplay() {
  if (!zu_GameSet)
    return;
  zu_GameSet->onScreenChat = zu_GameSet->onScreenChat ? 0 : 1;
  const bool on = zu_GameSet->onScreenChat != 0;
  // The chat window keeps its own flag, which has to follow the setting.
  if (zu_NoteForm)
    zu_NoteForm->LinesShown = on;
  SystemNote(on ? "荧幕对话打开" : "荧幕对话关闭");
}

void Tzu_SysForm::AskQuit() {
  // The answer handler captures this form, so the form must still exist when the question is
  // answered.
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, "确定要离开游戏？", [this](bool ok, int32_t tag) { QuitAnswered(ok, tag); });
}

void Tzu_SysForm::QuitAnswered(bool ok, int32_t) {
  // A refusal, or an accepted question without a session, changes nothing.
  if (!ok || !StageSession())
    return;
  // A broken connection from now on is reported, never reconnected.
  StageSession()->serverBrokenMode = true;
  StageLinks().sendLeaveGame();
  // Request 5 and whatever was queued before it leave with the close.
  if (zu_Commute && zu_Commute->connected)
    zu_Commute->DrainQueues();
  // Comes last, after the leave request has been sent and the queues drained.
  StageLinks().quit();
}

void Tzu_SysForm::AfterAction() {
  if (FieldBattleRunning())
    HudBattle().cancelPendingCommand();
}

void Tzu_SysForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tzu_SysForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
