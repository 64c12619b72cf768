/*
 * Fills the one shared list window, Rav_Form, from server replies and local requests.
 * OpenListWindowForReply picks a builder by source and kind; the builder reads its payload, calls
 * Begin to place the window, then adds rows and handlers and shows it. Handlers run later, so they
 * fetch Rav_Form again and find the record behind a row through the row's text or through lists
 * such as LineValues and LineData. Picks hand over row numbers from 1, hovering an index from 0.
 * Several lists change their own rows as soon as a request is sent, without waiting for a reply.
 */
#include "hud/lists/zu_listwindow.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "base/datetime.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_windows.h"
#include "hud/hud_world.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listkit.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "hud/system/tzu_settingsform.h"
#include "net/netcommon.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "world/children/tchild_route.h"
#include "world/children/trav_childman.h"
#include "world/children/trav_childmanager.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// Colours of the server lists.
constexpr uint16_t kCyan = 2047, kYellow = 0xFFE0, kListWhite = 0xFFFF, kNearBlack = 2113, kBlue = 31, kOrange = 65028;

using listkit::ItemName;
using listkit::Placement;
using listkit::Reader;
using listkit::RemoveListRow;

// The numbers are left, top, width and height: kStorage covers x from 340 to 751 and y from 85 to
// 453.
constexpr Placement kPeople{290, 85, 260, 350, "add010"};
constexpr Placement kShipGear{350, 45, 335, 436, "seaf06"};
constexpr Placement kSchoolLists{150, 50, 570, 449, "lote06"};
constexpr Placement kRoster{285, 85, 295, 326, "cwugon2"};
constexpr Placement kStorage{340, 85, 411, 368, "get003"};
constexpr Placement kPunishments{175, 85, 500, 379, "sghost01"};
constexpr Placement kPregnancy{300, 180, 264, 180, "cwugon7"};
constexpr Placement kGuardian{290, 130, 274, 184, "cwugon1"};

// Has to come first in a builder. Place closes a list that still shows, and the new list counts on
// the reset settings that follow, so titles, rows or handlers set earlier would be lost.
TRav_Form &Begin(const Placement &p, const std::string &title, uint16_t titleColor, bool large) {
  TRav_Form &f = listkit::Place(p);
  f.Title = title;
  f.TitleColor = titleColor;
  f.TitleLarge = large;
  return f;
}

// Fills the Subtitle, while SetFooter2 fills the Note. Most lists use the two as column headings,
// so `left` has to be changed together with the padding of the rows below.
void SetListFooter(TRav_Form &f, const std::string &text, uint16_t colour, int32_t left) {
  f.Subtitle = text;
  f.SubtitleColor = colour;
  f.SubtitleX = left;
}
void SetFooter2(TRav_Form &f, const std::string &text, uint16_t colour, int32_t left) {
  f.Note = text;
  f.NoteColor = colour;
  f.NoteX = left;
}

void Rows(TRav_Form &f, uint16_t colour, uint8_t indent) {
  f.LineColor = colour;
  f.LineX = indent;
}

// A list that takes items out of a store (the school's storage, the
// medicine box): a left click takes one, a right click asks how many, and
// the list stays while it does.
TRav_Form &BeginTakeOutList(const Placement &p) {
  TRav_Form &f = Begin(p, "按右键可输入数量", kOrange, false);
  f.TitleY = 22;
  Rows(f, kListWhite, 45);
  f.CloseOnChoose = f.CloseOnRightClick = false;
  return f;
}

// Shows a take-out list with its scroll bar moved in beside the rows.
void ShowTakeOutList(TRav_Form &f) {
  f.ShowList(2);
  TRav_ScrollBar &bar = *f.ScrollBar;
  // Both take-out placements are 368 high, which gives a bar of 368 - 87 = 281. The offset is
  // applied after the bounds, as it is relative to them.
  bar.SetBounds(361, bar.Top, 15, f.Height - 87);
  f.OffsetScrollBar(-2, -28);
  bar.SetItemCount(static_cast<int32_t>(f.Lines.size()));
}

// The index found goes straight into GetPlayer, and the callers read null as "not among the listed
// players". They use the pointer at once and keep none for a later handler.
const Tzu_Player *ListedPlayerNamed(const std::string &name) {
  return zu_PlayerManager ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfName(name)) : nullptr;
}
const Tzu_Player *KnownPlayerWithId(int32_t id) {
  return zu_PlayerManager ? zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(id)) : nullptr;
}

// A name that is no longer listed does nothing, without a note to the player.
void WhisperTo(const std::string &name) {
  if (const Tzu_Player *p = ListedPlayerNamed(name); p && zu_ControlForm)
    zu_ControlForm->SetWhisperTarget(p->roleId);
}

// The name at the front of a row: its first `n` bytes, cleaned of blanks
// and cut characters.
std::string RowName(const std::string &row, std::size_t n) { return CleanGbkText(Copy(row, 1, static_cast<long>(n))); }

// Rows count from 1, so 0 and the whole of an empty list are refused. Answer callbacks test again
// with this, because rows may have gone between the question and the answer.
bool RowInRange(const TRav_Form &f, int32_t row) { return row >= 1 && row <= static_cast<int32_t>(f.Lines.size()); }

// A list answered with OK or Cancel: it closes and its close button comes
// back for the next list.
void CloseConfirmList() {
  if (Rav_Form) {
    Rav_Form->CloseWindow();
    Rav_Form->CloseButton->Visible = true;
  }
}

// The confirm buttons in place of the close button; Cancel only closes.
void ShowConfirmButtons(TRav_Form &f, int32_t okLeft, int32_t cancelLeft, int32_t top, std::function<void()> onOk) {
  f.CloseButton->Visible = false;
  f.OkButton->SetBounds(okLeft, top, 48, 20);
  f.CancelButton->SetBounds(cancelLeft, top, 48, 20);
  f.OkButton->Visible = f.CancelButton->Visible = true;
  // Both handlers are replaced at each showing, so the buttons do not keep the action of an
  // earlier list.
  f.OkButton->OnClick = std::move(onOk);
  f.CancelButton->OnClick = CloseConfirmList;
}

// ---- 115, 121, 144: people lists ----

struct NameAmount {
  std::string name;
  // Read as a signed int32 and kept unsigned, so amounts above 2147483647 do not turn negative:
  // four bytes of 0xFF are 4294967295 here.
  uint32_t amount;
};

// A record is a length byte, the name and a little-endian int32: 02 'A' 'B' 10 27 00 00 is AB with
// 10000. All records are read before Begin, so a cut payload throws while the list shown before is
// still untouched.
void BountyList(const std::string &payload) {
  std::vector<NameAmount> records;
  for (Reader r(payload); r.More();) {
    std::string name = r.Name();
    records.push_back({std::move(name), static_cast<uint32_t>(r.Int32())});
  }
  TRav_Form &f = Begin(kPeople, "悬赏名单", kCyan, true);
  SetListFooter(f, "姓名", kYellow, 48);
  SetFooter2(f, "累积悬赏金额", kYellow, 128);
  Rows(f, kListWhite, 10);
  f.HoverHighlight = false;
  for (const NameAmount &r : records)
    f.AddLine(Format("%-16s", r.name) + "  " + Format("%9s", IntToStr(r.amount)));
  f.ShowList(2);
}

// An empty payload gives no names, and a length byte of 0 gives an empty one.
std::vector<std::string> PayloadNames(const std::string &payload) {
  std::vector<std::string> names;
  for (Reader r(payload); r.More();)
    names.push_back(r.Name());
  return names;
}

// A row needs the name in the payload and also a listed player of that name whose role id lies
// from 100 to 300, both ends included. The rows can therefore be fewer than the names, and no pick
// handler is set.
void GameMastersOnline(const std::string &payload) {
  const std::vector<std::string> names = PayloadNames(payload);
  TRav_Form &f = Begin(kPeople, "GM上线人员", kCyan, true);
  SetListFooter(f, "姓名", kYellow, 64);
  Rows(f, kListWhite, 26);
  f.HoverHighlight = false;
  // Only the game masters' role-id range is listed; the server decides who
  // holds the rights, the list only shows them.
  for (const std::string &name : names)
    if (const Tzu_Player *p = ListedPlayerNamed(name); p && p->roleId >= 100 && p->roleId <= 300)
      f.AddLine(name);
  f.ShowList(2);
}

void MentorList(const std::string &payload) {
  const std::vector<std::string> names = PayloadNames(payload);
  TRav_Form &f = Begin(kPeople, "观看新手导师名单", kCyan, true);
  SetListFooter(f, "姓名", kYellow, 64);
  Rows(f, kListWhite, 26);
  for (const std::string &name : names)
    f.AddLine(name);
  // The handler takes its own copy of the names, since the payload and the local vector are gone
  // when a row is picked. Each name gives exactly one row here, so row - 1 is its index.
  f.OnChoose = [names](int32_t row) {
    if (row >= 1 && row <= static_cast<int32_t>(names.size()))
      WhisperTo(names[static_cast<std::size_t>(row - 1)]);
  };
  f.ShowList(2);
}

// ---- 181/107: a ship's equipment ----

void ShipEquipment(const std::string &payload) {
  // The kind byte below would throw on an empty payload; this makes it a quiet return that leaves
  // the window as it is.
  if (payload.empty())
    return;
  Reader r(payload);
  const uint8_t shipKind = r.Byte();
  const std::string shipName = r.Name();
  std::vector<std::pair<uint8_t, uint8_t>> gear; // code, durability
  while (r.More()) {
    r.Skip(1);
    // The code is read in a statement of its own because the arguments of a call are evaluated in
    // no fixed order; two reads inside emplace_back could swap code and durability.
    const uint8_t code = r.Byte();
    gear.emplace_back(code, r.Byte());
  }
  // The kind and the parts are named by the open harbour menu's tables.
  const auto partName = [](uint8_t code) { return HudTextOf("ship part name", code); };
  TRav_Form &f = Begin(kShipGear, Format("%-14s", HudTextOf("ship kind name", shipKind)) + shipName, kCyan, false);
  SetListFooter(f, "船上装备", kYellow, 48);
  SetFooter2(f, "耐久度", kYellow, 232);
  Rows(f, kListWhite, 46);
  f.HoverHighlight = false;
  for (const auto &[code, durability] : gear)
    f.AddLine(Format("%-25s", partName(code)) + Format("%4s", IntToStr(durability)));
  f.ShowList(2);
  TRav_ScrollBar &bar = *f.ScrollBar;
  bar.SetBounds(bar.Left - 53, bar.Top + 25, bar.Width, bar.Height - 40);
  bar.SetItemCount(static_cast<int32_t>(f.Lines.size()));
  ShowConfirmButtons(f, 80, 200, 385, [] {
    // The ship is bought only while the row picked in the sale list is still
    // the ship that was looked at.
    Tzu_GrBasic *menu = HudWindowWidget("harbour menu");
    const bool same = HudQueryOf("harbour menu shows viewed ship") != 0;
    if (same && zu_TextInputForm) {
      // The list is not closed on this path. The answer goes on to RunMenuAnswer whether it was
      // confirmed or cancelled, with `ok` telling the two apart.
      zu_TextInputForm->AskText("请为你买下的船取名", [](bool ok, const std::string &text) {
        std::string name = text;
        RunMenuAnswer("bought ship named", ok, name);
      });
      return;
    }
    SystemNote("船已售出");
    CloseConfirmList();
    if (menu && zu_MenuHandler)
      zu_MenuHandler->SetModal(true, menu);
  });
}

// ---- 185: school members and apprentices ----

struct ListMember {
  int32_t id;
  std::string master;
  // 0 marks a trainee: SchoolMembers adds a mark to such a row, and Apprentices keeps no others.
  uint8_t fullMember;
};

std::vector<ListMember> Members(const std::string &payload) {
  std::vector<ListMember> members;
  for (Reader r(payload); r.More();) {
    const int32_t id = r.Int32();
    std::string master = r.Name();
    // The flag is the last field of a record. The id and the length-prefixed master are read in
    // statements before it, which keeps the reads in payload order.
    members.push_back({id, std::move(master), r.Byte()});
  }
  return members;
}

TRav_Form &BeginSchoolList(const std::string &title) {
  TRav_Form &f = Begin(kSchoolLists, title, kNearBlack, true);
  f.TitleY = 24;
  SetListFooter(f, std::string("姓名            师承师父            ") + "位阶封号", kYellow, 64);
  f.SubtitleY = 55;
  Rows(f, kListWhite, 30);
  return f;
}

void SchoolMembers(const std::string &payload) {
  // Clears the action that NameSuggestions would look up; with 0 there, a name reply arriving
  // later opens no prompt. It happens before the payload is read, so it also holds when a cut
  // record throws.
  if (zu_CommandForm)
    zu_CommandForm->PendingSchoolAction = 0;
  const std::vector<ListMember> members = Members(payload);
  TRav_Form &f = BeginSchoolList("门派成员名单");
  // Ids without a known player get no row, so a row number is not an index into `members`. That is
  // why the pick handler works from the row's text.
  for (const ListMember &m : members)
    if (const Tzu_Player *p = KnownPlayerWithId(m.id))
      f.AddLine(Format("%-20s", p->GetName()) + Format("%-20s", m.master) + p->GetFactionTitle() +
                (m.fullMember == 0 ? "(见习生)" : ""));
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (!RowInRange(form, row))
      return;
    // This is a reference, so the cut below shortens the row kept in the window as well: the
    // columns for master and rank are gone from it, and the name alone goes to WhisperTo.
    std::string &text = form.Lines[static_cast<std::size_t>(row - 1)];
    text = RowName(text, 16);
    WhisperTo(text);
  };
  f.ShowList(2);
}

void Apprentices(const std::string &payload) {
  const std::vector<ListMember> members = Members(payload);
  TRav_Form &f = BeginSchoolList("门派见习生名单");
  // The window has to stay open, because the question is asked over it and its answer reads the
  // row's id from it.
  f.CloseOnChoose = false;
  for (const ListMember &m : members)
    if (const Tzu_Player *p = m.fullMember == 0 ? KnownPlayerWithId(m.id) : nullptr) {
      f.AddLine(Format("%-20s", p->GetName()) + Format("%-20s", m.master) + p->GetFactionTitle());
      // Pushed only together with a row, which keeps LineValues[row - 1] in step with Lines. If
      // the first record is a full member and the second a trainee, the trainee is row 1 and its
      // id is LineValues[0].
      f.LineValues.push_back(m.id);
    }
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (!RowInRange(form, row) || !zu_OKCancelForm)
      return;
    const std::string name = RowName(form.Lines[static_cast<std::size_t>(row - 1)], 20);
    zu_OKCancelForm->AskWithTag(0, "确定要开除" + name, [row](bool ok, int32_t) {
      TRav_Form &list = *Rav_Form;
      // The callback holds only the row number, so the row is checked against the list as it
      // stands when the answer comes. The second test covers the id, which is read from a separate
      // list.
      if (ok && RowInRange(list, row) && static_cast<std::size_t>(row) <= list.LineValues.size()) {
        if (zu_MsgSender)
          zu_MsgSender->SendCategory153Command("*" +
                                               listkit::Int32Field(list.LineValues[static_cast<std::size_t>(row - 1)]));
        // Comes after the request is built, since it also erases the id from LineValues. The row
        // goes at once, without a reply from the server.
        RemoveListRow(list, row);
      }
      // Runs after Cancel too, because the question took the lock from the list in both cases.
      listkit::RetakeModalLock();
    });
  };
  f.ShowList(2);
}

// ---- 191: school roster, storage, pardons, warnings, punishments; the
// child's records ----

void SchoolRoster(const std::string &payload) {
  Reader r(payload);
  r.Word(); // the count; the records run to the end
  struct Entry {
    std::string name, title;
    uint8_t full;
  };
  std::vector<Entry> entries;
  while (r.More()) {
    // The texts fill fixed fields whatever their length, so a record is always 1 + 16 + 1 + 8 + 1
    // = 27 bytes.
    std::string name = r.ShortString(16);
    std::string title = r.ShortString(8);
    entries.push_back({std::move(name), std::move(title), r.Byte()});
  }
  TRav_Form &f = Begin(kRoster, "门派人员清单", kNearBlack, true);
  f.TitleY = 24;
  SetListFooter(f, std::string("姓名          ") + "位阶封号", kBlue, 64);
  f.SubtitleY = 55;
  // The rows are near black on the list's light ground, where the trainee
  // mark's key in white could not be read: it takes the headings' blue.
  SetFooter2(f, "(※见习生)", kBlue, 176);
  f.NoteY = 72;
  Rows(f, kNearBlack, 30);
  int32_t n = 0;
  for (const Entry &e : entries) {
    ++n;
    // A trainee's row carries the mark that the heading explains.
    f.AddLine(Format("%-18s", e.name) + e.title + (e.full == 0 ? "(※)" : ""));
    // In this list LineValues holds the numbers of the rows whose player is present, not one value
    // per row: with players in rows 1 and 4 it is {1, 4}. Code that expects a value for each row,
    // such as RemoveListRow, does not fit it.
    if (ListedPlayerNamed(e.name))
      f.LineValues.push_back(n);
  }
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (RowInRange(form, row))
      WhisperTo(RowName(form.Lines[static_cast<std::size_t>(row - 1)], 16));
  };
  // Rows of players in the game say so beside the list while the mouse
  // rests on them.
  f.OnHover = [](int32_t index) {
    TRav_Form &form = *Rav_Form;
    // The hover index starts at 0 and the stored numbers at 1, hence index + 1. An index outside
    // the rows is not found either and draws nothing.
    if (std::find(form.LineValues.begin(), form.LineValues.end(), index + 1) == form.LineValues.end())
      return;
    // Only rows scrolled into view count for the height: index 7 with FirstShownRow at 5 lies two
    // line heights below the first line.
    const int32_t y = form.Top + form.FirstLineTop + (index - form.FirstShownRow()) * form.LineHeight;
    GuiCanvas().DrawText(kFontSmall, form.Left - 23, y, 0, kListWhite, kNearBlack, 150, 18, "上线中", false);
  };
  f.ShowList(2);
}

struct StoredItem {
  // These two and `extra` name the piece in the take-out request. The quantity is not part of that
  // key and changes as pieces are taken.
  uint16_t id, value;
  uint8_t extra;
  uint16_t quantity;
};

// Splits the key that SchoolStorage wrote as id@value@extra, with positions counted from 1. For
// "12@3@4" a is 3 and b is 2 + 3 = 5, giving "12", "3" and "4". The quantity comes from
// LineValues, where it is kept up to date. The row must be in range for both lists, which the
// callers check first.
StoredItem StoredItemOfRow(const TRav_Form &f, int32_t row) {
  const auto i = static_cast<std::size_t>(row - 1);
  const std::string &key = f.LineData[i];
  const long a = Pos("@", key), b = Pos("@", Copy(key, a + 1, 255)) + a;
  return {static_cast<uint16_t>(StrToIntDef(Copy(key, 1, a - 1), 0)),
          static_cast<uint16_t>(StrToIntDef(Copy(key, a + 1, b - a - 1), 0)),
          static_cast<uint8_t>(StrToIntDef(Copy(key, b + 1, 255), 0)), static_cast<uint16_t>(f.LineValues[i])};
}

// Takes `count` pieces of row `row` out of the school storage: the row goes
// when nothing is left, else it shows the rest.
void TakeFromStorage(int32_t row, int32_t count, const char *times) {
  TRav_Form &f = *Rav_Form;
  if (!RowInRange(f, row) || static_cast<std::size_t>(row) > f.LineValues.size())
    return;
  // A copy taken before the row is touched: the request below still needs the id, value and extra
  // after RemoveListRow has erased them from the window.
  const StoredItem item = StoredItemOfRow(f, row);
  if (count >= item.quantity)
    RemoveListRow(f, row);
  else {
    f.Lines[static_cast<std::size_t>(row - 1)] =
        Format("%-20s", ItemName(item.id)) + times + IntToStr(item.quantity - count);
    // Text and LineValues change together, as the next take and the next question read the
    // quantity from here. Taking 2 of 5 leaves 3 in both; LineData holds no quantity and stays as
    // it is.
    f.LineValues[static_cast<std::size_t>(row - 1)] = item.quantity - count;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendFactionCommand(18, listkit::WordField(item.id) + listkit::WordField(item.value) +
                                             std::string(1, static_cast<char>(item.extra)) +
                                             listkit::WordField(static_cast<uint16_t>(count)));
}

// True for the school's head and for a holder of one of the offices 1 to 4. SchoolStorage and
// SchoolItemsMenu both ask this, so the menu's wording agrees with what the list lets the player
// do.
bool OwnSchoolOfficer() {
  if (!zu_FactionManager)
    return false;
  const int32_t school = OwnSchoolId(), me = OwnRoleId();
  if (zu_FactionManager->IsFactionHead(school, me))
    return true;
  for (int32_t office = 1; office <= 4; ++office)
    if (zu_FactionManager->IsFactionOfficer(school, me, office))
      return true;
  return false;
}

void SchoolStorage(const std::string &payload) {
  Reader r(payload);
  const uint16_t count = r.Word();
  std::vector<StoredItem> items;
  // The count decides how many records are read, each of 2 + 2 + 1 + 2 = 7 bytes. Too few bytes
  // throw before the window changes, and bytes after the last record are ignored.
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t id = r.Word(), value = r.Word();
    const uint8_t extra = r.Byte();
    items.push_back({id, value, extra, r.Word()});
  }
  // Orders by id first, so piles of the same item stand together and differ by value, extra and
  // quantity in turn. It has to happen before the rows are added, since the lists behind them
  // follow this order.
  std::sort(items.begin(), items.end(), [](const StoredItem &a, const StoredItem &b) {
    return std::tie(a.id, a.value, a.extra, a.quantity) < std::tie(b.id, b.value, b.extra, b.quantity);
  });
  TRav_Form &f = BeginTakeOutList(kStorage);
  for (const StoredItem &item : items) {
    f.AddLine(Format("%-20s", ItemName(item.id)) + "X " + IntToStr(item.quantity));
    // The key and the quantity are pushed with each row, so that StoredItemOfRow can find both at
    // row - 1.
    f.LineData.push_back(IntToStr(item.id) + "@" + IntToStr(item.value) + "@" + IntToStr(item.extra));
    f.LineValues.push_back(item.quantity);
  }
  f.OnHover = [](int32_t index) {
    TRav_Form &form = *Rav_Form;
    if (index < 0 || index >= static_cast<int32_t>(form.LineData.size()))
      return;
    const StoredItem item = StoredItemOfRow(form, index + 1);
    ShowItemTooltip(item.id, item.value, item.extra, 80, 210, -1);
  };
  // Other members get the rows and the tooltip but no handlers for taking anything out.
  if (OwnSchoolOfficer()) {
    f.OnChoose = [](int32_t row) { TakeFromStorage(row, 1, "x "); };
    f.OnRightClick = [](int32_t row) {
      TRav_Form &form = *Rav_Form;
      if (!RowInRange(form, row) || static_cast<std::size_t>(row) > form.LineValues.size() || !zu_TextInputForm)
        return;
      const StoredItem item = StoredItemOfRow(form, row);
      form.HoverHighlight = false;
      zu_TextInputForm->AskNumber("请输入要提领「" + ItemName(item.id) + "」的数量" + "(1.." + IntToStr(item.quantity) +
                                      ")",
                                  0, [row, item](bool ok, int32_t n) {
                                    if (Rav_Form)
                                      Rav_Form->HoverHighlight = true;
                                    // An answer of 0 or less takes nothing, and one above the pile
                                    // is lowered to it: 9 asked of 5 takes 5, which also removes
                                    // the row. The limit keeps the count within the request's
                                    // 16-bit field.
                                    if (ok && n > 0)
                                      TakeFromStorage(row, std::min<int32_t>(n, item.quantity), "X");
                                    listkit::RetakeModalLock();
                                  });
    };
  }
  ShowTakeOutList(f);
}

void Pardons(const std::string &payload) {
  static const char *const kPunishmentNames[3] = {"关监狱", "无法学习武功", "无法使用门频"};
  Reader r(payload);
  r.Word();
  struct Entry {
    int32_t id;
    std::string name;
    uint8_t punishment, minutes;
  };
  std::vector<Entry> entries;
  while (r.More()) {
    const int32_t id = r.Int32();
    std::string name = r.ShortString(16);
    const uint8_t punishment = r.Byte();
    entries.push_back({id, std::move(name), punishment, r.Byte()});
  }
  TRav_Form &f = Begin(kPunishments, "请选择要特赦的人", kNearBlack, true);
  SetListFooter(f, "姓名           处罚项目          尚余时间", kYellow, 64);
  Rows(f, kListWhite, 15);
  f.CloseOnChoose = false;
  // Stands outside the loop because its text carries over from row to row. Until a known
  // punishment has come up it is empty.
  std::string punishment;
  for (const Entry &e : entries) {
    // An unknown punishment keeps the text of the row before.
    if (e.punishment >= 1 && e.punishment <= 3)
      punishment = kPunishmentNames[e.punishment - 1];
    f.AddLine(Format("%-20s", e.name) + Format("%-20s", punishment) + Format("%-4s", IntToStr(e.minutes)) + "分");
    // The pick answer sends this id, so it must be pushed for each row in the order of the rows.
    f.LineValues.push_back(e.id);
  }
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (!RowInRange(form, row) || !zu_OKCancelForm)
      return;
    zu_OKCancelForm->AskWithTag(0, "确定要特赦" + RowName(form.Lines[static_cast<std::size_t>(row - 1)], 16),
                                [row](bool ok, int32_t) {
                                  TRav_Form &list = *Rav_Form;
                                  if (ok && RowInRange(list, row)) {
                                    if (zu_MsgSender)
                                      zu_MsgSender->SendFactionCommand(
                                          15, listkit::Int32Field(list.LineValues[static_cast<std::size_t>(row - 1)]));
                                    RemoveListRow(list, row);
                                  }
                                  listkit::RetakeModalLock();
                                });
  };
  f.ShowList(2);
}

void WarningList(const std::string &payload) {
  Reader r(payload);
  // The first header word is shown after the slash in each row as the number the votes are
  // measured against; the second word is skipped.
  const uint16_t seniors = r.Word();
  r.Skip(2);
  struct Entry {
    int32_t id;
    std::string name;
    uint8_t warnings;
    uint16_t votes;
    uint8_t mayVote;
  };
  std::vector<Entry> entries;
  while (r.More()) {
    const int32_t id = r.Int32();
    std::string name = r.ShortString(16);
    const uint8_t warnings = r.Byte();
    const uint16_t votes = r.Word();
    entries.push_back({id, std::move(name), warnings, votes, r.Byte()});
  }
  TRav_Form &f = Begin(kPunishments, "门派警告黑名单", kNearBlack, true);
  f.TitleY = 20;
  SetListFooter(f, "姓名           警告函数量        同意开除票数 /", kYellow, 64);
  f.SubtitleY = 50;
  SetFooter2(f, "      师辈们本日最高上线人数", kYellow, 250);
  f.NoteY = 70;
  Rows(f, kListWhite, 15);
  f.CloseOnChoose = false;
  for (const Entry &e : entries) {
    // The widths fix where the votes stand: 20 + 7 + 13 = 40 characters come before them, so they
    // fill positions 41 to 46. The answer handler below edits exactly these six, and a changed
    // width has to be changed there too.
    f.AddLine(Format("%-20s", e.name) + Format("%7s", " ") + Format("%-13s", IntToStr(e.warnings)) +
              Format("%6s", IntToStr(e.votes)) + "/" + IntToStr(seniors));
    f.LineValues.push_back(e.id);
    f.LineData.push_back(e.mayVote ? "1" : "0");
  }
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (!RowInRange(form, row) || static_cast<std::size_t>(row) > form.LineData.size())
      return;
    // Entries are "1" while the player may vote and "0" otherwise. The test comes before the
    // question, so a member who cannot be voted on gets a note and no dialog.
    if (form.LineData[static_cast<std::size_t>(row - 1)] != "1") {
      SystemNote("此人已投过或无权投票");
      return;
    }
    if (!zu_OKCancelForm)
      return;
    zu_OKCancelForm->AskWithTag(0, "确定要投同意开除" + RowName(form.Lines[static_cast<std::size_t>(row - 1)], 20),
                                [row](bool ok, int32_t) {
                                  TRav_Form &list = *Rav_Form;
                                  if (ok && RowInRange(list, row)) {
                                    const auto i = static_cast<std::size_t>(row - 1);
                                    if (zu_MsgSender)
                                      zu_MsgSender->SendFactionCommand(35, listkit::Int32Field(list.LineValues[i]));
                                    // Closes the row to a second vote from this list, since the
                                    // row itself stays.
                                    list.LineData[i] = "0";
                                    // The vote count stands in the six characters from position 41.
                                    std::string &text = list.Lines[i];
                                    // Works on the text alone, as the count is kept nowhere else:
                                    // "     3" is trimmed to 3, becomes 4 and goes back as "
                                    // 4". Putting six characters back for the six removed leaves
                                    // the slash and the number after it in place.
                                    const int32_t votes = StrToIntDef(Trim(Copy(text, 41, 6)), 0) + 1;
                                    Delete(text, 41, 6);
                                    Insert(Format("%6s", IntToStr(votes)), text, 41);
                                  }
                                  listkit::RetakeModalLock();
                                });
  };
  f.ShowList(2);
}

void ToBePunished(const std::string &payload) {
  // Each reason is one bit and a person may have several: 5 is 1 + 4 and lists the first and the
  // third text with a comma between them.
  static const std::pair<uint8_t, const char *> kBits[5] = {
      {1, "PK 值"}, {2, "同门相残"}, {4, "不准吃荤"}, {8, "杀气"}, {16, "善恶值"}};
  Reader r(payload);
  r.Word();
  std::vector<std::pair<std::string, uint8_t>> entries;
  while (r.More()) {
    r.Skip(4);
    std::string name = r.ShortString(16);
    entries.emplace_back(std::move(name), r.Byte());
  }
  TRav_Form &f = Begin(kPunishments, "将被处罚的名单", kNearBlack, true);
  SetListFooter(f, "姓名            处罚项目", kYellow, 68);
  Rows(f, kListWhite, 20);
  f.HoverHighlight = false;
  for (const auto &[name, bits] : entries) {
    std::string joined;
    for (const auto &[bit, text] : kBits)
      if (bits & bit)
        joined += std::string(text) + ",";
    // Each reason adds a comma, so the last one is dropped. With no known bit set the text is
    // empty, and pop_back must not be called on it.
    if (!joined.empty())
      joined.pop_back();
    f.AddLine(Format("%-18s", name) + joined);
  }
  f.ShowList(2);
  // With the 500 by 379 placement the bar stands at x 475 and is 379 - 110 = 269 high, which ends
  // it above the buttons at 330.
  f.ScrollBar->SetBounds(f.Width - 25, 70, 15, f.Height - 110);
  f.ScrollBar->SetItemCount(static_cast<int32_t>(f.Lines.size()));
  // OK answers for the list as a whole: command 5 carries no names or ids, and no row can be
  // picked here.
  ShowConfirmButtons(f, 170, 290, 330, [] {
    CloseConfirmList();
    if (zu_MsgSender)
      zu_MsgSender->SendFactionCommand(5, std::string());
  });
}

// "yyyy/m/d , hh:mm:ss" of a date and time.
std::string DateTimeText(TDateTime t) {
  // Only the time is padded to two digits: month 3 stays 3, while hour 9 becomes 09.
  const DateParts d = DecodeDate(t);
  const TimeParts tm = DecodeTime(t);
  return IntToStr(d.year) + "/" + IntToStr(d.month) + "/" + IntToStr(d.day) + " , " +
         Format("%.2d:%.2d:%.2d", tm.hour, tm.min, tm.sec);
}

void PregnancyDates(const std::string &payload) {
  Reader r(payload);
  // Sixteen bytes, two doubles of eight. The variables of one declaration are set from left to
  // right, so the start is read before the due date. A shorter payload throws here and no window
  // opens.
  const double start = StrToDouble(r.Bytes(8)), due = StrToDouble(r.Bytes(8));
  TRav_Form &f = Begin(kPregnancy, "", kBlue, false);
  Rows(f, kBlue, 15);
  f.HoverHighlight = false;
  f.AddLine("怀孕开始的时间_");
  f.AddLine(DateTimeText(start));
  f.AddLine("");
  f.AddLine("预产期_");
  f.AddLine(DateTimeText(due));
  f.ShowList(1);
  f.SetFirstLineTop(20);
}

void ChildGuardian() {
  TRav_Form &f = Begin(kGuardian, "设定监护人", kNearBlack, true);
  // FillRows lets only rows 1 to 3 through, so ChooseGuardian gets no other number.
  listkit::FillRows(f, {kBlue, 0, {"1.父亲", "2.母亲", "3.系统"}}, [](int32_t row) { Rav_Form->ChooseGuardian(row); });
  f.ShowList(1);
  // Begin has just switched this button on for the new list, so it can only be hidden after that
  // call.
  f.CloseButton->Visible = false;
}

// ---- 255: local lists ----

constexpr Placement kFriends{290, 85, 260, 350, "add010"};
constexpr Placement kSmallMenu{290, 115, 274, 184, "cwugon1"};
constexpr Placement kQueries{302, 228, 196, 144, "add004"};
constexpr Placement kMonths{290, 160, 238, 200, "add003"};
constexpr Placement kRewardsSmall{280, 200, 238, 200, "add003"};
constexpr Placement kRewardsTall{280, 150, 254, 300, "add007"};
constexpr Placement kRewardsWide{280, 150, 353, 217, "amuse21"};

void FriendsOnline() {
  TRav_Form &f = Begin(kFriends, "线上好友", kCyan, true);
  SetListFooter(f, "姓名", kYellow, 64);
  Rows(f, kListWhite, 15);
  // The name is padded to 16 characters and the pick handler takes the first 16 bytes back, so the
  // mark behind it does not reach the lookup. Friends who are not in the game keep their row, but
  // picking one does nothing.
  if (zu_GameSet)
    for (const std::string &name : zu_GameSet->friendNames)
      f.AddLine(Format("%-16s", name) + (ListedPlayerNamed(name) ? " 上线中" : ""));
  f.OnChoose = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (RowInRange(form, row))
      WhisperTo(RowName(form.Lines[static_cast<std::size_t>(row - 1)], 16));
  };
  f.ShowList(2);
}

void ShipTrade() {
  TRav_Form &f = Begin(kSmallMenu, "", kBlue, false);
  listkit::FillRows(f, {kBlue, 0, {"卖    船", "买    船"}}, [](int32_t row) {
    if (!zu_MsgSender)
      return;
    if (row == 1) {
      if (Rav_Form)
        Rav_Form->LineValues.push_back(156);
      zu_MsgSender->SendShipCommand(27, std::string());
    } else if (row == 2) {
      zu_MsgSender->SendShipCommand(66, std::string());
    }
  });
  f.ShowList(1);
  f.SetFirstLineTop(67);
}

void MonthsToMove() {
  TRav_Form &f = Begin(kMonths, "请选择要转的月数", kNearBlack, false);
  // The row number itself is sent, so the second row sends 2. Putting the rows in another order
  // would change what is asked for.
  listkit::FillRows(f, {kBlue, 0, {"1 个月", "3 个月"}}, [](int32_t row) {
    if (zu_MsgSender)
      zu_MsgSender->SendRequest127Data(row);
  });
  f.ShowList(1);
}

void HundredPatchBag() {
  TRav_Form &f = Begin(kSmallMenu, "百纳袋", 1344, true);
  listkit::FillRows(f, {kBlue, 89, {"1.存放物品", "2.取出物品"}}, [](int32_t row) {
    if (row >= 1 && row <= 2)
      Rav_Form->ChooseHundredPocketBag(row);
  });
  f.ShowList(1);
}

// The time queries' line "查询离线自修剩余时间" asks for the offline
// training time left (0x31 0xB5).
void OfflineTrainingChoose(int32_t row) {
  if (row == 2 && zu_MsgSender)
    zu_MsgSender->SendRawRequest(std::string{'1', static_cast<char>(181)});
}

void TimeQueries() {
  TRav_Form &f = Begin(kQueries, "", kBlue, false);
  listkit::FillRows(f, {kBlue, 0, {"查询防沉迷系统累积时间", "查询离线自修剩余时间  "}}, [](int32_t row) {
    // Without a sender row 1 also falls into the else branch, where OfflineTrainingChoose ignores
    // it because it acts on row 2 alone.
    if (row == 1 && zu_MsgSender)
      zu_MsgSender->SendRawRequest(std::string{'1', static_cast<char>(133)});
    else
      OfflineTrainingChoose(row);
  });
  f.ShowList(1);
  f.SetLineHeight(30);
  f.SetFirstLineTop(50);
}

constexpr Placement kNotices{150, 120, 500, 400, "ash005"};
constexpr Placement kMedicineBox{280, 85, 411, 368, "get003"};
constexpr Placement kWarning{285, 85, 295, 326, "cwugon2"};
constexpr Placement kChildMenu{290, 160, 238, 200, "add003"};

// Line 1 "被杀公告" or 2 "杀人公告" of the death notice menu: the list
// window becomes the notice list, the lines the kept notices in order.
void DeathNoticeChoose(int32_t row) {
  if (row != 1 && row != 2)
    return;
  // Runs as the pick handler of DeathNoticeMenu, which stands in the same window. Begin closes the
  // menu if it still shows, and everything the notice list needs is set anew from here on.
  TRav_Form &list = Begin(kNotices, std::string("死亡公告查询-") + (row == 1 ? "被杀公告" : "杀人公告"), 0xF800, true);
  SetListFooter(list, "注:此公告只纪录最近期死亡资讯", 0xF800, 15);
  Rows(list, kBlue, 15);
  list.HoverHighlight = false;
  if (zu_GameSet)
    for (const std::string &line : row == 1 ? zu_GameSet->deathLog : zu_GameSet->killLog)
      list.AddLine(line);
  list.ShowList(2);
  list.OffsetScrollBar(0, 10);
}

// 100 and 138: the small query menus at the same place.
void DeathNoticeMenu() {
  TRav_Form &f = Begin(kQueries, "", kBlue, false);
  listkit::FillRows(f, {kBlue, 0, {"被杀公告", "杀人公告"}}, DeathNoticeChoose);
  f.ShowList(1);
  f.SetLineHeight(30);
  f.SetFirstLineTop(50);
}

bool MedicineBoxEmpty() {
  // Without a role there is nothing to take out, so the box counts as empty and the menu gives its
  // note.
  if (!zu_Role)
    return true;
  // The slots run from 0 to 64 inclusive, 65 in all, and an ItemId of 0 marks a free one. The
  // other loops over the box use the same bounds.
  for (int32_t i = 0; i <= 64; ++i)
    if (zu_Role->MedicineChest[i].ItemId != 0)
      return false;
  return true;
}

void OpenStockWindow(uint8_t layout) { RunMenuAction("stock window", layout); }

void MedicineBoxMenu() {
  TRav_Form &f = Begin(kSmallMenu, "使用药箱", 1344, true);
  // Row 2 is tested twice: an empty box gets the note, else the call goes back through the
  // dispatcher, where 255 and 103 lead to MedicineBoxList in this same window.
  listkit::FillRows(f, {kBlue, 89, {"1.存放药材", "2.提领药材"}}, [](int32_t row) {
    if (row == 1)
      OpenStockWindow(3);
    else if (row == 2 && MedicineBoxEmpty())
      SystemNote("药箱是空的");
    else if (row == 2)
      OpenListWindowForReply(255, 103, std::string());
  });
  f.ShowList(1);
}

// The medicine box's slot of an item; -1 when it is no longer there.
int32_t MedicineSlotOf(uint16_t id) {
  if (!zu_Role)
    return -1;
  // Finds the first slot with the item. An id of 0 is refused, as it would otherwise match a free
  // slot.
  for (int32_t i = 0; i <= 64; ++i)
    if (zu_Role->MedicineChest[i].ItemId == id && id != 0)
      return i;
  return -1;
}

// Takes `n` of row `row` out of the medicine box: the row shows the rest or
// goes, and request 152/153 asks for them.
void TakeMedicine(int32_t row, int32_t n) {
  TRav_Form &f = *Rav_Form;
  if (!RowInRange(f, row) || static_cast<std::size_t>(row) > f.LineValues.size())
    return;
  const auto id = static_cast<uint16_t>(f.LineValues[static_cast<std::size_t>(row - 1)]);
  // The slot is looked up again at each take, since the row keeps only the item id and the box may
  // have changed since the list was drawn.
  const int32_t slot = MedicineSlotOf(id);
  if (slot < 0 || n <= 0)
    return;
  const int32_t count = zu_Role->MedicineChest[slot].Count;
  // Holds the request to what the slot has: with 5 there, asking for 9 takes 5 and removes the
  // row, while 2 leaves "x 3". The count comes from the role's box and not from the row's text.
  n = std::min(n, count);
  if (n >= count)
    RemoveListRow(f, row);
  else
    f.Lines[static_cast<std::size_t>(row - 1)] = Format("%-12s", ItemName(id)) + "x " + IntToStr(count - n);
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(153, listkit::WordField(id) + listkit::WordField(static_cast<uint16_t>(n)));
}

void MedicineBoxList() {
  std::vector<std::pair<std::string, TMedicineSlot>> used;
  if (zu_Role)
    for (int32_t i = 0; i <= 64; ++i)
      if (const TMedicineSlot &m = zu_Role->MedicineChest[i]; m.ItemId != 0)
        used.emplace_back(Format("%.5d", m.ItemId) + Format("%.5d", m.Count), m);
  // The keys are id and count as five digits each, so sorting the text sorts the numbers: 7 pieces
  // of item 42 give 0004200007, ahead of anything of item 100. Without the zeros "100" would come
  // before "42".
  std::sort(used.begin(), used.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  TRav_Form &f = BeginTakeOutList(kMedicineBox);
  for (const auto &[key, m] : used) {
    f.AddLine(Format("%-12s", ItemName(m.ItemId)) + "x " + IntToStr(m.Count));
    // The id is all a row keeps; the slot and the count are looked up from it when the row is
    // picked.
    f.LineValues.push_back(m.ItemId);
  }
  f.OnHover = [](int32_t index) {
    TRav_Form &form = *Rav_Form;
    if (index < 0 || index >= static_cast<int32_t>(form.LineValues.size()))
      return;
    const auto id = static_cast<uint16_t>(form.LineValues[static_cast<std::size_t>(index)]);
    const uint8_t extra = zu_ItemTable ? ItemRecordOf(id).u8(135) : 0;
    ShowItemTooltip(id, 0, extra, form.Left + 440, form.Top + 200, -1);
  };
  f.OnChoose = [](int32_t row) { TakeMedicine(row, 1); };
  f.OnRightClick = [](int32_t row) {
    TRav_Form &form = *Rav_Form;
    if (!RowInRange(form, row) || static_cast<std::size_t>(row) > form.LineValues.size() || !zu_TextInputForm)
      return;
    const auto id = static_cast<uint16_t>(form.LineValues[static_cast<std::size_t>(row - 1)]);
    const int32_t slot = MedicineSlotOf(id);
    if (slot < 0)
      return;
    // The limit in the question is the count at this moment. The answer is not checked here:
    // TakeMedicine refuses 0 and less, lowers too high a number, and finds the slot again.
    zu_TextInputForm->AskNumber("请输入要提领「" + ItemName(id) + "」的数量" + "(1.." +
                                    IntToStr(zu_Role->MedicineChest[slot].Count) + ")",
                                0, [row](bool ok, int32_t n) {
                                  if (ok)
                                    TakeMedicine(row, n);
                                  listkit::RetakeModalLock();
                                });
  };
  ShowTakeOutList(f);
}

void SchoolItemsMenu() {
  TRav_Form &f = Begin(kSmallMenu, "门派物品", kNearBlack, true);
  Rows(f, kBlue, 0);
  f.AddLine("1.存入门派物品");
  // The wording follows the rank, but both forms send the same command 19; which actions the
  // storage list then offers is decided when it opens.
  f.AddLine(OwnSchoolOfficer() ? "2.提领门派物品" : "2.查看门派物品");
  f.OnChoose = [](int32_t row) {
    if (row == 1)
      OpenStockWindow(4);
    else if (row == 2 && zu_MsgSender)
      zu_MsgSender->SendFactionCommand(19, std::string());
  };
  f.ShowList(1);
}

// 107: the school-name prompt with the server's names as suggestions.
void NameSuggestions(const std::string &payload) {
  // A prompt that already stands is left alone, and the reply is dropped without clearing the
  // pending action.
  if (Rav_TextInputForm || !zu_CommandForm)
    return;
  static const char *const kPrompts[5] = {"", "请输入要警告门派人员的名字", "请输入要取消警告门派人员的名字",
                                          "请输入门派弟子的姓名", "请输入继位者的名字"};
  std::vector<std::string> names;
  Reader r(payload);
  r.Word();
  while (r.More()) {
    const std::string record = r.Bytes(27);
    // Records are fixed at 27 bytes, a length and 26 for the name. A length of 6 takes bytes 1 to
    // 6; a larger one than 26 is cut so that it stays inside the record.
    const auto n = std::min<std::size_t>(static_cast<uint8_t>(record[0]), 26);
    names.push_back(record.substr(1, n));
  }
  const uint8_t action = zu_CommandForm->PendingSchoolAction;
  // The action is used up by this reply, so a second one finds 0 and ends below without a prompt.
  zu_CommandForm->PendingSchoolAction = 0;
  if (action < 1 || action > 4)
    return;
  Rav_TextInputForm = new TRav_TextInputForm(0); // the caller's own list
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(Rav_TextInputForm);
  Rav_TextInputForm->SetSuggestions(std::move(names));
  // The action is captured by value because the pending field is already 0 when the answer comes.
  // The range test above leaves 1 to 4, so `default` stands for 4 alone, and kPrompts needs its
  // empty first entry only to let the action be the index.
  Rav_TextInputForm->AskText(kPrompts[action], [action](bool ok, const std::string &text) {
    if (!zu_CommandForm)
      return;
    switch (action) {
    case 1:
      zu_CommandForm->AnswerWarnMember(ok, text);
      break;
    case 2:
      zu_CommandForm->AnswerUnwarnMember(ok, text);
      break;
    case 3:
      zu_CommandForm->AnswerSchoolTitleTarget(ok, text);
      break;
    default:
      zu_CommandForm->AnswerHandOverTarget(ok, text);
      break;
    }
  });
}

void AutoConnectWarning() {
  TRav_Form &f = Begin(kWarning, "！警告！", 0xF800, true);
  Rows(f, kBlue, 30);
  f.HoverHighlight = false;
  for (const char *line : {"1.自动连线将储存您的帐号及密", "  码，若因此发生任何问题，本", "  公司概不负责！",
                           "2.使用自动连线上线后角色发生", "  任何问题，本公司概不负责！",
                           "3.只有系统断线时才会自动连线！", "4.只有开采系技能才会自动连线！"})
    f.AddLine(line);
  f.ShowList(1);
  f.SetLineHeight(25);
  f.CloseButton->Visible = false;
  f.OkButton->SetBounds(120, 280, 48, 20);
  f.OkButton->Visible = true;
  // CloseConfirmList closes the window and brings the close button back, but it does not touch OK,
  // which is hidden here so that it does not show in the next list. After that the modal lock goes
  // to zu_SpecialForm when it exists.
  f.OkButton->OnClick = [] {
    CloseConfirmList();
    if (Rav_Form)
      Rav_Form->OkButton->Visible = false;
    if (zu_MenuHandler && zu_SpecialForm)
      zu_MenuHandler->SetModal(true, zu_SpecialForm);
  };
}

void NurseryMenu() {
  TRav_Form &f = Begin(kChildMenu, "育婴中心", 63519, true);
  listkit::FillRows(f, {kBlue, 0, {"探视未成年小孩", "接回小孩", "寄放小孩"}},
                    [](int32_t row) { Rav_Form->ChooseNurseryService(row); });
  f.ShowList(1);
}

// 117: "a@#@b@#@name" records after three skipped bytes.
void NurseryChildren(const std::string &payload) {
  TRav_Form &f = Begin(kWarning, "接回小孩", 63519, true);
  Rows(f, kBlue, 45);
  // A payload of three bytes or fewer leaves an empty rest. Splitting that gives one empty field,
  // which is no full record, so the list opens without rows.
  std::string rest = payload.size() > 3 ? payload.substr(3) : std::string();
  std::vector<std::string> fields;
  for (std::size_t at = 0;;) {
    // For "5@#@77@#@Lin" the separators are found at 1 and 6, and the fields are "5", "77" and
    // "Lin". The text after the last separator is taken as a field too, before the loop ends.
    const std::size_t sep = rest.find("@#@", at);
    fields.push_back(rest.substr(at, sep == std::string::npos ? std::string::npos : sep - at));
    if (sep == std::string::npos)
      break;
    at = sep + 3;
  }
  // A record cut short is left out.
  for (std::size_t i = 0; i + 2 < fields.size(); i += 3) {
    // The first field goes into LineData, cut to 16 bits, and the second into LineValues, both in
    // step with the row. Text that is no number becomes 0.
    f.LineData.push_back(IntToStr(static_cast<uint16_t>(StrToIntDef(fields[i], 0))));
    f.LineValues.push_back(StrToIntDef(fields[i + 1], 0));
    f.AddLine(fields[i + 2]);
  }
  f.OnChoose = [](int32_t row) { Rav_Form->ChooseChildToFetch(row); };
  f.ShowList(1);
}

// ---- the children's local lists: midwife, shop, work, battle aid and the
// resource destination ----

constexpr Placement kMidwife{280, 100, 290, 340, "Child02"};
constexpr Placement kChildShop{270, 40, 317, 449, "lote04"};
constexpr Placement kChildAid{290, 150, 238, 200, "add003"};

void MidwifeMenu() {
  TRav_Form &f = Begin(kMidwife, "产婆功能", 63519, true);
  // This menu and the three after it pass on the bare row number, so the order of the rows has to
  // match the numbers that the window's Choose methods take.
  listkit::FillRows(f, {kBlue, 0, {"接生", "育婴中心", "取消怀孕状态", "查询预产期", "小孩送给系统"}},
                    [](int32_t row) { Rav_Form->ChooseMidwifeService(row); });
  f.ShowList(1);
}

void ChildWorkMenu() {
  TRav_Form &f = Begin(kMidwife, "选择技能", 1344, true);
  listkit::FillRows(f, {kBlue, 0, {"伐木", "采矿", "农夫", "捕鱼", "停止工作"}},
                    [](int32_t row) { Rav_Form->ChooseChildWork(row); });
  f.ShowList(1);
}

void ChildAidMenu() {
  TRav_Form &f = Begin(kChildAid, "战斗辅助", kNearBlack, true);
  listkit::FillRows(f, {kBlue, 0, {"设定捡取物品", "设定补气值", "设定补内力值"}},
                    [](int32_t row) { Rav_Form->ChooseChildSetting(row); });
  f.ShowList(1);
}

void ResourceDestinationMenu() {
  TRav_Form &f = Begin(kMonths, "设定资源归放处", 21, true);
  listkit::FillRows(f, {kBlue, 0, {"小孩身上", "钱庄", "保险箱"}},
                    [](int32_t row) { Rav_Form->ChooseResourceDestination(row); });
  f.ShowList(1);
}

// ---- 111: the child shop: amounts are written into the rows, OK sends
// the child out to buy them ----

void ChildShop() {
  TRav_Form &f = Begin(kChildShop, "购买物品", kCyan, true);
  SetListFooter(f, "物品名称         购买数量", kYellow, 64);
  Rows(f, kListWhite, 25);
  f.CloseOnChoose = false;
  if (zu_GameSet)
    for (const uint16_t id : zu_GameSet->childShopItems) {
      // The row starts empty and its text is written last. SetChildGoodsLine gets the number of
      // the row just added, and by then its id, its amount of 0 and its id@0@durability entry are
      // all in place.
      f.AddLine({});
      f.LineValues.push_back(id);
      f.LineValues2.push_back(0);
      f.LineData.push_back(IntToStr(id) + "@0@" + IntToStr(zu_ItemTable ? ItemRecordOf(id).maxDurability() : 0));
      f.SetChildGoodsLine(static_cast<int32_t>(f.Lines.size()), 0);
    }
  if (Rav_ChildManager) {
    f.Aux1 = Rav_ChildManager->TotalBagWeight();
    f.Aux2 = Rav_ChildManager->CountBagEntries();
  }
  f.OnChoose = [](int32_t row) { Rav_Form->ChooseChildGoods(row); };
  f.OnHover = [](int32_t index) { Rav_Form->ShowHoveredItemTip(index); };
  f.ShowList(2);
  // Set up by hand and not through ShowConfirmButtons: the close button stays visible, and Cancel
  // runs ClearChildGoods where the other lists would close.
  f.OkButton->SetBounds(75, 415, 48, 20);
  f.CancelButton->SetBounds(195, 415, 48, 20);
  f.OkButton->Visible = f.CancelButton->Visible = true;
  f.OkButton->OnClick = [] { Rav_Form->BuyChildGoods(); };
  f.CancelButton->OnClick = [] { Rav_Form->ClearChildGoods(); };
}

// The ways a stored-value card can be used: (kind, rows, the option texts
// of the questions).
struct RewardChoice {
  uint8_t kind;
  // Both lists have the same length and order: `rows` is what the window shows, `options` what the
  // question quotes. A picked row is looked up in `options`, so an entry added to one needs its
  // partner in the other.
  std::vector<const char *> rows, options;
};

const std::vector<RewardChoice> &RewardChoices() {
  static const std::vector<RewardChoice> kChoices = {
      {104, {"1.储值点数800点", "2.嬉戏澜屿72天"}, {"储值点数800点", "嬉戏澜屿72天"}},
      {109, {"1.天王保命丹 15颗", "2.记忆天书(空) 5本"}, {"天王保命丹 15颗", "记忆天书(空) 5本"}},
      {115, {"1.三黄宝腊丹+召唤灵符", "2.典藏百宝卷"}, {"三黄宝腊丹+召唤灵符", "典藏百宝卷"}},
      {118,
       {"4).(A)挪动时空仪 1 个", "   (B)内力不减丹7颗", "   (C)九转灵宝丸10颗", "   (D)订书器5个+许愿红蛋1颗"},
       {"(A)挪动时空仪 1 个", "(B)内力不减丹7颗", "(C)九转灵宝丸10颗", "(D)订书器5个+许愿红蛋1颗"}},
      {119, {"1.火枪", "2.记忆天书(空)5本"}, {"火枪", "记忆天书(空)5本"}},
      {122,
       {"1.负重袋,20支替身娃娃,脱胎换骨丹", "2.负重袋,20支替身娃娃,易筋洗髓丹"},
       {"负重袋,20支替身娃娃,脱胎换骨丹", "负重袋,20支替身娃娃,易筋洗髓丹"}},
      {123,
       {"1.悟性丹", "2.福缘丹", "3.机敏丹", "4.定力丹", "5.胆识丹", "6.臂力丹", "7.根骨丹"},
       {"悟性丹", "福缘丹", "机敏丹", "定力丹", "胆识丹", "臂力丹", "根骨丹"}},
      {124, {"1.日系护心镜", "2.月系护心镜", "3.星系护心镜"}, {"日系护心镜", "月系护心镜", "星系护心镜"}},
      {125, {"1.订书器 7个", "2.内力不减丹 30个"}, {"订书器 7个", "内力不减丹 30个"}},
      {126, {"1.聚宝盒", "2.乾坤袋", "3.百纳袋", "4.霹雳腰包"}, {"聚宝盒", "乾坤袋", "百纳袋", "霹雳腰包"}},
      {127,
       {"1.小孩招唤符+ 天王保命丹x10个", "2.小孩招唤符+ 三黄宝腊丹x10个", "3.小孩招唤符+ 内力不减丹x10个"},
       {"小孩招唤符+ 天王保命丹x10个", "小孩招唤符+ 三黄宝腊丹x10个", "小孩招唤符+ 内力不减丹x10个"}},
      {128,
       {"1.乾坤丹X 2 + 悟性丹X 1", "2.乾坤丹X 2 + 福缘丹X 1", "3.乾坤丹X 2 + 机敏丹X 1", "4.乾坤丹X 2 + 定力丹X 1",
        "5.乾坤丹X 2 + 胆识丹X 1", "6.乾坤丹X 2 + 臂力丹X 1", "7.乾坤丹X 2 + 根骨丹X 1"},
       {"乾坤丹X 2 + 悟性丹", "乾坤丹X 2 + 福缘丹", "乾坤丹X 2 + 机敏丹", "乾坤丹X 2 + 定力丹", "乾坤丹X 2 + 胆识丹",
        "乾坤丹X 2 + 臂力丹", "乾坤丹X 2 + 根骨丹"}},
      {129, {"1.百纳袋", "2.聚宝盒", "3.霹雳腰包"}, {"百纳袋", "聚宝盒", "霹雳腰包"}},
      {130,
       {"1.《天王保命丹 20颗+50点数》", "2.《记忆天书(满) 10本+50点数》"},
       {"《天王保命丹 20颗+50点数》", "《记忆天书(满) 10本+50点数》"}},
      {131,
       {"1.《天王保命丹 40颗+50点数》", "2.《记忆天书(满) 20本+50点数》"},
       {"《天王保命丹 40颗+50点数》", "《记忆天书(满) 20本+50点数》"}},
      {132,
       {"1.属性丹", "2.百纳袋", "3.乾坤袋", "4.霹雳腰包", "5.聚宝盒", "6.乾坤丹"},
       {"属性丹", "百纳袋", "乾坤袋", "霹雳腰包", "聚宝盒", "乾坤丹"}},
      {133, {"1.百纳袋", "2.聚宝盒", "3.霹雳腰包"}, {"百纳袋", "聚宝盒", "霹雳腰包"}},
      {134, {"1.『畅游30天』", "2.『储值点数』"}, {"畅游30天", "储值点数"}},
      {135, {"1.『畅游30天』", "2.『储值点数』"}, {"畅游30天", "储值点数"}},
      {136,
       {" 1.悟性丹", " 2.福缘丹", " 3.机敏丹", " 4.定力丹", " 5.胆识丹", " 6.臂力丹", " 7.根骨丹", " 8.百纳袋",
        " 9.负重袋", "10.乾坤袋", "11.乾坤丹"},
       {"悟性丹", "福缘丹", "机敏丹", "定力丹", "胆识丹", "臂力丹", "根骨丹", "百纳袋", "负重袋", "乾坤袋", "乾坤丹"}},
      {137,
       {"1.《学点金牌 20面+50点数》", "2.《实战金牌 20面+50点数》"},
       {"《学点金牌 20面+50点数》", "《实战金牌 20面+50点数》"}},
  };
  return kChoices;
}

bool EditionSwitchSet() { return HudQueryOf("edition switch on") != 0; }

// A prepaid card's number and password, held only by the list's handlers
// and overwritten once used or when the list is refilled.
struct TCardSecret {
  std::string number, password;
  void Wipe() {
    for (std::string *s : {&number, &password}) {
      // The characters are overwritten before clear(), which by itself only sets the length to 0.
      for (char &c : *s)
        c = '\0';
      s->clear();
    }
  }
  ~TCardSecret() { Wipe(); }
};

void RewardChoiceList(const RewardChoice &choice, const std::string &payload) {
  // 118 and 123 are tested first, because 123 would also meet the test for 122 and above and get
  // the wide picture.
  const Placement &place = choice.kind == 118 || choice.kind == 123 ? kRewardsTall
                           : choice.kind >= 122                     ? kRewardsWide
                                                                    : kRewardsSmall;
  TRav_Form &f = Begin(place, "请选择要储值的方式", kBlue, false);
  Rows(f, kNearBlack, 30);
  const long sep = Pos("@#@", payload);
  // Shared by the list's handler and the question it opens, so a wipe by one is seen by the other.
  // The strings are wiped again when the last of them lets go.
  auto card = std::make_shared<TCardSecret>();
  // Positions count from 1: in "AB@#@CD" the separator is at 3, the number is the two characters
  // before it and the password starts at 6. Without a separator the whole payload is the number
  // and the password stays empty.
  card->number = sep > 0 ? Copy(payload, 1, sep - 1) : payload;
  card->password = sep > 0 ? Copy(payload, sep + 3, static_cast<long>(payload.size())) : std::string();
  // With an edition switch set the card only stores points.
  const bool pointsOnly = (choice.kind == 134 || choice.kind == 135) && EditionSwitchSet();
  if (pointsOnly)
    f.AddLine("1.『储值点数』");
  else
    for (const char *row : choice.rows)
      f.AddLine(row);
  // The three fixed gifts of this kind stand in the subtitle and cannot be picked. They need the
  // space above the rows, which is why the first line is moved down to 150 at the end.
  if (choice.kind == 118) {
    f.Subtitle = std::string("1).记忆天书(空)3本") + std::string(38, ' ') + "2)." + "腊八粥1碗" + std::string(44, ' ') +
                 "3)." + "全套七彩装备试用版1套" + std::string(32, ' ') + "-------------------------";
    f.SubtitleColor = kNearBlack;
    f.SubtitleX = 30;
  }
  const uint8_t kind = choice.kind;
  const std::vector<const char *> options = choice.options;
  f.OnChoose = [kind, options, pointsOnly, card](int32_t row) {
    if (row < 1 || row > static_cast<int32_t>(options.size()) || !zu_OKCancelForm)
      return;
    // With the single points row shown, row 1 has to stand for option 2, the points entry of kinds
    // 134 and 135. Both the question's text and the number sent follow from this.
    const int32_t option = pointsOnly ? 2 : row;
    const std::string text = options[static_cast<std::size_t>(option - 1)];
    const std::string question =
        kind == 118 ? "确定选择「" + std::string("记忆天书(空)3本,腊八粥1碗,全套七彩装备试用版1套,") + text + "」"
                    : "确定选择「" + text + "」";
    zu_OKCancelForm->AskWithTag(option, question, [kind, card](bool ok, int32_t tag) {
      if (!ok) {
        if (kind == 134 || kind == 135)
          card->Wipe();
        return;
      }
      // A wiped card has both parts empty, so answering a further question from the same list
      // sends nothing.
      if (card->number.empty() && card->password.empty())
        return;
      if (zu_MsgSender)
        zu_MsgSender->SendPointCardRecharge(card->number, card->password, tag);
      if (kind != 104)
        card->Wipe();
    });
  };
  f.ShowList(1);
  if (kind == 118) {
    f.SetFirstLineTop(150);
    f.SetLineHeight(30);
  }
}

void LocalList(int32_t kind, const std::string &payload) {
  switch (kind) {
  case 100:
    DeathNoticeMenu();
    return;
  case 102:
    MedicineBoxMenu();
    return;
  case 103:
    MedicineBoxList();
    return;
  case 106:
    SchoolItemsMenu();
    return;
  case 107:
    NameSuggestions(payload);
    return;
  case 108:
    AutoConnectWarning();
    return;
  case 110:
    MidwifeMenu();
    return;
  case 111:
    ChildShop();
    return;
  case 112:
    ChildWorkMenu();
    return;
  case 113:
    ChildAidMenu();
    return;
  case 120:
    ResourceDestinationMenu();
    return;
  case 116:
    NurseryMenu();
    return;
  case 117:
    NurseryChildren(payload);
    return;
  case 101:
    FriendsOnline();
    return;
  case 105:
    ShipTrade();
    return;
  case 114:
    MonthsToMove();
    return;
  case 121:
    HundredPatchBag();
    return;
  case 138:
    TimeQueries();
    return;
  default:
    break;
  }
  // Kinds without a case above are looked for among the reward choices: 104 has none and is found
  // there, as is 109. A kind in neither place opens nothing.
  for (const RewardChoice &choice : RewardChoices())
    if (choice.kind == kind) {
      RewardChoiceList(choice, payload);
      return;
    }
}

} // namespace

// The null test here is what the builders rely on, since Begin and Place use Rav_Form unchecked.
// The payload is needed only during the call, because the builders copy what their handlers use
// later. A source or kind that is not listed leaves the window as it is.
void OpenListWindowForReply(int32_t source, int32_t kind, const std::string &payload) {
  if (!Rav_Form)
    return;
  switch (source) {
  case 115:
    BountyList(payload);
    return;
  case 121:
    GameMastersOnline(payload);
    return;
  case 144:
    MentorList(payload);
    return;
  case 181:
    if (kind == 107)
      ShipEquipment(payload);
    return;
  case 185:
    // These kinds are character codes, '.' being 46 and '/' 47, while the other sources use plain
    // numbers.
    if (kind == '.')
      SchoolMembers(payload);
    else if (kind == '/')
      Apprentices(payload);
    return;
  case 191:
    switch (kind) {
    case 8:
      SchoolRoster(payload);
      break;
    case 17:
      SchoolStorage(payload);
      break;
    case 24:
      Pardons(payload);
      break;
    case 43:
      WarningList(payload);
      break;
    case 49:
      ToBePunished(payload);
      break;
    case 63:
      PregnancyDates(payload);
      break;
    case 64:
      ChildGuardian();
      break;
    default:
      break;
    }
    return;
  case 255:
    if (kind >= 100 && kind <= 138)
      LocalList(kind, payload);
    return;
  default:
    return;
  }
}

} // namespace zu
