#include "features/growth/tmox_cutbbinfoform.h"

#include "base/chat_out.h"
#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/tzu_button.h"
#include "gui/tzu_cursor.h"
#include "gui/tzu_menuhandler.h"
#include "hud/zu_commandform.h"
#include "hud/zu_formkit.h"
#include "net/zu_msgsender.h"
#include "res/tmainrole.h"
#include "world/zu_role.h"

namespace zu {

Tmox_CutBBInfoForm *mox_CutBBInfoForm = nullptr;

namespace {

constexpr int32_t kDisguiseEntries[8] = {0, 6, 12, 13, 13, 9, 7, 6};

constexpr uint16_t kDisguiseLooks[8][13] = {
    {},
    {10416, 10179, 10532, 10102, 10049, 10271},
    {10534, 10216, 10369, 10086, 10533, 10387, 10274, 10109, 10177, 10141, 10411, 10375},
    {10102, 10272, 10023, 10217, 10162, 10163, 10280, 10070, 10240, 10235, 10178, 10316, 10317},
    {10115, 10389, 10113, 10114, 10337, 10336, 10338, 10410, 10334, 10333, 10330, 10088, 10089},
    {10390, 10372, 10134, 10399, 10398, 10357, 10001, 10023, 10367},
    {1, 2, 3, 4, 6, 7, 8},
    {128, 129, 130, 132, 133, 134},
};

// The figures' names; those of kinds 1 to 4 and two of kind 5 are the
// sample world's own people.
const char *const kDisguiseNames[8][13] = {
    {},
    {"青衫剑客", "白发老翁", "红衣女侠", "黑面大汉", "小书童", "老渔夫"},
    {"紫衣道姑", "铁面判官", "少林武僧", "峨眉弟子", "丐帮长老", "西域商人", "江南才子", "北地刀客", "苗疆巫女",
     "东海渔娘", "山寨头目", "游方郎中"},
    {"黑面大汉", "卖艺少女", "算命先生", "打铁匠", "说书人", "茶博士", "挑夫", "媒婆", "更夫", "樵夫", "猎户", "歌姬",
     "舞姬"},
    {"白衣书生", "绿林好汉", "独行侠", "老和尚", "小尼姑", "锦衣卫", "胡商", "番僧", "镖师", "船娘", "马贩", "老掌柜",
     "小二"},
    {"客栈掌柜", "药局老板", "捕快", "驿站长", "工具商", "卖花姑娘", "货郎", "守卫", "武功传授"},
    {"男主角1", "男主角2", "男主角3", "男主角4", "男主角5", "男主角6", "男主角7"},
    {"女主角1", "女主角2", "女主角3", "女主角4", "女主角5", "女主角6"},
};

bool DisguiseValidEntry(uint8_t kind, int32_t entry) {
  return kind >= 1 && kind <= 7 && entry >= 1 && entry <= kDisguiseEntries[kind];
}

} // namespace

Tmox_CutBBInfoForm::Tmox_CutBBInfoForm() {
  SetBounds(100, 60, 599, 422);
  Picture = GuiCanvas().PictureIndex("alf001");
  ConfirmButton = formkit::MakeButton<Tzu_Button>(this, 165, 350, 56, 30, "saf001");
  ConfirmButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 365, 350, 56, 30, "saf002");
  CancelButton->OnClick = [this] { Cancel(); };
}

Tmox_CutBBInfoForm::~Tmox_CutBBInfoForm() {
  if (mox_CutBBInfoForm == this)
    mox_CutBBInfoForm = nullptr;
}

int32_t Tmox_CutBBInfoForm::EntryCount(uint8_t kind) { return kind >= 1 && kind <= 7 ? kDisguiseEntries[kind] : 0; }

std::string Tmox_CutBBInfoForm::EntryName(uint8_t kind, int32_t entry) {
  return DisguiseValidEntry(kind, entry) ? kDisguiseNames[kind][entry - 1] : std::string();
}

uint16_t Tmox_CutBBInfoForm::EntryLook(uint8_t kind, int32_t entry) {
  return DisguiseValidEntry(kind, entry) ? kDisguiseLooks[kind][entry - 1] : 0;
}

void Tmox_CutBBInfoForm::Open(int32_t kindCode, uint8_t mode) {
  Kind = kindCode == 100 ? 6 : kindCode == 200 ? 7 : static_cast<uint8_t>(kindCode);
  Mode = mode;
  Selected = 0;
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

TRect Tmox_CutBBInfoForm::EntryArea(int32_t entry) const {
  int32_t x = 80, y = 95 + 25 * entry, perByte = 12;
  if (Kind == 5) {
    y = 80 + 25 * entry;
  } else if ((Kind >= 2 && Kind <= 4) && entry >= 9) {
    x = Kind == 4 ? 225 : 190;
    y = 95 + 25 * (entry - 8);
  } else if (Kind == 4) {
    perByte = 9;
  }
  const int32_t w = perByte * static_cast<int32_t>(EntryName(Kind, entry).size());
  return TRect{Left + x, Top + y, Left + x + w, Top + y + 16};
}

void Tmox_CutBBInfoForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t e = 1; e <= EntryCount(Kind); ++e) {
    const TRect r = EntryArea(e);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
      Selected = static_cast<uint8_t>(e);
  }
}

void Tmox_CutBBInfoForm::Confirm() {
  // Without a choice nothing is sent and the item stays in the bag.
  if (Selected == 0)
    return;
  uint8_t kind = Kind, entry = Selected;
  if (kind == 7) {
    kind = 6;
    entry = static_cast<uint8_t>(entry + 7);
  }
  const uint8_t used = zu_CommandForm ? zu_CommandForm->PendingItemQuality : 0;
  const std::string payload{static_cast<char>(kind + 1), static_cast<char>(entry), static_cast<char>(used)};
  if (Mode == kChildMode) {
    if (zu_MsgSender)
      zu_MsgSender->SendRequest152Sub176(payload);
  } else {
    if (zu_MsgSender)
      zu_MsgSender->SendSpecialItemUse(payload);
    if (zu_Role) {
      const uint16_t item = (Kind == 6 || Kind == 7) ? 48018 : static_cast<uint16_t>(58011 + Kind);
      if (zu_Cursor && zu_Cursor->ShortcutSlot <= 7) {
        zu_Role->ClearShortcutSlot(zu_Cursor->ShortcutSlot);
        zu_Role->RemoveItem(item, 0, 0, 200);
      } else {
        zu_Role->RemoveItem(item, 0, 0, used);
      }
    }
  }
  Cancel();
}

void Tmox_CutBBInfoForm::Cancel() {
  if (closed_)
    return;
  closed_ = true;
  formkit::Modal(false, this);
  formkit::Unregister(this);
  if (mox_CutBBInfoForm == this)
    mox_CutBBInfoForm = nullptr;
  formkit::QueueFree(this);
}

void Tmox_CutBBInfoForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  canvas.DrawText(kFontLarge, Left + 240, Top + 50, 0, 0x07E0, 0, 192, 20, "变装列表", true);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1, my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  for (int32_t e = 1; e <= EntryCount(Kind); ++e) {
    const TRect r = EntryArea(e);
    const bool hot = e == Selected || (mx >= r.Left && mx < r.Right && my >= r.Top && my < r.Bottom);
    const int32_t textX = Kind == 4 && e >= 9 ? Left + 230 : r.Left;
    canvas.DrawText(kFontSmall, textX, r.Top, 0, hot ? 0xF800 : 0xFFE0, 0, 200, 12, EntryName(Kind, e), true);
  }
}

void Tmox_CutBBInfoForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (Selected != 0) {
    if (TicksBetween(FrameTime, zu_NowTime) > 150) {
      Frame = Frame >= 6 ? 0 : Frame + 1;
      FrameTime = zu_NowTime;
    }
    const uint16_t look = EntryLook(Kind, Selected);
    if (mainrole && GuiTarget() && look != 0) {
      if (look >= 10000) {
        mainrole->DrawFigureToSurface(525, 300, look, 1, 4, Frame, *GuiTarget(), TRect{0, 0, 800, 600}, 0);
      } else {
        std::array<uint16_t, 3> parts{};
        mainrole->DrawRoleToSurface(525, 300, look, 1, 4, Frame, parts, *GuiTarget(), TRect{0, 0, 800, 600}, 0, 0);
      }
    }
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

void OpenDisguiseList(int32_t kindCode, uint8_t mode) {
  if (!mox_CutBBInfoForm) {
    mox_CutBBInfoForm = new Tmox_CutBBInfoForm();
    formkit::Register(mox_CutBBInfoForm);
  }
  mox_CutBBInfoForm->Open(kindCode, mode);
}

} // namespace zu
