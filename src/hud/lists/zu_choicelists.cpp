/*
 * Fills one shared list window, Rav_Form, with the rows, title and pick handler of a numbered kind
 * of choice. OpenChoiceListByKind closes a list that still shows and hands the payload to a
 * builder, which as a rule calls ChoiceBegin, adds rows with their data in parallel per-row
 * vectors, sets the handlers and ends in ShowList. Pick handlers get a 1-based row, look its data
 * up at row - 1 and mostly ask a yes/no question whose answer sends a request or opens a further
 * kind. Because the window is reused, they fetch Rav_Form afresh and copy into the answer handler
 * what it will need. Three small command-menu lists at the end share the window through SmallList.
 */
#include "hud/lists/zu_choicelists.h"

#include <array>
#include <vector>

#include "base/errors.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "base/pstring.h"
#include "data/session/stage_links.h"
#include "data/session/stage_session.h"
#include "data/session/weapon_attrs.h"
#include "data/tables/art_lookup.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/commands/zu_commandform_helpers.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_items.h"
#include "hud/hud_world.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listkit.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "net/netcommon.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

using commandform::MerchantValue;

namespace {

using Preset = listkit::Placement;
using listkit::ItemName;
constexpr Preset kA{280, 150, 353, 217, "amuse21"};
constexpr Preset kB{285, 85, 295, 326, "cwugon2"};
constexpr Preset kC{290, 115, 274, 184, "cwugon1"};
constexpr Preset kD{280, 120, 290, 340, "child02"};

// Without the question window nothing is asked and `onAnswer` does not run, so the pick has no
// effect.
void AskRow(int32_t tag, const std::string &question, std::function<void(bool, int32_t)> onAnswer) {
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(tag, question, std::move(onAnswer));
}

// Request 49 (the character "1") with a sub-code and its fields.
void Send49(uint8_t subCode, const std::string &fields) {
  // The brace list builds a two-byte string, so the sub-code travels as a raw byte and not as
  // digits: Send49(69, Word(id)) sends byte 49, byte 69 and then the word field.
  if (zu_MsgSender)
    zu_MsgSender->SendRawRequest(std::string{'1', static_cast<char>(subCode)} + fields);
}
std::string Byte(int32_t v) { return listkit::ByteField(v); }
std::string Word(uint16_t v) { return listkit::WordField(v); }
// Reads a word with the low byte first: the bytes 0x2C 0x01 give 0x012C, 300. The casts to uint8_t
// keep bytes from 128 up from turning negative where char is signed. A word that would run past
// the end throws, so callers need no length check of their own.
uint16_t WordAt(const std::string &s, std::size_t at) {
  if (at + 2 > s.size())
    throw ERangeError("choice list payload: record cut short");
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}
// The value comes back as 0..255 whatever the sign of char; an offset equal to the length already
// throws, so an empty payload is refused at offset 0.
uint8_t ByteAt(const std::string &s, std::size_t at) {
  if (at >= s.size())
    throw ERangeError("choice list payload: record cut short");
  return static_cast<uint8_t>(s[at]);
}

// The width counts bytes, not characters, and a text already that long comes back whole instead of
// being cut. Callers can thus append a count behind it without losing part of the name, though a
// long name pushes the column to the right.
std::string PadRight(const std::string &s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// Steps 1 and 2 of every kind: the preset (which resets the window unless it
// shows) and the common settings.
TRav_Form &ChoiceBegin(const Preset &p, const std::string &title, uint8_t indent, bool largeTitle = false) {
  // Place returns the shared window itself, so what a builder sets through this reference is what
  // the player sees. The settings are written after Place because Place may reset them.
  TRav_Form &f = listkit::Place(p);
  f.Title = title;
  f.TitleColor = 31;
  f.LineColor = 2113;
  f.LineX = indent;
  f.TitleLarge = largeTitle;
  // -1 stands for "no argument"; kinds that take a number in their payload overwrite it after this
  // call.
  f.Aux1 = -1;
  return f;
}

// A row for each distinct item of the bag that `wanted` takes, in bag order
// and at most 600: its name, padded, and its free count; the row keeps the
// name, the item id and the count.
void AddBagItemRows(TRav_Form &f, int32_t bag, bool (*wanted)(uint16_t id)) {
  // Without the own character no row is added, and the caller still shows its window, empty.
  if (!zu_Role)
    return;
  std::vector<uint16_t> seen;
  // The used count is capped at kBagEntries before it bounds the loop. The limit of 600 below
  // counts distinct items, not bag entries.
  const int32_t used = std::min(zu_Role->UsedCount[bag], kBagEntries);
  for (int32_t i = 0; i < used && seen.size() < 600; ++i) {
    const uint16_t id = zu_Role->Bags[bag][i].ItemId;
    // `seen` folds several entries of one item into a single row. Three stacks of 44076 give one
    // row at the place of the first stack, and its number comes from CountFreeItem and not from
    // the entry.
    if (!wanted(id) || std::find(seen.begin(), seen.end(), id) != seen.end())
      continue;
    seen.push_back(id);
    const int32_t count = zu_Role->CountFreeItem(id);
    const std::string name = ItemName(id);
    f.AddLine(PadRight(name, 18) + "   X" + IntToStr(count));
    // The three vectors are parallel to the rows: pick handlers read them at row - 1, so a row
    // must push to all of them or the later rows would answer with another row's item.
    f.LineData.push_back(name);
    f.LineValues.push_back(id);
    f.LineValues2.push_back(count);
  }
}

// The footer is the window's subtitle; most kinds keep the default height, kind 11 passes its own.
void SetFooter(TRav_Form &f, const std::string &text, int32_t left, int32_t top = 65) {
  f.Subtitle = text;
  f.SubtitleColor = 0xF800;
  f.SubtitleX = left;
  f.SubtitleY = top;
}

// Runs from answer handlers, which may come long after the pick, so the window pointer is tested
// again. The names alone go; LineValues and its companions stay.
void ClearRowNames() {
  if (Rav_Form)
    Rav_Form->LineData.clear();
}

// "确定选择「" + name + "」" with its tag; yes runs `onYes` (row).
void AskChoice(const std::string &name, int32_t tag, const std::function<void(int32_t tag)> &onYes,
               const char *close = "」") {
  // `onYes` is copied into the answer handler, so it outlives the pick that asked. The tag comes
  // back as `t`, which lets one handler serve every row; a "no" does nothing. `close` is the end
  // of the question text, and callers that want a question mark pass "」？".
  AskRow(tag, "确定选择「" + name + close, [onYes](bool ok, int32_t t) {
    if (ok)
      onYes(t);
  });
}

// ---- the kinds ----

void Kind1(const std::string &payload) {
  // Five pairs take ten bytes. The test comes before ChoiceBegin, so a short payload throws before
  // the window is set up, and the reads below need no further check; bytes after the tenth are
  // ignored.
  if (payload.size() < 10)
    throw ERangeError("choice list 1: five byte pairs");
  static const char *const kLabels[6] = {"1.任督丹              ", "2.生日祝福            ",
                                         "3.属性提升            ", "4.气血涌现            ",
                                         "5.浴火重生            ", "6.随机财富           不 限"};
  static const char *const kNames[6] = {"任督丹", "生日祝福", "属性提升", "气血涌现", "浴火重生", "随机财富"};
  TRav_Form &f = ChoiceBegin(kA, "宝藏      剩余次数/总数", 50);
  for (int32_t n = 1; n <= 5; ++n) {
    // Pair n lies at offsets 2(n-1) and 2n-1: row 3 reads bytes 4 and 5.
    const uint8_t first = static_cast<uint8_t>(payload[2 * (n - 1)]), second = static_cast<uint8_t>(payload[2 * n - 1]);
    f.AddLine(std::string(kLabels[n - 1]) + IntToStr(first) + "/" + IntToStr(second));
    // A row is marked disabled once its first number reaches the second: 3/3 and 0/0 are, 2/3 is
    // not. The sixth row has no pair and gets no mark here.
    f.DisabledLines[static_cast<std::size_t>(n - 1)] = first >= second ? 1 : 0;
  }
  f.AddLine(kLabels[5]);
  f.DisableLines = true;
  f.OnChoose = [](int32_t row) {
    if (row < 1 || row > 6)
      return;
    // The tag is the row plus 10 and the answer takes the 10 off again: row 3 asks with tag 13 and
    // sends 3. Both offsets must change together.
    AskChoice(kNames[row - 1], row + 10, [](int32_t tag) {
      // Three raw bytes: 155, 56 and the option. Options 1..6 belong to this list; kind 15 uses
      // the same request with 7, 8 and 9.
      if (zu_MsgSender)
        zu_MsgSender->SendRawRequest(std::string{static_cast<char>(155), 56, static_cast<char>(tag - 10)});
      ClearRowNames();
    });
  };
  f.ShowList(1);
}

// Kinds 3, 4 and 26: prizes by item name.
void PrizeKind(uint8_t kind, const std::string &payload) {
  // Kind 3 has its own preset and its own item table; kinds 4 and 26 share the rest and differ in
  // the handler and in kind 4's argument.
  TRav_Form &f = ChoiceBegin(kind == 3 ? kB : kC, "请选择要兑换的奖品", 30);
  if (kind == 3) {
    for (uint16_t id : TRav_Form::kPrizeItems)
      f.AddLine(ItemName(id));
    f.OnChoose = [](int32_t row) { Rav_Form->ChoosePrize(row); };
  } else {
    for (uint16_t id : TRav_Form::kPrizeItemChoices)
      f.AddLine(ItemName(id));
    if (kind == 4) {
      // The payload is a number as text; anything else leaves -1.
      f.Aux1 = StrToIntDef(payload, -1);
      f.OnChoose = [](int32_t row) { Rav_Form->ChoosePrizeItem(row); };
    } else {
      f.OnChoose = [](int32_t row) { Rav_Form->ChooseFirstPrizeItem(row); };
    }
  }
  f.ShowList(1);
}

void Kind12() {
  TRav_Form &f = ChoiceBegin(kC, "更改外号及名称", 20, true);
  f.AddLine("1.更改外号");
  f.AddLine("2.更改名称(需扣除游戏点数100点)");
  f.OnChoose = [](int32_t row) { Rav_Form->ChooseRename(row); };
  f.ShowList(1);
}

void Kind16(const std::string &payload) {
  TRav_Form &f = ChoiceBegin(kA, "澜屿戳戳乐", 20, true);
  SetFooter(f, "请选择「戳戳乐」的「头奖」物品", 50);
  // Four bytes a record: the item id and the points, both words. The loop condition drops an
  // incomplete tail, so 9 bytes give two rows.
  for (std::size_t at = 0; at + 4 <= payload.size(); at += 4) {
    const uint16_t id = WordAt(payload, at), points = WordAt(payload, at + 2);
    const std::string name = ItemName(id);
    // The number is taken before AddLine adds the row, so counting starts at 1.
    f.AddLine(IntToStr(static_cast<int64_t>(f.Lines.size()) + 1) + "." + name + " (" +
              "「每格」所需点数:" + IntToStr(points) + "点" + ")");
    f.LineData.push_back(name);
    f.LineValues.push_back(id);
  }
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.LineValues.size()))
      return;
    // The id is fixed at the moment of the pick and captured by value; the answer does not look at
    // the list again, so a change of rows under the question cannot alter what is sent. The tag
    // plays no part in the request.
    const uint16_t id = static_cast<uint16_t>(form.LineValues[static_cast<std::size_t>(row - 1)]);
    AskChoice(
        form.LineData[static_cast<std::size_t>(row - 1)], row + 10,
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
  // A plain display for both kinds: they differ in title and footer, and no pick handler is set
  // here.
  TRav_Form &f = ChoiceBegin(kA, kind == 19 ? "特殊物品使用纪录" : "特殊物品领取纪录", 20, true);
  SetFooter(f, kind == 19 ? "物品名               已用/可用" : "物品名              已领取/可领取", 50);
  for (std::size_t at = 0; at + 4 <= payload.size(); at += 4) {
    const uint16_t id = WordAt(payload, at);
    // The record is a word and two bytes. An allowance of 0 is shown as "N" and not as a number:
    // done 2, allowed 0 gives "2/N", while 2 and 5 give "2/5".
    const uint8_t done = ByteAt(payload, at + 2), allowed = ByteAt(payload, at + 3);
    f.AddLine("  " + PadRight(ItemName(id), 26) + IntToStr(done) + "/" + (allowed == 0 ? "N" : IntToStr(allowed)));
  }
  f.ShowList(2);
}

void Kind20(const std::string &payload) {
  TRav_Form &f = ChoiceBegin(kB, "队伍成员", 30, true);
  // Names come in fixed fields of 16 bytes; a shorter rest at the end is ignored.
  for (std::size_t at = 0; at + 16 <= payload.size(); at += 16) {
    std::string name = payload.substr(at, 16);
    // Cuts the name at its first zero byte. A name that fills the field has none, find then
    // returns npos, and the minimum keeps the full 16 bytes.
    name.resize(std::min(name.find('\0'), name.size()));
    f.AddLine(Trim(name));
  }
  f.ShowList(1);
}

void Kind22() {
  TRav_Form &f = ChoiceBegin(kC, "原料储藏箱", 20, true);
  f.AddLine("1.存入");
  f.AddLine("2.领取");
  f.OnChoose = [](int32_t row) {
    // Row 1 turns this same window into kind 21, the deposit list; row 2 sends sub-code 105
    // without fields.
    if (row == 1)
      OpenChoiceListByKind(0, 21, std::string());
    else if (row == 2)
      Send49(105, std::string());
  };
  f.ShowList(1);
}

void Kind21() {
  TRav_Form &f = ChoiceBegin(kD, "请选择要存放的物品", 50);
  f.Aux1 = -1;
  // Both ranges include their ends. The filter is passed as a plain function pointer, so this
  // lambda cannot capture anything.
  AddBagItemRows(f, 3, [](uint16_t id) { return (id >= 41051 && id <= 41232) || (id >= 63601 && id <= 64000); });
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    // The number window is needed to finish the pick, so without it the pick is dropped here.
    if (row < 1 || row > static_cast<int32_t>(form.LineValues.size()) || !zu_TextInputForm)
      return;
    const std::size_t i = static_cast<std::size_t>(row - 1);
    // Count and id are copied now, because the number arrives later and the rows may be gone by
    // then.
    const int32_t count = form.LineValues2[i];
    const uint16_t id = static_cast<uint16_t>(form.LineValues[i]);
    // Three characters limit the entry to 999. The editor belongs to a window that other questions
    // use too, so the answer handler has to put the length back.
    if (zu_TextInputForm->Editor)
      zu_TextInputForm->Editor->SetMaxLength(3);
    zu_TextInputForm->AskNumber("确定选择「" + form.LineData[i] + "」？" + "  请输入数量 1.." + IntToStr(count), 0,
                                [count, id](bool ok, int32_t n) {
                                  // Restoring the length comes before the tests below, so that
                                  // every way out of this handler leaves the editor at 16.
                                  if (zu_TextInputForm && zu_TextInputForm->Editor)
                                    zu_TextInputForm->Editor->SetMaxLength(16);
                                  // The valid range is 1..count, with the count as it stood when
                                  // the list was built: for 20 pieces, 0 and 21 are refused with a
                                  // note and nothing is sent.
                                  if (n > count || n <= 0) {
                                    SystemNote("请输入正确数字");
                                    return;
                                  }
                                  if (!ok)
                                    return;
                                  // 0 deposits; the claim of the stored
                                  // materials sends the same request with 1.
                                  Send49(106, Byte(0) + Word(id) + Word(static_cast<uint16_t>(n)));
                                  // The three parallel vectors are emptied together. With
                                  // LineValues empty, the range test of the pick handler refuses a
                                  // further row.
                                  if (Rav_Form) {
                                    Rav_Form->LineData.clear();
                                    Rav_Form->LineValues.clear();
                                    Rav_Form->LineValues2.clear();
                                  }
                                });
  };
  f.ShowList(2);
}

void Kind25(const std::string &payload) {
  static const char *const kTitles[3] = {"小型置物箱", "大型置物箱", "特大型置物箱"};
  // The payload is the item id as text. Text that is no number becomes -1, which the range test
  // below refuses together with foreign ids.
  const int32_t id = StrToIntDef(payload, -1);
  if (id < 37122 || id > 37124)
    throw ERangeError("choice list 25: not a storage box");
  TRav_Form &f = ChoiceBegin(kC, kTitles[id - 37122], 20, true);
  // The offset 0..2 picks the title and is the box number in the request: 37123 gives 1, the
  // second title, and row 1 then sends sub-code 122 with a 1.
  f.Aux1 = id - 37122;
  f.AddLine("1.领取");
  f.AddLine("2.存入");
  f.AddLine("3.离开");
  f.OnChoose = [](int32_t row) {
    // Row 3 has no branch: leaving needs no request.
    if (row == 1)
      Send49(122, Byte(Rav_Form->Aux1));
    else if (row == 2)
      RunMenuAction("storage box deposit");
  };
  f.ShowList(1);
}

// Kind 9: the remembered places; the first byte picks remembering (2) or
// travelling (3).
void Kind9(const std::string &payload) {
  static const std::pair<uint16_t, const char *> kFixedNames[13] = {
      {1000, "野外1"},    {2000, "野外2"}, {3000, "野外3"},  {4000, "野外4"}, {5000, "京城外"},
      {6000, "西域"},     {7000, "野外7"}, {8000, "扬州外"}, {9000, "大漠"},  {9151, "东北"},
      {9350, "西伯利亚"}, {9351, "云南"},  {9352, "新疆"}};
  // An empty payload throws here, before the window is touched. A mode other than 2 or 3 still
  // shows the places, but with an empty title and no pick handler set.
  const uint8_t mode = ByteAt(payload, 0);
  TRav_Form &f = ChoiceBegin(kB, mode == 2 ? "记忆此地" : mode == 3 ? "前往此记忆点" : "", 31, true);
  // Records start behind the mode byte and take six bytes: scene, x and y. Ten places therefore
  // make a payload of 61 bytes.
  for (std::size_t at = 1; at + 6 <= payload.size(); at += 6) {
    const uint16_t scene = WordAt(payload, at), x = WordAt(payload, at + 2), y = WordAt(payload, at + 4);
    std::string name;
    if (zu_SceneCtrl)
      zu_SceneCtrl->GetSceneName(scene, name);
    // Runs after GetSceneName so that a fixed name replaces whatever the scene table gave; scene
    // 5000 reads "京城外" in either case.
    for (const auto &[number, fixed] : kFixedNames)
      if (number == scene)
        name = fixed;
    const std::string n = IntToStr(static_cast<int64_t>(f.Lines.size()) + 1);
    // A place without a name counts as an empty slot but keeps its row. Row numbers therefore stay
    // equal to slot numbers, which the handlers below send as they are.
    if (name.empty()) {
      f.AddLine(n + "." + "无纪录");
      f.LineValues.push_back(0);
    } else {
      f.AddLine(Format("%-14s", n + "." + name) + Format("%-8s", "X:" + IntToStr(x)) +
                Format("%-8s", "Y:" + IntToStr(y)));
      f.LineValues.push_back(scene);
    }
  }
  if (mode == 2)
    f.OnChoose = [](int32_t row) {
      // The row is the slot number itself, so the test is against the ten slots and not against
      // the number of rows.
      if (row < 1 || row > 10)
        return;
      // The scene is judged at the pick, not when the list opened; without a scene controller
      // scene 0 is asked about.
      if (!Tzu_Role::CanRememberPlace(zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0)) {
        SystemNote("无法记忆这个地点");
        return;
      }
      AskRow(row, "您想记忆这个地点吗？", [](bool ok, int32_t tag) {
        if (ok && zu_MsgSender)
          zu_MsgSender->SendRawRequest(std::string{static_cast<char>(153), 31, static_cast<char>(tag)});
      });
    };
  else if (mode == 3)
    f.OnChoose = [](int32_t row) {
      if (row < 1 || row > 10)
        return;
      // The slot is noted on the own character before the request goes out, so it is already in
      // place when an answer comes. Unlike remembering, travelling asks no question first.
      if (zu_Role)
        zu_Role->pendingMemorySlot = static_cast<uint8_t>(row);
      if (zu_MsgSender)
        zu_MsgSender->SendRawRequest(std::string{static_cast<char>(153), 32, static_cast<char>(row)});
    };
  f.ShowList(1);
}

// Kind 18: moving to another server of "server.ini".
void Kind18() {
  TRav_Form &f = ChoiceBegin(kD, "转伺服器", 31, true);
  f.LineX = 20;
  SetFooter(f, "请选择即将「移民」到哪台伺服器", 16);
  f.LoadServerList();
  // Without a session the address is empty. It is captured by the pick handler too, so marking the
  // row and refusing it rest on the same value.
  const std::string current = StageSession() ? StageSession()->gatewayAddress : std::string();
  for (std::size_t i = 0; i < f.ServerList.size(); ++i) {
    const auto &[name, address] = f.ServerList[i];
    if (name.empty())
      continue;
    f.AddLine(name + (address == current ? " (※目前)" : ""));
    // Servers without a name get no row, so the row number is not the index into ServerList. With
    // entry 1 unnamed, row 2 stands for entry 2; LineValues keeps that mapping.
    f.LineValues.push_back(static_cast<int32_t>(i));
  }
  f.OnChoose = [current](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.LineValues.size()))
      return;
    const auto entry = static_cast<std::size_t>(form.LineValues[static_cast<std::size_t>(row - 1)]);
    // Name and address are copied out of the list, and the address is copied once more into the
    // answer handler, so neither depends on ServerList staying unchanged.
    const auto [name, address] = form.ServerList[entry];
    if (address == current) {
      SystemNote("不可「移民」至原伺服器,请重新设定");
      return;
    }
    AskRow(row + 16, "确定选择「" + name + "」？", [address = address](bool ok, int32_t) {
      if (!ok || !Rav_Form)
        return;
      // The target is stored in the list window before the next window opens for action 8, so it
      // is there once that step is confirmed.
      Rav_Form->TargetServer = address;
      // Created and registered on first need and kept in the global pointer afterwards, so a
      // second move uses the same window again.
      if (!zu_DeleteRoleForm) {
        zu_DeleteRoleForm = new Tzu_DeleteRoleForm();
        if (zu_MenuHandler)
          zu_MenuHandler->RegisterForm(zu_DeleteRoleForm);
      }
      zu_DeleteRoleForm->OpenForAction(8);
      Rav_Form->LineData.clear();
    });
  };
  f.ShowList(2);
}

// ---- weapon attributes, crystals and life skills ----

const char *const kAttrRows[11] = {"视(战斗中才有效)", "隐(战斗中才有效)",       "召(战斗中才有效)", "唤(战斗中才有效)",
                                   "爆(需指定武功)",   "回(战斗与非战斗皆有效)", "吸(非战斗中无效)", "补(非战斗中无效)",
                                   "攻(战斗中才有效)", "防(战斗中才有效)",       "反(战斗中才有效)"};
const char *const kLifeSkillNames[11] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                         "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
const char *const kTierClassNames[3] = {"日", "月", "星"};

uint16_t WornWeaponValue() { return zu_Role ? zu_Role->Worn[6].Value : 0; }

// The attribute code a row of kind 6 stands for.
int32_t AttrCodeOfRow(int32_t row) { return row <= 4 ? row : row + 6; }

// The first special-weapon record among slots 1..last whose key is the worn
// weapon's value word; false when none.
bool WornSpecialRecord(int32_t last, TSpecialWeaponAttr &out) {
  // Compares in slot order, so the lowest matching slot wins. `last` sets how far to look: kind 6
  // searches four slots, kind 7 the first two. When the result is false `out` is left as it was,
  // so test the result before using it.
  const uint16_t key = WornWeaponValue();
  for (int32_t slot = 1; slot <= last; ++slot) {
    const TSpecialWeaponAttr r = SpecialWeaponAttrRecord(slot);
    if (r.recordId == key) {
      out = r;
      return true;
    }
  }
  return false;
}
// The same search as WornSpecialRecord, but in the other attribute table and over a fixed 20
// slots; `out` is again written only on a match.
bool WornAttributeRecord(TWeaponAttr &out) {
  const uint16_t key = WornWeaponValue();
  for (int32_t slot = 1; slot <= 20; ++slot) {
    const TWeaponAttr r = WeaponAttrRecord(slot);
    if (r.recordId == key) {
      out = r;
      return true;
    }
  }
  return false;
}

// "确定选择「" + name + "」？" with tag; yes runs `onYes`.
void AskPick(const std::string &name, int32_t tag, std::function<void()> onYes) {
  // Differs from AskChoice in that `onYes` gets no tag: callers capture what they need, and the
  // tag just goes along with the question.
  AskRow(tag, "确定选择「" + name + "」？", [onYes = std::move(onYes)](bool ok, int32_t) {
    if (ok)
      onYes();
  });
}

// `extras` also empties LineValues3, for the kinds that fill a fourth vector. The window is tested
// because this runs from answer handlers.
void ClearRows(bool extras = false) {
  if (!Rav_Form)
    return;
  Rav_Form->LineData.clear();
  Rav_Form->LineValues.clear();
  Rav_Form->LineValues2.clear();
  if (extras)
    Rav_Form->LineValues3.clear();
}

// The entry of row `row` (1-based) of a per-row list, or `fallback`.
template <typename T> T RowEntry(const std::vector<T> &list, int32_t row, T fallback = T()) {
  // Rows count from 1, so row 0 and rows past the end give the fallback. That lets callers read a
  // vector that is shorter than the list, or handle a bad row with one test of the result.
  return row >= 1 && row <= static_cast<int32_t>(list.size()) ? list[static_cast<std::size_t>(row - 1)] : fallback;
}

void Kind5() {
  TRav_Form &f = ChoiceBegin(kA, "请选择武器类别", 50);
  for (int32_t n = 1; n <= 6; ++n)
    f.AddLine(IntToStr(n) + "." + TRav_Form::kWeaponClassTexts[static_cast<std::size_t>(n - 1)]);
  f.OnChoose = [](int32_t row) { Rav_Form->ChooseWeaponClass(row); };
  f.ShowList(1);
}

void Kind6(const std::string &payload) {
  TRav_Form &f = ChoiceBegin(kD, "请设定武器属性", 50);
  f.Aux1 = StrToIntDef(payload, -1);
  TSpecialWeaponAttr rec;
  // Without a matching record the eleven rows still appear, just without their "+" values.
  const bool has = WornSpecialRecord(4, rec);
  for (int32_t r = 1; r <= 11; ++r) {
    std::string row = (r <= 9 ? " " : "") + IntToStr(r) + "." + kAttrRows[r - 1];
    // Rows 1..4 are codes 1..4, rows 5..11 are codes 11..17. A record with kind 11 and value 3
    // therefore puts "  +3" behind row 5.
    const int32_t code = AttrCodeOfRow(r);
    // The two attributes are tested separately, not as alternatives, so a record holding the same
    // code twice shows both values on one row.
    if (has) {
      if (rec.attrKind1 == code)
        row += "  +" + IntToStr(rec.attrValue1);
      if (rec.attrKind2 == code)
        row += "  +" + IntToStr(rec.attrValue2);
    }
    f.AddLine(row);
  }
  f.OnChoose = [](int32_t row) { Rav_Form->ChooseWeaponAttribute(row); };
  f.ShowList(1);
  f.ListStyle = 1;
}

// Kinds 7 and 23: the learned arts of the wanted class.
void ArtsForClass(TRav_Form &f, int32_t wanted) {
  if (!zu_Role || !ArtTablesLoaded())
    return;
  for (int32_t i = 0; i <= 49; ++i) {
    const int32_t art = zu_Role->Skills[i].ArtId;
    // Skips entries whose art id lies outside 1..9999 and arts without an attribute record, so
    // that the class lookup below is made for known arts.
    if (art < 1 || art > 9999 || ArtAttrIndexOf(art) < 0)
      continue;
    // Art 2708 is let through for class 12 whatever its own class is; other arts have to match
    // exactly.
    if (ArtClassOf(art) != wanted && !(art == 2708 && wanted == 12))
      continue;
    f.AddLine(IntToStr(static_cast<int64_t>(f.Lines.size()) + 1) + "." + ArtNameOr(art, std::string()));
    // The row numbers count the shown arts, so they differ from the skill index as soon as one is
    // skipped; the art id is kept for the handler.
    f.LineValues.push_back(art);
  }
}

void ArtKind(uint8_t kind, const std::string &payload) {
  TRav_Form &f = ChoiceBegin(kD, "请设定『爆』搭配的武功", 50);
  f.Aux1 = StrToIntDef(payload, -1);
  // -1 means that no record fits the worn weapon; no arts are then added and the window opens
  // empty.
  int32_t wanted = -1;
  if (kind == 7) {
    SetFooter(f, "  投第10点后将无法更换属性武功！", 20);
    TSpecialWeaponAttr rec;
    if (WornSpecialRecord(2, rec))
      wanted = rec.nameIndex == 1 ? 12 : rec.nameIndex - 1;
  } else {
    TWeaponAttr rec;
    if (WornAttributeRecord(rec)) {
      const uint16_t id = rec.itemId;
      // Five consecutive item ids make up each class: 12183 gives class 3. An id outside these
      // ranges gives class 0, which still passes the test below, so the arts of class 0 are
      // listed.
      wanted = id >= 11180 && id <= 11184   ? 1
               : id >= 14095 && id <= 14099 ? 2
               : id >= 12181 && id <= 12185 ? 3
               : id >= 15119 && id <= 15123 ? 4
               : id >= 13105 && id <= 13109 ? 5
               : id >= 18120 && id <= 18124 ? 12
                                            : 0;
    }
  }
  if (wanted >= 0)
    ArtsForClass(f, wanted);
  if (kind == 7)
    f.OnChoose = [](int32_t row) { Rav_Form->ChooseBurstArt(row); };
  else
    f.OnChoose = [](int32_t row) { Rav_Form->ChooseWeaponBurstArt(row); };
  f.ShowList(2);
}

void Kind24() {
  TRav_Form &f = ChoiceBegin(kC, "请选择要遗忘的属性", 30, true);
  TWeaponAttr rec;
  if (WornAttributeRecord(rec))
    for (const auto &[code, level] : {std::pair<uint8_t, uint8_t>{rec.attrKind1, rec.attrValue1},
                                      std::pair<uint8_t, uint8_t>{rec.attrKind2, rec.attrValue2}}) {
      // Code 0 marks a free attribute place, so the list has no, one or two rows. The code is
      // stored per row because row 1 may be the second attribute.
      if (code == 0)
        continue;
      const std::string letter = WeaponAttrKindName(code);
      f.AddLine("属性:" + letter + "  " + " 等级:" + IntToStr(level));
      f.LineData.push_back(letter);
      f.LineValues.push_back(code);
    }
  f.OnChoose = [](int32_t row) { Rav_Form->ChooseForgottenAttribute(row); };
  f.ShowList(1);
}

bool IsCrystallisable(uint16_t id) {
  static const uint16_t kFirsts[18] = {11521, 11621, 11721, 12521, 12621, 12721, 13521, 13621, 13721,
                                       14521, 14621, 14721, 15521, 15621, 15721, 18521, 18621, 18721};
  // Each first id covers ten items: 11521 stands for 11521..11530. The sum is computed as int, so
  // it cannot wrap at 16 bits.
  return std::any_of(std::begin(kFirsts), std::end(kFirsts), [id](uint16_t a) { return id >= a && id <= a + 9; });
}

// The item tooltip of the hovered row, shown once per row while it stays.
void ShowRowTooltip(int32_t index) {
  // Kept between calls, so the tooltip is not set up again while the pointer rests on one row.
  static int32_t shownIndex = -1;
  TRav_Form &form = *Rav_Form;
  const Tzu_GrBasic *tip = ItemTipWidget();
  if (!tip || index < 0 || index >= static_cast<int32_t>(form.LineValues.size()))
    return;
  // Both conditions matter: another row needs a new text, and a tooltip hidden in the meantime
  // must be shown again even for the same row.
  if (tip->Visible && shownIndex == index)
    return;
  shownIndex = index;
  const auto i = static_cast<std::size_t>(index);
  // The hover index counts from 0 and RowEntry from 1, hence the + 1. Lists without a second or
  // third value per row get 0 for them.
  ShowItemTooltip(static_cast<uint16_t>(form.LineValues[i]),
                  static_cast<uint16_t>(RowEntry(form.LineValues2, index + 1)),
                  static_cast<uint8_t>(RowEntry(form.LineValues3, index + 1)), 80, 210, -1);
}

void Kind10() {
  TRav_Form &f = ChoiceBegin(kD, "请选择要晶化的武器", 50);
  f.Aux1 = -1;
  if (zu_Role) {
    const int32_t used = std::min(zu_Role->UsedCount[1], kBagEntries);
    for (int32_t i = 0; i < used; ++i) {
      // One row per bag entry, without the merging of AddBagItemRows: two weapons of the same id
      // can differ in Value and Extra, and the request has to carry those of the picked one.
      const TRoleItemEntry &e = zu_Role->Bags[1][i];
      if (!IsCrystallisable(e.ItemId))
        continue;
      const std::string name = ItemName(e.ItemId);
      f.AddLine(IntToStr(static_cast<int64_t>(f.Lines.size()) + 1) + "." + name);
      f.LineData.push_back(name);
      f.LineValues.push_back(e.ItemId);
      f.LineValues2.push_back(e.Value);
      // The fourth vector holds Extra for the tooltip and the request, which is why this kind
      // clears with ClearRows(true).
      f.LineValues3.push_back(e.Extra);
    }
  }
  f.OnHover = ShowRowTooltip;
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.LineValues.size()))
      return;
    const auto i = static_cast<std::size_t>(row - 1);
    const auto id = static_cast<uint16_t>(form.LineValues[i]), value = static_cast<uint16_t>(form.LineValues2[i]);
    const auto extra = static_cast<uint8_t>(form.LineValues3[i]);
    AskRow(row - 1, "确定选择「" + form.LineData[i] + "」？", [id, value, extra](bool ok, int32_t) {
      if (!ok)
        return;
      // Bytes 155 and 62, then id, value and extra as they were at the pick. No bag position is
      // sent; the three fields describe the weapon.
      if (zu_MsgSender)
        zu_MsgSender->SendRawRequest(std::string{static_cast<char>(155), 62} + Word(id) + Word(value) + Byte(extra));
      ClearRows(true);
    });
  };
  f.ShowList(2);
}

// Kinds 27 and 28: the crystals of bag 4 with their free counts.
void CrystalKind(uint8_t kind, const std::string &payload) {
  TRav_Form &f = ChoiceBegin(kD, "请选择要敲打的水晶", 50);
  f.Aux1 = StrToIntDef(payload, -1);
  // Crystals run from 44076 to 44086, both included; kind 29 offers the same eleven.
  AddBagItemRows(f, 4, [](uint16_t id) { return id >= 44076 && id <= 44086; });
  f.OnChoose = [kind](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.LineValues.size()))
      return;
    const auto crystal = static_cast<uint16_t>(form.LineValues[static_cast<std::size_t>(row - 1)]);
    // Read and captured at the pick, because opening kind 29 sets the window up anew and
    // overwrites Aux1.
    const int32_t tag = form.Aux1;
    AskPick(form.LineData[static_cast<std::size_t>(row - 1)], row - 1, [kind, crystal, tag] {
      if (kind == 28) {
        // Both numbers travel as one run of digits: crystal 44076 and slot 12 become "4407612".
        // Kind 29 can split it because the crystal ids all have five digits.
        OpenChoiceListByKind(0, 29, IntToStr(crystal) + IntToStr(tag));
        return;
      }
      // The item in the slot is used first and the crystal request follows. A slot outside the bag
      // skips the use, but the request is still sent.
      if (zu_Role && tag >= 0 && tag < kBagEntries)
        zu_Role->SendUseItem(3, tag, 0);
      Send49(125, Word(crystal));
      ClearRows();
    });
  };
  f.ShowList(2);
}

void Kind29(const std::string &payload) {
  TRav_Form &f = ChoiceBegin(kD, "请选择要敲打的水晶", 50);
  f.Aux1 = StrToIntDef(payload, -1);
  // Goes through the ids themselves and not through the bag, so the rows show no count and
  // crystals the player lacks appear as well.
  for (uint16_t id = 44076; id <= 44086; ++id) {
    const std::string name = ItemName(id);
    f.AddLine(PadRight(name, 18));
    f.LineData.push_back(name);
    f.LineValues.push_back(id);
  }
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.LineValues.size()))
      return;
    const auto picked = static_cast<uint16_t>(form.LineValues[static_cast<std::size_t>(row - 1)]);
    const std::string tag = IntToStr(form.Aux1);
    AskPick(form.LineData[static_cast<std::size_t>(row - 1)], row - 1, [picked, tag] {
      // The tag is the first crystal's five digits followed by the tool's slot.
      const auto first = static_cast<uint16_t>(StrToIntDef(tag.substr(0, 5), 0));
      // "4407612" gives crystal 44076 above and slot 12 here. With nothing behind the fifth digit
      // the slot is -1, and the use below is skipped.
      const int32_t slot = StrToIntDef(tag.size() > 5 ? tag.substr(5) : std::string(), -1);
      if (zu_Role && slot >= 0 && slot < kBagEntries)
        zu_Role->SendUseItem(3, slot, 0);
      // The first crystal goes before the one picked in this list; the order tells them apart, as
      // both are plain words.
      Send49(126, Word(first) + Word(picked));
      ClearRows();
    });
  };
  f.ShowList(2);
}

// Kinds 37-43: the life skills of the first, second and third tiers.
void LifeSkillKind(uint8_t kind, const std::string &payload) {
  TRav_Form &f = ChoiceBegin(kD, "请选择技能", 50);
  f.Aux1 = StrToIntDef(payload, -1);
  // Kinds 37, 38 and 39 show one tier each; 40 to 43 show the three tiers together, with the tier
  // written in front of the name.
  const bool all = kind >= 40;
  // Adds the row and its four values in one step, which keeps the vectors parallel whichever tier
  // a row comes from.
  auto add = [&f](const std::string &text, const std::string &name, int32_t id, int32_t value, int32_t extra) {
    f.AddLine(text);
    f.LineData.push_back(name);
    f.LineValues.push_back(id);
    f.LineValues2.push_back(value);
    f.LineValues3.push_back(extra);
  };
  // In the combined view the second value is the tier, in the single view the level; the pick
  // handler reads it as a tier just for the tags of the combined view. The stored id is the index
  // 0..10 here and in the third tier.
  if (zu_Role && (kind == 37 || all))
    for (int32_t i = 0; i <= 10; ++i)
      if (const uint8_t level = zu_Role->LifeSkills[i].Level; level > 0)
        add(std::string(all ? "一阶  " : "") + kLifeSkillNames[i] + " 等级:" + IntToStr(level), kLifeSkillNames[i], i,
            all ? 1 : level, 0);
  if (zu_Role && (kind == 38 || all))
    for (int32_t i = 0; i <= 15; ++i) {
      const TRoleHighLifeSkill &h = zu_Role->HighLifeSkills[i];
      // Skill is used as a 1-based index into the eleven names, so entries outside 1..11 are
      // skipped before the lookup.
      if (h.Skill < 1 || h.Skill > 11)
        continue;
      // A group outside 1..3 is shown with the first class name, which keeps the index inside the
      // table. The group itself is stored unchanged.
      const char *cls = kTierClassNames[h.Group >= 1 && h.Group <= 3 ? h.Group - 1 : 0];
      const std::string name = kLifeSkillNames[h.Skill - 1];
      const std::string level = " 等级:" + IntToStr(h.Level);
      std::string text;
      // In the single view skills 5, 10 and 11 are shown without a class, with spaces in its place
      // so that the names stay aligned.
      if (all)
        text = std::string("二阶  (") + cls + ")" + name + level;
      else if (h.Skill == 5 || h.Skill == 10 || h.Skill == 11)
        text = "    " + name + level;
      else
        text = std::string("(") + cls + ")" + name + level;
      // The id stored here is Skill, counted from 1, while the other tiers store an index from 0.
      // The group goes along as the third value, since the request for this tier needs it.
      add(text, name, h.Skill, all ? 2 : h.Level, h.Group);
    }
  if (zu_Role && (kind == 39 || all))
    for (int32_t i = 0; i <= 10; ++i)
      if (const uint8_t level = zu_Role->ThirdTierLifeSkills[i].Level; level > 0)
        add(std::string(all ? "三阶  " : "") + kLifeSkillNames[i] + " 等级:" + IntToStr(level), kLifeSkillNames[i], i,
            all ? 3 : level, 0);
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.LineValues.size()))
      return;
    const auto i = static_cast<std::size_t>(row - 1);
    const int32_t tag = form.Aux1, id = form.LineValues[i], tier = form.LineValues2[i], extra = form.LineValues3[i];
    AskPick(form.LineData[i], row - 1, [tag, id, tier, extra] {
      // The request is skill, tier, group and then the tag as a word; the group is 0 except for
      // the second tier. Tags 28299, 28300 and 28301 fix the tier, 28302 to 28305 take it from the
      // row. Tag 28300 with skill 3 of group 2 gives the bytes 3, 2, 2.
      std::string fields = Byte(id);
      if (tag == 28299)
        fields += Byte(1) + Byte(0);
      else if (tag == 28300)
        fields += Byte(2) + Byte(extra);
      else if (tag == 28301)
        fields += Byte(3) + Byte(0);
      else if (tag >= 28302 && tag <= 28305 && (tier == 1 || tier == 3))
        fields += Byte(tier) + Byte(0);
      else if (tag >= 28302 && tag <= 28305 && tier == 2)
        fields += Byte(2) + Byte(extra);
      else
        fields.clear();
      // A tag that fits no branch leaves the fields empty, and nothing is sent.
      if (!fields.empty())
        Send49(162, fields + Word(static_cast<uint16_t>(tag)));
      ClearRows(tag == 28300 || (tag >= 28302 && tag <= 28305));
    });
  };
  f.ShowList(2);
}

// ---- training dummies, fast walk, pets, exchange, expulsion, rebirth,
// islands, guardian gods, the prize board and the true-martial effects ----

// The fixed names of the islands the island trip goes to, in the order of
// the request's row byte.
const char *const kIslandNames[4] = {"蓬莱岛", "桃花岛", "琉璃岛", "灵蛇岛"};
// The seven true-martial effects, in the order of the own character's
// values.
const char *const kTrueMartialNames[7] = {"物理攻击", "物理防御", "爆击率", "闪避率", "反击率", "自修熟练度", "属性点"};

constexpr Preset kE{282, 100, 464, 325, "maze"};
constexpr Preset kF{150, 50, 570, 449, "lote06"};

void Kind2(const std::string &payload) {
  static const char *const kLevels[6] = {"一", "二", "三", "四", "五", "六"};
  static const char *const kStrengths[6] = {"适合实战10万玩家",  "适合实战500万玩家", "适合实战1千万玩家",
                                            "适合实战5千万玩家", "适合实战1亿玩家",   "适合实战1亿5千万玩家"};
  TRav_Form &f = ChoiceBegin(kA, "请选择练功木偶", 30);
  // The payload is the bag slot of the item that opened the list; the answer handler uses that
  // item up.
  f.Aux1 = StrToIntDef(payload, -1);
  for (int32_t n = 1; n <= 6; ++n)
    f.AddLine(std::string(kLevels[n - 1]) + "级" + "练功木偶" + "  (" + kStrengths[n - 1] + ")");
  f.OnChoose = [](int32_t row) {
    if (row < 1 || row > 6)
      return;
    AskChoice(std::string(kLevels[row - 1]) + "级" + "练功木偶", row + 11, [](int32_t tag) {
      // The dummy of level n is the fight 12020 + n.
      const int32_t slot = Rav_Form->Aux1;
      // Slot, character and sender are all tested before the first of the two calls, so the item
      // is not used without a battle being asked for.
      if (slot != -1 && zu_Role && zu_MsgSender && slot >= 0 && slot < kBagEntries) {
        zu_Role->SendUseItem(3, slot, 0);
        // The tag is the row plus 11, so 12009 + tag is 12020 + n: row 3 has tag 14 and starts
        // fight 12023.
        zu_MsgSender->SendStartBattle(0, {1, 1, 0, 3, 0}, 0, 12009 + tag, Random(99999), 0, 0);
        Rav_Form->Aux1 = 0;
      }
      ClearRowNames();
    });
  };
  f.ShowList(1);
}

// The scenes where the fast-walk art cannot take the player to a
// remembered place. Close to the scenes where no item may be used
// (Tzu_Role's list) but not the same list: this one holds 6458-6462, 10330,
// 10331 and 17108 where that one holds 6458, 6459, 10330-10332 and
// 15935-15949. Keep them apart.
bool FastWalkTravelForbidden(uint16_t scene) {
  // Pairs of first and last scene, both included; a single scene is written with equal ends. Scene
  // 10327 is not held back, as it falls between 10300-10326 and 10330-10331.
  static const std::pair<uint16_t, uint16_t> kScenes[] = {
      {2, 2},         {65, 65},       {67, 69},       {74, 74},       {87, 87},       {96, 98},       {101, 108},
      {111, 112},     {117, 119},     {121, 121},     {123, 130},     {141, 162},     {1206, 1206},   {1253, 1273},
      {1326, 1326},   {1332, 1332},   {1344, 1346},   {1348, 1350},   {1362, 1367},   {1405, 1408},   {1504, 1504},
      {1512, 1512},   {1618, 1636},   {1802, 1802},   {1909, 1910},   {1921, 1925},   {2106, 2107},   {2110, 2111},
      {2206, 2206},   {2220, 2221},   {2223, 2244},   {2260, 2263},   {2403, 2403},   {2410, 2410},   {2417, 2446},
      {2450, 2450},   {2455, 2466},   {2481, 2493},   {2505, 2505},   {2508, 2508},   {2510, 2510},   {2701, 2701},
      {2836, 2838},   {2848, 2850},   {2871, 2874},   {2877, 2877},   {2886, 2886},   {3102, 3102},   {3207, 3214},
      {3324, 3324},   {3329, 3332},   {3347, 3356},   {3406, 3409},   {3504, 3505},   {3708, 3708},   {3812, 3812},
      {4103, 4103},   {4110, 4110},   {4115, 4116},   {4203, 4204},   {4301, 4301},   {4306, 4306},   {4309, 4309},
      {4385, 4385},   {4388, 4388},   {4392, 4395},   {4406, 4409},   {4505, 4505},   {4771, 4772},   {4801, 4801},
      {4805, 4829},   {4912, 4912},   {5102, 5102},   {5104, 5105},   {5202, 5206},   {5211, 5216},   {5305, 5306},
      {5401, 5405},   {6117, 6120},   {6305, 6310},   {6401, 6401},   {6452, 6452},   {6458, 6462},   {7110, 7110},
      {7113, 7116},   {7120, 7120},   {8144, 8166},   {8169, 8175},   {8194, 8203},   {9116, 9121},   {9140, 9141},
      {9855, 9856},   {10100, 10103}, {10110, 10111}, {10200, 10201}, {10203, 10230}, {10300, 10326}, {10330, 10331},
      {10400, 10404}, {10500, 10501}, {10508, 10514}, {10644, 10648}, {11000, 11020}, {11200, 11399}, {12000, 12200},
      {17108, 17108}};
  return std::any_of(std::begin(kScenes), std::end(kScenes),
                     [scene](const auto &r) { return scene >= r.first && scene <= r.second; });
}

constexpr uint16_t kFastWalkArt = 1305;
constexpr int32_t kLightFootSlot = 7; // the equipped-art slot of light-foot arts

void Kind8(const std::string &payload) {
  const std::string title = ArtNameOr(kFastWalkArt, std::string());
  TRav_Form &f = ChoiceBegin(kC, title, 30, true);
  for (const char *row : {"加速行走", "记忆此地", "选择欲前往的记忆点"})
    f.AddLine(row);
  // This is not a row name: the first entry keeps the remembered places as they came, for kind 9
  // to read.
  f.LineData.push_back(payload);
  f.OnChoose = [](int32_t row) {
    // Faster walking is sent straight away and passes none of the tests below; those are for the
    // two rows about places.
    if (row == 1) {
      if (zu_MsgSender)
        zu_MsgSender->SendInnerForceCommand(5, 0);
      return;
    }
    if ((row != 2 && row != 3) || !zu_Role || !zu_SceneCtrl)
      return;
    // The art must still be the equipped one at the pick, since the player may have changed it
    // while the list was open.
    if (zu_Role->EquippedArts[kLightFootSlot] != kFastWalkArt || zu_SceneCtrl->RefuseInSpecialScene(5))
      return;
    // The scene list holds back travelling alone; for remembering, kind 9 asks CanRememberPlace.
    if (row == 3 && FastWalkTravelForbidden(zu_SceneCtrl->SceneNo)) {
      SystemNote("此场景无法使用此物品");
      return;
    }
    // Copied before the next call, because opening kind 9 sets up this same window and its row
    // data.
    const std::string kept = Rav_Form->LineData.empty() ? std::string() : Rav_Form->LineData[0];
    // The row becomes the mode byte in front of the places: row 2 is remembering and row 3
    // travelling, just as kind 9 reads them.
    OpenChoiceListByKind(0, 9, Byte(row) + kept);
  };
  f.ShowList(1);
}

void Kind11(const std::string &payload) {
  static const char *const kRows[6] = {"１.购买Ｑ宝", "２.医疗Ｑ宝",     "３.寄养Ｑ宝",
                                       "４.提领Ｑ宝", "５.购买Ｑ宝用品", "６.Ｑ宝休息"};
  TRav_Form &f = ChoiceBegin(kB, "Ｑ宝商人呼叫卷", 30);
  // The payload is the uses left, "@" and a number: "5@12" shows 5 and puts 12 in Aux1. Pos counts
  // from 1 and gives 0 when there is no "@"; the whole payload is then the count and Aux1 is -1.
  const long at = Pos("@", payload);
  const std::string count = at > 0 ? Copy(payload, 1, at - 1) : payload;
  SetFooter(f, "剩余使用次数:" + count, 146, 50);
  f.Aux1 = at > 0 ? StrToIntDef(Copy(payload, at + 1, static_cast<long>(payload.size())), -1) : -1;
  for (const char *row : kRows)
    f.AddLine(row);
  f.OnChoose = [](int32_t row) { Rav_Form->ChoosePetService(row); };
  f.ShowList(1);
}

void Kind13(const std::string &payload) {
  TRav_Form &f = ChoiceBegin(kE, "虚拟物品兑换", 50);
  SetFooter(f, "物品名称             所需点数       剩余数量", 54);
  // The payload is kept in the window and the rows come from FillExchangeTab, so it is stored
  // before tab 1 is filled. The handlers below rely on LineValues and LineData being filled there.
  f.TabData = payload;
  f.ListStyle = 2;
  f.ChosenTab = 1;
  f.FillExchangeTab(1);
  f.OnHover = ShowRowTooltip;
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.LineValues.size()) || !zu_Role)
      return;
    const auto i = static_cast<std::size_t>(row - 1);
    const auto id = static_cast<uint16_t>(form.LineValues[i]);
    // Without the item table the weight counts as 0, so the test then looks at the present load
    // alone.
    const int32_t weight = zu_ItemTable ? ItemRecordOf(id).weight() : 0;
    // A load that exactly reaches the maximum passes: 95 carried plus 5 is accepted at a maximum
    // of 100.
    if (zu_Role->GetCarriedWeight() + weight > zu_Role->GetMaxLoad()) {
      SystemNote("空间或负重不足");
      return;
    }
    // 299 entries still allow a purchase, 300 do not.
    if (zu_Role->CountBagEntries(false) >= 300) {
      SystemNote("空间不足");
      return;
    }
    AskRow(row - 1, "确定购买「" + form.LineData[i] + "」？", [id](bool ok, int32_t) {
      if (!ok)
        return;
      Send49(62, Word(id));
      ClearRows(true);
    });
  };
  f.ShowList(2);
}

// The organisation's ranked records: a rank byte, a length byte and that
// many bytes of text each. Every record is read before anything shows: a
// cut one refuses the list.
std::vector<std::pair<uint8_t, std::string>> RankedRecords(const std::string &payload, const char *what) {
  std::vector<std::pair<uint8_t, std::string>> records;
  for (std::size_t at = 0; at < payload.size();) {
    // The bytes 3, 2, 'a', 'b' are rank 3 with the text "ab", and the next record starts four
    // bytes on. A length of 0 gives an empty text; a missing length byte throws in ByteAt.
    const uint8_t rank = ByteAt(payload, at), length = ByteAt(payload, at + 1);
    if (at + 2 + length > payload.size())
      throw ERangeError(std::string(what) + " cut short");
    records.emplace_back(rank, payload.substr(at + 2, length));
    at += 2 + length;
  }
  return records;
}

std::string RankLine(uint8_t rank, const std::string &text) { return "第" + IntToStr(rank) + "位阶" + "  " + text; }

void Kind14(const std::string &payload) {
  // Parsed before ChoiceBegin, so a damaged list throws before the window is set up.
  const std::vector<std::pair<uint8_t, std::string>> members = RankedRecords(payload, "choice list 14: member name");
  TRav_Form &f = ChoiceBegin(kF, "请选取所要「开除」的帮众", 30, true);
  f.TitleColor = 2113;
  f.TitleY = 24;
  f.SubtitleY = 55;
  f.LineColor = 31;
  // The list stays open behind the question, so several members can be dealt with in turn. That is
  // why the answer handler checks the row again and hands the modal state back.
  f.CloseOnChoose = false;
  for (const auto &[rank, name] : members) {
    f.AddLine(RankLine(rank, name));
    f.LineData.push_back(name);
  }
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.LineData.size()))
      return;
    const std::string name = form.LineData[static_cast<std::size_t>(row - 1)];
    // The player's own row is passed over without a question or a note.
    if (name == OwnRoleName())
      return;
    AskRow(row, "确定要开除「" + name + "」", [name](bool ok, int32_t tag) {
      TRav_Form &list = *Rav_Form;
      // The list may have changed under the question: the row must still
      // hold the same name.
      const auto i = static_cast<std::size_t>(tag - 1);
      // The test for tag >= 1 stands before `i` is used, as tag 0 would wrap the unsigned index.
      // Comparing the name guards against rows that moved up after a removal.
      if (ok && tag >= 1 && i < list.LineData.size() && list.LineData[i] == name) {
        // The name is noted on the scene controller before the request goes out.
        if (zu_SceneCtrl)
          zu_SceneCtrl->ExpelName = name;
        if (zu_MsgSender)
          zu_MsgSender->SendExpelMember(0, name);
        // The row goes at once, without waiting for a reply, and the rows below move up by one.
        listkit::RemoveListRow(list, tag);
      }
      // Runs after "yes" and "no" alike: the list takes the modal state back from the question,
      // provided it still shows.
      if (zu_MenuHandler && list.Visible)
        zu_MenuHandler->SetModal(true, &list);
    });
  };
  f.ShowList(2);
}

void Kind15(const std::string &payload) {
  // Two pairs take four bytes; the third row has no counter. As in kind 1 the length is tested
  // before the window is set up.
  if (payload.size() < 4)
    throw ERangeError("choice list 15: two byte pairs");
  static const char *const kNames[3] = {"人物三转", "属性提升", "随机财富"};
  TRav_Form &f = ChoiceBegin(kA, "宝藏      使用次数/总数", 50);
  f.AddLine("1.人物三转            " + IntToStr(ByteAt(payload, 0)) + "/" + IntToStr(ByteAt(payload, 1)));
  f.AddLine("2.属性提升            " + IntToStr(ByteAt(payload, 2)) + "/" + IntToStr(ByteAt(payload, 3)));
  f.AddLine("3.随机财富           不 限");
  f.OnChoose = [](int32_t row) {
    if (row < 1 || row > 3)
      return;
    AskChoice(kNames[row - 1], row, [](int32_t option) {
      ClearRowNames();
      // Options 2 and 3 go out as 8 and 9 without further tests. Option 1 is number 7 and has
      // conditions of its own, so it is sent separately below.
      if (option != 1) {
        if (zu_MsgSender)
          zu_MsgSender->SendRawRequest(std::string{static_cast<char>(155), 56, static_cast<char>(option + 6)});
        return;
      }
      if (!zu_Role)
        return;
      // The conditions form one chain, so the player gets a single note, for the first that fails,
      // and the request needs all three to pass.
      if (!zu_Role->MeridiansOpened)
        SystemNote("尚未舒精活脉");
      else if (zu_Role->ThirdTurnDone)
        SystemNote("选项不符,你已完成人物三转");
      else if (!MeetsThirdTurnArtLevels())
        SystemNote("条件不足");
      else {
        if (zu_MsgSender)
          zu_MsgSender->SendRawRequest(std::string{static_cast<char>(155), 56, 7});
        // Marked as done right away, so a second attempt is refused by the chain above before the
        // server has replied.
        zu_Role->ThirdTurnDone = 1;
        RunMenuAction("face off", 3);
      }
    });
  };
  f.ShowList(1);
}

void Kind17(const std::string &payload) {
  TRav_Form &f = ChoiceBegin(kC, "请选择欲前往岛屿", 30, true);
  for (const char *island : kIslandNames)
    f.AddLine(island);
  f.LineData.push_back(payload);
  f.OnChoose = [](int32_t row) {
    if (row < 1 || row > 4)
      return;
    // Rows 1..4 ask with tags 11..14; the answer takes the 10 off and sends 1..4, the order of
    // kIslandNames.
    AskChoice(
        kIslandNames[row - 1], row + 10,
        [](int32_t tag) {
          Send49(72, Byte(tag - 10));
          ClearRowNames();
        },
        "」？");
  };
  f.ShowList(1);
}

// ---- guardian gods ----

struct GuardianSlot {
  uint8_t god = 0; // 1..6, 0 none
  uint8_t flowers = 0;
  double enshrined = 0; // above 0 while the god is entrusted
};

GuardianSlot GuardianOf(int32_t slot) {
  GuardianSlot g;
  // Slots other than 1 and 2 and a missing session give an empty record, whose god of 0 the
  // callers treat as a free slot. Slot 2 is entry 1 of the session's array.
  if (!StageSession() || slot < 1 || slot > 2)
    return g;
  const TStageSession::TGuardianGod &r = StageSession()->GuardianGods[static_cast<std::size_t>(slot - 1)];
  // The kind counts only while HasGod says so; otherwise it becomes 0, so a value left behind is
  // not taken for a god.
  g.god = r.HasGod() ? r.Kind : 0;
  g.flowers = r.Flowers;
  g.enshrined = r.Ritual;
  return g;
}

// The slot whose god window is open (1 or 2), 0 when none is.
uint8_t CurrentGuardianSlot() {
  const uint8_t slot = StageSession() ? StageSession()->SelectedGod : 0;
  // Any other stored value becomes 0, so callers have one mark for "none".
  return slot == 1 || slot == 2 ? slot : 0;
}

void Kind32() {
  TRav_Form &f = ChoiceBegin(kC, "供奉何物？", 30, true);
  for (uint16_t id : {44093, 44091}) {
    f.AddLine(PadRight(ItemName(id), 20));
    f.LineValues.push_back(id);
  }
  f.OnChoose = [](int32_t row) {
    // A bad row gives 0, which is none of the ids above, so the single test below covers it. The
    // guardian slot is read at the pick, whereas kind 33 fixes it when the list opens.
    const auto id = static_cast<uint16_t>(RowEntry(Rav_Form->LineValues, row));
    if (id != 0)
      Send49(141, Word(id) + Byte(CurrentGuardianSlot()));
  };
  f.ShowList(1);
}

void Kind33() {
  const uint8_t slot = CurrentGuardianSlot();
  // Thrown before ChoiceBegin, so no window is set up without a slot to offer to.
  if (slot != 1 && slot != 2)
    throw ERangeError("choice list 33: no guardian slot chosen");
  TRav_Form &f = ChoiceBegin(kC, "确定供花？", 30, true);
  f.AddLine(PadRight("供花值:" + IntToStr(GuardianOf(slot).flowers) + "/9", 20));
  f.OnChoose = [slot](int32_t row) {
    // The handler works with the slot captured at opening, so the request goes to the god whose
    // flowers the row shows.
    if (row >= 1)
      Send49(142, Word(37185) + Byte(slot));
  };
  f.ShowList(1);
}

// Kinds 34-36: entrust, call back or send away a guardian god.
void GuardianKind(uint8_t kind) {
  static const char *const kGods[6] = {"二郎神", "水  神", "哪  咤", "雷震子", "花  神", "土地公"};
  static const char *const kTitles[3] = {"确定要寄祀守护神？", "确定要请回守护神？", "确定要送走守护神？"};
  // Titles are indexed from kind 34, so the function must be called with 34, 35 or 36; the
  // dispatcher does so.
  TRav_Form &f = ChoiceBegin(kC, kTitles[kind - 34], 30, true);
  for (int32_t slot = 1; slot <= 2; ++slot) {
    const GuardianSlot g = GuardianOf(slot);
    // Calling back (35) lists entrusted gods; entrusting and sending away list those that are not.
    // Free slots drop out first, which also keeps god - 1 a valid start for the name table below.
    if (g.god == 0 || (kind == 35) != (g.enshrined > 0))
      continue;
    f.AddLine(PadRight(kGods[g.god - 1], 20));
    f.LineData.push_back(kGods[g.god - 1]);
    // The slot is kept because rows can skip one: when just slot 2 qualifies, row 1 stands for
    // slot 2.
    f.LineValues.push_back(slot);
  }
  f.OnChoose = [kind](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (row < 1 || row > static_cast<int32_t>(form.LineValues.size()))
      return;
    const auto slot = static_cast<uint8_t>(form.LineValues[static_cast<std::size_t>(row - 1)]);
    AskRow(row, "确定选择「" + form.LineData[static_cast<std::size_t>(row - 1)] + "」？",
           [kind, slot](bool ok, int32_t) {
             if (!ok)
               return;
             // Sending away has its own sub-code with the slot alone. The other two share sub-code
             // 148 with a leading 1 for entrusting or 2 for calling back: calling back slot 2
             // sends 2, 2.
             if (kind == 36)
               Send49(149, Byte(slot));
             else
               Send49(148, Byte(kind == 34 ? 1 : 2) + Byte(slot));
           });
  };
  f.ShowList(1);
}

// Kind 44: a shuffled board of 18 prizes handed to the event replies as if
// the server had sent it.
void Kind44() {
  static const std::array<uint16_t, 10> kPrizes{37269, 37270, 37271, 37272, 37273, 37274, 37275, 37276, 37510, 37511};
  std::array<int32_t, 18> board{};
  // The first ten cells take the prizes 1..10 once each, so every prize is on the board; the other
  // eight are drawn at random and repeat some of them.
  for (int32_t i = 0; i < 18; ++i)
    board[static_cast<std::size_t>(i)] = i < 10 ? i + 1 : Random(10) + 1;
  // Ten swaps of two random cells mix the board. They move cells without changing them, so each
  // prize stays present; drawing the same cell twice leaves it in place.
  for (int32_t i = 0; i < 10; ++i)
    std::swap(board[static_cast<std::size_t>(Random(18))], board[static_cast<std::size_t>(Random(18))]);
  // The message is "s" followed by 18 records of a byte 1, the item id as a word and another byte
  // 1. This layout has to match what the event reply handler reads.
  std::string reply = "s";
  for (int32_t index : board)
    reply += Byte(1) + Word(kPrizes[static_cast<std::size_t>(index - 1)]) + Byte(1);
  if (StageLinks().eventReply)
    StageLinks().eventReply(reply);
}

void Kind45() {
  static const std::array<int32_t, 7> kMaxima{800, 800, 650, 650, 450, 500, 250};
  TRav_Form &f = ChoiceBegin(kA, "真武系统", 20, true);
  SetFooter(f, "真武效果            现有值/最大值", 50);
  // Without the own character the current values show as 0. The order of names, maxima and hover
  // texts must stay that of TrueMartialValues.
  for (std::size_t n = 0; n < 7; ++n)
    f.AddLine(Format("    %-20s%d/%d", kTrueMartialNames[n], zu_Role ? zu_Role->TrueMartialValues[n] : 0, kMaxima[n]));
  f.OnHover = [](int32_t index) {
    static const char *const kTexts[7] = {
        "每1点增加角色物理攻1",   "每1点增加角色物理防1",           "每10点增加角色爆击率1%", "每10点增加角色闪避率1%",
        "每10点增加角色反击率1%", "每10点增加自修所获得的熟练度+1", "每10点增加任一属性1点"};
    // The hover index counts from 0 here, unlike the rows of the pick handlers, so 0..6 are the
    // seven effects.
    if (index < 0 || index > 6)
      return;
    const std::string text = kTexts[index];
    GuiCanvas().DrawText(kFontSmall, 333, 320, 0, 31, 0, 10 * static_cast<int32_t>(text.size()), 16, text, true);
  };
  f.ShowList(2);
}

} // namespace

void OpenChoiceListByKind(uint8_t flag, uint8_t kind, const std::string &payload) {
  // An unfit flag or kind returns before anything changes, so a list on screen stays. A builder
  // may throw ERangeError for a bad payload; that passes through to the caller, with the earlier
  // list already closed.
  if (flag != 0 || !Rav_Form || kind == 0 || kind > 46)
    return;
  // These two kinds have no list here. Returning before the close below leaves a showing list
  // open.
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
  case 5:
    Kind5();
    break;
  case 9:
    Kind9(payload);
    break;
  case 18:
    Kind18();
    break;
  case 6:
    Kind6(payload);
    break;
  case 7:
  case 23:
    ArtKind(kind, payload);
    break;
  case 10:
    Kind10();
    break;
  case 24:
    Kind24();
    break;
  case 27:
  case 28:
    CrystalKind(kind, payload);
    break;
  case 29:
    Kind29(payload);
    break;
  case 37:
  case 38:
  case 39:
  case 40:
  case 41:
  case 42:
  case 43:
    LifeSkillKind(kind, payload);
    break;
  case 2:
    Kind2(payload);
    break;
  case 8:
    Kind8(payload);
    break;
  case 11:
    Kind11(payload);
    break;
  case 13:
    Kind13(payload);
    break;
  case 14:
    Kind14(payload);
    break;
  case 15:
    Kind15(payload);
    break;
  case 17:
    Kind17(payload);
    break;
  case 32:
    Kind32();
    break;
  case 33:
    Kind33();
    break;
  case 34:
  case 35:
  case 36:
    GuardianKind(kind);
    break;
  case 44:
    Kind44();
    break;
  case 45:
    Kind45();
    break;
  default:
    break;
  }
}

// ---- the command menu's small lists ----

namespace {

// The command menu's small lists: two rows under a title 20 pixels from
// the top, a pick handled by `onPick`.
void SmallList(const Preset &p, const std::string &title, std::initializer_list<const char *> rows,
               std::function<void(int32_t)> onPick) {
  // Places the window directly instead of through ChoiceBegin, so that function's colours, indent
  // and Aux1 are not set here, and a showing list is not closed first.
  if (!Rav_Form)
    return;
  TRav_Form &f = listkit::Place(p);
  f.Title = title;
  f.TitleY = 20;
  // `onPick` is this function's own copy, so it can be moved into the window. The rows are in
  // place before ShowList runs.
  listkit::FillRows(f, {2113, 0, rows}, std::move(onPick));
  f.ShowList(1);
}

constexpr Preset kSmallChoice{300, 200, 194, 133, "add009"};

} // namespace

void OpenSparModeList() {
  // The window is tested again in the handler, because the pick comes after this function has
  // returned.
  SmallList(kSmallChoice, "请选择要切磋的方式", {"1.近距离切磋", "2.远距离切磋"}, [](int32_t row) {
    if (Rav_Form)
      Rav_Form->OnSparringWayChosen(row);
  });
}

void OpenPorterStorageList() {
  // The row number goes on as the action's argument, so 1 is the money house and 2 the strongbox;
  // their order here matters to that action.
  SmallList(kSmallChoice, "请选择要存放的方式", {"1.存放钱庄", "2.存放保险箱"},
            [](int32_t line) { RunMenuAction("porter storage choice", line); });
}

void OpenInlayModeList() {
  // A pick opens the inlay window modal in mode 3 (inlay) or 4 (strengthen).
  SmallList({280, 120, 238, 130, "add005"}, "镶嵌强化", {"武防镶嵌", "石头强化"}, [](int32_t row) {
    if (Rav_Form)
      Rav_Form->ChooseInlayMode(row);
  });
}

} // namespace zu
