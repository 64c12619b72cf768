/*
 * Lists the figures of one disguise kind, previews the picked one and sends the choice to the
 * server. OpenDisguiseList creates the window and Open fixes its Kind and Mode; from then on Kind
 * selects the name table, the look table and the layout. Entries are numbered from 1 and 0 means
 * none, in Selected as in EntryAt. EntryBox serves both drawing and hit testing, so the two stay
 * in step. Confirm and the cancel button both end in Cancel, which frees the window.
 */
#include "features/growth/tmox_cutbbinfoform.h"

#include <array>

#include "base/clock.h"
#include "gui/widgets/tzu_button.h"
#include "hud/commands/zu_commandform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "res/tmainrole.h"
#include "world/role/zu_role.h"

namespace zu {

Tmox_CutBBInfoForm *mox_CutBBInfoForm = nullptr;
uint8_t ChildDisguiseQuality = 0;

namespace {

using namespace formkit;

// Row k - 1 holds kind k. An entry's position is what goes to the server and also picks its look
// in kDisguiseLooks, so the order matters and both tables need the same number of entries per
// kind.
const std::array<std::vector<std::string>, 7> kDisguiseNames{{
    {"白衣少年", "青衫书生", "红衣女侠", "独臂刀客", "老渔翁", "卖艺姑娘"},
    {"少林武僧", "峨嵋师太", "武当道长", "丐帮长老", "华山剑客", "昆仑隐士", "崆峒拳师", "点苍弟子", "青城道人",
     "唐门暗客", "天山童子", "明教使者"},
    {"独臂刀客", "铁面判官", "黑衣刺客", "山寨头目", "绿林好汉", "江洋大盗", "采花淫贼", "无影神偷", "毒手药王",
     "鬼面书生", "血衣魔头", "金刀寨主", "玉面郎君"},
    {"皇城侍卫", "锦衣校尉", "御前带刀", "兵部尚书", "守城将军", "九门提督", "边关老兵", "大内总管", "钦差大臣",
     "翰林学士", "知府大人", "县太爷", "师爷"},
    {"客栈掌柜", "药局老板", "捕快", "驿站长", "工具商", "卖菜大婶", "说书先生", "守卫", "武功传授"},
    {"男主角1", "男主角2", "男主角3", "男主角4", "男主角5", "男主角6", "男主角7"},
    {"女主角1", "女主角2", "女主角3", "女主角4", "女主角5", "女主角6"},
}};

const std::array<std::vector<uint16_t>, 7> kDisguiseLooks{{
    {10416, 10179, 10532, 10102, 10049, 10271},
    {10534, 10216, 10369, 10086, 10533, 10387, 10274, 10109, 10177, 10141, 10411, 10375},
    {10102, 10272, 10023, 10217, 10162, 10163, 10280, 10070, 10240, 10235, 10178, 10316, 10317},
    {10115, 10389, 10113, 10114, 10337, 10336, 10338, 10410, 10334, 10333, 10330, 10088, 10089},
    {10390, 10372, 10134, 10399, 10398, 10357, 10001, 10023, 10367},
    {1, 2, 3, 4, 6, 7, 8},
    {128, 129, 130, 132, 133, 134},
}};

} // namespace

const std::vector<std::string> &Tmox_CutBBInfoForm::EntryNames(uint8_t kind) {
  // A kind outside 1..7 makes at() throw; kind 0 wraps to a huge index. Open keeps Kind inside
  // that range.
  return kDisguiseNames.at(static_cast<std::size_t>(kind - 1));
}

const std::vector<uint16_t> &Tmox_CutBBInfoForm::EntryLooks(uint8_t kind) {
  return kDisguiseLooks.at(static_cast<std::size_t>(kind - 1));
}

Tmox_CutBBInfoForm::Tmox_CutBBInfoForm() {
  SetBounds(100, 60, 599, 422);
  SetBorderWidth(0);
  Picture = GuiCanvas().PictureIndex("alf001");
  ConfirmButton = MakeButton<Tzu_Button>(this, 165, 350, 56, 30, "saf001");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = MakeButton<Tzu_Button>(this, 365, 350, 56, 30, "saf002");
  CancelButton->OnClick = [this] { Cancel(); };
}

Tmox_CutBBInfoForm::~Tmox_CutBBInfoForm() {
  if (mox_CutBBInfoForm == this)
    mox_CutBBInfoForm = nullptr;
}

void Tmox_CutBBInfoForm::Open(int32_t kindCode, uint8_t mode) {
  // Codes 100 and 200 stand for kinds 6 and 7. Whatever still falls outside 1..7 becomes kind 5
  // below, so the table lookups cannot throw.
  Kind = kindCode == 100 ? 6 : kindCode == 200 ? 7 : static_cast<uint8_t>(kindCode);
  // A kind outside the tables lists nothing.
  if (Kind < 1 || Kind > 7)
    Kind = 5;
  Mode = mode;
  Focus(this);
  Modal(true, this);
}

TRect Tmox_CutBBInfoForm::EntryBox(int32_t i) const {
  const int32_t bytes = static_cast<int32_t>(EntryNames(Kind)[static_cast<std::size_t>(i - 1)].size());
  // Entry 1 starts at y 120. Kinds 2 to 4 put entries from 9 on in a second column that starts at
  // the same height: entry 9 gives 95 + 25 * 1 = 120. The box width grows with the byte length of
  // the name.
  int32_t x = 80, y = 95 + 25 * i, perByte = 12;
  if (Kind == 5) {
    y = 80 + 25 * i;
  } else if ((Kind >= 2 && Kind <= 4) && i >= 9) {
    x = Kind == 4 ? 225 : 190;
    y = 95 + 25 * (i - 8);
  } else if (Kind == 4) {
    perByte = 9;
  }
  return {Left + x, Top + y, Left + x + perByte * bytes, Top + y + 16};
}

int32_t Tmox_CutBBInfoForm::EntryAt(int32_t x, int32_t y) const {
  // The loop does not stop at a hit, so where two boxes overlap the later entry wins.
  int32_t hit = 0;
  for (int32_t i = 1; i <= static_cast<int32_t>(EntryNames(Kind).size()); ++i)
    if (EntryBox(i).Contains(x, y))
      hit = i;
  return hit;
}

void Tmox_CutBBInfoForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t entry = EntryAt(x, y);
  // A click beside the names keeps the earlier pick.
  if (entry != 0)
    Selected = static_cast<uint8_t>(entry);
}

void Tmox_CutBBInfoForm::Confirm() {
  // Without a pick there is nothing to disguise as: the list stays and the
  // item is kept.
  if (Selected == 0)
    return;
  uint8_t kind = Kind, entry = Selected;
  // The server gets kinds 6 and 7 as one list: kind 6 has seven entries, so entry 2 of kind 7
  // becomes entry 9 of kind 6.
  if (kind == 7) {
    kind = 6;
    entry = static_cast<uint8_t>(entry + 7);
  }
  const uint8_t used =
      zu_CommandForm ? (Mode == kChildMode ? ChildDisguiseQuality : zu_CommandForm->UsedItemQuality) : 0;
  // Three raw bytes: kind + 1, entry, item quality. Entry 2 of kind 7 with quality 0 gives 7, 9,
  // 0; the brace form keeps the zero byte as part of the string.
  const std::string payload{static_cast<char>(kind + 1), static_cast<char>(entry), static_cast<char>(used)};
  if (Mode == kChildMode) {
    if (zu_MsgSender)
      zu_MsgSender->SendRequest152Sub176(payload);
  } else {
    if (zu_MsgSender)
      zu_MsgSender->SendSpecialItemUse(payload);
    // The item id follows the member Kind, not the merged local one: kinds 1 to 5 use 58012 to
    // 58016, and kinds 6 and 7 share 48018. Child mode leaves the bag alone here.
    if (zu_Role)
      zu_Role->RemoveItem(Kind >= 6 ? 48018 : static_cast<uint16_t>(58011 + Kind), 0, 0, used);
  }
  Cancel();
}

void Tmox_CutBBInfoForm::Cancel() {
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, mox_CutBBInfoForm);
}

void Tmox_CutBBInfoForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 240, 50, "变装列表", 0x07E0, 192, 30, kFontLarge);
}

void Tmox_CutBBInfoForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const auto &names = EntryNames(Kind);
  const int32_t hovered = EntryAt(handler.MouseX, handler.MouseY);
  for (int32_t i = 1; i <= static_cast<int32_t>(names.size()); ++i) {
    const TRect box = EntryBox(i);
    const int32_t x = Kind == 4 && i >= 9 ? Left + 230 : box.Left;
    GuiCanvas().DrawText(kFontSmall, x, box.Top, 0, i == hovered || i == Selected ? 0xF800 : 0xFFE0, 0, 250, 12,
                         names[static_cast<std::size_t>(i - 1)], true);
  }
  // Selected is checked against the look table because Selected - 1 indexes it unchecked.
  if (Selected != 0 && Selected <= EntryLooks(Kind).size()) {
    // The preview steps through frames 0 to 7 and starts over, one step once more than 150 units
    // of zu_NowTime have passed.
    if (zu_NowTime - FrameTime > 150) {
      FrameTime = zu_NowTime;
      Frame = Frame >= 7 ? 0 : Frame + 1;
    }
    const uint16_t look = EntryLooks(Kind)[Selected - 1u];
    if (mainrole && GuiTarget()) {
      std::array<uint16_t, 3> parts{};
      const TRect clip{0, 0, 800, 600};
      // Looks from 10000 up, as in kinds 1 to 5, go through the figure drawing; the small numbers
      // of kinds 6 and 7 are drawn as roles. The place is in screen coordinates, not relative to
      // the window.
      if (look >= 10000)
        mainrole->DrawFigureToSurface(525, 300, look, 1, 4, Frame, *GuiTarget(), clip, 0);
      else
        mainrole->DrawRoleToSurface(525, 300, look, 1, 4, Frame, parts, *GuiTarget(), clip, 0, 0);
    }
  }
  if (TRect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void OpenDisguiseList(int32_t kindCode, uint8_t mode) {
  // While a list is open a further call is ignored, so the open list keeps its kind, mode and
  // pick.
  if (mox_CutBBInfoForm)
    return;
  mox_CutBBInfoForm = new Tmox_CutBBInfoForm();
  Register(mox_CutBBInfoForm);
  mox_CutBBInfoForm->Open(kindCode, mode);
}

} // namespace zu
