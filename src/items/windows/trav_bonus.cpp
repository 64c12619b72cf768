/*
 * Runs one small modal window whose mode decides its rows and what a picked row leads to.
 * OpenBonusWindow creates it and OpenMode fills it; a press then goes from LeftDown through RowAt
 * to RowPicked, which finishes at once or asks a question or a number. The answer comes back
 * through NumberEntered or BundleConfirmed and may end in a request. Answers arrive later, so
 * their callbacks find the window again through Rav_Bonus, and the selected item is read afresh
 * from the inventory window at each step. The referral prompts keep the same window hidden and use
 * it only to carry their answers.
 */
#include "items/windows/trav_bonus.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "base/le.h"
#include "base/pstring.h"
#include "data/session/life_skill_state.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/menu_actions.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

// Null while no window exists. The prompt callbacks test it first, because the window can be gone
// by the time the player answers.
TRav_Bonus *Rav_Bonus = nullptr;

namespace {

using namespace formkit;

constexpr uint16_t kBeltPouch = 40943;
constexpr uint16_t kRowColour = 0x001F, kHoverColour = 0x07E0, kHoverBack = 0xF800;

// Referrer accounts start with one of the account prefixes of the game's
// editions, followed by eight digits.
const std::array<const char *, 5> kReferrerPrefixes = {"LY", "LZ", "LW", "LX", "LV"};

// Indexed by mode minus 5, so mode 6 shows the second list. BundleConfirmed sends the row's
// position and not its text, so reordering a list changes which gift is asked for.
const std::array<std::vector<const char *>, 3> kGiftRows = {{
    {"无敌落跑鞋1 + 克晕丸1", "铁甲丸10 + 狂暴丹10 + 蛇胆1", "霹雳弹1 + 迷宫记录仪1", "霹雳腰包1"},
    {"避晕药一瓶", "江湖奇遇记-求救信号弹一枚+飞影马一匹", "霹雳秘笈-霹雳腰包"},
    {"腊八粥", "雪□玉蟾丸", "头极明符"},
}};

Tzu_ItemForm *Inventory() { return zu_ItemForm; }

// The selected item's facts the mode-4 actions read.
struct TSelected {
  uint16_t id = 0, value = 0;
  uint8_t extra = 0;
  int32_t bag = 0;
  int32_t count = 0;
};
// Copies the selection as it is at the moment of the call, so two calls in one action can differ
// if the selection moved between them. Without an inventory window all fields stay 0, the bag
// included.
TSelected Selected() {
  TSelected s;
  if (const Tzu_ItemForm *w = Inventory()) {
    s.id = w->CurrentItemId;
    s.value = w->CurrentValue;
    s.extra = w->CurrentQuality;
    // The bag indexes the role's Bags and UsedCount, so it is forced into 1..4 here.
    s.bag = std::clamp<int32_t>(w->CurrentBag, 1, 4);
    s.count = w->CurrentCount;
  }
  return s;
}

bool IsAncientOrAttributeWeapon(uint16_t id) {
  return InRanges(
      id,
      {{11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099}, {15119, 15123}, {15901, 15906}, {18120, 18124}});
}

// Whether a bag entry stands for the selected item in the recycle list.
bool RecycleMatches(const TRoleItemEntry &e, const TSelected &s) {
  if (e.ItemId != s.id)
    return false;
  const int32_t cls = SpecialItemClassOf(s.id);
  // How much must agree depends on the bag. In bag 1, classes 1 and 2 need the same value and
  // extra byte, the listed weapons need the same value only, and the rest match by id. In bag 2
  // only class 1 is exact; in bags 3 and 4 the id is enough.
  if (s.bag == 1) {
    if (cls == 1 || cls == 2)
      return e.Value == s.value && e.Extra == s.extra;
    if (IsAncientOrAttributeWeapon(s.id))
      return e.Value == s.value;
    return true;
  }
  if (s.bag == 2 && cls == 1)
    return e.Value == s.value && e.Extra == s.extra;
  return true;
}

// Wraps a yes/no question and drops the dialog's tag from the answer. Without the dialog the
// callback is not run.
void AskBonus(const std::string &question, std::function<void(bool)> answer) {
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, question, [answer](bool ok, int32_t) { answer(ok); });
}

// The 7-byte group records of up to `number` entries of the selected item;
// the grouped entries leave the own bags at once. Empty when none matches.
std::string BuildRecycleListFor(const TSelected &s, int32_t number) {
  if (!zu_Role)
    return {};
  // Candidates sorted by id, value and extra byte, as their zero-padded
  // texts sort.
  std::vector<std::tuple<uint16_t, uint16_t, uint8_t, uint8_t>> candidates;
  const int32_t used = std::clamp(zu_Role->UsedCount[s.bag], 0, kBagEntries);
  for (int32_t i = 0; i < used; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[s.bag][i];
    // Only entries in state 0 or 4 are offered; an entry in another state stays in the bag and is
    // not counted.
    if ((e.StateOnly() == 0 || e.StateOnly() == 4) && RecycleMatches(e, s))
      candidates.emplace_back(e.ItemId, e.Value, e.Extra, e.StateOnly());
  }
  // The state is the last sort key, so within one id, value and extra byte the state 0 entries
  // come first and a smaller number uses them up before it touches state 4. The grouping below
  // also relies on equal entries standing next to each other.
  std::sort(candidates.begin(), candidates.end());
  number = std::min<int32_t>(number, static_cast<int32_t>(candidates.size()));
  std::string out;
  int32_t i = 0;
  // Each pass makes one record from a run of equal entries. With number 3 and a sorted run of two
  // state 0 and two state 4 entries, the pass ends with free 2 and busy 1 and writes a count of 3;
  // the fourth entry is left alone.
  while (i < number) {
    const auto [id, value, extra, state] = candidates[static_cast<std::size_t>(i)];
    int32_t free = 0, busy = 0;
    while (i < number && std::get<0>(candidates[static_cast<std::size_t>(i)]) == id &&
           std::get<1>(candidates[static_cast<std::size_t>(i)]) == value &&
           std::get<2>(candidates[static_cast<std::size_t>(i)]) == extra) {
      (std::get<3>(candidates[static_cast<std::size_t>(i)]) == 0 ? free : busy) += 1;
      ++i;
    }
    PutU16LE(out, id);
    PutU16LE(out, value);
    PutU8(out, extra);
    PutU16LE(out, static_cast<uint16_t>(free + busy));
    // The two states are removed by separate calls with their own counts, since the record only
    // carries their sum.
    zu_Role->RemoveItems(id, value, extra, 0, free);
    zu_Role->RemoveItems(id, value, extra, 4, busy);
  }
  return out;
}

// The answer of the recycle question, which comes after the window has
// closed: it reads the selection from the inventory window.
void RecycleAnswer(bool ok) {
  // The count read here is the amount the player entered: NumberEntered stored it in CurrentCount
  // before asking.
  const TSelected s = Selected();
  if (ok) {
    const std::string list = BuildRecycleListFor(s, s.count);
    // An empty list, from a count of 0 or no matching entry, sends nothing.
    if (!list.empty() && zu_MsgSender)
      zu_MsgSender->SendCategory153Command("#" + list);
  }
  // The advanced-skill bonus of these items ends with the last one.
  static const std::array<uint16_t, 4> kBonusItems = {58396, 58397, 58398, 37147};
  for (std::size_t k = 0; k < kBonusItems.size(); ++k)
    if (s.id == kBonusItems[k] && zu_Role && zu_Role->CountItem(s.id) == 0 && LifeSkillState())
      LifeSkillState()->carriedGoodsBonus[k] -= 100;
}

} // namespace

// ---- the window ----

TRav_Bonus::TRav_Bonus() {
  SetBounds(300, 200, 196, 144);
  Picture = GuiCanvas().PictureIndex("add004");
  CloseButton = new Tzu_CloseButton(this);
  // The click handler already ends in Close, which frees the window, so the button must not hide
  // its owner on its own as well.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->SetBounds(170, 10, 16, 16);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  CloseButton->OnClick = [this] { Close(); };
}

TRav_Bonus::~TRav_Bonus() {
  // The global is cleared only if it still points to this window, so destroying one instance
  // cannot drop the pointer to another.
  if (Rav_Bonus == this)
    Rav_Bonus = nullptr;
}

void TRav_Bonus::OpenMode(uint8_t mode, const std::string &data) {
  Mode = mode;
  Rows.clear();
  switch (mode) {
  case 3:
    SetBounds(Left, 10, Width, Height);
    // Copy counts from 1: the first ten bytes are the code and the next twenty the pass phrase.
    Code = Copy(data, 1, 10);
    PassPhrase = Copy(data, 11, 20);
    break;
  case 4: {
    // The data is the item name, the separator "#@#" and the count text. Without the separator the
    // whole string is the name and the count text stays empty.
    const std::size_t cut = data.find("#@#");
    const std::string name = data.substr(0, cut);
    const std::string rest = cut == std::string::npos ? std::string() : data.substr(cut + 3);
    Prompts[0] = "请输入要放置「" + name + "」的物品到快捷列的数量" + rest;
    Prompts[1] = "请输入要丢弃「" + name + "」物品的数量" + rest;
    Prompts[2] = "请输入要系统回收「" + name + "」物品的数量" + rest;
    Rows = {"1.放置快捷列", "2.丢弃此类物品", "3.系统资源回收", "4.统计此类物品数量"};
    // "(1.." + count + ")": the count alone.
    CountText = rest.size() > 5 ? rest.substr(4, rest.size() - 5) : std::string();
    break;
  }
  case 5:
  case 6:
  case 7:
    // The gift modes use a larger picture than the constructor set up, so the bounds, the picture
    // and the close button have to change together.
    SetBounds(300, 110, 295, 326);
    Picture = GuiCanvas().PictureIndex("cwugon2");
    CloseButton->SetBounds(258, 21, 16, 16);
    for (const char *row : kGiftRows[mode - 5])
      Rows.emplace_back(row);
    break;
  default:
    break;
  }
  Focus(this);
  Modal(true, this);
}

void TRav_Bonus::Close() {
  // Several paths end in Close; the flag keeps the window from being handed over for freeing a
  // second time.
  if (closed_)
    return;
  closed_ = true;
  Rows.clear();
  formkit::CloseAndFreeWindow(this, Rav_Bonus);
}

// Works in window coordinates. In mode 4 row 2 has top 50 and is hit from 50 to 65, while 66 to 74
// is a gap that returns 0; in modes 5 to 7 row 1 covers 80 to 95. Paint repeats these offsets, so
// both must change together or the highlight and the press will disagree with the drawn text.
int32_t TRav_Bonus::RowAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  for (int32_t i = 1; i <= static_cast<int32_t>(Rows.size()); ++i) {
    int32_t top = 0, left = 0;
    if (Mode == 4) {
      left = 25;
      top = 25 * i;
    } else if (Mode >= 5 && Mode <= 7) {
      left = 30;
      top = 40 + 40 * i;
    } else {
      return 0;
    }
    if (rx >= left && rx <= 250 && ry >= top && ry < top + 16)
      return i;
  }
  return 0;
}

void TRav_Bonus::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Form::LeftDown(shift, x, y);
  const int32_t row = RowAt(x, y);
  // A press beside the rows leaves PickedRow as it was.
  if (row == 0)
    return;
  PickedRow = row;
  RowPicked();
}

void TRav_Bonus::RowPicked() {
  if (Mode >= 5 && Mode <= 7) {
    // Rows is indexed with PickedRow - 1 just below, so the range is checked first.
    if (PickedRow < 1 || PickedRow > static_cast<int32_t>(Rows.size()))
      return;
    AskBonus("确定要换『" + Rows[PickedRow - 1] + "_" + "(一经按下「确认」后,恕无法退换宝物)", [](bool ok) {
      if (Rav_Bonus)
        Rav_Bonus->BundleConfirmed(ok);
    });
    return;
  }
  if (Mode != 4)
    return;
  const TSelected s = Selected();
  if (PickedRow == 1) {
    if (!Inventory() || !Inventory()->CanPutRememberedOnBar())
      return;
    // Copied before Close, because the window's members must not be relied on afterwards. The
    // callback goes to the inventory window and needs nothing from this one.
    const std::string prompt = Prompts[0];
    Close();
    if (zu_TextInputForm)
      zu_TextInputForm->AskNumber(prompt, 0, [](bool ok, int32_t n) {
        if (zu_ItemForm)
          zu_ItemForm->ShortcutCountEntered(ok, n);
      });
    return;
  }
  // Only reports the count that came with the opening data; the bags are not counted again.
  if (PickedRow == 4) {
    if (zu_NoteForm)
      zu_NoteForm->AddChatLine(FormatList("您身上目前有「%s」个「%s」", {CountText, ItemRecordOf(s.id).name()}), 16, -1,
                               0);
    Close();
    return;
  }
  // Dropping and recycling share the checks below. Those that print a line here also close the
  // window; the two that simply return leave it open for another choice.
  if (PickedRow != 2 && PickedRow != 3)
    return;
  const int32_t scene = items::SceneNumber();
  // In these three scenes a drop of items 44002 to 44007 becomes a recycling. Rewriting PickedRow
  // is enough, as both the prompt text and NumberEntered choose their path by it.
  if ((scene == 9122 || scene == 9140 || scene == 9141) && s.id >= 44002 && s.id <= 44007)
    PickedRow = 3;
  if (RefuseActivatedItem(s.id, s.value, s.extra))
    return;
  if (scene == 1802)
    return;
  if (StageSession() && StageSession()->matchFlag != 0) {
    items::SystemLine("比赛中无法丢弃物品");
    Close();
    return;
  }
  // The belt pouch may not leave the player while it still holds items.
  if (s.id == kBeltPouch && zu_Role && zu_Role->BeltPouchHasItems()) {
    items::SystemLine("请先卸下霹雳腰包上的东西");
    Close();
    return;
  }
  // The spot the player stands on is checked for both actions, so a taken spot stops recycling
  // too.
  if (const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
      own && HudQueryOf("placed object takes spot", own->GetX(), own->GetY()) != 0) {
    items::SystemLine("请留口饭给别人吧");
    Close();
    return;
  }
  const uint8_t cls = ItemRecordOf(s.id).storageClass();
  if ((cls == 4 || cls == 5 || cls == 8 || cls == 9) && !(PickedRow == 3 && IsNonRecyclableItem(s.id))) {
    items::SystemLine("此物品无法丢弃");
    Close();
    return;
  }
  // Hidden and not closed, because NumberEntered still needs this window and its PickedRow. While
  // it is hidden OpenBonusWindow still refuses to create another.
  Hide(this);
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber(Prompts[PickedRow - 1], 0, [](bool ok, int32_t n) {
      if (Rav_Bonus)
        Rav_Bonus->NumberEntered(ok, n);
    });
}

void TRav_Bonus::NumberEntered(bool ok, int32_t number) {
  const TSelected s = Selected();
  if (ok && PickedRow == 2) {
    // More than 50 is refused outright, while a smaller number above the held count is cut down:
    // 30 asked with 12 held drops 12. The room on the ground is tested with the cut number.
    if (number > 50) {
      items::SystemLine("一次最多只能丢弃50个");
    } else if (number > 0) {
      number = std::min(number, s.count);
      if (Inventory() && Inventory()->GroundHasRoom(number)) {
        SendDropList(number);
        if (s.id == kBeltPouch) {
          Inventory()->Picture = GuiCanvas().PictureIndex("frm004");
          Inventory()->ArrangeEquipSlots(2);
        }
      } else {
        items::SystemLine("地上物太多，暂时无法丢弃");
      }
    }
  } else if (ok && PickedRow == 3 && s.id != kBeltPouch && number > 0) {
    number = std::min(number, s.count);
    // RecycleAnswer runs after this window has closed and reads the selection again, so the chosen
    // amount travels in CurrentCount.
    if (Inventory())
      Inventory()->CurrentCount = number;
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0,
                                  "确定要系统回收「" + ItemRecordOf(s.id).name() + "」物品" + IntToStr(number) + "个",
                                  [](bool yes, int32_t) { RecycleAnswer(yes); });
  }
  Close();
}

void TRav_Bonus::SendDropList(int32_t number) {
  const TSelected s = Selected();
  if (!zu_Role || !zu_MsgSender || number <= 0)
    return;
  // Only class 1 items in bags 1 and 2 must match the selected value and extra byte; for others
  // any free entry with the id will do.
  const bool exact = (s.bag == 1 || s.bag == 2) && SpecialItemClassOf(s.id) == 1;
  std::string data;
  int32_t taken = 0;
  const int32_t used = std::clamp(zu_Role->UsedCount[s.bag], 0, kBagEntries);
  for (int32_t i = 0; i < used && taken < number; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[s.bag][i];
    if (e.ItemId != s.id || e.StateOnly() != 0 || (exact && (e.Value != s.value || e.Extra != s.extra)))
      continue;
    // The position is asked for once per entry, so each piece carries its own. A record is
    // 2+2+1+2+2 = 9 bytes, and three pieces make 27.
    const auto [x, y] = zu_Role->GetDropPosition();
    PutU16LE(data, e.ItemId);
    PutU16LE(data, e.Value);
    PutU8(data, e.Extra);
    PutU16LE(data, x);
    PutU16LE(data, y);
    ++taken;
  }
  if (taken > 0)
    zu_MsgSender->SendDropItemData(data);
}

void TRav_Bonus::BundleConfirmed(bool ok) {
  // A refusal makes this window modal again so that the player can pick another row.
  if (!ok) {
    Modal(true, this);
    return;
  }
  if (zu_MsgSender && Mode >= 5 && Mode <= 7) {
    std::string data;
    // Mode 6 numbers its gifts from 3, so its rows 1 to 3 are sent as 3 to 5; modes 5 and 7 send
    // the row itself.
    PutU8(data, static_cast<uint8_t>(Mode == 6 ? PickedRow + 2 : PickedRow));
    zu_MsgSender->SendCategory152Command(Mode == 5 ? 100 : Mode == 6 ? 101 : 102, data);
  }
  Close();
}

// ---- referral answers ----

void TRav_Bonus::ReferrerAccountEntered(bool ok, const std::string &text) {
  if (ok) {
    if (text.size() != 10) {
      items::SystemLine("请填完整十码");
    } else {
      // The prefix is compared in capitals, so "ly00012345" passes as LY with the digits 00012345.
      const std::string prefix = UpperCase(text.substr(0, 2));
      const std::string digits = text.substr(2);
      const bool known = std::any_of(kReferrerPrefixes.begin(), kReferrerPrefixes.end(),
                                     [&prefix](const char *p) { return prefix == p; });
      if (!known || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        items::SystemLine("请正确输入帐号");
      } else if (zu_Role && StrToIntDef(digits, -1) == zu_Role->RoleId) {
        items::SystemLine("介绍人不能是自己");
      } else if (zu_MsgSender) {
        std::string data;
        // Only the number goes out: the byte 16 and then the digits as a 32-bit integer, without
        // the prefix.
        PutU8(data, 16);
        PutI32LE(data, StrToIntDef(digits, 0));
        zu_MsgSender->SendMarriageCommand(data);
      }
    }
  }
  // Rejected input closes the window too; the player is told why but is not asked again.
  Close();
}

void TRav_Bonus::ReferrerNameEntered(bool ok, const std::string &name) {
  if (!zu_OKCancelForm)
    return;
  // The name travels as the dialog's text tag, because the window keeps no copy of it. Cancelling
  // the name prompt leads to the give-up question, and answering no there brings the name prompt
  // back.
  if (ok)
    zu_OKCancelForm->AskWithTextTag(name, "确定推荐「" + name + "」？", [](bool yes, const std::string &tag) {
      if (Rav_Bonus)
        Rav_Bonus->ReferrerConfirmed(yes, tag);
    });
  else
    AskBonus("确定放弃推荐「介绍人」？", [](bool yes) {
      if (Rav_Bonus)
        Rav_Bonus->GiveUpAnswered(yes);
    });
}

void TRav_Bonus::GiveUpAnswered(bool ok) {
  if (ok)
    Close();
  else
    AskReferrerName();
}

void TRav_Bonus::ReferrerConfirmed(bool ok, const std::string &name) {
  if (!ok) {
    AskReferrerName();
    return;
  }
  // At most 16 bytes of the name follow the two request bytes.
  if (zu_Commute)
    zu_Commute->QueueRequest(std::string("\x31\x3C", 2) + name.substr(0, 16));
  Close();
}

void TRav_Bonus::AskReferrerName() {
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskText("请输入介绍人游戏中「名称」", [](bool ok, const std::string &name) {
    if (Rav_Bonus)
      Rav_Bonus->ReferrerNameEntered(ok, name);
  });
  Modal(false, zu_TextInputForm);
}

// ---- drawing ----

void TRav_Bonus::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  const int32_t hover = RowAt(mx, my);
  // Colours a text by its row index. The gift modes draw the number and the text separately with
  // the same index, so both light up together.
  auto row = [&](int32_t i, int32_t x, int32_t y, const std::string &text, int32_t width) {
    const bool over = i == hover;
    GuiCanvas().DrawText(kFontSmall, Left + x, Top + y, 0, over ? kHoverColour : kRowColour, over ? kHoverBack : 0,
                         width, 18, text, true);
  };
  if (Mode == 3) {
    DrawAt(*this, 15, 50, "报到代码：", kRowColour, 208);
    DrawAt(*this, 15, 80, "通关密语：", kRowColour, 208);
    DrawAt(*this, 95, 50, Code, 0xF800, 100);
    DrawAt(*this, 95, 80, PassPhrase, 0xF800, 100);
  } else if (Mode == 4) {
    for (int32_t i = 1; i <= static_cast<int32_t>(Rows.size()); ++i)
      row(i, 25, 25 * i, Rows[static_cast<std::size_t>(i - 1)], 208);
  } else if (Mode >= 5 && Mode <= 7) {
    DrawAt(*this, 74, 40, "请选择要兑换的宝物", 0x0841, 232);
    for (int32_t i = 1; i <= static_cast<int32_t>(Rows.size()); ++i) {
      row(i, 30, 40 + 40 * i, IntToStr(i) + ".", 232);
      row(i, 46, 40 + 40 * i, Rows[static_cast<std::size_t>(i - 1)], 232);
    }
  }
}

void TRav_Bonus::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- TRav_Editor ----

void TRav_Editor::UpdateValue() {
  // Blank text counts as 0, and so does text that does not convert to an integer.
  const std::string t = Trim(Text);
  Value = t.empty() ? 0 : StrToIntDef(t, 0);
}

void TRav_Editor::KeyPress(uint8_t c) {
  // Other characters are dropped before the base editor sees them. Value is read after the base
  // call, since that is what changes the text.
  if (c < '0' || c > '9')
    return;
  Tzu_Editor::KeyPress(c);
  UpdateValue();
}

// Keys are not filtered here, but they can alter the text, so Value is read again afterwards.
void TRav_Editor::KeyDown(uint16_t &key, TShiftState shift) {
  Tzu_Editor::KeyDown(key, shift);
  UpdateValue();
}

void TRav_Editor::LeftDown(TShiftState, int32_t, int32_t) {
  // An amount of the supply window: the row edited before is brought within
  // its limits, and this one becomes the edited row.
  if (OnPressed)
    OnPressed(ID);
}

// ---- openers ----

void OpenBonusWindow(uint8_t mode, const std::string &data) {
  // A request that comes while a window exists, even a hidden one, is dropped.
  if (Rav_Bonus)
    return;
  Rav_Bonus = new TRav_Bonus();
  // Registered first, because OpenMode focuses the window and makes it modal.
  Register(Rav_Bonus);
  Rav_Bonus->OpenMode(mode, data);
}

void OpenReferralPrompt(int32_t subCode) {
  // Without the prompt form the hidden window would have no answer to close it and would block
  // later openings, so none is created.
  if (Rav_Bonus || !zu_TextInputForm)
    return;
  OpenBonusWindow(1, "");
  if (!Rav_Bonus)
    return;
  Hide(Rav_Bonus);
  if (subCode == 20)
    zu_TextInputForm->AskText("请输入介绍人游戏帐号(※请填完整十码)", [](bool ok, const std::string &text) {
      if (Rav_Bonus)
        Rav_Bonus->ReferrerAccountEntered(ok, text);
    });
  else
    Rav_Bonus->AskReferrerName();
}

} // namespace zu
