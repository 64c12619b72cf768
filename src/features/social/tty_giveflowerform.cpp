/*
 * Runs the writing and sending of a love message with a flower, using a main window and a separate
 * phrase list window. A picked phrase goes from Tty_ListBox by index to PickPhrase, which fills
 * the memo. Both ways of naming a recipient hide the windows, wait for a callback and end in
 * SendFlower, which needs Message filled beforehand. SendFlower stores the pending message and
 * name, requests the flower and lets ShowFlowerLoveLine build the chat lines from them.
 * RecipientMode tells which kind of answer is still wanted.
 */
#include "features/social/tty_giveflowerform.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "features/social/tty_textinputform.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

// Null while no flower window exists. Callbacks and child controls test it before use, since the
// window can be freed while an answer is outstanding.
Tty_GiveFlowerForm *ty_GiveFlowerForm = nullptr;
std::string PendingLoveMessage;
std::string PendingLoveRecipient;

namespace {

using namespace formkit;

constexpr int32_t kFlowerPickShape = 7;
// Top position and travel of each thumb. The constructors pass the same values as drag limits, so
// dragging and the scroll formulas agree.
constexpr int32_t kPhraseThumbMin = 17, kPhraseThumbSpan = 50;
constexpr int32_t kFlowerMemoThumbMin = 100, kFlowerMemoThumbSpan = 52;
const char *const kPhraseHint = "点选右边箭头按钮可挑选经典情话";

// The id takes exactly four bytes, which ShowFlowerLoveLine relies on when it splits the message
// at byte 4.
std::string IdBytes(int32_t id) {
  std::string s;
  PutI32LE(s, id);
  return s;
}

} // namespace

const std::vector<std::string> &LovePhrases() {
  // The client's own table of 53 phrases: the first sayings alone, the rest
  // as pairs of them.
  static const std::vector<std::string> table = [] {
    const std::vector<std::string> sayings = {
        "愿得一心人，白首不相离。",
        "身无彩凤双飞翼，心有灵犀一点通。",
        "两情若是久长时，又岂在朝朝暮暮。",
        "曾经沧海难为水，除却巫山不是云。",
        "在天愿作比翼鸟，在地愿为连理枝。",
        "山有木兮木有枝，心悦君兮君不知。",
        "执子之手，与子偕老。",
        "愿我如星君如月，夜夜流光相皎洁。",
        "入我相思门，知我相思苦。",
        "一日不见，如三秋兮。",
        "玲珑骰子安红豆，入骨相思知不知。",
    };
    std::vector<std::string> out = sayings;
    // Each round of 11 pairs a saying with a partner one place further on: i = 0 joins sayings 0
    // and 1, i = 11 joins 0 and 2. The 42 pairs need offsets 1 to 4 only, so no saying meets
    // itself and no pair repeats.
    for (std::size_t i = 0; out.size() < 53; ++i)
      out.push_back(sayings[i % sayings.size()] + sayings[(i / sayings.size() + i + 1) % sayings.size()]);
    return out;
  }();
  return table;
}

// ---- Tty_Memo ----

void Tty_Memo::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  // Only the flag is cleared, the list window is not hidden here. The next click on the arrow
  // button therefore takes the showing branch of PhraseListClick.
  TDul_Memo::LeftDown(shift, x, y);
  if (ty_GiveFlowerForm)
    ty_GiveFlowerForm->PhraseListOpen = 0;
}

// ---- Tty_ListBox ----

Tty_ListBox::Tty_ListBox(Tzu_GrBasic *owner) : Tzu_ListBox(owner) {
  GlyphWidth = 12;
  GlyphHeight = kRowHeight;
  AutoSize = false;
}

void Tty_ListBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const TPoint o = Origin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  const int32_t n = static_cast<int32_t>(Items.size());
  // Four rows are drawn although scrolling counts in pages of three. At the last start, 50 of 53
  // phrases, the size test ends the loop after three rows.
  for (int32_t k = 0; k < kRowsShown && FirstShown + k < n; ++k) {
    const std::string shown = Items[static_cast<std::size_t>(FirstShown + k)].substr(0, kShownBytes);
    const int32_t ry = y + 10 + kRowHeight * k;
    // The lit width of 624 is kShownBytes times 12, the room of the longest text shown. A lit row
    // swaps its font and back colours.
    const bool lit = PtInRectXY({x + 9, ry, x + 9 + 624, ry + kRowHeight}, handler.MouseX, handler.MouseY);
    PutText(kFontSmall, x + 9, ry, 0, lit ? 0x07E0 : 0xF800, lit ? 0xF800 : 0, 440, kRowHeight, shown, !lit);
  }
  // The list takes the mouse over every row it draws: a shorter area would
  // light the last row under the mouse while a click on it fell through to
  // the window beneath. The area stops at the arrow column all the way
  // down: the arrows and the whole thumb take their own clicks, where the
  // list would pick the long phrase drawn under them instead.
  if (PtInRectXY({x, y - 2, x + kArrowColumn, y + 10 + kRowHeight * kRowsShown}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void Tty_ListBox::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_ListBox::LeftDown(shift, x, y);
  const TPoint o = Origin();
  const int32_t lx = o.X + Left, ly = o.Y + Top;
  const int32_t n = static_cast<int32_t>(Items.size());
  for (int32_t k = 0; k < kRowsShown && FirstShown + k < n; ++k) {
    const auto len = static_cast<int32_t>(
        std::min<std::size_t>(Items[static_cast<std::size_t>(FirstShown + k)].size(), kShownBytes));
    const int32_t ry = ly + 10 + kRowHeight * k;
    // The click area follows the text, 12 pixels for each shown byte: a phrase of 20 bytes reaches
    // from 20 to 260, and a click to its right picks nothing.
    if (PtInRectXY({lx + 20, ry, lx + 20 + 12 * len, ry + kRowHeight}, x, y)) {
      if (ty_GiveFlowerForm)
        ty_GiveFlowerForm->PickPhrase(FirstShown + k);
      return;
    }
  }
}

// ---- Tty_ListBoxForm ----

Tty_ListBoxForm::Tty_ListBoxForm() {
  // With the flower window at its starting place of 100, 160, its phrase label stands at 222, 223,
  // so the list opens just below it.
  SetBounds(218, 241, 452, 95);
  Picture = GuiCanvas().PictureIndex("lvr007");
  List = new Tty_ListBox(this);
  List->SetBounds(0, 0, 440, 50);
  // The items must keep the order of LovePhrases, because a click hands over only the index and
  // PickPhrase looks it up in that table.
  for (const std::string &p : LovePhrases())
    List->Items.push_back(p);
  UpButton = MakeButton<Tzu_Button>(this, 433, 6, 12, 12, "lvr008");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = MakeButton<Tzu_Button>(this, 433, 77, 12, 12, "lvr009");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 435, kPhraseThumbMin, kPhraseThumbMin + kPhraseThumbSpan);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
}

void Tty_ListBoxForm::ScrollUp() {
  if (List->FirstShown > 0)
    --List->FirstShown;
  PlaceThumb();
}

void Tty_ListBoxForm::ScrollDown() {
  if (List->FirstShown < static_cast<int32_t>(List->Items.size()) - kPageRows)
    ++List->FirstShown;
  PlaceThumb();
}

// With 53 phrases there are 50 steps on 50 pixels of travel, so each pixel is one phrase: a thumb
// at 42 gives start 25. A list of one page or less stays at 0.
void Tty_ListBoxForm::ThumbMoved() {
  const auto n = static_cast<int32_t>(List->Items.size());
  List->FirstShown = n > kPageRows ? (Thumb->Top - kPhraseThumbMin) * (n - kPageRows) / kPhraseThumbSpan : 0;
}

void Tty_ListBoxForm::PlaceThumb() {
  const auto n = static_cast<int32_t>(List->Items.size());
  // The test for n comes before the division, which would otherwise divide by zero at exactly one
  // page.
  Thumb->Top = List->FirstShown == 0 || n <= kPageRows
                   ? kPhraseThumbMin
                   : kPhraseThumbMin + List->FirstShown * kPhraseThumbSpan / (n - kPageRows);
}

void Tty_ListBoxForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tty_ListBoxForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tty_GiveFlowerForm ----

Tty_GiveFlowerForm::Tty_GiveFlowerForm() {
  SetBounds(100, 160, 613, 237);
  Picture = GuiCanvas().PictureIndex(TextModePictureName("lvr001"));
  CloseButton = MakeButton<Tzu_CloseButton>(this, 576, 21, 16, 16, "cls002");
  // Closing goes through CloseAndFree, which frees the window instead of just hiding it.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  PhraseLabel = new Tzu_Label(this);
  PhraseLabel->MoveTo(122, 63);
  PhraseLabel->Transparent = true;
  PhraseLabel->SetFontColor(0xF800);
  PhraseLabel->SetBackColor(0);
  PhraseLabel->SetCaption(kPhraseHint);
  ArrowButton = MakeButton<Tzu_Button>(this, 569, 60, 16, 20, "lvr006");
  ArrowButton->OnClick = [this] { PhraseListClick(); };
  Memo = new Tty_Memo(this);
  Memo->SetBounds(30, 90, 540, 100);
  // The scroll methods compute with kMemoRows, so the memo must show that same number of rows.
  Memo->VisibleRows = kMemoRows;
  UpButton = MakeButton<Tzu_Button>(this, 573, 90, 13, 13, "lvr004");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = MakeButton<Tzu_Button>(this, 573, 162, 13, 13, "lvr005");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 574, kFlowerMemoThumbMin, kFlowerMemoThumbMin + kFlowerMemoThumbSpan);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  PickPlayerButton = MakeButton<Tzu_Button>(this, 184, 184, 90, 25, TextModePictureName("lvr002").c_str());
  PickPlayerButton->SetFontColor(0xFFE0);
  PickPlayerButton->OnClick = [this] { PickPlayerClick(); };
  TypeNameButton = MakeButton<Tzu_Button>(this, 358, 184, 90, 25, TextModePictureName("lvr003").c_str());
  TypeNameButton->SetFontColor(0xFFE0);
  TypeNameButton->OnClick = [this] { TypeNameClick(); };
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
}

// The phrase list is a window of its own, not a child, so it has to be released here. After
// CloseAndFree the pointer is already null and nothing is freed twice. The global is cleared only
// if it still names this window, as a new one may have been opened before the queued free ran.
Tty_GiveFlowerForm::~Tty_GiveFlowerForm() {
  if (PhraseList) {
    Unregister(PhraseList);
    delete PhraseList;
  }
  if (ty_GiveFlowerForm == this)
    ty_GiveFlowerForm = nullptr;
}

void Tty_GiveFlowerForm::Open() {
  PhraseLabel->SetCaption(kPhraseHint);
  Memo->Clear();
  // The focus shows the window in front, its memo taking the keys: a show
  // queued here would hand the focus to the window itself once applied, and
  // the words typed at once would go nowhere behind the caret.
  Focus(Memo);
  Memo->Focused = true;
}

// Runs inside the click of a button this window owns, so the free is queued: deleting at once
// would destroy the button and its running handler. The global is cleared right away, so late
// callbacks find no window.
void Tty_GiveFlowerForm::CloseAndFree() {
  if (PhraseList) {
    Unregister(PhraseList);
    QueueFree(PhraseList);
    PhraseList = nullptr;
  }
  Unregister(this);
  if (ty_GiveFlowerForm == this)
    ty_GiveFlowerForm = nullptr;
  QueueFree(this);
}

// Hides without freeing, because the memo's text is read only when the recipient's answer arrives.
void Tty_GiveFlowerForm::HideAll() {
  if (PhraseList)
    QueueHide(PhraseList);
  QueueHide(this);
}

void Tty_GiveFlowerForm::PhraseListClick() {
  const uint8_t was = PhraseListOpen;
  PhraseListOpen ^= 1;
  if (was == 1) {
    if (PhraseList)
      QueueHide(PhraseList);
    return;
  }
  // The list is created on first use and kept for later clicks until the flower window goes.
  formkit::EnsureWindow(PhraseList);
  QueueShow(PhraseList);
}

void Tty_GiveFlowerForm::PickPhrase(int32_t index) {
  const std::vector<std::string> &phrases = LovePhrases();
  if (index < 0 || index >= static_cast<int32_t>(phrases.size()))
    return;
  const std::string &phrase = phrases[static_cast<std::size_t>(index)];
  PhraseListOpen = 0;
  // The label takes only the first 52 bytes, the memo the whole phrase. The blank added there is a
  // byte that MemoText can cut without loss.
  PhraseLabel->SetCaption(phrase.substr(0, Tty_ListBox::kShownBytes));
  Memo->Clear();
  Memo->SetText(phrase + " ");
  if (PhraseList)
    QueueHide(PhraseList);
}

// Drops the last byte of each line before trimming: the lines "abc " and "de " give "abc de ". The
// test for an empty line keeps size() - 1 from wrapping around; such a line still adds a blank.
std::string Tty_GiveFlowerForm::MemoText() const {
  std::string text;
  for (const std::string &line : Memo->Lines)
    text += Trim(line.substr(0, line.empty() ? 0 : line.size() - 1)) + " ";
  return text;
}

void Tty_GiveFlowerForm::SendFlower(int32_t roleId, const std::string &name) {
  // Both pending values must be stored before ShowFlowerLoveLine, which takes its text and name
  // from them alone.
  PendingLoveMessage = IdBytes(roleId) + Message;
  PendingLoveRecipient = name;
  if (zu_MsgSender)
    zu_MsgSender->SendFlowers(FlowerItemId, roleId);
  ShowFlowerLoveLine();
}

void Tty_GiveFlowerForm::PickPlayerClick() {
  RecipientMode = 1;
  HideAll();
  if (!zu_Cursor)
    return;
  zu_Cursor->SetShape(kFlowerPickShape);
  // The callback captures nothing and looks the window up again, since it may have been closed
  // during the pick.
  zu_Cursor->BeginTargetPick([] {
    if (ty_GiveFlowerForm)
      ty_GiveFlowerForm->PickAnswer();
  });
}

void Tty_GiveFlowerForm::PickAnswer() {
  // Ignores a map answer that comes after the player has switched to typing a name.
  if (RecipientMode != 1)
    return;
  Message.clear();
  // The cast gives null when the mouse is over something other than a character, or over nothing,
  // and the same note covers both. The cursor is reset only after a flower was sent.
  const auto *man = dynamic_cast<const Tzu_Man *>(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
  if (!man || man->RoleId <= 0) {
    SystemNote("欲送花请点选玩家!");
    return;
  }
  Message = MemoText();
  SendFlower(man->RoleId, man->GetName());
  if (zu_Cursor)
    zu_Cursor->Reset();
}

void Tty_GiveFlowerForm::TypeNameClick() {
  RecipientMode = 2;
  HideAll();
  if (ty_TextInputForm)
    ty_TextInputForm->Ask("请输入收花的玩家姓名(可点选下拉按钮使用玩家名单)", Tty_TextInputForm::kFriends,
                          [](bool ok, const std::string &name) {
                            if (ty_GiveFlowerForm)
                              ty_GiveFlowerForm->NameAnswer(ok, name);
                          });
}

void Tty_GiveFlowerForm::NameAnswer(bool ok, const std::string &name) {
  Message = MemoText();
  if (RecipientMode != 2 || !ok)
    return;
  // Without a player manager the index is -1, so the second line never touches a null manager. An
  // unknown name and a role id of 0 or less end in the same note.
  const int32_t index = zu_PlayerManager ? zu_PlayerManager->IndexOfName(name) : -1;
  const Tzu_Player *p = index >= 0 ? zu_PlayerManager->GetPlayer(index) : nullptr;
  if (!p || p->roleId <= 0) {
    SystemNote("无此玩家或玩家未上线，所以无法送花");
    return;
  }
  SendFlower(p->roleId, name);
}

void Tty_GiveFlowerForm::ScrollUp() {
  if (Memo->FirstVisible > 0) {
    --Memo->FirstVisible;
    ++Memo->CaretRow;
  }
  PlaceThumb();
}

void Tty_GiveFlowerForm::ScrollDown() {
  if (Memo->FirstVisible < Memo->LineCount - kMemoRows) {
    ++Memo->FirstVisible;
    --Memo->CaretRow;
  }
  PlaceThumb();
}

// With 30 lines there are 26 steps on 52 pixels, so a thumb at 126 gives 26 * 26 / 52 = 13. Coming
// from 10, CaretRow drops by 3 to stay on its line.
void Tty_GiveFlowerForm::ThumbMoved() {
  const int32_t lines = Memo->LineCount;
  const int32_t before = Memo->FirstVisible;
  Memo->FirstVisible =
      lines > kMemoRows ? (Thumb->Top - kFlowerMemoThumbMin) * (lines - kMemoRows) / kFlowerMemoThumbSpan : 0;
  Memo->CaretRow -= Memo->FirstVisible - before;
}

void Tty_GiveFlowerForm::PlaceThumb() {
  const int32_t lines = Memo->LineCount;
  Thumb->Top = lines <= kMemoRows
                   ? kFlowerMemoThumbMin
                   : kFlowerMemoThumbMin + kFlowerMemoThumbSpan * Memo->FirstVisible / (lines - kMemoRows);
}

void Tty_GiveFlowerForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  // Repeated at each paint, so the memo is marked as focused again after a click on another
  // control.
  Memo->Focused = true;
}

void Tty_GiveFlowerForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tty_GiveFlowerForm::LeftDown(TShiftState, int32_t, int32_t) { PhraseListOpen = 0; }

void OpenFlowerWindow(uint16_t itemId) {
  // The item id is kept in the window because SendFlower needs it only once the recipient is
  // known.
  formkit::EnsureWindow(ty_GiveFlowerForm).FlowerItemId = itemId;
  ty_GiveFlowerForm->Open();
}

void ShowFlowerLoveLine() {
  // The size test matters for an empty pending message, where substr(4) would throw. A message of
  // just the four id bytes gives an empty text.
  const std::string message = PendingLoveMessage.size() > 4 ? PendingLoveMessage.substr(4) : std::string();
  if (StageLinks().sendChat)
    StageLinks().sendChat(TStageChat::Couple,
                          PendingLoveMessage.substr(0, std::min<std::size_t>(4, PendingLoveMessage.size())) + message);
  const std::string own = zu_Role ? zu_Role->GetName() : std::string();
  // For own name A, recipient B and message "hi " the line reads "<情>A: B,hi ".
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine("<情>" + own + ": " + Trim(PendingLoveRecipient) + "," + message, 14, -1, 1);
}

} // namespace zu
