/*
 * Keeps a local copy of one hall's tables, draws it eight tables at a time and turns clicks into
 * category 152 requests. Server messages enter through HandleCasinoMessage184; sub-code 32 creates
 * the window if needed, and the other sub-codes act on the hall that is open. Tables holds the
 * records by table number, while Slots is the drawing copy for the shown page, so a change to a
 * table on that page has to reach both. CurrentTable is the table selected, JoinedTable the one
 * asked for or owned, and Idle tells whether table clicks are accepted. The kind must be set by
 * Open before records are read, because it decides their layout.
 */
#include "features/lottery/trav_casino.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "base/pascal_random.h"
#include "features/growth/trav_drillwugon.h"
#include "features/lottery/trav_casinomenu.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "scene/command_cursor.h"
#include "scene/zu_scene.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

// Null whenever no hall is open. Dialog callbacks and message handling test this pointer again
// each time instead of keeping their own.
TRav_Casino *Rav_Casino = nullptr;
// Open takes this value once and sets it back to 0, so it has to be set before the first table
// page arrives.
uint8_t PendingHallKind = 0;

namespace {

constexpr uint16_t kHallText = 2113, kHallBlue = 31, kHallGreen = 2016;
// Indexed by chip kind; entry 0 is a filler, as DrawTableInfo shows a name for kinds 1 and 2 only.
constexpr std::array<const char *, 3> kChipKinds = {"", "澜屿币", "娱乐币"};
// Stake options of the four-seat card games by kind (5, 6) and chip kind.
constexpr std::array<std::array<const char *, 4>, 4> kStakeOptions = {{
    {"底   5000 - 台  1000", "底  10000 - 台  2000", "底  50000 - 台 10000", "底 100000 - 台 20000"},
    {"底   5 - 台  1", "底  10 - 台  2", "底  50 - 台 10", "底 100 - 台 20"},
    {"一张牌 2000", "一张牌 4000", "一张牌 6000", "一张牌 8000"},
    {"一张牌 2", "一张牌 4", "一张牌 6", "一张牌 8"},
}};

// Gives null for id 0, which marks a free seat, and for a role the registry does not hold. Callers
// therefore have to cope with a seat that is taken but has no name or figure yet.
const Tzu_Player *KnownPlayer(int32_t roleId) {
  if (!zu_PlayerManager || roleId == 0)
    return nullptr;
  const int32_t index = zu_PlayerManager->IndexOfId(roleId);
  return index >= 0 ? zu_PlayerManager->GetPlayer(index) : nullptr;
}

// Folds two ranges of look codes onto lower ones by taking off 10: 11 to 18 become 1 to 8, and 138
// to 145 become 128 to 135. Other codes pass unchanged. Paint picks the avatar from the result.
uint8_t NormalisedFigure(uint8_t code) {
  if ((code >= 11 && code <= 18) || (code >= 138 && code <= 145))
    return static_cast<uint8_t>(code - 10);
  return code;
}

// The braces build the string from a list of two characters, so a zero byte is kept: kind 3 with
// page 0 still gives two bytes.
std::string TwoBytes(uint8_t a, uint8_t b) { return std::string{static_cast<char>(a), static_cast<char>(b)}; }

} // namespace

// ---- kinds ----

std::string TRav_Casino::KindTitle(uint8_t kind) {
  // Indexed by kind, with entry 0 for no kind. The four tables of this section must stay in step
  // when a kind is added, together with the kind tests in StakeText and ReadTableRecord.
  static constexpr std::array<const char *, 7> kTitles = {"", "围棋", "象棋", "麻将", "五子棋", "象棋麻将", "步步高升"};
  return kind <= 6 ? kTitles[kind] : "";
}

uint8_t TRav_Casino::SeatsOfKind(uint8_t kind) {
  static constexpr std::array<uint8_t, 7> kSeats = {0, 2, 2, 4, 2, 4, 4};
  return kind <= 6 ? kSeats[kind] : 0;
}

// Derived from the seats: a four-seat kind has 40 tables, which is 5 pages of eight, and a
// two-seat kind has 16, which is 2 pages. An unknown kind has 0 seats and so 0 tables.
uint8_t TRav_Casino::TablesOfKind(uint8_t kind) { return SeatsOfKind(kind) == 4 ? 40 : SeatsOfKind(kind) ? 16 : 0; }

// The numbers are what StartTableGame passes to the scene controller; 0 means there is no game to
// start.
int32_t TRav_Casino::GameOfKind(uint8_t kind) {
  static constexpr std::array<int32_t, 7> kGames = {0, 36, 37, 38, 39, 55, 56};
  return kind <= 6 ? kGames[kind] : 0;
}

// For kinds 1, 2 and 4 the stake is a plain amount; for kinds 5 and 6 it is an option number from
// 1 to 4. Kind 3 and values out of range give an empty text.
std::string TRav_Casino::StakeText(uint8_t kind, uint8_t chipKind, int32_t stake) {
  if (kind == 1 || kind == 2 || kind == 4)
    return std::to_string(stake);
  // Two rows of options belong to each kind, one per chip kind. Kind 6 with chip kind 1 and stake
  // 3 gives row (6 - 5) * 2 + 1 - 1 = 2 and column 2, the text with 6000.
  if ((kind == 5 || kind == 6) && (chipKind == 1 || chipKind == 2) && stake >= 1 && stake <= 4)
    return kStakeOptions[static_cast<std::size_t>((kind - 5) * 2 + chipKind - 1)][static_cast<std::size_t>(stake - 1)];
  return "";
}

// ---- the window ----

TRav_Casino::TRav_Casino() {
  Tzu_Form::SetBounds(263, 0, 538, 507);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("amuse01");
  hover_ = canvas.PictureIndex("amuse11");
  ownMarker_ = canvas.PictureIndex("amuse23");
  infoPanel_ = canvas.PictureIndex("add013");
  CloseButton->SetBounds(479, 20, 16, 16);
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  UpButton->Picture = canvas.PictureIndex("cwugon22");
  UpButton->SetBounds(475, 317, 15, 15);
  DownButton->Picture = canvas.PictureIndex("cwugon23");
  DownButton->SetBounds(475, 434, 15, 15);
  Thumb->Picture = canvas.PictureIndex("cwugon24");
  Thumb->SetBounds(476, 317, 13, 13);
  // The thumb travels between these two limits, which lie between the up button at 317 and the
  // down button at 434.
  Thumb->SetMinPos(335);
  Thumb->SetMaxPos(418);
  for (Tzu_GrBasic *c : std::initializer_list<Tzu_GrBasic *>{UpButton, DownButton, Thumb}) {
    c->Visible = true;
    c->Enabled = true;
  }
  // No rows until Open calls ResetHallScroll, which counts the names.
  VisibleRows = 0;
  PrevButton = formkit::MakeShownButton<Tzu_Button>(this, 495, 109, 21, 31, "cwugon8");
  PrevButton->OnClick = [this] { PreviousPage(); };
  NextButton = formkit::MakeShownButton<Tzu_Button>(this, 495, 186, 21, 31, "cwugon9");
  NextButton->OnClick = [this] { NextPage(); };
  JoinButton = formkit::MakeShownButton<Tzu_Button>(this, 54, 428, 48, 20, "amuse04");
  JoinButton->OnClick = [this] { JoinClick(); };
  LeaveButton = formkit::MakeShownButton<Tzu_Button>(this, 122, 428, 48, 20, "amuse06");
  LeaveButton->OnClick = [this] { LeaveClick(); };
  StartButton =
      formkit::MakeShownButton<Tzu_Button>(this, 190, 428, 48, 20, IsSimplifiedText(false) ? "amuse09" : "amuse07");
  StartButton->OnClick = [this] { StartClick(); };
  // The order matters to Paint: entries 0 to 3 serve figures 1 to 4, and entries 4 to 8 serve
  // figures 128 to 132. The empty tenth name is not looked up.
  static constexpr std::array<const char *, 10> kAvatars = {"amuse17", "amuse18", "amuse19", "amuse20", "amuse12",
                                                            "amuse13", "amuse14", "amuse15", "amuse16", ""};
  for (std::size_t i = 0; i < 9; ++i)
    avatars_[i] = canvas.PictureIndex(kAvatars[i]);
}

TRav_Casino::~TRav_Casino() {
  // FreeHall clears the pointer before the window is destroyed, so by the time a queued window
  // goes the pointer may already name a newer hall. Only a window that is still the current one
  // may reset it.
  if (Rav_Casino == this)
    Rav_Casino = nullptr;
}

void TRav_Casino::ShowTablePage(const std::string &records) {
  // Open must run before LoadTablePage, since it sets Kind and ReadTableRecord chooses the record
  // layout by it. A hall that is already open keeps its kind and page and just takes the new
  // records.
  if (!Rav_Casino) {
    Rav_Casino = new TRav_Casino();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Rav_Casino);
    Rav_Casino->Open();
  }
  Rav_Casino->LoadTablePage(records);
}

void TRav_Casino::Open() {
  // The choice is used up here. Opening again without a new choice would give kind 0, with no
  // title and no tables.
  Kind = PendingHallKind;
  PendingHallKind = 0;
  Title = KindTitle(Kind);
  TableCount = TablesOfKind(Kind);
  tablePicture_ = GuiCanvas().PictureIndex(SeatsOfKind(Kind) == 4 ? "amuse03" : "amuse02");
  ResetHallScroll();
  Visible = true;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
  }
}

// The sub-codes sent from here are 22 for a page, 24 to leave a seat, 25 to set up a table, 26 to
// join, 27 to start and 28 when the owner gives the table up. Without a sender the request is
// dropped silently.
void TRav_Casino::SendHallRequest(uint8_t sub, const std::string &data) const {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(sub, data);
}

// Slots count from 1, so a remainder of 0 stands for the eighth: table 16 is slot 8 and table 17
// is slot 1. The result is only meaningful for a table on the shown page, so callers test
// OnShownPage first.
uint8_t TRav_Casino::SlotOfTable(uint8_t table) const {
  const uint8_t s = table % 8;
  return s == 0 ? 8 : s;
}

bool TRav_Casino::OnShownPage(uint8_t table) const {
  // Table 16 gives 15 / 8 + 1 = 2 and table 17 gives 16 / 8 + 1 = 3. Table 0, meaning none, is on
  // no page.
  return table >= 1 && table <= kTables && (table - 1) / 8 + 1 == Page;
}

// Layout: table, state and time limit; then the stake part, which depends on Kind; then a note
// with its length byte; then the seat ids. For kind 1 with a note of 10 bytes that is 3 + 5 + 11 +
// 8 = 27 bytes, or 23 with the owner alone. On failure the position and the record may be half
// advanced, so the caller must stop and discard them.
bool TRav_Casino::ReadTableRecord(const std::string &p, std::size_t &at, bool ownerOnly, uint8_t &table,
                                  TRav_CasinoTable &r) {
  // Every field is checked against the payload; a record cut short ends
  // the reading.
  const auto need = [&](std::size_t n) { return at + n <= p.size(); };
  if (!need(3))
    return false;
  table = static_cast<uint8_t>(p[at]);
  r.State = static_cast<uint8_t>(p[at + 1]);
  r.TimeLimit = static_cast<uint8_t>(p[at + 2]);
  at += 3;
  int32_t stake = 0;
  // Kinds 1, 2 and 4 carry a chip kind and a four-byte little-endian amount, kinds 5 and 6 a chip
  // kind and a one-byte option. Other kinds have no stake bytes at all, so their chip kind stays
  // 0.
  if (Kind == 1 || Kind == 2 || Kind == 4) {
    if (!need(5))
      return false;
    r.ChipKind = static_cast<uint8_t>(p[at]);
    stake = static_cast<int32_t>(GetU32LE(reinterpret_cast<const uint8_t *>(p.data() + at + 1)));
    at += 5;
  } else if (Kind == 5 || Kind == 6) {
    if (!need(2))
      return false;
    r.ChipKind = static_cast<uint8_t>(p[at]);
    stake = static_cast<uint8_t>(p[at + 1]);
    at += 2;
  }
  if (!need(1))
    return false;
  const std::size_t n = static_cast<uint8_t>(p[at]);
  if (!need(1 + n))
    return false;
  const std::string note = p.substr(at + 1, n);
  at += 1 + n;
  std::string text = StakeText(Kind, r.ChipKind, stake);
  // Padding the stake text to 22 bytes makes the note start at the same column in each
  // description, even when there is no stake text.
  if (text.size() < 22)
    text.append(22 - text.size(), ' ');
  r.Description = CutGbkText(text + note, 100);
  r.SeatCount = SeatsOfKind(Kind);
  // A record sent for a single table carries the owner's id alone; the records of a page carry one
  // id for every seat of the kind, with 0 for a free one.
  const std::size_t seats = ownerOnly ? 1 : r.SeatCount;
  if (!need(4 * seats))
    return false;
  for (std::size_t s = 0; s < seats; ++s)
    r.Seats[s] = static_cast<int32_t>(GetU32LE(reinterpret_cast<const uint8_t *>(p.data() + at + 4 * s)));
  at += 4 * seats;
  // The name stays empty when the owner is not in the registry. Paint then leaves out the table
  // number and owner lines.
  if (const Tzu_Player *owner = KnownPlayer(r.Seats[0]))
    r.OwnerName = owner->GetName();
  return true;
}

void TRav_Casino::LoadTablePage(const std::string &records) {
  std::size_t at = 0;
  uint8_t table = 0, last = 0;
  TRav_CasinoTable r;
  while (at < records.size()) {
    // The record is reset on each round so that seats or an owner name from the previous table
    // cannot leak into this one.
    r = {};
    if (!ReadTableRecord(records, at, false, table, r))
      break;
    // The hall's own chip kind follows the last record read; DrawTableInfo uses it for its
    // heading.
    ChipKind = r.ChipKind;
    // A record of a table the hall does not have is read whole and dropped.
    if (table < 1 || table > kTables)
      continue;
    Tables[table] = r;
    last = table;
  }
  if (last)
    Tables[last].ChipKind = ChipKind;
  // The slots are rebuilt once, after the loop, and also when a record cut short ended it, so the
  // tables read before that point still appear.
  RefreshPageSlots();
}

// Writes only the drawing copy; the seat in Tables is the caller's concern. For an unknown player
// the id is kept with an empty name and figure 0, and Paint draws no avatar for it.
void TRav_Casino::FillSeat(TRav_CasinoSlot &slot, std::size_t seat, int32_t roleId) {
  slot.Seats[seat] = roleId;
  slot.Names[seat].clear();
  slot.Figures[seat] = 0;
  if (const Tzu_Player *p = KnownPlayer(roleId)) {
    slot.Names[seat] = p->GetName();
    slot.Figures[seat] = NormalisedFigure(p->look);
    // The first blink comes after a random wait of 3000 to 5999 ticks, so that the avatars do not
    // all blink together.
    slot.Blinks[seat] = {zu_NowTime, 0, static_cast<uint16_t>(3000 + Random(3000))};
  }
}

void TRav_Casino::RefreshPageSlots() {
  for (uint8_t s = 1; s <= 8; ++s) {
    TRav_CasinoSlot &slot = Slots[s];
    // Clearing the slot first removes what the previous page showed; a slot whose table number is
    // past the last table simply stays empty.
    slot = {};
    const int32_t table = (Page - 1) * 8 + s;
    if (table > kTables)
      continue;
    const TRav_CasinoTable &t = Tables[static_cast<std::size_t>(table)];
    slot.State = t.State;
    slot.SeatCount = t.SeatCount;
    for (std::size_t k = 0; k < 4; ++k)
      if (t.Seats[k])
        FillSeat(slot, k, t.Seats[k]);
  }
}

void TRav_Casino::UpdateTable(const std::string &record) {
  std::size_t at = 0;
  uint8_t table = 0;
  TRav_CasinoTable r;
  // The record is read into a local first, so a short one or a bad table number leaves the hall
  // unchanged.
  if (!ReadTableRecord(record, at, true, table, r) || table < 1 || table > kTables)
    return;
  Tables[table] = r;
  if (OnShownPage(table)) {
    TRav_CasinoSlot &slot = Slots[SlotOfTable(table)];
    slot.State = r.State;
    slot.SeatCount = r.SeatCount;
    FillSeat(slot, 0, r.Seats[0]);
  }
  // A record whose owner is this player means the set-up succeeded. The test for 0 keeps a free
  // seat from matching an own id that is not set.
  if (r.Seats[0] != 0 && r.Seats[0] == Tzu_Role::OwnId())
    SetOwnTable(table);
}

void TRav_Casino::SetOwnTable(uint8_t table) {
  CurrentTable = table;
  // StartTableGame accepts only the joined table, so the owner has to be recorded as joined too.
  JoinedTable = table;
  SeatNames = {};
}

bool TRav_Casino::OwnsCurrentTable() const {
  return CurrentTable >= 1 && CurrentTable <= kTables && Tables[CurrentTable].Seats[0] != 0 &&
         Tables[CurrentTable].Seats[0] == Tzu_Role::OwnId();
}

// Seat 0 belongs to the owner, so newcomers go to the first free seat from index 1. The kind test
// drops messages meant for another hall.
void TRav_Casino::SeatPlayer(uint8_t kind, uint8_t table, int32_t roleId) {
  if (kind != Kind || table < 1 || table > kTables)
    return;
  TRav_CasinoTable &t = Tables[table];
  const std::size_t n = std::min<std::size_t>(t.SeatCount ? t.SeatCount : SeatsOfKind(Kind), 4);
  const Tzu_Player *known = KnownPlayer(roleId);
  const std::string name = known ? known->GetName() : std::string();
  // Looking for the id first makes a repeated message harmless: the player does not take a second
  // seat.
  const bool seated = std::find(t.Seats.begin() + 1, t.Seats.begin() + static_cast<std::ptrdiff_t>(n), roleId) !=
                      t.Seats.begin() + static_cast<std::ptrdiff_t>(n);
  if (!seated && (OnShownPage(table) || table == CurrentTable))
    for (std::size_t k = 1; k < n; ++k)
      if (t.Seats[k] == 0) {
        t.Seats[k] = roleId;
        if (OnShownPage(table))
          FillSeat(Slots[SlotOfTable(table)], k, roleId);
        // SeatNames leaves out the owner, so seat k is stored at k - 1.
        if (table == CurrentTable)
          SeatNames[k - 1] = name;
        break;
      }
  // The player's own seat is confirmed: the join button stops blinking, and its picture is put
  // back because the blink may have ended on the lit one.
  if (OnShownPage(table) && roleId == Tzu_Role::OwnId()) {
    JoinReady = false;
    CurrentTable = table;
    JoinButton->Picture = GuiCanvas().PictureIndex("amuse04");
  }
  // Only the owner may start, and only when the seats after his own are taken: for a four-seat
  // kind, indexes 1, 2 and 3 must be non-zero.
  if (OwnsCurrentTable() && table == CurrentTable) {
    bool full = true;
    for (std::size_t k = 1; k < n; ++k)
      full = full && t.Seats[k] != 0;
    StartReady = full;
  }
}

void TRav_Casino::UnseatPlayer(uint8_t kind, uint8_t table, int32_t roleId) {
  // Id 0 must be refused, because it would match the free seats below.
  if (kind != Kind || table < 1 || table > kTables || roleId == 0)
    return;
  TRav_CasinoTable &t = Tables[table];
  // Starts after the owner's seat; ClearTable is what empties a whole table. The loop does not
  // stop at the first match, so the id is removed from each guest seat holding it.
  for (std::size_t k = 1; k < 4; ++k) {
    if (t.Seats[k] != roleId)
      continue;
    t.Seats[k] = 0;
    if (OnShownPage(table)) {
      TRav_CasinoSlot &slot = Slots[SlotOfTable(table)];
      slot.Seats[k] = 0;
      slot.Names[k].clear();
      slot.Figures[k] = 0;
    }
    if (table == CurrentTable)
      SeatNames[k - 1].clear();
  }
  // With a guest gone the table is no longer full, so the start button goes dark until SeatPlayer
  // finds it full again.
  if (table == CurrentTable && OwnsCurrentTable()) {
    StartReady = false;
    StartButton->Picture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "amuse09" : "amuse07");
  }
  if (roleId == Tzu_Role::OwnId()) {
    CurrentTable = 0;
    Idle = true;
  }
}

void TRav_Casino::StartTableGame(uint8_t kind, uint8_t table) {
  // The start is accepted only for the table this player joined or owns; a start at another table
  // must not pull him into a game.
  if (kind != Kind || table == 0 || table != JoinedTable || table > kTables || !zu_SceneCtrl)
    return;
  const int32_t game = GameOfKind(kind);
  if (!game)
    return;
  const TRav_CasinoTable &t = Tables[table];
  // The table's data is handed over before StartMiniGame, so that it is already in place when the
  // game starts.
  zu_SceneCtrl->gameTableNumber = table;
  const std::size_t seats = std::min<std::size_t>(t.SeatCount ? t.SeatCount : SeatsOfKind(kind), 4);
  zu_SceneCtrl->TableSeats.assign(t.Seats.begin(), t.Seats.begin() + static_cast<std::ptrdiff_t>(seats));
  zu_SceneCtrl->TableTimeValue = t.TimeLimit;
  zu_SceneCtrl->TableStakeKind = t.ChipKind;
  zu_SceneCtrl->StartMiniGame(game);
  // The martial-art self-practice window gives way to the table.
  if (Rav_DrillWugon) {
    Rav_DrillWugon->Visible = false;
    if (zu_MenuHandler)
      zu_MenuHandler->SetFormVisible(Rav_DrillWugon.get(), false);
  }
  // Must come last: it gives up this very window, and the table reference above points into it.
  // Nothing may touch a member afterwards.
  FreeHall();
}

void TRav_Casino::ClearTable(uint8_t kind, uint8_t table) {
  if (kind != Kind || table < 1 || table > kTables)
    return;
  TRav_CasinoTable &t = Tables[table];
  // The search result is used for both lists, which are parallel. HallTables is erased first
  // because erasing from HallNames makes the iterator invalid.
  const auto named = std::find(HallNames.begin(), HallNames.end(), t.OwnerName);
  if (!t.OwnerName.empty() && named != HallNames.end()) {
    HallTables.erase(HallTables.begin() + (named - HallNames.begin()));
    HallNames.erase(named);
    ResetHallScroll();
  }
  // The ownership test needs the seats and so must run before the record is cleared. Losing his
  // own table makes the player go through the set-up dialogs next time; a guest or onlooker asks
  // for the page again instead.
  if (t.Seats[0] != 0 && t.Seats[0] == Tzu_Role::OwnId())
    SetupRemembered = false;
  else if (table == CurrentTable)
    SendHallRequest(22, TwoBytes(Kind, Page));
  t = {};
  if (OnShownPage(table))
    Slots[SlotOfTable(table)] = {};
  if (table == CurrentTable) {
    SeatNames = {};
    // The selection, both ready flags and their pictures are reset together, and Idle lets the
    // player click tables again.
    CurrentTable = 0;
    JoinReady = StartReady = false;
    JoinButton->Picture = GuiCanvas().PictureIndex("amuse04");
    StartButton->Picture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "amuse09" : "amuse07");
    Idle = true;
  }
}

uint8_t TRav_Casino::TableOfHallEntry(std::size_t i) const {
  if (i >= HallNames.size())
    return 0;
  // A number of 0 means that none is kept, and the seats are then searched by name from table 1
  // upwards; the first match wins. Only seats whose player is in the registry can match.
  if (i < HallTables.size() && HallTables[i])
    return HallTables[i];
  const std::size_t seats = SeatsOfKind(Kind);
  for (uint8_t table = 1; table <= kTables; ++table)
    for (std::size_t k = 0; k < seats && k < Tables[table].Seats.size(); ++k) {
      const int32_t id = Tables[table].Seats[k];
      if (id == 0)
        continue;
      if (const Tzu_Player *p = KnownPlayer(id); p && p->GetName() == HallNames[i])
        return table;
    }
  return 0;
}

// Must follow each change to HallNames, as the rows drawn and clicked depend on these counts. With
// 4 names 4 rows are visible, with 9 names 6. The list jumps back to its top.
void TRav_Casino::ResetHallScroll() {
  FirstRow = 0;
  RowCount = static_cast<int32_t>(HallNames.size());
  VisibleRows = std::min(RowCount, 6);
}

void TRav_Casino::AddHallPlayers(uint8_t kind, const std::vector<int32_t> &roleIds) {
  if (kind != Kind)
    return;
  for (int32_t id : roleIds) {
    const Tzu_Player *p = KnownPlayer(id);
    // The player himself is not listed, and an unknown role is skipped because the list works by
    // name.
    if (!p || id == Tzu_Role::OwnId())
      continue;
    if (std::find(HallNames.begin(), HallNames.end(), p->GetName()) == HallNames.end()) {
      HallNames.push_back(p->GetName());
      // HallTables has to grow with HallNames, since LeftDown reads it with the same index; 0
      // stands for no kept table.
      HallTables.push_back(0);
    }
  }
  ResetHallScroll();
}

void TRav_Casino::RemoveHallPlayer(uint8_t kind, int32_t roleId, uint8_t flag) {
  if (kind != Kind)
    return;
  // Flag 1 reports an arrival, so this message can also add a player; with other values the player
  // is removed.
  if (flag == 1) {
    AddHallPlayers(kind, {roleId});
    return;
  }
  if (const Tzu_Player *p = KnownPlayer(roleId)) {
    const auto it = std::find(HallNames.begin(), HallNames.end(), p->GetName());
    if (it != HallNames.end()) {
      HallTables.erase(HallTables.begin() + (it - HallNames.begin()));
      HallNames.erase(it);
    }
  }
  ResetHallScroll();
}

void TRav_Casino::PreviousPage() {
  if (Page <= 1)
    return;
  --Page;
  // The tables of the new page are emptied so that old contents are not shown while the reply is
  // awaited. Going from page 3 to 2 clears tables 9 to 16.
  for (uint8_t s = 1; s <= 8; ++s)
    Tables[static_cast<std::size_t>((Page - 1) * 8 + s)] = {};
  SendHallRequest(22, TwoBytes(Kind, Page));
  SelectedRow = -1;
  RefreshPageSlots();
}

void TRav_Casino::NextPage() {
  // The last page is TableCount / 8: 5 for 40 tables, 2 for 16. With a count of 0 there is no next
  // page.
  if (Page >= TableCount / 8)
    return;
  ++Page;
  for (uint8_t s = 1; s <= 8; ++s)
    Tables[static_cast<std::size_t>((Page - 1) * 8 + s)] = {};
  SendHallRequest(22, TwoBytes(Kind, Page));
  SelectedRow = -1;
  RefreshPageSlots();
}

void TRav_Casino::SelectSlot(uint8_t slot) {
  const TRav_CasinoSlot &s = Slots[slot];
  for (std::size_t k = 1; k < 4; ++k)
    SeatNames[k - 1] = s.Names[k];
  // This only ever raises JoinReady. ClickTable lowers it beforehand, so it stays false when the
  // table is full. The seat count limits the search, as a two-seat table has zeros in seats that
  // do not exist.
  for (std::size_t k = 1; k < std::min<std::size_t>(s.SeatCount, 4); ++k)
    if (s.Seats[k] == 0) {
      JoinReady = true;
      break;
    }
}

void TRav_Casino::ClickTable(uint8_t slot) {
  JoinReady = false;
  JoinButton->Picture = GuiCanvas().PictureIndex("amuse04");
  // Set before any dialog opens, because ResendSetup and JoinWithPassword send the current table.
  // Slot 3 on page 2 is table 11.
  CurrentTable = static_cast<uint8_t>((Page - 1) * 8 + slot);
  // A free table is opened, not joined. The first time the set-up dialogs ask for the settings;
  // once these are remembered a simple confirmation is enough.
  if (Slots[slot].State == 0) {
    if (!SetupRemembered) {
      TRav_CasinoMenu::OpenStep(2);
      return;
    }
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "确定要开第" + std::to_string(CurrentTable) + "桌？", [](bool ok, int32_t) {
        // The hall may have closed while the question was open, so the callback goes through the
        // global pointer and captures nothing.
        if (ok && Rav_Casino)
          Rav_Casino->ResendSetup();
      });
    return;
  }
  SelectSlot(slot);
}

void TRav_Casino::ResendSetup() {
  std::string password = Publicity == 2 ? Password : std::string();
  // The password field is always six bytes, cut or filled with spaces; a public table sends six
  // spaces. The time limit is therefore the ninth byte and the note starts at the tenth.
  password.resize(6, ' ');
  std::string data = TwoBytes(Kind, CurrentTable) + password;
  data += static_cast<char>(SetupTimeLimit);
  data += Note.substr(0, 100);
  SendHallRequest(25, data);
  // Blocks further table clicks while the request is out; message 35 sets it back when the server
  // refuses.
  Idle = false;
}

void TRav_Casino::JoinClick() {
  if (!JoinReady || CurrentTable < 1 || CurrentTable > kTables)
    return;
  // By state: 3 asks for the password first and leaves the rest to JoinWithPassword, 2 sends the
  // request at once, and 1 only tells the player that the table is still being set up.
  switch (Tables[CurrentTable].State) {
  case 3:
    if (zu_TextInputForm)
      zu_TextInputForm->AskText("请输入该桌通行密码", [](bool ok, const std::string &text) {
        if (ok && !text.empty() && Rav_Casino)
          Rav_Casino->JoinWithPassword(text);
      });
    return;
  case 2:
    SendHallRequest(26, TwoBytes(Kind, CurrentTable));
    break;
  case 1:
    SystemNote("开桌设定中...");
    return;
  default:
    return;
  }
  Idle = false;
  // Noted before the server answers; message 36 clears it on refusal. StartTableGame relies on it
  // later.
  JoinedTable = CurrentTable;
}

void TRav_Casino::JoinWithPassword(const std::string &text) {
  // The field has a fixed six bytes, as in ResendSetup: abc is sent with three spaces after it,
  // and 12345678 as 123456.
  std::string password = text.substr(0, 6);
  password.resize(6, ' ');
  SendHallRequest(26, TwoBytes(Kind, CurrentTable) + password);
  Idle = false;
  JoinedTable = CurrentTable;
}

void TRav_Casino::LeaveClick() {
  // JoinReady means that the table is merely selected and not yet sat at, so there is nothing to
  // leave.
  if (!CurrentTable || JoinReady)
    return;
  // The owner gives up the whole table. The record and the selection stay until ClearTable resets
  // them.
  if (OwnsCurrentTable()) {
    SendHallRequest(28, TwoBytes(Kind, CurrentTable));
    JoinedTable = 0;
    return;
  }
  const TRav_CasinoTable &t = Tables[CurrentTable];
  if (std::find(t.Seats.begin() + 1, t.Seats.end(), Tzu_Role::OwnId()) == t.Seats.end())
    return;
  // The request must go out before LeaveOwnSeat, which sets CurrentTable to 0. The guest's seat is
  // freed locally at once, without waiting for an answer.
  SendHallRequest(24, TwoBytes(Kind, CurrentTable));
  LeaveOwnSeat();
}

void TRav_Casino::LeaveOwnSeat() {
  // The joined table comes first because the player may have selected another one since;
  // CurrentTable serves when none is noted.
  const auto table = static_cast<uint8_t>(JoinedTable ? JoinedTable : CurrentTable);
  if (table >= 1 && table <= kTables)
    for (std::size_t k = 1; k < 4; ++k)
      if (Tables[table].Seats[k] == Tzu_Role::OwnId()) {
        Tables[table].Seats[k] = 0;
        if (OnShownPage(table)) {
          TRav_CasinoSlot &slot = Slots[SlotOfTable(table)];
          slot.Seats[k] = 0;
          slot.Names[k].clear();
          slot.Figures[k] = 0;
        }
        SeatNames[k - 1].clear();
      }
  CurrentTable = 0;
  JoinedTable = 0;
  Idle = true;
}

void TRav_Casino::StartClick() {
  if (!StartReady || !OwnsCurrentTable())
    return;
  SendHallRequest(27, TwoBytes(Kind, CurrentTable));
  // Lowered right away so that a second press does not send the request again.
  StartReady = false;
}

void TRav_Casino::UpdateBlink() {
  const uint32_t now = zu_NowTime;
  TGuiCanvas &canvas = GuiCanvas();
  const bool simple = IsSimplifiedText(false);
  // Both buttons change picture after more than 250 ticks. They share BlinkPhase but keep separate
  // times.
  if (StartReady && TicksBetween(StartBlinkTime, now) > 250) {
    StartBlinkTime = now;
    BlinkPhase ^= 1;
    StartButton->Picture =
        canvas.PictureIndex(BlinkPhase ? (simple ? "amuse10" : "amuse08") : (simple ? "amuse09" : "amuse07"));
  }
  if (JoinReady && TicksBetween(JoinBlinkTime, now) > 250) {
    JoinBlinkTime = now;
    BlinkPhase ^= 1;
    JoinButton->Picture = canvas.PictureIndex(BlinkPhase ? "amuse05" : "amuse04");
  }
  for (uint8_t s = 1; s <= 8; ++s)
    for (std::size_t k = 0; k < 4; ++k) {
      TRav_CasinoSlot::TBlink &b = Slots[s].Blinks[k];
      if (!Slots[s].Seats[k])
        continue;
      // Frame 1 is the blink itself. It lasts a little over 80 ticks, and the wait until the next
      // one, 3000 to 7999 ticks, is drawn when it begins. Free seats are skipped.
      if (b.Frame == 0 && TicksBetween(b.Time, now) > b.Interval) {
        b = {now, 1, static_cast<uint16_t>(3000 + Random(5000))};
      } else if (b.Frame == 1 && TicksBetween(b.Time, now) > 80) {
        b.Frame = 0;
        b.Time = now;
      }
    }
}

void TRav_Casino::FreeHall() {
  TRav_Casino *w = Rav_Casino;
  if (!w)
    return;
  // Cleared first, so that code reached while the form is hidden and unregistered no longer finds
  // the hall.
  Rav_Casino = nullptr;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(w, false);
    zu_MenuHandler->UnregisterForm(w);
    // The window is queued because the call may come from one of its own methods, such as
    // StartTableGame or CloseAndFree, which is still running.
    zu_MenuHandler->QueueFree(w);
  } else {
    delete w;
  }
}

void TRav_Casino::CloseAndFree() {
  // The server is told before the window goes: an owner gives up his table with 28, others send 22
  // with page 0 in place of a real page.
  if (OwnsCurrentTable())
    SendHallRequest(28, TwoBytes(Kind, CurrentTable));
  else
    SendHallRequest(22, TwoBytes(Kind, 0));
  HandBackCommandCursor();
  FreeHall();
}

// ---- drawing and clicks ----

void TRav_Casino::DrawTableInfo(uint8_t slot, int32_t x, int32_t y) {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(infoPanel_, true, x, y);
  const TRav_CasinoSlot &s = Slots[slot];
  const int32_t table = (Page - 1) * 8 + slot;
  const auto text = [&](int32_t dx, int32_t dy, uint16_t colour, const std::string &t, int32_t width = 176) {
    canvas.DrawText(kFontSmall, x + dx, y + dy, 0, colour, 0, width, 16, t, true);
  };
  text(10, 10, colours::kYellow, "桌号:" + std::to_string(table));
  static constexpr std::array<const char *, 4> kStates = {"", "欠脚中", "公开桌", "私人桌"};
  // The state comes from the server as a raw byte, so it is checked before it is used as an index.
  if (s.State <= 3)
    text(106, 10, colours::kYellow, kStates[s.State]);
  text(10, 30, colours::kWhite, "桌长:" + s.Names[0]);
  for (std::size_t k = 1; k < 4; ++k)
    text(10, 30 + 20 * static_cast<int32_t>(k), colours::kWhite, "玩家：" + s.Names[k]);
  const TRav_CasinoTable &t = Tables[static_cast<std::size_t>(table)];
  // A limit of 0 leaves the time blank and uses the plain heading. Otherwise the wording depends
  // on the kind: minutes for 25 moves in kind 1, minutes for 10 moves in kind 2, and seconds for
  // the rest.
  if (t.TimeLimit) {
    const std::string n = std::to_string(t.TimeLimit);
    text(10, 110, colours::kWhite,
         Kind == 1   ? "出手时间：25手," + n + "分"
         : Kind == 2 ? "出手时间：10手," + n + "分"
                     : "出手时间：" + n + "秒");
    text(14, 130, colours::kWhite, "---");
    if (ChipKind == 1 || ChipKind == 2)
      text(38, 130, colours::kYellow, std::string("台桌讯息(") + kChipKinds[ChipKind] + ")");
    text(166, 130, colours::kWhite, "---");
  } else {
    text(10, 110, colours::kWhite, "出手时间：");
    text(14, 130, colours::kWhite, "-------");
    text(70, 130, colours::kYellow, "台桌讯息");
    text(134, 130, colours::kWhite, "-------");
  }
  text(10, 150, colours::kWhite, t.Description);
}

void TRav_Casino::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  const int32_t x0 = Left, y0 = Top;
  canvas.DrawPicture(background_, true, x0, y0);
  const int32_t track = canvas.PictureIndex("cwugon21");
  canvas.DrawPictureRect(track, true, {0, 0, 15, 40}, x0 + 483, y0 + 342);
  canvas.DrawPictureRect(track, true, {0, 142, 15, 200}, x0 + 483, y0 + 382);
  // Offsets of the four seats for the first table of each row; the other tables add 117 pixels per
  // column. The owner's seat comes first, in the order of Seats.
  static constexpr std::array<std::array<TPoint, 4>, 2> kSeatOffsets = {
      {{{{50, 79}, {111, 98}, {92, 65}, {67, 112}}}, {{{50, 215}, {111, 234}, {92, 201}, {67, 248}}}}};
  for (uint8_t s = 1; s <= 8; ++s) {
    const int32_t i = s <= 4 ? s - 1 : s - 5;
    const int32_t row = s <= 4 ? 0 : 1;
    canvas.DrawPicture(tablePicture_, true, x0 + 44 + 117 * i, y0 + (row ? 189 : 53));
    const TRav_CasinoSlot &slot = Slots[s];
    for (std::size_t k = 0; k < 4; ++k) {
      // Figure 3 uses avatar 2 and figure 130 uses avatar 130 - 128 + 4 = 6. A figure outside both
      // ranges leaves the picture at -1 and the seat is not drawn.
      const uint8_t f = slot.Figures[k];
      int32_t picture = -1;
      if (f >= 1 && f <= 4)
        picture = avatars_[f - 1];
      else if (f >= 128 && f <= 132)
        picture = avatars_[static_cast<std::size_t>(f - 128 + 4)];
      if (picture < 0 || !slot.Seats[k])
        continue;
      const TPoint o = kSeatOffsets[static_cast<std::size_t>(row)][k];
      const int32_t frame = slot.Blinks[k].Frame;
      // The two blink frames lie side by side in the picture, each 26 pixels wide, so frame 1 is
      // cut from 26 to 52.
      canvas.DrawPictureRect(picture, true, {26 * frame, 0, 26 * frame + 26, 26}, x0 + o.X + 117 * i, y0 + o.Y);
    }
  }
  canvas.DrawText(kFontLarge, x0 + 240, y0 + 20, 0, kHallText, 0, 200, 30, Title, true);
  canvas.DrawText(kFontSmall, x0 + 492, y0 + 164, 0, kHallText, 0, 60, 16,
                  std::to_string(Page) + "/" + std::to_string(std::max(TableCount / 8, 1)), true);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1, my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  if (CurrentTable >= 1 && CurrentTable <= kTables && Tables[CurrentTable].State != 0) {
    const TRav_CasinoTable &t = Tables[CurrentTable];
    if (!t.OwnerName.empty()) {
      canvas.DrawText(kFontSmall, x0 + 42, y0 + 327, 0, kHallText, 0, 128, 16, "桌号:" + std::to_string(CurrentTable),
                      true);
      canvas.DrawText(kFontSmall, x0 + 42, y0 + 349, 0, kHallText, 0, 48, 16, "桌长:", true);
      // These rectangles are repeated in LeftDown relative to the window; text and click area must
      // be moved together.
      const bool over = mx >= x0 + 90 && mx <= x0 + 218 && my >= y0 + 349 && my <= y0 + 365;
      canvas.DrawText(kFontSmall, x0 + 90, y0 + 349, 0, over ? colours::kWhite : kHallText, over ? kHallText : 0, 128,
                      16, t.OwnerName, !over);
    }
    for (std::size_t k = 0; k < 3; ++k) {
      if (SeatNames[k].empty())
        continue;
      const int32_t y = y0 + 369 + 20 * static_cast<int32_t>(k);
      const bool over = mx >= x0 + 42 && mx <= x0 + 170 && my >= y && my <= y + 16;
      canvas.DrawText(kFontSmall, x0 + 42, y, 0, over ? colours::kWhite : kHallText, over ? kHallText : 0, 128, 16,
                      SeatNames[k], !over);
      canvas.DrawText(kFontSmall, x0 + 218, y, 0, colours::kRed, 0, 64, 16, "准备中", true);
    }
  }
  for (int32_t r = 0; r < VisibleRows; ++r) {
    const std::size_t i = static_cast<std::size_t>(FirstRow + r);
    if (i >= HallNames.size())
      break;
    const int32_t y = y0 + 335 + 20 * r;
    const bool over = mx >= x0 + 276 && mx <= x0 + 496 && my >= y && my <= y + 16;
    const bool chosen = static_cast<int32_t>(i) == SelectedRow;
    // A chosen row outranks one under the mouse. A background of 0 stands for none, which the last
    // argument of DrawText passes on.
    const uint16_t fg = chosen ? colours::kWhite : over ? kHallGreen : kHallBlue;
    const uint16_t bg = chosen ? kHallBlue : over ? colours::kRed : 0;
    canvas.DrawText(kFontSmall, x0 + 276, y, 0, fg, bg, 144, 16, HallNames[i], bg == 0);
    const uint8_t table = TableOfHallEntry(i);
    canvas.DrawText(kFontSmall, x0 + 420, y, 0, fg, bg, 64, 16,
                    table ? "第" + std::to_string(table) + "桌" : std::string("未加入"), bg == 0);
  }
  // While a request is out or the player sits at a table, the marker frames that table, provided
  // it is on the shown page.
  if (!Idle && OnShownPage(CurrentTable)) {
    const uint8_t s = SlotOfTable(CurrentTable);
    canvas.DrawPicture(ownMarker_, true, x0 + 42 + 117 * (s <= 4 ? s - 1 : s - 5), y0 + (s <= 4 ? 50 : 186));
  }
}

void TRav_Casino::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Runs before the drawing so that the buttons and avatars appear with this frame's pictures.
  UpdateBlink();
  RenderWindow(handler);
  // The table under the mouse, with its information panel, while no set-up
  // dialog is open.
  if (handler.ModalForm)
    return;
  // Slots 1 to 4 form the upper row and 5 to 8 the lower. Slot 6 is column 1, so it covers x 161
  // to 263 and y 189 to 295 within the window. LeftDown tests the same areas.
  for (uint8_t s = 1; s <= 8; ++s) {
    const int32_t i = s <= 4 ? s - 1 : s - 5;
    const int32_t top = s <= 4 ? 53 : 189;
    if (handler.MouseX >= Left + 44 + 117 * i && handler.MouseX <= Left + 146 + 117 * i &&
        handler.MouseY >= Top + top && handler.MouseY <= Top + top + 106) {
      GuiCanvas().DrawPicture(hover_, true, Left + 42 + 117 * i, Top + top - 3);
      DrawTableInfo(s, Left + 117 * i - 159, Top + (s <= 4 ? 30 : 166));
      break;
    }
  }
}

void TRav_Casino::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t rx = x - Left, ry = y - Top;
  if (CurrentTable >= 1 && CurrentTable <= kTables && zu_ControlForm) {
    const TRav_CasinoTable &t = Tables[CurrentTable];
    // Names of the current table are tested first: a click on one starts a whisper to that player
    // by role id. The owner's line is at 349 and the other seats follow every 20 pixels, so seat
    // index 1 is at 369.
    if (rx >= 90 && rx <= 218 && ry >= 349 && ry <= 365 && t.Seats[0]) {
      zu_ControlForm->SetWhisperTarget(t.Seats[0]);
      return;
    }
    for (std::size_t j = 1; j < 4; ++j)
      if (rx >= 42 && rx <= 170 && ry >= 349 + 20 * static_cast<int32_t>(j) &&
          ry <= 365 + 20 * static_cast<int32_t>(j) && t.Seats[j]) {
        zu_ControlForm->SetWhisperTarget(t.Seats[j]);
        return;
      }
  }
  for (int32_t r = 0; r < VisibleRows; ++r)
    if (rx >= 276 && rx <= 496 && ry >= 335 + 20 * r && ry <= 351 + 20 * r) {
      SelectedRow = FirstRow + r;
      // The whisper goes by name here, since the list keeps no ids, and only for an entry without
      // a kept table number. The row is selected in either case.
      if (zu_ControlForm && static_cast<std::size_t>(SelectedRow) < HallNames.size() &&
          !HallTables[static_cast<std::size_t>(SelectedRow)])
        zu_ControlForm->SetWhisperTargetByName(true, HallNames[static_cast<std::size_t>(SelectedRow)]);
      return;
    }
  // Names and list rows stay clickable while a request is out or the player is seated; only the
  // tables are closed to him.
  if (!Idle)
    return;
  for (uint8_t s = 1; s <= 8; ++s) {
    const int32_t i = s <= 4 ? s - 1 : s - 5;
    const int32_t top = s <= 4 ? 53 : 189;
    if (rx >= 44 + 117 * i && rx <= 146 + 117 * i && ry >= top && ry <= top + 106) {
      ClickTable(s);
      return;
    }
  }
}

// ---- message 184 ----

bool HandleCasinoMessage184(uint8_t sub, const std::string &p) {
  // Can be null, as answers may arrive after the window was closed. Sub-code 32 does not need it,
  // because it creates the hall itself.
  TRav_Casino *hall = Rav_Casino;
  switch (sub) {
  case 32:
    // The fields start at byte 1, so the records begin there as well.
    TRav_Casino::ShowTablePage(p.substr(1));
    return true;
  case 33:
    // Answer to opening a table: the result is in byte 7 and the role id in bytes 3 to 6. The
    // second set-up step opens only when that id is the player's own.
    if (PayloadU8(p, 7) != 1) {
      if (hall)
        hall->Idle = true;
      SystemNote("此桌已经有人开局");
    } else if (PayloadI32(p, 3) == Tzu_Role::OwnId()) {
      TRav_CasinoMenu::OpenStep(2);
    }
    return true;
  case 35:
    if (PayloadU8(p, 1) != 1) {
      if (hall)
        hall->Idle = true;
      SystemNote("开桌失败");
    } else if (hall && PayloadU8(p, 2) == hall->Kind) {
      // Byte 1 is the result and byte 2 the kind, so the table record starts at byte 3. A record
      // of another kind is ignored, as its layout could differ.
      hall->UpdateTable(p.substr(3));
    }
    return true;
  case 36:
    if (PayloadU8(p, 1)) {
      SystemNote("加入成功");
      if (hall)
        hall->JoinReady = false;
    } else {
      SystemNote("加入失败");
      if (hall) {
        // Undoes what the join request set in advance, so that the player can choose a table
        // again.
        hall->Idle = true;
        hall->JoinedTable = 0;
      }
    }
    return true;
  case 37:
    if (hall)
      hall->SeatPlayer(PayloadU8(p, 1), PayloadU8(p, 2), PayloadI32(p, 3));
    return true;
  case 40:
    if (hall)
      hall->ClearTable(PayloadU8(p, 1), PayloadU8(p, 2));
    return true;
  case 41:
    if (hall) {
      std::vector<int32_t> ids;
      // Ids follow the kind byte, four bytes each, and an incomplete one at the end is ignored: a
      // payload of 11 bytes gives the ids at 2 and 6 and stops at 10.
      for (std::size_t at = 2; at + 4 <= p.size(); at += 4)
        ids.push_back(PayloadI32(p, at));
      hall->AddHallPlayers(PayloadU8(p, 1), ids);
    }
    return true;
  case 42:
    if (hall)
      hall->RemoveHallPlayer(PayloadU8(p, 1), PayloadI32(p, 2), PayloadU8(p, 6));
    return true;
  default:
    // Lets the caller know that the sub-code was not handled here.
    return false;
  }
}

} // namespace zu
