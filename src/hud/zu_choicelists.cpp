/*
 * Fills the one shared list window, Rav_Form, with a choice list and turns the picked row into a
 * request or a further dialog. OpenChoiceListByKind closes a list still showing and calls the
 * function of the kind, which applies a preset through Begin, adds the lines, may set OnPick and
 * ends with ShowList. Picks that need an answer go through the yes/no question or the text prompt
 * before anything is sent. Names, ids and counts of the rows are kept in Rav_Form beside its
 * lines, so handlers find them by row - 1. The command menu's lists use SmallList instead of
 * Begin.
 */
#include "hud/zu_choicelists.h"

#include <array>
#include <vector>

#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "features/services/trav_form.h"
#include "gui/tzu_cursor.h"
#include "gui/tzu_editor.h"
#include "gui/tzu_menuhandler.h"
#include "hud/hud_world.h"
#include "hud/trav_textinputform.h"
#include "hud/tzu_dialogs.h"
#include "hud/tzu_noteform.h"
#include "hud/zu_commandform.h"
#include "hud/zu_commandform_helpers.h"
#include "items/windows/thob_inlay.h"
#include "net/zu_commute.h"
#include "net/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "shell/zu_itemtable.h"
#include "shell/zu_stage.h"
#include "world/tzu_playermanager.h"
#include "world/zu_man.h"
#include "world/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

using commandform::MerchantValue;

namespace {

// Position, size and background of the window. The presets are shared: kA serves kinds 1, 16, 19
// and 46, kB kinds 3 and 20, kC kinds 4, 12, 22, 25 and 26, and kD kind 21, so changing one
// affects all its kinds.
struct Preset {
  int32_t left, top, width, height;
  const char *picture;
};
constexpr Preset kA{280, 150, 353, 217, "amuse21"};
constexpr Preset kB{285, 85, 295, 326, "cwugon2"};
constexpr Preset kC{290, 115, 274, 184, "cwugon1"};
constexpr Preset kD{280, 120, 290, 340, "child02"};

// Without the question dialog nothing is asked and onAnswer never runs, so no request goes out
// unconfirmed.
void Ask(int32_t tag, const std::string &question, std::function<void(bool, int32_t)> onAnswer) {
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(tag, question, std::move(onAnswer));
}

// Request 49 (the character "1") with a sub-code and its fields.
void Send49(uint8_t subCode, const std::string &fields) {
  // The braces matter: they build a string of two bytes, while parentheses would take '1' as a
  // count and repeat the sub-code 49 times.
  if (zu_MsgSender)
    zu_MsgSender->SendRawRequest(std::string{'1', static_cast<char>(subCode)} + fields);
}
// Keeps only the low 8 bits: 300 becomes 44, and a Tag of -1 goes out as 255.
std::string Byte(int32_t v) { return std::string(1, static_cast<char>(static_cast<uint8_t>(v))); }
// Two bytes, low byte first: 300 becomes 2C 01 in hex.
std::string Word(uint16_t v) {
  std::string s;
  PutU16LE(s, v);
  return s;
}
// Reads what Word writes: 2C 01 gives 300. Both bytes pass through uint8_t because a plain char
// may be signed, and a byte from 80 hex up would then spoil the result.
uint16_t WordAt(const std::string &s, std::size_t at) {
  if (at + 2 > s.size())
    throw ERangeError("choice list payload: record cut short");
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}
uint8_t ByteAt(const std::string &s, std::size_t at) {
  if (at >= s.size())
    throw ERangeError("choice list payload: record cut short");
  return static_cast<uint8_t>(s[at]);
}

// Gives an empty name while the item table is not loaded, so a list can still be built.
std::string ItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

// Counts bytes, not characters, and never shortens: a text already at the width or beyond comes
// back whole, and its column moves right.
std::string PadRight(const std::string &s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// Steps 1 and 2 of every kind: the preset (which resets the window unless it
// shows) and the common settings.
TRav_Form &Begin(const Preset &p, const std::string &title, uint8_t indent, bool largeTitle = false) {
  // Rav_Form must exist here; OpenChoiceListByKind has checked it before any kind runs.
  TRav_Form &f = *Rav_Form;
  f.SetBounds(p.left, p.top, p.width, p.height);
  f.BackPicture = p.picture;
  f.Title = title;
  f.TitleColor = 31;
  f.LineColor = 2113;
  f.LineIndent = indent;
  f.LargeTitle = largeTitle;
  // -1 means that the kind keeps no value of its own; kinds 4 and 25 store theirs after this call.
  f.Tag = -1;
  return f;
}

// left and top place the footer inside the window; the lists here all use the default top.
void SetFooter(TRav_Form &f, const std::string &text, int32_t left, int32_t top = 65) {
  f.Footer = text;
  f.FooterColor = 0xF800;
  f.FooterLeft = left;
  f.FooterTop = top;
}

void ClearRowNames() {
  if (Rav_Form)
    Rav_Form->RowNames.clear();
}

// "确定选择「" + name + "」" with its tag; yes runs `onYes` (row).
void AskChoice(const std::string &name, int32_t tag, const std::function<void(int32_t tag)> &onYes,
               const char *close = "」") {
  // The tag is the row plus an offset chosen by the kind, and onYes gets it back unchanged, so the
  // caller must subtract the same offset. onYes is captured by value because the answer comes long
  // after this function has returned. A "no" does nothing.
  Ask(tag, "确定选择「" + name + close, [onYes](bool ok, int32_t t) {
    if (ok)
      onYes(t);
  });
}

// ---- the kinds ----

void Kind1(const std::string &payload) {
  // Checked once up front, since the loop below indexes the payload directly up to byte 9.
  if (payload.size() < 10)
    throw ERangeError("choice list 1: five byte pairs");
  static const char *const kLabels[6] = {"1.任督丹              ", "2.生日祝福            ",
                                         "3.属性提升            ", "4.气血涌现            ",
                                         "5.浴火重生            ", "6.随机财富           不 限"};
  static const char *const kNames[6] = {"任督丹", "生日祝福", "属性提升", "气血涌现", "浴火重生", "随机财富"};
  TRav_Form &f = Begin(kA, "宝藏      剩余次数/总数", 50);
  for (int32_t n = 1; n <= 5; ++n) {
    // Pair n sits at bytes 2n - 2 and 2n - 1: row 3 reads bytes 4 and 5.
    const uint8_t first = static_cast<uint8_t>(payload[2 * (n - 1)]), second = static_cast<uint8_t>(payload[2 * n - 1]);
    f.AddLine(std::string(kLabels[n - 1]) + IntToStr(first) + "/" + IntToStr(second));
    f.RowLocked[static_cast<std::size_t>(n - 1)] = first >= second ? 1 : 0;
  }
  // The sixth row has no pair in the payload; its label already says that it is unlimited.
  f.AddLine(kLabels[5]);
  f.LockRows = true;
  f.OnPick = [](int32_t row) {
    if (row < 1 || row > 6)
      return;
    // Row 3 travels as tag 13 and becomes 3 again when the request is built.
    AskChoice(kNames[row - 1], row + 10, [](int32_t tag) {
      if (zu_MsgSender)
        zu_MsgSender->SendRawRequest(std::string{static_cast<char>(155), 56, static_cast<char>(tag - 10)});
      ClearRowNames();
    });
  };
  f.ShowList(1);
}

// Kinds 3, 4 and 26: prizes by item name.
void PrizeKind(uint8_t kind, const std::string &payload) {
  static const std::array<uint16_t, 10> kPrizes3{11176, 14091, 12177, 13101, 18116, 15115, 27173, 25082, 20085, 22093};
  static const std::array<uint16_t, 2> kPrizes4{58591, 58592};
  // Kind 3 has its own ten prizes and the larger window; kinds 4 and 26 share the two-prize list.
  TRav_Form &f = Begin(kind == 3 ? kB : kC, "请选择要兑换的奖品", 30);
  std::vector<uint16_t> items = kind == 3 ? std::vector<uint16_t>(kPrizes3.begin(), kPrizes3.end())
                                          : std::vector<uint16_t>(kPrizes4.begin(), kPrizes4.end());
  // The payload of kind 4 is a decimal number in text form, kept in Tag until the answer. Text
  // that is not a number gives -1.
  if (kind == 4)
    f.Tag = StrToIntDef(payload, -1);
  for (uint16_t id : items)
    f.AddLine(ItemName(id));
  // The item list is captured by value, because the handler outlives this function.
  f.OnPick = [kind, items](int32_t row) {
    if (row < 1 || row > static_cast<int32_t>(items.size()))
      return;
    AskChoice(ItemName(items[static_cast<std::size_t>(row - 1)]), row + 30, [kind](int32_t tag) {
      const int32_t r = tag - 30;
      if (kind == 3) {
        // TODO(Tzu_Man.IsMarkedRole): a marked own character goes on to kind
        // 4 with the row; until the mark is known it takes the prize at once.
        Send49(50, Byte(r));
        return;
      }
      // Two requests in this order: first the number from Tag (1 for kind 26), then the prize row.
      // With kind 4, payload "7" and row 2, the tag 32 gives r = 2, and sub-code 50 with 7 is
      // followed by sub-code 52 with 2.
      Send49(50, Byte(kind == 4 ? Rav_Form->Tag : 1));
      Send49(52, Byte(r));
    });
  };
  f.ShowList(1);
}

void Kind12() {
  TRav_Form &f = Begin(kC, "更改外号及名称", 20, true);
  f.AddLine("1.更改外号");
  f.AddLine("2.更改名称(需扣除游戏点数100点)");
  // Both answers are handled by the command form, so without it the prompt is not even opened. Row
  // 2 is also ignored while the connection uses the second socket; row 1 has no such condition.
  f.OnPick = [](int32_t row) {
    if (!zu_TextInputForm || !zu_CommandForm)
      return;
    if (row == 1)
      zu_TextInputForm->AskText("请输入新的外号",
                                [](bool ok, const std::string &t) { zu_CommandForm->AnswerNickname(ok, t); });
    else if (row == 2 && !(zu_Commute && zu_Commute->useSecondSocket))
      zu_TextInputForm->AskText("确定选择「更改名称」(确认后,将扣除游戏点数100点)",
                                [](bool ok, const std::string &t) { zu_CommandForm->AnswerRename(ok, t); });
  };
  f.ShowList(1);
}

void Kind16(const std::string &payload) {
  TRav_Form &f = Begin(kA, "澜屿戳戳乐", 20, true);
  SetFooter(f, "请选择「戳戳乐」的「头奖」物品", 50);
  // Each record is an item id and its points, two bytes each; a tail shorter than 4 bytes is left
  // out.
  for (std::size_t at = 0; at + 4 <= payload.size(); at += 4) {
    const uint16_t id = WordAt(payload, at), points = WordAt(payload, at + 2);
    const std::string name = ItemName(id);
    // The number is taken before the line is added, so it starts at 1 only if the window was
    // emptied before.
    f.AddLine(IntToStr(static_cast<int64_t>(f.Lines.size()) + 1) + "." + name + " (" +
              "「每格」所需点数:" + IntToStr(points) + "点" + ")");
    f.RowNames.push_back(name);
    f.RowIds.push_back(id);
  }
  f.OnPick = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.RowIds.size()))
      return;
    // The id is taken out now and captured, so the request does not depend on what the list holds
    // when the answer comes. The tag is not used by this kind.
    const uint16_t id = static_cast<uint16_t>(form.RowIds[static_cast<std::size_t>(row - 1)]);
    AskChoice(
        form.RowNames[static_cast<std::size_t>(row - 1)], row + 10,
        [id](int32_t) {
          Send49(69, Word(id));
          ClearRowNames();
        },
        "」？");
  };
  f.ShowList(2);
}

// Kinds 19 and 46: item use and claim records.
void RecordKind(uint8_t kind, const std::string &payload) {
  TRav_Form &f = Begin(kA, kind == 19 ? "特殊物品使用纪录" : "特殊物品领取纪录", 20, true);
  SetFooter(f, kind == 19 ? "物品名               已用/可用" : "物品名              已领取/可领取", 50);
  // Records of 4 bytes: the item id, the count so far and the permitted count. A permitted count
  // of 0 is shown as "N", so 2 and 0 read "2/N".
  for (std::size_t at = 0; at + 4 <= payload.size(); at += 4) {
    const uint16_t id = WordAt(payload, at);
    const uint8_t done = ByteAt(payload, at + 2), allowed = ByteAt(payload, at + 3);
    f.AddLine("  " + PadRight(ItemName(id), 26) + IntToStr(done) + "/" + (allowed == 0 ? "N" : IntToStr(allowed)));
  }
  f.ShowList(2);
}

void Kind20(const std::string &payload) {
  TRav_Form &f = Begin(kB, "队伍成员", 30, true);
  // Each member takes a fixed field of 16 bytes; an incomplete last field is skipped.
  for (std::size_t at = 0; at + 16 <= payload.size(); at += 16) {
    std::string name = payload.substr(at, 16);
    // Cuts the name at its first zero byte. A name that fills all 16 bytes has none, find then
    // returns npos, and the minimum keeps the full length.
    name.resize(std::min(name.find('\0'), name.size()));
    f.AddLine(Trim(name));
  }
  f.ShowList(1);
}

// Entry list of the material store: depositing goes on to the kind 21 list in the same window,
// while withdrawing only sends a request.
void Kind22() {
  TRav_Form &f = Begin(kC, "原料储藏箱", 20, true);
  f.AddLine("1.存入");
  f.AddLine("2.领取");
  f.OnPick = [](int32_t row) {
    if (row == 1)
      OpenChoiceListByKind(0, 21, std::string());
    else if (row == 2)
      Send49(105, std::string());
  };
  f.ShowList(1);
}

// Lists the storable items of bag 3, one line per item id, and asks for an amount after a pick.
// Without an own character the list is shown empty.
void Kind21() {
  TRav_Form &f = Begin(kD, "请选择要存放的物品", 50);
  f.Tag = -1;
  if (zu_Role) {
    std::vector<uint16_t> seen;
    // UsedCount is capped at the size of the bag array, so a larger count cannot lead the loop
    // past its end.
    const int32_t used = std::min(zu_Role->UsedCount[3], kBagEntries);
    for (int32_t i = 0; i < used && seen.size() < 600; ++i) {
      const uint16_t id = zu_Role->Bags[3][i].ItemId;
      const bool storable = (id >= 41051 && id <= 41232) || (id >= 63601 && id <= 64000);
      // An item lying in several places would otherwise be listed repeatedly; its amount comes
      // from CountFreeItem, not from the single bag entry.
      if (!storable || std::find(seen.begin(), seen.end(), id) != seen.end())
        continue;
      seen.push_back(id);
      const int32_t count = zu_Role->CountFreeItem(id);
      const std::string name = ItemName(id);
      f.AddLine(PadRight(name, 18) + "   X" + IntToStr(count));
      // The three arrays must grow together with the lines, because the pick uses one index for
      // all of them.
      f.RowNames.push_back(name);
      f.RowIds.push_back(id);
      f.RowValues.push_back(count);
    }
  }
  f.OnPick = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.RowIds.size()) || !zu_TextInputForm)
      return;
    const std::size_t i = static_cast<std::size_t>(row - 1);
    // Count and id are copied for the answer, which may arrive after the window has been given
    // another list.
    const int32_t count = form.RowValues[i];
    const uint16_t id = static_cast<uint16_t>(form.RowIds[i]);
    // The shared editor is cut to three characters for this prompt only.
    if (zu_TextInputForm->Editor)
      zu_TextInputForm->Editor->SetMaxLength(3);
    zu_TextInputForm->AskNumber("确定选择「" + form.RowNames[i] + "」？" + "  请输入数量 1.." + IntToStr(count), 0,
                                [count, id](bool ok, int32_t n) {
                                  // Comes before any return, so the normal length is back whether
                                  // the prompt was confirmed, refused or given a wrong number.
                                  if (zu_TextInputForm && zu_TextInputForm->Editor)
                                    zu_TextInputForm->Editor->SetMaxLength(16);
                                  if (n > count || n <= 0) {
                                    SystemNote("请输入正确数字");
                                    return;
                                  }
                                  if (!ok)
                                    return;
                                  // Item id and amount, low byte first: 5 pieces of item 41051 are
                                  // 5B A0 05 00 in hex.
                                  Send49(106, Word(id) + Word(static_cast<uint16_t>(n)));
                                  // With the ids gone, another pick in this list fails the range
                                  // check and sends nothing, so the old counts are not used twice.
                                  if (Rav_Form) {
                                    Rav_Form->RowNames.clear();
                                    Rav_Form->RowIds.clear();
                                    Rav_Form->RowValues.clear();
                                  }
                                });
  };
  f.ShowList(2);
}

void Kind25(const std::string &payload) {
  static const char *const kTitles[3] = {"小型置物箱", "大型置物箱", "特大型置物箱"};
  // The payload is the box's item id as decimal text. Anything unreadable becomes -1 and is
  // refused by the range check below.
  const int32_t id = StrToIntDef(payload, -1);
  if (id < 37122 || id > 37124)
    throw ERangeError("choice list 25: not a storage box");
  TRav_Form &f = Begin(kC, kTitles[id - 37122], 20, true);
  // The size index goes out with the withdraw request: "37123" gives 1, the large box, and row 1
  // sends sub-code 122 with byte 1.
  f.Tag = id - 37122;
  f.AddLine("1.领取");
  f.AddLine("2.存入");
  f.AddLine("3.离开");
  f.OnPick = [](int32_t row) {
    if (row == 1)
      Send49(122, Byte(Rav_Form->Tag));
    // TODO(Tvex_SaveStuffForm.Open): row 2 opens the storage window.
  };
  f.ShowList(1);
}

} // namespace

void OpenChoiceListByKind(uint8_t flag, uint8_t kind, const std::string &payload) {
  // These calls return before the window is touched, so a list already showing stays open. Kinds
  // that only reach the default branch below do close it. The errors thrown by kinds 1 and 25 pass
  // to the caller, also after the old list has been closed.
  if (flag != 0 || !Rav_Form || kind == 0 || kind > 46)
    return;
  if (kind == 30 || kind == 31)
    return;
  // A list still showing is closed first, so the new kind starts from the
  // reset settings and a pick never reaches the old kind's handler.
  if (Rav_Form->Visible)
    Rav_Form->CloseWindow();
  switch (kind) {
  case 1:
    Kind1(payload);
    break;
  case 3:
  case 4:
  case 26:
    PrizeKind(kind, payload);
    break;
  case 12:
    Kind12();
    break;
  case 16:
    Kind16(payload);
    break;
  case 19:
  case 46:
    RecordKind(kind, payload);
    break;
  case 20:
    Kind20(payload);
    break;
  case 21:
    Kind21();
    break;
  case 22:
    Kind22();
    break;
  case 25:
    Kind25(payload);
    break;
  default:
    // TODO(OpenChoiceListByKind): kinds 2, 5-11, 13-15, 17, 18, 23, 24,
    // 27-29 and 32-45 are not built yet; they show nothing.
    break;
  }
}

// ---- the command menu's small lists ----

namespace {

// Counterpart of Begin for lists without a kind number. It closes a showing list itself, as these
// do not pass through OpenChoiceListByKind, and it leaves the tag, indent and title colour alone.
// The caller must have checked Rav_Form.
TRav_Form &SmallList(int32_t left, int32_t top, int32_t width, int32_t height, const char *picture,
                     const std::string &title) {
  TRav_Form &f = *Rav_Form;
  if (f.Visible)
    f.CloseWindow();
  f.SetBounds(left, top, width, height);
  f.BackPicture = picture;
  f.Title = title;
  f.LineColor = 2113;
  return f;
}

} // namespace

void OpenSparModeList() {
  if (!Rav_Form)
    return;
  TRav_Form &f = SmallList(300, 200, 194, 133, "add009", "请选择要切磋的方式");
  // Set after SmallList, because closing the previous list there resets the window's settings.
  f.TitleTop = 20;
  f.AddLine("1.近距离切磋");
  f.AddLine("2.远距离切磋");
  // The row goes on unchecked; the window's own method decides what to do with it.
  f.OnPick = [](int32_t row) {
    if (Rav_Form)
      Rav_Form->OnSparringWayChosen(row);
  };
  f.ShowList(1);
}

void OpenPorterStorageList() {
  if (!Rav_Form)
    return;
  TRav_Form &f = SmallList(300, 200, 194, 133, "add009", "请选择要存放的方式");
  f.TitleTop = 20;
  f.AddLine("1.存放钱庄");
  f.AddLine("2.存放保险箱");
  // TODO(Tmox_SaveStuffForm): the answer sets the porter mode (2 needs the
  // rented safe box, else "你没有保险箱") and opens the storage window for the
  // porter; without that window a pick does nothing.
  f.ShowList(1);
}

void OpenInlayModeList() {
  if (!Rav_Form)
    return;
  TRav_Form &f = SmallList(280, 120, 238, 130, "add005", "镶嵌强化");
  f.TitleTop = 20;
  f.AddLine("武防镶嵌");
  f.AddLine("石头强化");
  // A pick opens the inlay window modal in mode 3 (inlay) or 4 (strengthen).
  f.OnPick = [](int32_t row) {
    // Other rows are ignored, and no question comes in between.
    if (row == 1 || row == 2)
      THob_Inlay::Open(row == 1 ? 3 : 4);
  };
  f.ShowList(1);
}

} // namespace zu
