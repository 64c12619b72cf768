/*
 * Lets the player write a subject and a wish for a sky lantern, pick samples for both, and send it
 * to a player clicked in the world or entered by name. The form hides while the recipient is asked
 * for, but keeps the texts and ItemId until the answer arrives in PickAnswer or NameAnswer. Both
 * go on to Send, which passes the subject with the lantern and leaves the wish to ShowWishLine.
 * The two sample lists are separate windows, built on first use and freed by CloseLists or the
 * destructor.
 */
#include "features/social/tty_airlightform.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "features/social/tty_airlightlist.h"
#include "features/social/tty_textinputform.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/memos/tty_generalmemo.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

Tty_AirLightForm *ty_AirLightForm = nullptr;

namespace {

using namespace formkit;

constexpr int32_t kLanternPickShape = 7;
constexpr uint16_t kLanternLabel = 0x07E0;
const char *const kSubjectHint = "主题范例";
const char *const kWishHint = "点选右边箭头按钮可挑选经典愿望";

// Takes the pointer by reference and nulls it, so the next click on the arrow builds a new list
// instead of using the freed one.
void FreeList(Tty_AirLightList *&list) {
  if (!list)
    return;
  Unregister(list);
  QueueFree(list);
  list = nullptr;
}

} // namespace

// The position in this table is the item number PickSubject gets, and the wishes are built from it
// too, so a change here also shifts the wishes.
const std::vector<std::string> &LanternSubjects() {
  static const std::vector<std::string> table = {
      "平安", "健康", "发财", "如意", "吉祥", "长寿", "团圆", "顺利", "快乐", "幸福", "美满", "姻缘",     "学业",
      "事业", "功名", "武运", "安康", "富贵", "福气", "好运", "祈福", "还愿", "思念", "祝福", "心想事成", "步步高升"};
  return table;
}

const std::vector<std::string> &LanternWishes() {
  // The client's own table: each subject's wish for the family, for a
  // friend, for a sweetheart and for oneself, and two for everyone.
  static const std::vector<std::string> table = [] {
    std::vector<std::string> out;
    const char *const whom[4] = {"愿家人", "愿好友", "愿心上人", "愿自己"};
    for (const std::string &subject : LanternSubjects())
      for (const char *w : whom)
        if (out.size() < 100)
          out.push_back(std::string(w) + "年年" + subject + "，天灯高飞，所求皆得。");
    out.push_back("愿江湖太平，天下再无纷争，四海之内皆兄弟。");
    out.push_back("愿天灯载着我的心愿，飞过千山万水，落在你的窗前。");
    return out;
  }();
  return table;
}

Tty_AirLightForm::Tty_AirLightForm() {
  SetBounds(80, 100, 400, 300);
  TGuiCanvas &canvas = GuiCanvas();
  const bool simplified = IsSimplifiedText(false);
  Picture = canvas.PictureIndex(simplified ? "tnd001s" : "tnd001");
  // The overlays are loaded only for simplified text; Paint draws them under the same condition.
  if (simplified) {
    Overlay1 = canvas.PictureIndex("tnd001s1");
    Overlay2 = canvas.PictureIndex("tnd001s2");
  }
  CloseButton = MakeButton<Tzu_CloseButton>(this, 600, 25, 16, 16, "cls002");
  CloseButton->OnClick = [this] { CloseLists(); };
  TypeNameButton = MakeButton<Tzu_Button>(this, 358, 215, 90, 25, TextModePictureName("lvr003").c_str());
  TypeNameButton->OnClick = [this] { TypeNameClick(); };
  PickPlayerButton = MakeButton<Tzu_Button>(this, 184, 215, 90, 25, TextModePictureName("lvr002").c_str());
  PickPlayerButton->OnClick = [this] { PickPlayerClick(); };
  SubjectArrow = MakeButton<Tzu_Button>(this, 210, 70, 16, 18, "tnd004");
  SubjectArrow->OnClick = [this] { SubjectListClick(); };
  WishArrow = MakeButton<Tzu_Button>(this, 599, 94, 16, 18, "tnd004");
  WishArrow->OnClick = [this] { WishListClick(); };
  MemoUp = MakeButton<Tzu_Button>(this, 601, 124, 13, 12, "tnd002");
  MemoDown = MakeButton<Tzu_Button>(this, 601, 195, 13, 12, "tnd003");
  MemoThumb = MakeListThumb(this, 603, 134, 185);
  SubjectEditor = MakeEditor<Tzu_Editor>(this, 237, 66, 100, 26, "", kSubjectBytes);
  SubjectEditor->Picture = -1;
  WishMemo = new Tty_AirLightMemo(this);
  WishMemo->SetBounds(31, 119, 570, 80);
  WishMemo->VisibleRows = 4;
  SubjectLabel = new Tzu_Label(this);
  SubjectLabel->MoveTo(127, 71);
  WishLabel = new Tzu_Label(this);
  WishLabel->MoveTo(127, 95);
  for (Tzu_Label *l : {SubjectLabel, WishLabel}) {
    l->Transparent = true;
    l->SetFontColor(kLanternLabel);
    l->SetBackColor(0);
  }
  SubjectLabel->SetCaption(kSubjectHint);
  WishLabel->SetCaption(kWishHint);
  // Runs after all widgets are created, since it switches on only the children that exist at this
  // point.
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
  Visible = true;
}

Tty_AirLightForm::~Tty_AirLightForm() {
  // The lists are registered windows of their own, so the form has to take them off the register
  // and delete them itself.
  for (Tty_AirLightList *list : {SubjectList, WishList})
    if (list) {
      Unregister(list);
      delete list;
    }
  if (ty_AirLightForm == this)
    ty_AirLightForm = nullptr;
}

// The form is reused from lantern to lantern, so everything left from the last one is cleared, the
// item id included.
void Tty_AirLightForm::Reset() {
  SubjectLabel->SetCaption(kSubjectHint);
  WishLabel->SetCaption(kWishHint);
  SubjectEditor->Clear();
  WishMemo->Clear();
  RecipientName.clear();
  Subject.clear();
  Wish.clear();
  ItemId = 0;
}

void Tty_AirLightForm::Open() {
  // The wish's memo, where the caret stands, takes the keys typed at once.
  Focus(WishMemo);
  Modal(true, this);
  PickPlayerButton->SetLeft(184);
  PickPlayerButton->SetTop(215);
  TypeNameButton->SetVisible(true);
}

// Also ends the modal state, which both ways of choosing a recipient need before the form hides.
void Tty_AirLightForm::CloseLists() {
  FreeList(SubjectList);
  FreeList(WishList);
  SubjectListOpen = WishListOpen = 0;
  Modal(false, this);
}

void Tty_AirLightForm::Hide() { QueueHide(this); }

// Joins the memo's lines into one text. Each line loses its last byte, is trimmed and gets one
// blank after it: "abc " and "de " become "abc de". The test for an empty line keeps size() - 1
// from wrapping around.
std::string Tty_AirLightForm::WishText() const {
  std::string text;
  for (const std::string &line : WishMemo->Lines)
    text += Trim(line.substr(0, line.empty() ? 0 : line.size() - 1)) + " ";
  return Trim(text);
}

void Tty_AirLightForm::Send(int32_t roleId) {
  // The editor counts, not the label above it, so a sample changed by hand is sent as changed.
  Subject = SubjectEditor->Text.substr(0, kSubjectBytes);
  Wish = WishText();
  if (zu_MsgSender)
    zu_MsgSender->SendSkyLantern(roleId, ItemId, TypedTextToServer(Subject, TypedTextForm::AsTyped));
  // The wish is not part of the lantern request; it travels in the chat message sent from here.
  ShowWishLine(roleId);
}

// The form has to be out of the way so that a player in the world can be clicked. The answer goes
// through the global pointer, as the form may be gone by then.
void Tty_AirLightForm::PickPlayerClick() {
  CloseLists();
  Hide();
  if (!zu_Cursor)
    return;
  zu_Cursor->SetShape(kLanternPickShape);
  zu_Cursor->BeginTargetPick([] {
    if (ty_AirLightForm)
      ty_AirLightForm->PickAnswer();
  });
}

void Tty_AirLightForm::PickAnswer() {
  // Takes whatever the mouse is over at the moment of the click. Only a Tzu_Man with a positive
  // role id will do; otherwise a note is shown, nothing is sent and the cursor is not reset.
  const auto *man = dynamic_cast<const Tzu_Man *>(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
  if (!man || man->RoleId <= 0) {
    SystemNote("赠送天灯请点选玩家");
    return;
  }
  RecipientName = man->GetName();
  Send(man->RoleId);
  if (zu_Cursor)
    zu_Cursor->Reset();
}

void Tty_AirLightForm::TypeNameClick() {
  CloseLists();
  Hide();
  if (ty_TextInputForm)
    ty_TextInputForm->Ask("请输入接收天灯的玩家姓名(可点选下拉按钮使用玩家名单)", Tty_TextInputForm::kFriends,
                          [](bool ok, const std::string &name) {
                            if (ty_AirLightForm)
                              ty_AirLightForm->NameAnswer(ok, name);
                          });
}

void Tty_AirLightForm::NameAnswer(bool ok, const std::string &name) {
  if (!ok)
    return;
  // Without a player manager the index is -1, so the next line touches the manager only when it
  // exists.
  const int32_t index = zu_PlayerManager ? zu_PlayerManager->IndexOfName(name) : -1;
  const Tzu_Player *p = index >= 0 ? zu_PlayerManager->GetPlayer(index) : nullptr;
  if (!p || p->roleId <= 0) {
    SystemNote("无此玩家或玩家未上线，所以无法送天灯");
    return;
  }
  RecipientName = name;
  // The name only serves the texts; the server is given the role id found for it.
  Send(p->roleId);
}

void Tty_AirLightForm::ShowWishLine(int32_t roleId) {
  std::string data;
  // The chat data starts with the recipient's role id as four little-endian bytes, with the wish
  // right behind: id 0x1234 goes out as 34 12 00 00. It is sent even when the wish is empty.
  PutI32LE(data, roleId);
  if (StageLinks().sendChat)
    StageLinks().sendChat(TStageChat::Wish, data + TypedTextToServer(Wish, TypedTextForm::AsTyped));
  std::string line;
  // The player's own chat shows the wish with both names. Without a wish it says that the lantern
  // was given in silence, with a wording of its own when the recipient is the player.
  if (!Wish.empty())
    line = "<愿>" + (zu_Role ? zu_Role->GetName() : std::string()) + ": " + RecipientName + "," + Wish;
  else if (zu_Role && roleId == zu_Role->RoleId)
    line = "<愿>你默然不语地送了一个天灯给自己";
  else
    line = "<愿>你默然不语地送了一个天灯给" + RecipientName;
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine(line, 14, -1, 1);
}

// The flag flips on each click and its old value decides: 1 hides the list, 0 shows it. A hidden
// list is kept and used again.
void Tty_AirLightForm::SubjectListClick() {
  const uint8_t was = SubjectListOpen;
  SubjectListOpen ^= 1;
  if (was == 1) {
    if (SubjectList)
      SubjectList->Hide();
    return;
  }
  if (!SubjectList) {
    SubjectList = new Tty_AirLightList("tnd005");
    SubjectList->OnPick = [this](int32_t item) { PickSubject(item); };
    Register(SubjectList);
  }
  // Set on each opening, so the list stands under its field wherever the form is at that time.
  SubjectList->Left = Left + 123;
  SubjectList->Top = Top + 87;
  SubjectList->Items = LanternSubjects();
  SubjectList->RowsPerPage = kSampleRows;
  SubjectList->Show(0);
}

void Tty_AirLightForm::WishListClick() {
  const uint8_t was = WishListOpen;
  WishListOpen ^= 1;
  if (was == 1) {
    if (WishList)
      WishList->Hide();
    return;
  }
  if (!WishList) {
    WishList = new Tty_AirLightList("tnd006");
    WishList->OnPick = [this](int32_t item) { PickWish(item); };
    Register(WishList);
  }
  WishList->Left = Left + 123;
  WishList->Top = Top + 112;
  WishList->Items.clear();
  for (const std::string &w : LanternWishes())
    WishList->Items.push_back(CutGbkText(w, kWishShownBytes));
  WishList->RowsPerPage = kSampleRows;
  WishList->Show(1);
}

void Tty_AirLightForm::PickSubject(int32_t item) {
  const std::vector<std::string> &subjects = LanternSubjects();
  if (item < 0 || item >= static_cast<int32_t>(subjects.size()))
    return;
  const std::string &s = subjects[static_cast<std::size_t>(item)];
  SubjectLabel->SetCaption(s);
  SubjectEditor->SetText(s);
  // The flag goes back to 0 with the hiding, otherwise the next click on the arrow would hide the
  // list instead of opening it.
  SubjectListOpen = 0;
  if (SubjectList)
    SubjectList->Hide();
  Focus(SubjectEditor);
}

void Tty_AirLightForm::PickWish(int32_t item) {
  const std::vector<std::string> &wishes = LanternWishes();
  if (item < 0 || item >= static_cast<int32_t>(wishes.size()))
    return;
  const std::string &w = wishes[static_cast<std::size_t>(item)];
  // The label gets the cut text, the memo below the whole wish, and it is the memo that is sent.
  WishLabel->SetCaption(CutGbkText(w, kWishShownBytes));
  WishMemo->Clear();
  // The added blank fits WishText, which drops the last byte of a line; that way the blank is lost
  // and not half of a two-byte character.
  WishMemo->SetText(w + " ");
  WishMemo->CaretToLineEnd();
  WishListOpen = 0;
  if (WishList)
    WishList->Hide();
  Focus(WishMemo);
}

void Tty_AirLightForm::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  if (IsSimplifiedText(false)) {
    c.DrawPicture(Overlay1, true, Left + 239, Top + 27);
    c.DrawPicture(Overlay2, true, Left + 27, Top + 65);
  }
}

void Tty_AirLightForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// Clears only the flags, so the next click on either arrow opens its list.
void Tty_AirLightForm::LeftDown(TShiftState, int32_t, int32_t) { SubjectListOpen = WishListOpen = 0; }

void Tty_AirLightForm::ContentScrolled() { SubjectListOpen = WishListOpen = 0; }

void OpenSkyLanternWindow(uint16_t itemId) {
  formkit::EnsureWindow(ty_AirLightForm).Reset();
  // Has to come after Reset, which sets the item id to 0, and before the player can send anything.
  ty_AirLightForm->ItemId = itemId;
  ty_AirLightForm->Open();
}

} // namespace zu
