/*
 * Drives the options window and the background music window. The options window edits its own
 * copy: Open fills Options from zu_GameSet, Toggle flips single entries, and Confirm writes them
 * back, updates the remembered login and sends the reported ones to the server. The music window
 * plays a piece as soon as it is clicked, but the settings change only on confirmation, and
 * leaving without it brings back the music the settings call for. In both, an EntryAt method turns
 * a screen point into an entry for clicks and for hover colouring.
 */
#include "hud/system/tzu_settingsform.h"

#include "data/session/stage_session.h"
#include "data/settings/other_dat.h"
#include "data/settings/zu_gameset.h"
#include "data/zu_sound.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/menu_actions.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"

namespace zu {

Tzu_SpecialForm *zu_SpecialForm = nullptr;
TW_SetBackMusicForm *W_SetBackMusicForm = nullptr;

namespace {

constexpr char kFullScreenText[] = "全萤幕模式";
constexpr char kWindowedText[] = "视窗模式";

struct OptionEntry {
  const char *on;
  const char *off;
  // Counted from kFirstPosition, so it is not a direct index; OptionIndexOf converts it.
  int32_t position; // in the settings' option array; 0: the full-screen flag
};

// The row number is the entry number, and the blank first row makes entries start at 1. Positions
// do not follow the rows throughout: entry 24 has 84 but entry 27 has 83. Moving a row changes the
// entry that kReported, the k...Entry constants and the special case in CaptionOf refer to.
constexpr std::array<OptionEntry, Tzu_SpecialForm::kEntries + 1> kOptions = {{
    {"", "", 0},
    {"切磋叫战 开", "切磋叫战 关", 60},
    {"接受参战 开", "接受参战 关", 61},
    {"加入组织 开", "加入组织 关", 62},
    {"加入队伍 开", "加入队伍 关", 63},
    {"显示人名 开", "显示人名 关", 64},
    {"尸体漂浮 开", "尸体漂浮 关", 65},
    {"情感指令 开", "情感指令 关", 66},
    {"安全交易 开", "安全交易 关", 67},
    {"技能称号 开", "技能称号 关", 68},
    {"战斗快捷 开", "战斗快捷 关", 69},
    {"建立默契 开", "建立默契 关", 70},
    {"武功光影 开", "武功光影 关", 71},
    {"显示天灯 开", "显示天灯 关", 72},
    {"组织合并 开", "组织合并 关", 73},
    {"Q 宝交易 开", "Q 宝交易 关", 74},
    {"战斗门技 开", "战斗门技 关", 75},
    {"Q 宝邮件 开", "Q 宝邮件 关", 76},
    {"点人密频 开", "点人密频 关", 77},
    {"Q 宝观摩 开", "Q 宝观摩 关", 78},
    {"师徒关系 开", "师徒关系 关", 79},
    {"自动连线 开", "自动连线 关", 80},
    {"NPC 特技 开", "NPC 特技 关", 81},
    {kFullScreenText, kWindowedText, 0},
    {"自动天书 开", "自动天书 关", 84},
    {"脚夫合成 开", "脚夫合成 关", 85},
    {"原料筛选 开", "原料筛选 关", 86},
    {"讯息开关 开", "讯息开关 关", 83},
    {"门派并派 开", "门派并派 关", 87},
    {"损血显示 开", "损血显示 关", 88},
    {"人物置中 开", "人物置中 关", 89},
    {"损益效果 图", "损益效果 字", 90},
    {"总坛光影 开", "总坛光影 关", 91},
}};

// Position 60 is element 0 of the settings' options and position 91 is element 31, so that array
// needs at least 32 elements.
constexpr int32_t kFirstPosition = 60;

// (code, entry) in the order request 36 carries them.
constexpr std::array<std::array<int32_t, 2>, 12> kReported = {
    {{7, 1}, {6, 2}, {3, 3}, {4, 4}, {8, 9}, {10, 16}, {11, 17}, {12, 19}, {13, 20}, {14, 22}, {15, 25}, {16, 8}}};
// For this code the on and off values change places; see OptionsRequestData.
constexpr int32_t kInvertedCode = 14;

// Captions of the music entries and what they play; the last is the
// scene's own music.
constexpr std::array<std::array<const char *, 2>, TW_SetBackMusicForm::kEntries> kMusic = {{
    {"《江湖路》", "scene1"},
    {"《勇闯海波浪》", "sea"},
    {"《梦回澜屿》", "bak001"},
    {"《侠影留香》", "scene2"},
    {"《风起云涌震九州》", "fight3"},
    {"《石破天惊憾武林》", "fight"},
    {"《预设值》", ""},
}};

} // namespace

// ---- Tzu_SpecialForm ----

Tzu_SpecialForm::Tzu_SpecialForm() {
  SetBounds(280, 50, 300, 400);
  Picture = GuiCanvas().PictureIndex("ash004");
  UseFrameStyle3();
  SetBorderWidth(8);
  OKButton = formkit::MakeButton<Tzu_ModalButton>(this, 60, 350, 48, 20, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeButton<Tzu_ModalButton>(this, 170, 350, 48, 20, "yes002");
  // Cancel writes nothing back. The flipped values stay in Options only until the next Open
  // reloads them from the settings.
  CancelButton->OnClick = [this] { formkit::Modal(false, this); };
}

Tzu_SpecialForm::~Tzu_SpecialForm() {
  if (zu_SpecialForm == this)
    zu_SpecialForm = nullptr;
}

// Gives -1 for entries out of range and for the display mode, which has no place in the option
// array; callers must test for that before indexing. Entry 1 gives 0, entry 27 gives 83 - 60 = 23.
int32_t Tzu_SpecialForm::OptionIndexOf(int32_t entry) {
  if (entry < 1 || entry > kEntries || entry == kDisplayModeEntry)
    return -1;
  return kOptions[static_cast<std::size_t>(entry)].position - kFirstPosition;
}

std::string Tzu_SpecialForm::CaptionOf(int32_t entry, uint8_t value) {
  if (entry < 1 || entry > kEntries)
    return {};
  const OptionEntry &o = kOptions[static_cast<std::size_t>(entry)];
  bool on = value != 0;
  // A stored 1 therefore shows the 关 caption and a stored 0 the 开 caption; the value itself is not
  // changed.
  if (entry == 30) // shown the other way round, as the settings always did
    on = !on;
  return on ? o.on : o.off;
}

// Builds two bytes for each pair in kReported, the code and then 1 for on or 2 for off, 24 bytes
// in all. Entry 1 switched on becomes 7, 1; entry 22 switched on becomes 14, 2 because its code is
// inverted. It reads the window's copy, not zu_GameSet.
std::string Tzu_SpecialForm::OptionsRequestData() const {
  std::string data;
  for (const auto &[code, entry] : kReported) {
    const bool on = Options[static_cast<std::size_t>(entry)] != 0;
    data += static_cast<char>(code);
    if (code == kInvertedCode)
      data += static_cast<char>(on ? 2 : 1);
    else
      data += static_cast<char>(on ? 1 : 2);
  }
  return data;
}

// Entries run left to right, then down: entry 4 lies in the second column of the second row, at
// Left + 130, Top + 45. A point in no area gives 0, which Toggle ignores.
int32_t Tzu_SpecialForm::EntryAt(int32_t x, int32_t y) const {
  for (int32_t i = 1; i <= kEntries; ++i) {
    const int32_t ex = Left + 20 + 110 * ((i - 1) % 2);
    const int32_t ey = Top + 25 + 20 * ((i - 1) / 2);
    if (PtInRectXY({ex, ey, ex + 96, ey + 16}, x, y))
      return i;
  }
  return 0;
}

void Tzu_SpecialForm::Open() {
  for (int32_t i = 1; i <= kEntries; ++i) {
    const int32_t k = OptionIndexOf(i);
    if (k >= 0 && zu_GameSet)
      Options[static_cast<std::size_t>(i)] = zu_GameSet->options[static_cast<std::size_t>(k)];
  }
  // The display mode comes from FullScreenFlag, since the loop above skips it. The flag sets both
  // the value and the text, so the two start in step and Toggle flips them together.
  Options[kDisplayModeEntry] = FullScreenFlag ? 1 : 0;
  DisplayModeText = FullScreenFlag ? kFullScreenText : kWindowedText;
  formkit::Focus(OKButton);
  formkit::Modal(true, this);
}

void Tzu_SpecialForm::Toggle(int32_t entry) {
  if (entry < 1 || entry > kEntries)
    return;
  uint8_t &v = Options[static_cast<std::size_t>(entry)];
  v = v ? 0 : 1;
  // The follow-up windows open only when an entry is switched on, and at once, before Confirm has
  // stored anything.
  if (entry == kReconnectEntry && v) {
    // The reconnect logs in again with this session's login, which the stage
    // controller keeps in memory only; no password is asked for, scrambled
    // or stored. The warning about the automatic reconnect follows.
    OpenListWindowForReply(255, 108, std::string());
  } else if (entry == kMaterialFilterEntry && v) {
    RunMenuAction("child menu", 9);
  } else if (entry == kDisplayModeEntry) {
    DisplayModeText = DisplayModeText == kWindowedText ? kFullScreenText : kWindowedText;
  }
}

void Tzu_SpecialForm::Confirm() {
  formkit::Modal(false, this);
  const std::string data = OptionsRequestData();
  if (zu_GameSet)
    for (int32_t i = 1; i <= kEntries; ++i) {
      // The display mode yields -1 and is left out here; it is handled at the end through
      // FullScreenFlag.
      const int32_t k = OptionIndexOf(i);
      if (k >= 0)
        zu_GameSet->options[static_cast<std::size_t>(k)] = Options[static_cast<std::size_t>(i)];
    }
  if (StageSession()) {
    // The automatic reconnect keeps this session's login in memory while it
    // is on, and forgets the password as soon as it is switched off.
    if (Options[kReconnectEntry]) {
      // Account and password are each cut to their first 16 bytes.
      StageSession()->remembered.account = StageSession()->account.substr(0, 16);
      StageSession()->remembered.password = StageSession()->password.substr(0, 16);
    } else {
      // Only the password is wiped; the remembered account stays as it was.
      formkit::WipeText(StageSession()->remembered.password);
    }
  }
  if (zu_MsgSender)
    zu_MsgSender->SendOptions(data);
  const bool wantFull = DisplayModeText == kFullScreenText;
  // The mode is not switched here: the player is told that it changes at the next start, and the
  // flag records the wish. The flag is updated even when there is no message window, and an
  // unchanged mode shows no message.
  if (wantFull != FullScreenFlag) {
    if (zu_MessageForm)
      zu_MessageForm->ShowText("您的显示模式将会在下次执行时变更");
    FullScreenFlag = wantFull;
  }
}

void Tzu_SpecialForm::LeftDown(TShiftState, int32_t x, int32_t y) { Toggle(EntryAt(x, y)); }

void Tzu_SpecialForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  const int32_t hot = EntryAt(mx, my);
  for (int32_t i = 1; i <= kEntries; ++i) {
    const uint8_t v = Options[static_cast<std::size_t>(i)];
    // The display mode shows DisplayModeText, the choice still pending in this window, not the
    // current flag.
    const std::string caption = i == kDisplayModeEntry ? DisplayModeText : CaptionOf(i, v);
    const bool on = i == kDisplayModeEntry ? DisplayModeText == kFullScreenText : v != 0;
    // The hover colour wins over the on and off colours.
    const uint16_t colour = i == hot ? 0x001F : on ? 0x0841 : 0xF800;
    c.DrawText(kFontSmall, Left + 40 + 120 * ((i - 1) % 2), Top + 25 + 20 * ((i - 1) / 2), 0, colour, 0, 120, 18,
               caption, true);
  }
}

void Tzu_SpecialForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenSpecialForm() { formkit::EnsureWindow(zu_SpecialForm).Open(); }

// ---- TW_SetBackMusicForm ----

TW_SetBackMusicForm::TW_SetBackMusicForm() {
  SetBounds(300, 80, 295, 326);
  Picture = GuiCanvas().PictureIndex("Cwugon2");
  Title = "请选择音乐类别";
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 268, 12, 16, 16, "cls002");
  // The button must not hide the window by itself, because RestoreAndClose has to put the music
  // back and do the closing.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { RestoreAndClose(); };
  OKButton = formkit::MakeButton<Tzu_Button>(this, 50, 260, 48, 20, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 190, 260, 48, 20, "yes002");
  CancelButton->OnClick = [this] { RestoreAndClose(); };
  for (int32_t i = 0; i < kEntries; ++i) {
    TMusicEntry &e = Entries[static_cast<std::size_t>(i)];
    e.caption = kMusic[static_cast<std::size_t>(i)][0];
    // Entry areas are screen coordinates worked out once, so SetBounds has to come first. Entry 2
    // lies at 300 + 70 = 370 and 80 + 75 + 50 = 205. EntryAt and Paint both use these stored
    // values.
    e.left = Left + 70;
    e.top = Top + 75 + 25 * i;
    e.width = 150;
    e.height = 20;
  }
}

TW_SetBackMusicForm::~TW_SetBackMusicForm() {
  if (W_SetBackMusicForm == this)
    W_SetBackMusicForm = nullptr;
}

const char *TW_SetBackMusicForm::MusicOf(int32_t entry) {
  if (entry < 0 || entry >= kEntries)
    return "";
  return kMusic[static_cast<std::size_t>(entry)][1];
}

// Kinds 1 to 4 pick a piece, for example 2 gives SCENE1. Another kind, or no scene control, gives
// an empty name, on which Preview and RestoreAndClose leave the playing music alone.
std::string TW_SetBackMusicForm::SceneMusic() {
  static const char *const byKind[5] = {"", "BAK001", "SCENE1", "sea", "SCENE2"};
  const int32_t kind = zu_SceneCtrl ? zu_SceneCtrl->GetMusicKind() : 0;
  return kind >= 1 && kind <= 4 ? byKind[kind] : "";
}

int32_t TW_SetBackMusicForm::EntryAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < kEntries; ++i) {
    const TMusicEntry &e = Entries[static_cast<std::size_t>(i)];
    if (PtInRectXY({e.left, e.top, e.left + e.width, e.top + e.height}, x, y))
      return i;
  }
  return -1;
}

void TW_SetBackMusicForm::Open() {
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Plays the piece at once and notes it in Chosen without touching the settings. A click beside the
// list arrives as -1 and changes nothing.
void TW_SetBackMusicForm::Preview(int32_t entry) {
  if (entry < 0 || entry >= kEntries)
    return;
  Chosen = entry;
  const std::string music = entry == kDefaultEntry ? SceneMusic() : std::string(MusicOf(entry));
  if (!music.empty())
    PlayMusic(music);
}

// A named piece is asked about first; the default entry, or no choice at all, turns custom music
// off and goes back to the scene's music. The entry travels as the question's tag, so the answer
// concerns the piece that was asked about even if Chosen has changed since. The callback holds
// this, so the window has to exist until the answer comes.
void TW_SetBackMusicForm::Confirm() {
  if (Chosen >= 0 && Chosen < kDefaultEntry) {
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(Chosen, "现在选择的是" + Entries[static_cast<std::size_t>(Chosen)].caption,
                                  [this](bool ok, int32_t entry) { ChoiceAnswered(ok, entry); });
    return;
  }
  if (zu_GameSet)
    zu_GameSet->customMusic = 0;
  RestoreAndClose();
}

void TW_SetBackMusicForm::ChoiceAnswered(bool ok, int32_t entry) {
  if (ok && entry >= 0 && entry < kDefaultEntry) {
    if (zu_GameSet) {
      zu_GameSet->customMusic = 1;
      zu_GameSet->customMusicName = MusicOf(entry);
    }
    Close(); // the previewed piece plays on
    return;
  }
  // A refusal also turns custom music off, so the scene's music returns even if another piece was
  // set before. Cancel differs: it leaves the setting as it is.
  if (zu_GameSet)
    zu_GameSet->customMusic = 0;
  RestoreAndClose();
}

// Decides by the settings, not by Chosen. Confirm and ChoiceAnswered therefore clear customMusic
// before calling it; otherwise the earlier custom piece would start again. The stored name is cut
// to 20 bytes.
void TW_SetBackMusicForm::RestoreAndClose() {
  const std::string music =
      zu_GameSet && zu_GameSet->customMusic ? zu_GameSet->customMusicName.substr(0, 20) : SceneMusic();
  if (!music.empty())
    PlayMusic(music);
  // Stays last, since CloseAndFreeWindow gives the window up and no member should be used
  // afterwards.
  Close();
}

void TW_SetBackMusicForm::Close() { formkit::CloseAndFreeWindow(this, W_SetBackMusicForm); }

void TW_SetBackMusicForm::LeftDown(TShiftState, int32_t x, int32_t y) { Preview(EntryAt(x, y)); }

void TW_SetBackMusicForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawText(kFontLarge, Left + 60, Top + 40, 0, 0x0540, 0, 200, 20, Title, true);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  const int32_t hot = EntryAt(mx, my);
  for (int32_t i = 0; i < kEntries; ++i) {
    const TMusicEntry &e = Entries[static_cast<std::size_t>(i)];
    c.DrawText(kFontSmall, e.left, e.top, 0, i == hot ? 0x0841 : 0x001F, 0, e.width, 20, e.caption, true);
  }
}

void TW_SetBackMusicForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void OpenBackMusicForm() { formkit::EnsureWindow(W_SetBackMusicForm).Open(); }

// Deletes at once instead of queueing, so it must not be called from a handler of either window.
// The list holds copies of the pointers, so it does not matter that each destructor empties its
// global during the loop.
void FreeSettingsWindows() {
  for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(zu_SpecialForm), static_cast<Tzu_GrBasic *>(W_SetBackMusicForm)})
    if (w) {
      // Unregistering comes first, while the object is still whole, so that no registration
      // outlives it.
      formkit::Unregister(w);
      delete w;
    }
  zu_SpecialForm = nullptr;
  W_SetBackMusicForm = nullptr;
}

} // namespace zu
