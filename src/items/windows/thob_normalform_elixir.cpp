// The inner-elixir modes of the question and notice window: the layout of
// modes 3 and 4, the lines and strengthening marks, the buttons with their
// prompts and requests, and the server's elixir messages (189/69).
#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/tzu_cardbutton.h"
#include "items/inventory/tzu_itemform.h"
#include "items/windows/thob_normalform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Indexed by Element(), whose range 0..5 matches the six entries.
constexpr const char *kElementNames[6] = {"无", "金", "木", "土", "水", "火"};

// Attack text and extra text of each strengthening level.
constexpr const char *kStrengthenAttack[13] = {"0",  "10",  "20",  "30",  "40",  "50", "70",
                                               "90", "110", "130", "170", "210", "250"};
// Both tables are indexed by Strengthen(), 0..12. Levels 0..4 have no extra text, and
// DrawInfoLines skips the empty line that results.
constexpr const char *kStrengthenExtra[13] = {"",      "",      "",       "",       "",       "(+6%)", "(+6%)",
                                              "(+6%)", "(+6%)", "(+12%)", "(+12%)", "(+12%)", "(+18%)"};

// Positions are relative to the window and differ between the modes; the tag is both the button's
// ID and the case chosen in ButtonClick.
struct TElixirButton {
  int32_t tag;
  const char *hint;
  int32_t x3, y3; // mode 3; x3 < 0: not in mode 3
  int32_t x4, y4;
};

constexpr TElixirButton kButtons[6] = {
    {1, "修炼内丹等级", 16, 205, 50, 210},   {2, "存蓄内丹值", 113, 205, 186, 210},
    {3, "聚集内劲效果", 210, 205, 323, 210}, {4, "卸除内劲效果", 307, 205, 323, 250},
    {5, "使用定性珠强化", -1, 0, 50, 250},   {6, "使用菩提珠强化", -1, 0, 186, 250},
};

// Adding the element 1..5 gives the item shown in the cell, 37309..37313.
constexpr uint16_t kElixirItemBase = 37308;
constexpr uint16_t kCalmBead = 37534;  // 定性珠
constexpr uint16_t kBodhiBead = 37535; // 菩提珠
constexpr uint16_t kMaxAmount = 65535;

// Used while there is no stage session, so readers and message handlers need no null check.
std::array<uint8_t, TElixirView::kBytes> g_noStageElixir{};

int32_t ThobNormalformElixirLength(const std::string &s) { return static_cast<int32_t>(s.size()); }

// The learning points (学识, attribute 41) train the level; the study
// points (学点) fill the elixir value.
int64_t LearningPoints() { return zu_Role ? zu_Role->Attr41 : 0; }
// The role's field LearningPoints feeds this function, not the function LearningPoints(), which
// reads Attr41. Without a role both return 0, and the buttons then refuse with a note.
int64_t StudyPoints() { return zu_Role ? zu_Role->LearningPoints : 0; }

} // namespace

// Returns a reference so that ReceiveElixirMessage can patch single bytes in place. Fetch it anew
// for each use, since the array behind it changes with the session.
std::array<uint8_t, TElixirView::kBytes> &ElixirBytes() {
  return StageSession() ? StageSession()->ElixirState : g_noStageElixir;
}

// Falling back to 0 also keeps the index inside kElementNames; Strengthen() does the same for its
// two 13-entry tables.
uint8_t TElixirView::Element() const { return b[4] <= 5 ? b[4] : 0; }
// Level 7 with 35 percent is 735 = 0x02DF, stored as b[5] = 0xDF and b[6] = 0x02.
uint16_t TElixirView::LevelValue() const { return GetU16LE(&b[5]); }
uint8_t TElixirView::AttackBonus() const { return b[7]; }
int32_t TElixirView::ElixirValue() const { return static_cast<int32_t>(GetU32LE(&b[8])); }
uint8_t TElixirView::Gathered() const { return b[12]; }
uint8_t TElixirView::Strengthen() const { return b[17] <= kTopStrengthen ? b[17] : 0; }

// Called from the constructor once Mode and the close button exist. Mode 4 gets all six buttons,
// mode 3 the four with a position of their own, and only Cells[0] is created, to show the elixir
// item.
void THob_NormalForm::BuildElixirLayout() {
  const bool full = Mode == 4;
  if (full) {
    SetBounds(149, 150, 450, 300);
    Picture = GuiCanvas().PictureIndex("Back002");
    CloseButton->SetBounds(427, 6, 16, 16);
    StarPic = GuiCanvas().PictureIndex("Suit002");
  } else {
    SetBounds(199, 190, 401, 260);
    Picture = GuiCanvas().PictureIndex("Back001");
    CloseButton->SetBounds(379, 6, 16, 16);
  }
  for (const TElixirButton &spec : kButtons) {
    if (!full && spec.x3 < 0)
      continue;
    auto *b = new TRav_CartButton(this);
    b->ID = spec.tag;
    b->SetBounds(full ? spec.x4 : spec.x3, full ? spec.y4 : spec.y3, 77, 29);
    // Tags 1..4 give Btn201..Btn204; tags 5 and 6 give 9 and 10, padded to two digits, so Btn209
    // and Btn210.
    b->Picture =
        GuiCanvas().PictureIndex(spec.tag <= 4 ? Format("Btn20%d", spec.tag) : Format("Btn2%.2d", spec.tag + 4));
    b->SetHint(spec.hint);
    b->SetHasHint(true);
    b->OnClickId = [this](int32_t tag) { ButtonClick(tag); };
    Buttons.push_back(b);
  }
  Cells[0] = new THob_ItemImage(this);
  Cells[0]->SetBounds(59, 99, 36, 36);
}

namespace {

// The position is absolute on the screen, because DrawInfoLines adds no window offset as
// DrawTextLine does. If the window moves, the lines must be built again. The width is 8 pixels a
// byte, just enough for one line.
THob_StrList InfoLine(const std::string &text, int32_t x, int32_t y, uint16_t colour) {
  THob_StrList l;
  l.Text = text;
  l.X = x;
  l.Y = y;
  l.Width = 8 * ThobNormalformElixirLength(text);
  l.LineHeight = 18;
  l.Color = colour;
  l.Font = 0;
  return l;
}

} // namespace

// Rebuilds all lines from the stored state, so it can be called after each change. A level value
// of 735 reads as level 7 and 35%. InfoOn lets Paint draw the lines from then on.
void THob_NormalForm::ShowElixirInfo() {
  const TElixirView e(ElixirBytes());
  const std::string lines[4] = {
      std::string("内丹属性:") + kElementNames[e.Element()],
      "内丹等级:" + IntToStr(e.LevelValue() / 100) + "级" + IntToStr(e.LevelValue() % 100) + "%",
      "内丹效果:增加攻击威力" + IntToStr(e.AttackBonus()) + "%",
      "内丹值:" + IntToStr(e.ElixirValue()),
  };
  InfoLines.clear();
  for (int32_t i = 0; i < 4; ++i)
    InfoLines.push_back(InfoLine(lines[i], Left + 164, Top + 55 + 30 * i, 0xFFFF));
  InfoOn = 1;
  // Element 3 shows item 37311; element 0 passes id 0 instead of the bare base number.
  if (Cells[0])
    Cells[0]->SetItem(e.Element() ? static_cast<uint16_t>(kElixirItemBase + e.Element()) : 0, 0, 0, 0, 1);
}

void THob_NormalForm::ShowElixirInfoFull() {
  const TElixirView e(ElixirBytes());
  const std::string third = "内丹效果:增加攻击威力" + IntToStr(e.AttackBonus()) + "%";
  InfoLines.clear();
  const int32_t x = Left + 164;
  const auto y = [this](int32_t i) { return Top + 43 + 27 * i; };
  InfoLines.push_back(InfoLine(std::string("内丹属性:") + kElementNames[e.Element()], x, y(0), 0xFFFF));
  InfoLines.push_back(InfoLine(
      "内丹等级:" + IntToStr(e.LevelValue() / 100) + "级" + IntToStr(e.LevelValue() % 100) + "%", x, y(1), 0xFFFF));
  InfoLines.push_back(InfoLine(third, x, y(2), 0xFFFF));
  InfoLines.push_back(InfoLine(std::string("增加攻") + kStrengthenAttack[e.Strengthen()], Left + 236, y(3), 0xFFE0));
  InfoLines.push_back(InfoLine("内丹值:" + IntToStr(e.ElixirValue()), x, y(4), 0xFFFF));
  // Sits on the row of the third line, since 97 = 43 + 27 * 2, and starts where that text ends at
  // 8 pixels a byte.
  InfoLines.push_back(
      InfoLine(kStrengthenExtra[e.Strengthen()], x + 8 * ThobNormalformElixirLength(third), Top + 97, 0xFFE0));
  if (Cells[0])
    Cells[0]->SetItem(e.Element() ? static_cast<uint16_t>(kElixirItemBase + e.Element()) : 0, 0, 0, 0, 1);
  InfoFullOn = 1;
}

void THob_NormalForm::RefreshElixir() {
  if (Mode == 3)
    ShowElixirInfo();
  else if (Mode == 4)
    ShowElixirInfoFull();
}

void THob_NormalForm::DrawInfoLines() const {
  for (const THob_StrList &l : InfoLines)
    if (!l.Text.empty())
      GuiCanvas().DrawText(kFontSmall, l.X, l.Y, 0, static_cast<uint16_t>(l.Color), 0, l.Width, l.LineHeight, l.Text,
                           true);
}

// The picture holds the unlit mark in its left 19 pixels and the lit one in its right 19. At level
// 5 marks 1 to 5 are lit; mark 12 stands at x 39 + 32 * 11 = 391.
void THob_NormalForm::PaintStrengthenMarks() const {
  const uint8_t level = TElixirView(ElixirBytes()).Strengthen();
  for (int32_t i = 1; i <= TElixirView::kTopStrengthen; ++i) {
    const TRect lit = level < i ? TRect{0, 0, 19, 20} : TRect{19, 0, 38, 20};
    GuiCanvas().DrawPictureRect(StarPic, true, lit, Left + 39 + 32 * (i - 1), Top + 185);
  }
}

// Refuses early with a note when a request could not succeed. The amounts typed in the prompts are
// checked again in the callbacks, because points and elixir state may change while a prompt is
// open.
void THob_NormalForm::ButtonClick(int32_t tag) {
  if (Mode != 3 && Mode != 4)
    return;
  const TElixirView e(ElixirBytes());
  switch (tag) {
  case 1:
    if (e.LevelValue() >= TElixirView::kTopLevelValue)
      SystemNote("等级已达上限");
    else if (LearningPoints() <= 0)
      SystemNote("学识点数不足");
    else if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入要修炼的学识点数", 0, [](bool ok, int32_t n) {
        // The window may be closed while the prompt is open, so the answer goes through the global
        // rather than through a captured pointer that could dangle.
        if (Hob_NormalForm)
          Hob_NormalForm->TrainLevelAmount(ok, n);
      });
    return;
  case 2:
    if (e.ElixirValue() >= TElixirView::kTopElixirValue)
      SystemNote("内丹值已满");
    else if (StudyPoints() <= 0)
      SystemNote("学点不足");
    else if (zu_TextInputForm)
      zu_TextInputForm->AskNumber("请输入要转换的学点数", 0, [](bool ok, int32_t n) {
        if (Hob_NormalForm)
          Hob_NormalForm->StoreValueAmount(ok, n);
      });
    return;
  case 3:
  case 4:
    // Gathering is asked for only in the released state (command 5), releasing only in the
    // gathered state (command 6). In any other case nothing is sent, yet the window closes all the
    // same.
    if (e.Gathered() == (tag == 3 ? 0 : 1) && zu_MsgSender)
      zu_MsgSender->SendElixirCommand(tag == 3 ? 5 : 6);
    CloseForm();
    return;
  case 5:
  case 6: {
    const uint16_t bead = tag == 5 ? kCalmBead : kBodhiBead;
    // The first condition that fails gives the note: the elixir must be released, below level 12,
    // and at least one matching bead must be carried.
    if (e.Gathered() != 0)
      SystemNote("卸劲状态下才可强化");
    else if (e.Strengthen() >= TElixirView::kTopStrengthen)
      SystemNote("已达最大上限");
    else if (zu_Role && zu_Role->CountItem(bead) > 0) {
      if (zu_OKCancelForm)
        zu_OKCancelForm->AskWithTag(tag, tag == 5 ? "是否要用定性珠强化" : "是否要用菩提珠精化",
                                    [](bool ok, int32_t t) {
                                      if (Hob_NormalForm)
                                        Hob_NormalForm->ConfirmStrengthen(ok, t);
                                    });
    } else
      SystemNote(tag == 5 ? "无足够定性珠" : "无足够菩提珠");
    return;
  }
  default:
    return;
  }
}

// Cuts the amount to what is still missing to the top level: at 735 an input of 500 becomes 265.
// If the level has passed the top meanwhile, the result is negative and nothing is sent; the same
// holds for a negative input.
void THob_NormalForm::TrainLevelAmount(bool ok, int32_t n) {
  if (!ok)
    return;
  if (LearningPoints() < n) {
    SystemNote("学识点数不足");
    return;
  }
  const int32_t level = TElixirView(ElixirBytes()).LevelValue();
  n = std::min(n, TElixirView::kTopLevelValue - level);
  if (n >= 0 && zu_MsgSender)
    zu_MsgSender->SendElixirCommand(3, static_cast<uint16_t>(n));
}

void THob_NormalForm::StoreValueAmount(bool ok, int32_t n) {
  if (!ok)
    return;
  if (StudyPoints() < n) {
    SystemNote("学点不足");
    return;
  }
  const int64_t value = TElixirView(ElixirBytes()).ElixirValue();
  // At a stored value of 4990000 an input of 50000 is cut to 10000. The 64-bit type matches the
  // points and keeps the later cast to 16 bits the only narrowing.
  int64_t amount = std::min<int64_t>(n, TElixirView::kTopElixirValue - value);
  // The request carries 16 bits: a larger amount is converted in part, the
  // rest stays as study points.
  amount = std::min<int64_t>(amount, kMaxAmount);
  if (amount >= 0 && zu_MsgSender)
    zu_MsgSender->SendElixirCommand(4, static_cast<uint16_t>(amount));
}

// The tag given to AskWithTag comes back here and picks the bead, whose item id travels with
// command 8. The level itself changes only when the server answers with code 8.
void THob_NormalForm::ConfirmStrengthen(bool ok, int32_t tag) {
  if (!ok || (tag != 5 && tag != 6) || !zu_MsgSender)
    return;
  zu_MsgSender->SendElixirCommand(8, tag == 5 ? kCalmBead : kBodhiBead);
}

bool OpenElixirWindow() {
  // Not while the connection plays on the contest server.
  if (zu_Commute && zu_Commute->contestConnected)
    return false;
  const bool full = zu_ItemForm && zu_ItemForm->HasStrengthenAid;
  THob_NormalForm::CloseForm();
  Hob_NormalForm = new THob_NormalForm(full ? 4 : 3);
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(Hob_NormalForm);
  Hob_NormalForm->ShowQuestion(std::string());
  // The window opens without lines, as neither info flag is set yet. The answer to this request
  // arrives as code 2 and fills them, which needs the window to be visible by then.
  if (zu_MsgSender)
    zu_MsgSender->SendElixirCommand(2);
  return true;
}

namespace {

// Messages may arrive with no window or with one of another mode; the state is stored anyway, and
// only a visible elixir window is redrawn.
THob_NormalForm *VisibleElixirWindow() {
  return Hob_NormalForm && Hob_NormalForm->Visible && (Hob_NormalForm->Mode == 3 || Hob_NormalForm->Mode == 4)
             ? Hob_NormalForm
             : nullptr;
}

} // namespace

// Each code checks its own length before writing, so a short message leaves the state untouched.
// Codes 2, 3 and 4 break out to the common refresh at the end; the others return directly.
void ReceiveElixirMessage(const std::string &p) {
  // p[0] is the sub-code 69, p[1] the elixir's own code.
  if (p.size() < 2)
    return;
  auto &state = ElixirBytes();
  switch (static_cast<uint8_t>(p[1])) {
  case 1:
    if (p.size() >= 3)
      SystemNote(p[2] == 1 ? "获得一颗五行内丹" : "选择失败");
    return;
  case 2:
    if (p.size() < 2 + TElixirView::kBytes)
      return;
    std::copy_n(p.begin() + 2, TElixirView::kBytes, state.begin());
    break;
  case 3:
    if (p.size() < 4)
      return;
    state[5] = static_cast<uint8_t>(p[2]);
    state[6] = static_cast<uint8_t>(p[3]);
    // This message brings no attack bonus, so it is derived from the level bytes just written: 735
    // gives 7 * 6 + 5 = 47. The cap keeps an oversized level from wrapping in the byte.
    if (VisibleElixirWindow())
      state[7] = static_cast<uint8_t>(std::min(TElixirView(state).LevelValue() / 100 * 6 + 5, 255));
    break;
  case 4:
    if (p.size() < 6)
      return;
    // Bytes 8..11 are the little-endian elixir value, copied in wire order.
    std::copy_n(p.begin() + 2, 4, state.begin() + 8);
    break;
  case 6:
    if (p.size() < 3)
      return;
    // The reply has only a result, so the whole record is requested again; it comes back as code 2
    // and refreshes the lines.
    if (p[2] == 1) {
      SystemNote("转换成功");
      if (zu_MsgSender)
        zu_MsgSender->SendElixirCommand(2);
    } else {
      SystemNote("转换失败");
    }
    return;
  case 8: {
    if (p.size() < 4)
      return;
    SystemNote(p[2] == 1 ? "强化成功" : "强化失败");
    const uint8_t level = static_cast<uint8_t>(p[3]);
    // Values above 242 are stored as 0. Those from 13 to 242 are kept as sent, but Strengthen()
    // reads them as 0 too.
    state[17] = level > 242 ? 0 : level;
    if (THob_NormalForm *w = VisibleElixirWindow())
      w->ShowElixirInfoFull();
    return;
  }
  default:
    // Codes 5 and 7 carry the characters' elixir effect flags; no drawing of
    // the characters shows such a flag, so they are left unread.
    return;
  }
  if (THob_NormalForm *w = VisibleElixirWindow())
    w->RefreshElixir();
}

} // namespace zu
