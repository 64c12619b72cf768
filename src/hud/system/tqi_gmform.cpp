/*
 * Lets a game master pick a command from a scrolling list, answer its prompts and send the result
 * to the server. ChooseCommand checks the own id and turns the clicked row into a code in
 * CommandCode, which the prompt callbacks read to choose the next step. Values gathered on the way
 * wait in GmPendingTarget, ItemTarget and GmItemCode, so only one command can be in progress at a
 * time. The scene's character list leads to a small window for jumping to or watching the picked
 * player.
 */
#include "hud/system/tqi_gmform.h"

#include "base/code_sets.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/menu_actions.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tqi_scenehandle.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TQI_GMForm> QI_GMForm;
TQI_LockForm *QI_LockForm = nullptr;
TQI_ShowAtrForm *QI_ShowAtrForm = nullptr;
TVEX_SelForm *VEX_SelForm = nullptr;
int32_t GmPendingTarget = 0;
uint16_t GmItemCode = 0;

namespace {

using namespace formkit;

// The row captions: list A, list B, list C ("=" repeats list A's caption;
// "+" is list A's caption followed by the refusal mark).
struct TRowCaption {
  const char *a;
  const char *b;
  const char *c;
};
// Caption compares these two by address, not by content, so table entries must name the constants;
// a separate "=" literal need not match.
constexpr const char *kSame = "=";
constexpr const char *kRefused = "+";
// The position in the table is the row number less one, and CodeOfRow derives the command from
// that number, so moving a row changes which command it stands for.
constexpr TRowCaption kRowCaptions[22] = {
    {"禁言", kSame, kRefused},
    {"解言", kSame, kRefused},
    {"跳到身边", kSame, kSame},
    {"断线", kSame, kSame},
    {"锁帐号", kSame, kRefused},
    {"查询同场景玩家ID", kSame, kSame},
    {"查玩家IP", kSame, kSame},
    {"抓某人到身边", kSame, kSame},
    {"帮玩家改名字", kRefused, kRefused},
    {"查询玩家被锁状况", kSame, kRefused},
    {"关人", kSame, kRefused},
    {"放人", kSame, kRefused},
    {"无", "要物品", "无"},
    {"无", "删组织", "无"},
    {"查玩家ID", kSame, kSame},
    {"查玩家属性", kSame, kSame},
    {"查玩家被关状况", kSame, kSame},
    {"观战", kSame, kSame},
    // Unlock and the battle slot, in the client's code page like the other
    // rows: their Big5 bytes read as GBK showed 秆玛 and 驹矮础佳.
    {"解锁", kSame, kRefused},
    {"地表透明", kSame, kSame},
    {"战斗插槽", kSame, kSame},
    {"查询实战经验", kSame, kSame},
};

constexpr const char *kAskId = "请输入玩家ID";

void Ask(const std::string &prompt, Tzu_TextInputForm::NumberAnswer answer) {
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber(prompt, 0, std::move(answer));
}

void AskText(const std::string &prompt, Tzu_TextInputForm::TextAnswer answer) {
  if (zu_TextInputForm)
    zu_TextInputForm->AskText(prompt, std::move(answer));
}

// The characters on the own scene, in slot order (the own one included).
std::vector<Tzu_Man *> SceneCharacters() {
  std::vector<Tzu_Man *> out;
  if (!zu_ManManager)
    return out;
  const Tzu_Man *own = zu_ManManager->GetMan(0);
  if (!own)
    return out;
  for (const auto &slot : zu_ManManager->slots)
    if (slot && slot->Scene == own->Scene)
      out.push_back(slot.get());
  return out;
}

// Leaves the deletion to the queue because a caller may still be inside the window's own click
// handler. Callers clear the window's global first, so nothing reaches it there afterwards.
void ReleaseGmWindowNow(Tzu_Form *w) {
  if (!w)
    return;
  Modal(false, w);
  Unregister(w);
  QueueFree(w);
}

} // namespace

// ---- TQI_GMListForm ----

TQI_GMListForm::TQI_GMListForm() {
  SetBounds(300, 64, 280, 368);
  SetBorderWidth(8);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex("add015");
  TrackPicture = GuiCanvas().PictureIndex("scr004");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 253, 5, 16, 16, "cls002");
  UpButton = MakeButton<Tzu_Button>(this, 230, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = MakeButton<Tzu_Button>(this, 230, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 231, 78, Height - 50);
  Thumb->OnMove = [this] { ThumbMoved(); };
}

// Lines must be filled before this call: Count is taken here, and scrolling and clicks go by Count
// rather than by Lines.
void TQI_GMListForm::Open() {
  Count = static_cast<int32_t>(Lines.size());
  VisibleRows = Count < TopRow + kRows ? Count : kRows;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

// Spreads the 240 pixels of travel over the rows that do not fit. With 10 rows hidden and TopRow 5
// the thumb stands at 78 + 240 * 5 / 10 = 198. When everything fits, the division by zero or less
// is skipped.
void TQI_GMListForm::PlaceThumb() {
  const int32_t maximum = Height - 50;
  Thumb->SetTop(Count > kRows ? 78 + (maximum - 78) * TopRow / (Count - kRows) : 78);
}

void TQI_GMListForm::ScrollUp() {
  if (TopRow > 0)
    --TopRow;
  PlaceThumb();
}

void TQI_GMListForm::ScrollDown() {
  if (TopRow < Count - kRows)
    ++TopRow;
  PlaceThumb();
}

// The inverse of PlaceThumb, rounded down: with 10 hidden rows a thumb at 198 gives 10 * 120 / 240
// = 5, and one at 317 still gives 9.
void TQI_GMListForm::ThumbMoved() {
  const int32_t maximum = Height - 50;
  if (Count > kRows && maximum > 78)
    TopRow = (Count - kRows) * (Thumb->Top - 78) / (maximum - 78);
}

// Returns the row on screen, not the line of the list; callers add TopRow. Row 0 covers 80 to 96
// and row 1 covers 101 to 117, and the gap between them gives -1.
int32_t TQI_GMListForm::RowAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  if (rx < 10 || rx > 224)
    return -1;
  for (int32_t i = 0; i < kRows; ++i)
    if (ry >= 80 + 21 * i && ry <= 96 + 21 * i)
      return i;
  return -1;
}

void TQI_GMListForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  GuiCanvas().DrawPictureRect(TrackPicture, true, {0, 0, 10, 40}, Left + 239, Top + 85);
  GuiCanvas().DrawPictureRect(TrackPicture, true, {0, 100, 10, 296}, Left + 239, Top + 125);
  PaintHeader();
  const int32_t hovered = zu_MenuHandler ? RowAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY) : -1;
  for (int32_t i = 0; i < kRows; ++i) {
    const int32_t line = TopRow + i;
    // Count dates from the last Open, while Lines may have been cleared for refilling since, so
    // both limits are checked before indexing.
    if (line < 0 || line >= Count || line >= static_cast<int32_t>(Lines.size()))
      break;
    const uint16_t colour = i == hovered || line == Selected ? 0xFFE0 : 0xFFFF;
    DrawAt(*this, 10, 80 + 21 * i, Lines[static_cast<std::size_t>(line)], colour, 300, 20);
  }
}

void TQI_GMListForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void TQI_GMListForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row < 0 || TopRow + row >= Count)
    return;
  Selected = TopRow + row;
  RowAction(Selected);
}

// ---- TQI_GMForm ----

TQI_GMForm::TQI_GMForm() {
  CloseButton->SetLeft(223);
  const int32_t id = Tzu_Role::OwnManId();
  Senior = InRange(id, 300, 400) ? 1 : 0;
  ListKind = ListKindOf(id);
  if (ListKind)
    for (int32_t row = 1; row <= 22; ++row)
      Lines.push_back(Caption(ListKind, row));
  Count = static_cast<int32_t>(Lines.size());
}

// If the window is deleted through a plain pointer while the global still holds it, release()
// keeps the unique_ptr from deleting it a second time.
TQI_GMForm::~TQI_GMForm() {
  if (QI_GMForm.get() == this)
    (void)QI_GMForm.release();
}

// The three groups share out the ids from 70 to 400; an id outside them gets 0 and an empty list.
// For example, 158 gives 1, 88 gives 2 and 200 gives 3.
int32_t TQI_GMForm::ListKindOf(int32_t id) {
  for (int32_t a : {81, 82, 86, 89, 90, 96})
    if (id == a)
      return 1;
  if (InRange(id, 157, 159))
    return 1;
  if (InRange(id, 70, 80) || InRange(id, 83, 85) || id == 87 || id == 88 || InRange(id, 91, 95) || InRange(id, 97, 100))
    return 2;
  if (InRange(id, 101, 156) || InRange(id, 160, 400))
    return 3;
  return 0;
}

// Rows and lists count from 1. Row 9 in list 2 holds kRefused and becomes list A's caption plus
// the refusal mark, while row 13 there has a caption of its own.
std::string TQI_GMForm::Caption(int32_t list, int32_t row) {
  if (row < 1 || row > 22 || list < 1 || list > 3)
    return {};
  const TRowCaption &c = kRowCaptions[row - 1];
  const char *s = list == 1 ? c.a : list == 2 ? c.b : c.c;
  if (s == kSame)
    return c.a;
  if (s == kRefused)
    return std::string(c.a) + "(无此权限)";
  return s;
}

// Row 6 is handled locally and gets 22, so the rows after it drop by one: row 7 gives 6 and row 22
// gives 21. Rows 1 to 5 keep their number.
int32_t TQI_GMForm::CodeOfRow(int32_t row) {
  if (row == 6)
    return 22;
  if (row >= 7 && row <= 22)
    return row - 1;
  return row;
}

void ToggleGmDisplaySwitches(int32_t ownId) {
  if (InRange(ownId, 90, 400))
    CharacterDisplaySwitch = CharacterDisplaySwitch ? 0 : 1;
  if (InRange(ownId, 300, 400)) {
    if (QI_SceneHandle)
      QI_SceneHandle->ShowElements = QI_SceneHandle->ShowElements ? 0 : 1;
    if (zu_NPCManager)
      zu_NPCManager->RefreshVisibility();
  }
  // No NPC display switch is kept: which NPCs it hides is not known.
}

void TQI_GMForm::PaintHeader() { DrawAt(*this, 35, 15, "澜屿GM特异功能", 0x07FF, 300, 20, kFontLarge); }

void TQI_GMForm::RowAction(int32_t line) { ChooseCommand(line); }

// The callback captures nothing and looks the window up again, because it may be gone by the time
// the player answers. The other prompts here do the same.
void TQI_GMForm::AskId(const std::string &prompt) {
  Ask(prompt, [](bool ok, int32_t n) {
    if (QI_GMForm)
      QI_GMForm->OnTargetId(ok, n);
  });
}

void TQI_GMForm::ClearAfterRequest() {
  text.clear();
  GmPendingTarget = 0;
}

void TQI_GMForm::ChooseCommand(int32_t line) {
  // Only for the server's game masters; the server still decides.
  if (!GameMasterFlag)
    return;
  const int32_t row = line + 1;
  CommandCode = static_cast<uint8_t>(row);
  const int32_t id = Tzu_Role::OwnManId();
  // These ids may use just four rows, and any other ends silently; this comes before the refusal
  // check, so id 355 choosing row 1 sees no note.
  if (InRange(id, 351, 360) && row != 3 && row != 6 && row != 7 && row != 16)
    return;
  if (InRange(id, 70, 400)) {
    const bool listA = ListKind == 1;
    const bool refused =
        row == 1 || row == 2 || row == 5 || row == 10 || row == 11 || row == 12 || row == 19 || (!listA && row == 9);
    if (refused) {
      SystemNote("无此权限");
      return;
    }
  }
  const int32_t code = CodeOfRow(row);
  CommandCode = static_cast<uint8_t>(code);
  switch (code) {
  case 1:
  case 2:
  case 3:
  case 4:
  case 5:
  case 6:
  case 7:
  case 8:
  case 10:
  case 11:
  case 18:
  case 21:
    AskId(kAskId);
    return;
  case 22:
    if (Senior)
      ListSceneCharacters();
    return;
  case 9:
  case 16:
    // These two name no player, so the code fills the target argument as well.
    if (zu_MsgSender)
      zu_MsgSender->SendGmCommand(code, code);
    ClearAfterRequest();
    // The window goes with its global; it is deleted at the next frame,
    // after this click has been handled.
    if (QI_GMForm.get() == this)
      (void)QI_GMForm.release();
    ReleaseGmWindowNow(this);
    return;
  case 12:
    Ask("请输入ID", [](bool ok, int32_t n) {
      if (QI_GMForm)
        QI_GMForm->OnSecondNumber(ok, n);
    });
    return;
  case 13:
    AskText("请输入组织名称", [](bool ok, const std::string &t) {
      if (QI_GMForm)
        QI_GMForm->OnOrgName(ok, t);
    });
    return;
  case 14:
    AskText("请输入玩家姓名", [](bool ok, const std::string &t) {
      if (QI_GMForm)
        QI_GMForm->OnNameEntered(ok, t);
    });
    return;
  // Seniors enter the minutes first and reach the id prompt through OnItemCodeOrMinutes; others go
  // straight to it. Both paths end in OnTargetId.
  case 15:
    if (Senior)
      Ask("请输入监控时间(分钟)", [](bool ok, int32_t m) {
        if (QI_GMForm)
          QI_GMForm->OnItemCodeOrMinutes(ok, m);
      });
    else
      AskId(kAskId);
    return;
  case 17:
    Ask(kAskId, [](bool ok, int32_t n) {
      if (QI_GMForm)
        QI_GMForm->OnWatchId(ok, n);
    });
    return;
  case 19:
    if (zu_MenuHandler)
      zu_MenuHandler->GmCode = 19;
    ToggleGmDisplaySwitches(id);
    return;
  case 20:
    if (InRange(id, 90, 400))
      AskId("请输入场次号码");
    return;
  default:
    return;
  }
}

void TQI_GMForm::OnTargetId(bool ok, int32_t n) {
  // A cancelled or empty prompt sends nothing, whatever the command.
  if (!ok || n < 0)
    return;
  // Codes 8, 10 and 5 need a second answer: the id waits in GmPendingTarget, and the return skips
  // ClearAfterRequest, which would zero it.
  switch (CommandCode) {
  case 8:
    GmPendingTarget = n;
    AskText("请输入新名字", [](bool ok2, const std::string &t) {
      if (QI_GMForm)
        QI_GMForm->OnNameEntered(ok2, t);
    });
    return;
  case 10:
    GmPendingTarget = n;
    Ask("请输入天数(3 or 7)", [](bool ok2, int32_t d) {
      if (QI_GMForm)
        QI_GMForm->OnSecondNumber(ok2, d);
    });
    return;
  case 5:
    GmPendingTarget = n;
    Ask("请输入锁帐号时间(分钟)", [](bool ok2, int32_t m) {
      if (QI_GMForm)
        QI_GMForm->OnLockMinutes(ok2, m);
    });
    return;
  default:
    break;
  }
  // The number sent can differ from CommandCode: row 22 has code 21 and goes out as 20, and 18
  // goes out as 17. Code 20 keeps its number and adds a second request.
  int32_t code = CommandCode;
  if (code == 15) {
    RunMenuAction("gm repeat", 1);
    storedValue = n;
  }
  if (code == 18)
    code = 17;
  if (code == 3)
    LastJumpTarget = n;
  if (code == 20 && n > 0xFFFF)
    return; // the battle number travels as 16 bits
  if (zu_MsgSender) {
    zu_MsgSender->SendGmCommand(n, code == 21 ? 20 : code);
    if (code == 20)
      zu_MsgSender->SendRequest150Indexed(3, n);
  }
  ClearAfterRequest();
}

// For code 8 the player is already in GmPendingTarget; code 14 has only the name. The name is not
// an argument of the send but stays in text during it, so clearing comes after.
void TQI_GMForm::OnNameEntered(bool ok, const std::string &name) {
  if (!ok)
    return;
  text = name;
  if (zu_MsgSender)
    zu_MsgSender->SendGmCommand(GmPendingTarget, CommandCode);
  ClearAfterRequest();
}

void TQI_GMForm::OnSecondNumber(bool ok, int32_t n) {
  if (!ok || n < 0)
    return;
  if (CommandCode == 10) {
    if (n > 255)
      return;
    if (zu_MsgSender)
      zu_MsgSender->SendGmPrisonCommand(GmPendingTarget, 10, n);
    ClearAfterRequest();
    return;
  }
  if (CommandCode == 12) {
    if (n > 0xFFFF)
      return;
    // ItemTarget outlives the ClearAfterRequest below, which zeroes GmPendingTarget; OnItemAmount
    // needs the id for the final request.
    ItemTarget = n;
    Ask("请输入物品名称", [](bool ok2, int32_t m) {
      if (QI_GMForm)
        QI_GMForm->OnItemCodeOrMinutes(ok2, m);
    });
    if (zu_MsgSender)
      zu_MsgSender->SendGmItemCommand(GmPendingTarget, 12, n);
    ClearAfterRequest();
  }
}

void TQI_GMForm::OnOrgName(bool ok, const std::string &name) {
  if (!ok)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendGmTextCommand(GmPendingTarget, 13, name);
  ClearAfterRequest();
}

void TQI_GMForm::OnLockMinutes(bool ok, int32_t minutes) {
  if (!ok || minutes < 0 || minutes > 0xFFFF)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendGmItemCommand(GmPendingTarget, 5, minutes);
  ClearAfterRequest();
}

// Serves two commands: the minutes for code 15, otherwise the item code for code 12. The limit of
// 0xFFFF keeps the narrowing to 16 bits from changing the value.
void TQI_GMForm::OnItemCodeOrMinutes(bool ok, int32_t m) {
  if (!ok || m < 0 || m > 0xFFFF)
    return;
  if (CommandCode == 15) {
    repeatMinutes = m;
    Ask("    请输入玩家ID        （Monitor）", [](bool ok2, int32_t n) {
      if (QI_GMForm)
        QI_GMForm->OnTargetId(ok2, n);
    });
    return;
  }
  GmItemCode = static_cast<uint16_t>(m);
  Ask("请选择数量", [](bool ok2, int32_t k) {
    if (QI_GMForm)
      QI_GMForm->OnItemAmount(ok2, k);
  });
}

void TQI_GMForm::OnItemAmount(bool ok, int32_t k) {
  if (!ok || k < 0 || k > 255)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendGmValueCommand(ItemTarget, 12, GmItemCode, k);
  ClearAfterRequest();
}

// The choice window also calls this, with ok set to true. The menu handler gets the code and
// target even when no battle can start; the guard lets PrepareFieldBattle run only if the request
// can follow.
void TQI_GMForm::OnWatchId(bool ok, int32_t n) {
  if (!ok || n < 0)
    return;
  if (zu_MenuHandler) {
    zu_MenuHandler->GmValue = n;
    zu_MenuHandler->GmCode = 17;
  }
  if (!zu_SceneCtrl || !BattleControllerExists() || !zu_MsgSender)
    return;
  int32_t target = n;
  zu_SceneCtrl->PrepareFieldBattle(target, 1, 6, 2, 1, 0);
  HudBattle().sendBattleRequest(target, 0, 0);
}

// Line k of the list must stay entry k of SceneCharacters, because PickCharacter gathers the
// characters again and indexes them by its argument.
void TQI_GMForm::ListSceneCharacters() {
  TQI_ShowAtrForm &w = ShowAtrFormForFill();
  // The nickname's label in the client's own code page: the Big5 bytes of
  // 暱稱 read as GBK showed 际嘿.
  for (Tzu_Man *m : SceneCharacters())
    w.Lines.push_back("玩家ID:" + IntToStr(m->RoleId) + "  昵称:" + m->GetName());
  w.Open();
}

// ---- TQI_LockForm ----

TQI_LockForm::TQI_LockForm() = default;

// Deletion can come a frame after the window was given up, when the global may already point to a
// newer one, so only its own pointer is cleared.
TQI_LockForm::~TQI_LockForm() {
  if (QI_LockForm == this)
    QI_LockForm = nullptr;
}

void TQI_LockForm::PaintHeader() { DrawAt(*this, 15, 15, "玩家ID    被锁原因    剩余时间", 0x07FF, 300, 20); }

// ---- TQI_ShowAtrForm ----

TQI_ShowAtrForm::TQI_ShowAtrForm() = default;

TQI_ShowAtrForm::~TQI_ShowAtrForm() {
  if (QI_ShowAtrForm == this)
    QI_ShowAtrForm = nullptr;
}

void TQI_ShowAtrForm::PickCharacter(int32_t k) {
  // The choice needs the command window, which keeps the picked player.
  if (!QI_GMForm)
    return;
  formkit::EnsureWindow(VEX_SelForm);
  const std::vector<Tzu_Man *> people = SceneCharacters();
  if (k >= 0 && k < static_cast<int32_t>(people.size()))
    QI_GMForm->SelectedPlayer = people[static_cast<std::size_t>(k)]->RoleId;
  VEX_SelForm->Open();
}

// ---- TVEX_SelForm ----

namespace {
constexpr const char *kSelChoices[2] = {"1.跳到玩家身边", "2.观战"};
}

TVEX_SelForm::TVEX_SelForm() {
  SetBounds(330, 150, 196, 144);
  SetBorderWidth(8);
  UseFrameStyle3();
  Picture = GuiCanvas().PictureIndex("add004");
  CancelButton = MakeButton<Tzu_Button>(this, 66, 100, 48, 20, IsSimplifiedText(false) ? "flw003s" : "flw003");
  CancelButton->OnClick = [this] { Close(); };
}

TVEX_SelForm::~TVEX_SelForm() {
  if (VEX_SelForm == this)
    VEX_SelForm = nullptr;
}

// Returns 1 or 2, or 0 for a miss; the second choice is hit from Top + 68 to Top + 84. The right
// edge follows size(), which counts bytes, not characters.
int32_t TVEX_SelForm::ChoiceAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t right = Left + 12 * static_cast<int32_t>(std::string(kSelChoices[i]).size());
    if (x >= Left + 28 && x <= right && y >= Top + 45 + 23 * i && y <= Top + 61 + 23 * i)
      return i + 1;
  }
  return 0;
}

void TVEX_SelForm::Open() {
  Focus(this);
  Modal(true, this);
}

// The global is cleared first so that a later opening does not pick up the window waiting to be
// freed.
void TVEX_SelForm::Close() {
  VEX_SelForm = nullptr;
  ReleaseGmWindowNow(this);
}

void TVEX_SelForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 38, 20, "请选择此特殊功能", 0x001F, 192, 12);
  const int32_t hovered = zu_MenuHandler ? ChoiceAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY) : 0;
  for (int32_t i = 0; i < 2; ++i) {
    const int32_t width = 12 * static_cast<int32_t>(std::string(kSelChoices[i]).size());
    DrawAt(*this, 28, 45 + 23 * i, kSelChoices[i], hovered == i + 1 ? 0xF800 : 0x001F, width, 16);
  }
}

void TVEX_SelForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// Any click ends the choice, even one that misses both lines. The player is read first, because
// the command window that holds it is given up below.
void TVEX_SelForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t choice = ChoiceAt(x, y);
  const int32_t player = QI_GMForm ? QI_GMForm->SelectedPlayer : 0;
  if (choice == 1 && zu_MsgSender && QI_GMForm)
    zu_MsgSender->SendGmCommand(player, 3);
  else if (choice == 2 && QI_GMForm)
    QI_GMForm->OnWatchId(true, player);
  Close();
  if (QI_ShowAtrForm) {
    TQI_ShowAtrForm *w = QI_ShowAtrForm;
    QI_ShowAtrForm = nullptr;
    ReleaseGmWindowNow(w);
  }
  if (QI_GMForm) {
    TQI_GMForm *w = QI_GMForm.release();
    Hide(w);
    ReleaseGmWindowNow(w);
  }
}

// ---- openers ----

void OpenGmCommandWindow() {
  const int32_t id = Tzu_Role::OwnManId();
  if (!GameMasterFlag || !InRange(id, 70, 400))
    return;
  RunMenuAction("gm repeat", 0);
  if (!QI_GMForm) {
    QI_GMForm = std::make_unique<TQI_GMForm>();
    Register(QI_GMForm.get());
  }
  QI_GMForm->Open();
}

// The target lives in the command window, so there is nothing to repeat once that window has been
// released.
void RepeatGmJump() {
  if (!GameMasterFlag || !QI_GMForm || !zu_SceneCtrl || QI_GMForm->LastJumpTarget == 0)
    return;
  if (zu_MsgSender)
    zu_MsgSender->SendGmCommand(QI_GMForm->LastJumpTarget, 3);
}

// Fill the returned window's Lines, then call Open. Without the reset, a TopRow of 15 left from a
// longer list would make Paint stop at once on 5 new lines and show nothing.
TQI_LockForm &LockFormForFill() {
  formkit::EnsureWindow(QI_LockForm).Lines.clear();
  QI_LockForm->TopRow = 0;
  QI_LockForm->Selected = -1;
  return *QI_LockForm;
}

TQI_ShowAtrForm &ShowAtrFormForFill() {
  formkit::EnsureWindow(QI_ShowAtrForm).Lines.clear();
  QI_ShowAtrForm->TopRow = 0;
  QI_ShowAtrForm->Selected = -1;
  return *QI_ShowAtrForm;
}

} // namespace zu
