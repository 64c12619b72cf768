/*
 * Shows a lobby of five race tables and a second window for one table, and sends the player's
 * choices to the server. Server messages enter at HandleMessage, are decoded into TShark_Room or
 * TShark_RoomState, and become text cells that Paint draws. Clicks leave through ArenaSend as a
 * subcommand byte and its data. Render works out the hovered row from the mouse, and the mouse
 * handlers use that row instead of their own coordinates. The lobby owns the table window and
 * creates it on first need. ClosedByServer must be set before Close, or the window answers the
 * server with a leave message.
 */
#include "games/table/hob_menu.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "games/table/thob_selectform.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/kits/thob_widgets.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

std::unique_ptr<THob_SharkRaceMenu> Hob_SharkRaceMenu;

namespace {

constexpr uint16_t kArenaText = 0x0841;
constexpr uint16_t kArenaTitle = 0x001F;
constexpr uint32_t kArenaBlinkMs = 250;

void ArenaLine(const std::string &text) { PrintSystemLine(text, 0); }

// The subcommand byte goes first and the data follows it. Without a message sender the request is
// dropped silently.
void ArenaSend(uint8_t sub, const std::string &data = std::string()) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory159Command(std::string(1, static_cast<char>(sub)) + data);
}

std::string ArenaLe16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// Goes through unsigned so that the shifts are plain bit moves for negative values too: 100
// becomes 64 00 00 00 and -1 becomes FF FF FF FF.
std::string ArenaLe32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  return std::string{static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
                     static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}

// The cast to unsigned keeps bytes above 0x7F from turning negative in the wider readers below.
// Reading past the end raises std::out_of_range from at().
uint8_t ArenaU8(const std::string &b, std::size_t at) { return static_cast<uint8_t>(b.at(at)); }
uint16_t ArenaU16(const std::string &b, std::size_t at) {
  return static_cast<uint16_t>(ArenaU8(b, at) | ArenaU8(b, at + 1) << 8);
}
// Joins two low-byte-first halves in unsigned arithmetic, because the high half may reach the sign
// bit; FF FF FF FF reads back as -1.
int32_t ArenaI32(const std::string &b, std::size_t at) {
  return static_cast<int32_t>(static_cast<uint32_t>(ArenaU16(b, at)) | static_cast<uint32_t>(ArenaU16(b, at + 2))
                                                                           << 16);
}

void ArenaNeed(const std::string &b, std::size_t at, std::size_t n) {
  if (b.size() < at + n)
    throw ERangeError("fish arena record needs " + std::to_string(at + n) + " bytes, has " + std::to_string(b.size()));
}

std::string ArenaPlayerName(int32_t id) {
  if (!zu_PlayerManager)
    return std::string();
  const int32_t i = zu_PlayerManager->IndexOfId(id);
  Tzu_Player *p = i >= 0 ? zu_PlayerManager->GetPlayer(i) : nullptr;
  return p ? p->GetName() : std::string();
}

// Id 0 marks an empty seat or table, so it is ruled out before the lookup. Any other id counts
// only while the player manager lists it.
bool ArenaKnown(int32_t id) { return id != 0 && zu_PlayerManager && zu_PlayerManager->IndexOfId(id) >= 0; }

int32_t ArenaPic(const char *name) { return GuiCanvas().PictureIndex(name); }

Tzu_Button *ArenaButton(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
  auto *b = new Tzu_Button(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = ArenaPic(picture);
  b->Visible = true;
  b->Enabled = true;
  return b;
}

// A back colour of 0 also switches on the last DrawText argument. Only hovered rows and the ready
// marks pass a real back colour.
void ArenaText(uint8_t font, int32_t x, int32_t y, uint16_t colour, uint16_t back, const std::string &text,
               int32_t width = 200) {
  GuiCanvas().DrawText(font, x, y, 0, colour, back, width, 20, text, back == 0);
}

// Counts bytes, not characters. The centring in ShowRoomRow reckons 8 pixels for each of these
// bytes.
int32_t ArenaLength(const std::string &s) { return static_cast<int32_t>(s.size()); }

// Has a side effect: when more than 250 ms have passed it restarts the interval and returns true,
// so one call per interval flips the picture. Exactly 250 ms is not yet due.
bool ArenaBlinkDue(uint32_t &time) {
  if (TicksBetween(time, zu_NowTime) <= kArenaBlinkMs)
    return false;
  time = zu_NowTime;
  return true;
}

} // namespace

std::string SharkOrdinal(int32_t n) {
  static const char *const kOrdinals[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
  return n >= 1 && n <= 10 ? kOrdinals[n - 1] : std::string();
}

std::string SharkCurrencyName(uint8_t kind) { return kind == 2 ? "娱乐币" : "澜屿币"; }

TShark_Room TShark_Room::Read(const std::string &b, std::size_t at) {
  ArenaNeed(b, at, kSize);
  TShark_Room r;
  // The fields are packed without padding: number at 0, racing at 2, host at 3, players at 7,
  // maximum at 8, stake kind at 9 and stake at 10 to 13.
  r.Number = ArenaU16(b, at);
  r.Racing = ArenaU8(b, at + 2);
  r.HostId = ArenaI32(b, at + 3);
  r.Players = ArenaU8(b, at + 7);
  r.MaxPlayers = ArenaU8(b, at + 8);
  r.StakeKind = ArenaU8(b, at + 9);
  r.Stake = ArenaI32(b, at + 10);
  return r;
}

TShark_RoomState TShark_RoomState::Read(const std::string &b) {
  // One check covers the whole record, 14 + 5 * 26 = 144 bytes, so the seat loop can read without
  // further checks.
  ArenaNeed(b, 0, kSize);
  TShark_RoomState s;
  s.Room = TShark_Room::Read(b, 0);
  for (std::size_t i = 0; i < 5; ++i) {
    // Seats follow the room record back to back; seat 2 starts at 14 + 2 * 26 = 66.
    const std::size_t at = TShark_Room::kSize + i * TShark_Seat::kSize;
    TShark_Seat &seat = s.Seats[i];
    seat.PlayerId = ArenaI32(b, at);
    // Byte 4 of the seat is the name length and bytes 5 to 20 hold the text. A length above 16 is
    // cut to 16 so the name cannot run into the wins at 21.
    seat.SharkName = b.substr(at + 5, std::min<std::size_t>(ArenaU8(b, at + 4), 16));
    seat.Wins = ArenaU16(b, at + 21);
    seat.Losses = ArenaU16(b, at + 23);
    seat.Ready = ArenaU8(b, at + 25);
  }
  return s;
}

// ---- THob_SmallMenu ----

THob_SmallMenu::THob_SmallMenu() {
  SetBounds(250, 35, 300, 400);
  Picture = ArenaPic("ash004");
  Enabled = true;
  static const char *const kSimplified[4] = {"amuse09", "amuse10", "HobCk1s", "HobCk2s"};
  static const char *const kTraditional[4] = {"amuse07", "amuse08", "HobCk1", "HobCk2"};
  // The text mode picks the button faces once, at construction. The order of both lists must match
  // ButtonPictures, since Fill and Render index it by role and blink phase.
  const bool simplified = IsSimplifiedText(false);
  for (std::size_t i = 0; i < 4; ++i)
    ButtonPictures[i] = ArenaPic(simplified ? kSimplified[i] : kTraditional[i]);
  StartButton = ArenaButton(this, 92, 340, 48, 20, simplified ? kSimplified[2] : kTraditional[2]);
  StartButton->OnClick = [this] { StartOrReady(); };
  LeaveButton = ArenaButton(this, 160, 340, 48, 20, "amuse06");
  LeaveButton->OnClick = [this] { Close(); };
  CloseButton = ArenaButton(this, 265, 13, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  ResetCells();
  Visible = false;
}

// Puts the placeholders back before each fill, so names from an earlier table do not linger. Row i
// has its ordinal at y 80 + 40 * i and the shark name and score 20 pixels lower; row 2 uses 160
// and 180.
void THob_SmallMenu::ResetCells() {
  for (int32_t i = 0; i < 5; ++i) {
    auto &row = Cells[static_cast<std::size_t>(i)];
    row[0] = {SharkOrdinal(i + 1), 50, 80 + 40 * i, 0};
    row[1] = {"无", 50, 100 + 40 * i, 0};
    row[2] = {"无", 198, 100 + 40 * i, 0};
  }
}

// Rebuilds the whole window from one server record. The flags and RowCount are cleared first and
// then derived again from the seats, so nothing of the previous table carries over.
void THob_SmallMenu::Fill(const TShark_RoomState &state) {
  ShowHobWindow(this);
  AllReady = 0;
  ResetCells();
  ClosedByServer = 0;
  Hovered = -1;
  State = state;
  if (zu_SceneCtrl) {
    zu_SceneCtrl->RaceByte = state.Room.StakeKind;
    zu_SceneCtrl->RaceValue = state.Room.Stake;
  }
  IsHost = 0;
  OwnNotReady = 0;
  RowCount = 0;
  // A record numbered 0 leaves RowCount at 0, and Paint then draws no seat rows.
  if (state.Room.Number != 0) {
    for (std::size_t i = 0; i < 5; ++i) {
      const TShark_Seat &seat = state.Seats[i];
      // A seat whose player is not listed keeps its placeholders, yet it still counts towards
      // RowCount below.
      if (!ArenaKnown(seat.PlayerId))
        continue;
      Cells[i][0].Text = ArenaPlayerName(seat.PlayerId);
      Cells[i][1].Text = seat.SharkName;
      Cells[i][2].Text = IntToStr(seat.Wins) + "胜" + IntToStr(seat.Losses) + "负";
    }
    // Must come after the loop, which assigns the cell text anew and would wipe the suffix.
    Cells[0][0].Text += "(桌长)";
    const int32_t own = OwnRoleId();
    // The test against 0 matters: an own id of 0 would otherwise match an empty host seat.
    IsHost = own != 0 && own == state.Seats[0].PlayerId ? 1 : 0;
    if (IsHost) {
      AllReady = 1;
      // The host may start only when each seat up to the table's maximum is ready, seat 0
      // included. A maximum of 3 checks seats 0 to 2, and the cap of 5 keeps the index inside
      // Seats.
      const std::size_t seats = std::min<std::size_t>(state.Room.MaxPlayers, 5);
      for (std::size_t i = 0; i < seats; ++i)
        if (state.Seats[i].Ready == 0)
          AllReady = 0;
    } else {
      // Flipping the low bit turns Ready 0 into OwnNotReady 1 and Ready 1 into 0. Seat 0 is
      // skipped because this branch is for guests.
      for (std::size_t i = 1; i < 5; ++i)
        if (state.Seats[i].PlayerId != 0 && state.Seats[i].PlayerId == own)
          OwnNotReady = state.Seats[i].Ready ^ 1;
    }
    // Searches from the back so that gaps stay visible: with seats 0 and 3 taken RowCount is 4,
    // and rows 1 and 2 show their placeholders.
    for (int32_t i = 4; i >= 0; --i)
      if (state.Seats[static_cast<std::size_t>(i)].PlayerId != 0) {
        RowCount = i + 1;
        break;
      }
  }
  StartButton->Picture = ButtonPictures[IsHost ? 0 : 2];
  BlinkPhase = 0;
}

// Returns to the lobby first, whoever caused the closing. Only then does ClosedByServer decide
// whether to tell the server; it is cleared here so that the next closing by the player is
// reported again.
void THob_SmallMenu::Close() {
  HideHobWindow(this);
  if (Hob_SharkRaceMenu) {
    Hob_SharkRaceMenu->JoinButton->Picture = Hob_SharkRaceMenu->JoinPicture;
    ShowHobWindow(Hob_SharkRaceMenu.get());
  }
  if (ClosedByServer) {
    ClosedByServer = 0;
    return;
  }
  // The host's leaving names the table, a guest's carries no data.
  if (IsHost)
    ArenaSend(22, ArenaLe16(State.Room.Number));
  else
    ArenaSend(26);
}

// For a guest this is a toggle: byte 1 declares ready, byte 2 takes it back. The host's click does
// nothing until AllReady is set. The new state shows when the server's next record reaches Fill.
void THob_SmallMenu::StartOrReady() {
  if (!IsHost)
    ArenaSend(23, ArenaLe16(State.Room.Number) + std::string(1, OwnNotReady ? '\x01' : '\x02'));
  else if (AllReady)
    ArenaSend(24, ArenaLe16(State.Room.Number));
}

// Takes the modal state and focus back from the question box for either answer, then sends the
// kick on a yes.
void THob_SmallMenu::KickAnswer(bool ok) {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(true, this);
    zu_MenuHandler->SetFocus(this);
  }
  if (ok && KickSeat >= 1 && KickSeat <= 4)
    ArenaSend(27, ArenaLe16(State.Room.Number) + ArenaLe32(State.Seats[static_cast<std::size_t>(KickSeat)].PlayerId));
}

std::string THob_SmallMenu::SharkNameOf(int32_t playerId) const {
  if (playerId == 0)
    return std::string();
  for (const TShark_Seat &seat : State.Seats)
    if (seat.PlayerId == playerId)
      return seat.SharkName;
  return std::string();
}

void THob_SmallMenu::RightDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Form::RightDown(shift, x, y);
  // Only the host may kick, and the range 1 to 4 keeps the host's own seat 0 out.
  if (!IsHost || Hovered < 1 || Hovered > 4)
    return;
  // The seat is remembered because Render recomputes Hovered while the question is open.
  KickSeat = Hovered;
  const int32_t id = State.Seats[static_cast<std::size_t>(KickSeat)].PlayerId;
  if (ArenaKnown(id) && zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(0, "确定是踢除" + ArenaPlayerName(id) + "?",
                                [this](bool ok, int32_t) { KickAnswer(ok); });
}

void THob_SmallMenu::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  ArenaText(kFontLarge, Left + 114, Top + 40, kArenaTitle, 0, "第" + SharkOrdinal(State.Room.Number) + "桌");
  for (int32_t i = 0; i < RowCount && i < 5; ++i) {
    const bool hovered = i == Hovered;
    for (const THob_MenuCell &c : Cells[static_cast<std::size_t>(i)])
      ArenaText(kFontSmall, Left + c.X + c.Offset, Top + c.Y, hovered ? colours::kGreen : kArenaText,
                hovered ? colours::kRed : 0, c.Text);
    // Row 0 belongs to the host and gets no ready mark. For the others the mark sits left of the
    // name, between the two text lines.
    if (i >= 1) {
      const THob_MenuCell &name = Cells[static_cast<std::size_t>(i)][0];
      ArenaText(kFontSmall, Left + name.X - 25, Top + name.Y + 10, colours::kYellow, colours::kRed,
                State.Seats[static_cast<std::size_t>(i)].Ready == 1 ? "?" : "  ", 16);
    }
  }
}

void THob_SmallMenu::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Blinks only while a click is expected: from a host who can start, or from a guest who is not
  // ready yet.
  if ((IsHost && AllReady) || (!IsHost && OwnNotReady)) {
    if (ArenaBlinkDue(BlinkTime)) {
      BlinkPhase ^= 1;
      // The role picks the pair and the phase the face within it; a guest in phase 1 gets picture
      // 2 + 1 = 3.
      StartButton->Picture = ButtonPictures[(IsHost ? 0 : 2) + BlinkPhase];
    }
  }
  // Starts again at none in each call, so moving off the rows clears the highlight. Row 1 covers y
  // 120 to 159, and row 0 is left out because it cannot be kicked.
  Hovered = -1;
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  for (int32_t i = 1; i < RowCount && i < 5; ++i)
    if (mx >= 50 && mx < 550 && my >= 80 + 40 * i && my < 120 + 40 * i)
      Hovered = i;
  RenderWindow(handler);
}

// ---- THob_SharkRaceMenu ----

THob_SharkRaceMenu::THob_SharkRaceMenu() {
  SetBounds(150, 35, 500, 400);
  Picture = ArenaPic("ash005");
  Enabled = true;
  JoinPicture = ArenaPic("amuse04");
  JoinBlinkPicture = ArenaPic("amuse05");
  JoinButton = ArenaButton(this, 192, 340, 48, 20, "amuse04");
  JoinButton->OnClick = [this] { JoinOrOpen(); };
  LeaveButton = ArenaButton(this, 260, 340, 48, 20, "amuse06");
  LeaveButton->OnClick = [this] { Close(); };
  CloseButton = ArenaButton(this, 470, 13, 16, 16, "cls002");
  CloseButton->OnClick = [this] { Close(); };
  ResetTable();
  Visible = false;
}

// The table window leaves the menu handler while it still exists, since the member itself is
// destroyed only after this body ends.
THob_SharkRaceMenu::~THob_SharkRaceMenu() {
  if (RoomMenu && zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, RoomMenu.get());
    zu_MenuHandler->UnregisterForm(RoomMenu.get());
  }
}

void THob_SharkRaceMenu::ResetTable() {
  static const char *const kHeaders[4] = {"场次", "桌长", "赌注大小", "目前人数/人数上限"};
  static const int32_t kHeaderX[4] = {20, 112, 244, 344};
  static const int32_t kRowX[4] = {28, 120, 268, 408};
  for (std::size_t c = 0; c < 4; ++c)
    Table[0][c] = {kHeaders[c], kHeaderX[c], 100, 0};
  // Rows 1 to 5 lie at y 120 to 200 below the headers at 100. Render's hit test uses the same
  // spacing, so the two must change together.
  for (int32_t r = 1; r <= 5; ++r) {
    auto &row = Table[static_cast<std::size_t>(r)];
    const char *texts[4] = {"", "无", "无", "/"};
    for (std::size_t c = 0; c < 4; ++c)
      row[c] = {texts[c], kRowX[c], 100 + 20 * r, 0};
    row[0].Text = SharkOrdinal(r);
  }
}

// Fills one row in two modes. Without refresh the row was just reset and placeholders may stay;
// with refresh it may hold older text, so missing values have to overwrite it.
void THob_SharkRaceMenu::ShowRoomRow(const TShark_Room &room, bool refresh) {
  if (room.Number < 1 || room.Number > 5)
    return;
  auto &row = Table[room.Number];
  const bool known = ArenaKnown(room.HostId);
  if (known || refresh) {
    row[1].Text = known ? ArenaPlayerName(room.HostId) : "无";
    // Centres the text on a 16 pixel slot at 8 pixels a byte: an 8-byte name moves by (16 - 64) /
    // 2 = -24.
    row[1].Offset = (16 - 8 * ArenaLength(row[1].Text)) / 2;
  }
  if (room.StakeKind != 0) {
    row[2].Text = SharkCurrencyName(room.StakeKind) + IntToStr(room.Stake);
    // The two modes place the text 8 pixels apart: 10 bytes move it 32 pixels left on a refresh
    // and 40 on the first fill.
    row[2].Offset = refresh ? (16 - 8 * ArenaLength(row[2].Text)) / 2 : -(8 * ArenaLength(row[2].Text)) / 2;
  } else if (refresh) {
    row[2].Text = "无";
    row[2].Offset = (16 - 8 * ArenaLength(row[2].Text)) / 2;
  }
  if (refresh && room.Players == 0)
    row[3].Text = "/";
  else
    row[3].Text = IntToStr(room.Players) + "/" + IntToStr(room.MaxPlayers);
  row[3].Offset = (8 - 8 * ArenaLength(row[3].Text)) / 2;
}

// Drops the selection and all rows before reading, so a payload shorter than the 2-byte count
// leaves a clean empty table on screen.
void THob_SharkRaceMenu::ShowTable(const std::string &payload) {
  ShowHobWindow(this);
  Hovered = SelectedRow = 0;
  Joinable = 0;
  Chosen = -1;
  ClosedByServer = 0;
  JoinButton->Picture = JoinPicture;
  ResetTable();
  Rooms.fill(TShark_Room{});
  RoomCount = 0;
  if (payload.size() < 2)
    return;
  const uint16_t count = ArenaU16(payload, 0);
  // Only whole records count, five at most, each in the row of its number.
  const std::size_t whole = (payload.size() - 2) / TShark_Room::kSize;
  for (std::size_t i = 0; i < count && i < whole; ++i) {
    const TShark_Room room = TShark_Room::Read(payload, 2 + i * TShark_Room::kSize);
    if (room.Number < 1 || room.Number > 5)
      continue;
    // Storing by number makes a later record with the same number replace the earlier one;
    // RoomCount is taken afterwards and counts the slot once.
    Rooms[room.Number - 1u] = room;
  }
  for (const TShark_Room &room : Rooms)
    if (room.Number != 0) {
      ++RoomCount;
      ShowRoomRow(room, false);
    }
}

void THob_SharkRaceMenu::UpdateRoom(const TShark_Room &room) {
  if (room.Number < 1 || room.Number > 5)
    return;
  TShark_Room &slot = Rooms[room.Number - 1u];
  // RoomCount changes only when the slot passes between empty and taken. Repeated updates of a
  // live table, or a second removal, leave it alone.
  const bool live = slot.Number != 0 && slot.HostId != 0;
  if (room.HostId == 0) {
    // The table is gone; its row empties and no other room moves.
    if (live)
      --RoomCount;
    slot = TShark_Room{};
  } else {
    if (!live)
      ++RoomCount;
    slot = room;
  }
  // Passes the received record, not the slot: a removed table's slot now has number 0, which
  // ShowRoomRow would ignore.
  ShowRoomRow(room, true);
}

// Sets the pair that JoinOrOpen acts on. Joinable with Chosen at 0 or more means join that table,
// Joinable with Chosen -1 means open a new one, and Joinable 0 means the button does nothing. A
// press outside the rows judges the selected row again.
void THob_SharkRaceMenu::ChooseRow() {
  if (Hovered >= 1 && Hovered <= 5)
    SelectedRow = Hovered;
  Joinable = 0;
  Chosen = -1;
  if (SelectedRow == 0)
    return;
  const TShark_Room &room = Rooms[SelectedRow - 1u];
  if (room.Number == SelectedRow && room.HostId != 0) {
    if (room.Racing == 1) {
      ArenaLine("比赛尚在进行中，无法加入...");
      return;
    }
    if (room.Players >= room.MaxPlayers)
      return;
    Chosen = SelectedRow - 1;
  }
  Joinable = 1;
}

void THob_SharkRaceMenu::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Form::LeftDown(shift, x, y);
  ChooseRow();
}

// First of three questions: maximum, stake kind, stake. Each answer is stored in an Open field and
// starts the next question, and nothing is sent before the last. Cancelling here or at the stake
// ends the chain, while a number outside 2 to 5 asks again.
void THob_SharkRaceMenu::AskMaximum() {
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskNumber("请输入人数上限(2~5人)", 0, [this](bool ok, int32_t n) {
    if (!ok)
      return;
    if (n < 2 || n > 5) {
      AskMaximum();
      return;
    }
    OpenMax = static_cast<uint8_t>(n);
    AskKind();
  });
}

void THob_SharkRaceMenu::AskKind() {
  if (!Hob_SelectForm)
    return;
  Hob_SelectForm->Show({"选择筹码类型", "澜屿币", "娱乐币"}, [this](bool, uint8_t index) {
    // The index is sent as the stake kind, so it must agree with SharkCurrencyName. Anything other
    // than 1 or 2 brings the list back.
    if (index != 1 && index != 2) {
      AskKind();
      return;
    }
    OpenKind = index;
    AskStake();
  });
}

void THob_SharkRaceMenu::AskStake() {
  if (!zu_TextInputForm)
    return;
  const char *prompt = OpenKind == 1 ? "  请输入此局筹码      0~6000000两" : "  请输入此局筹码       0~6000两";
  zu_TextInputForm->AskNumber(prompt, 0, [this](bool ok, int32_t stake) {
    if (!ok)
      return;
    // Amounts are compared in 64 bits so that a balance beyond the int32_t range stays positive.
    // Without a role the balance is 0 and only a stake of 0 passes.
    const int64_t amount = stake;
    if (OpenKind == 1) {
      const int64_t money = zu_Role ? int64_t{zu_Role->Money} : 0;
      if (amount < 0 || amount > money || amount > 6000000) {
        ArenaLine("金钱不足！");
        AskStake();
        return;
      }
    } else {
      const int64_t coins = zu_Role ? int64_t{zu_Role->PlayCoins} : 0;
      if (amount < 0 || amount > coins || amount > 6000) {
        ArenaLine("你没这么多娱乐币喔!");
        AskStake();
        return;
      }
    }
    OpenStake = stake;
    // Eight bytes follow the subcommand. Table 3 for five players at 100 of kind 2 gives 03 00 05
    // 02 64 00 00 00.
    ArenaSend(21, ArenaLe16(OpenRoom) + std::string(1, static_cast<char>(OpenMax)) +
                      std::string(1, static_cast<char>(OpenKind)) + ArenaLe32(OpenStake));
  });
}

void THob_SharkRaceMenu::JoinOrOpen() {
  if (!Joinable)
    return;
  // Cleared before acting, so a second click sends nothing until a row is chosen again.
  Joinable = 0;
  if (Chosen < 0) {
    // The number moves to OpenRoom because the selection is cleared here, while the answers that
    // need it arrive later.
    OpenRoom = SelectedRow;
    SelectedRow = 0;
    JoinButton->Picture = JoinPicture;
    AskMaximum();
    return;
  }
  const TShark_Room &room = Rooms[static_cast<std::size_t>(Chosen)];
  const int64_t money = zu_Role ? int64_t{zu_Role->Money} : 0;
  const int64_t coins = zu_Role ? int64_t{zu_Role->PlayCoins} : 0;
  if ((room.StakeKind == 1 && money < room.Stake) || (room.StakeKind == 2 && coins < room.Stake)) {
    ArenaLine(SharkCurrencyName(room.StakeKind) + "筹码不足，无法加入游戏");
    return;
  }
  ArenaSend(25, ArenaLe16(room.Number));
}

void THob_SharkRaceMenu::Close() {
  // The table window has to close first: its Close shows the lobby again, which the hide further
  // down then undoes. It also sends its own leave message ahead of the lobby's.
  if (RoomMenu && RoomMenu->Visible)
    RoomMenu->Close();
  if (Hob_SelectForm && Hob_SelectForm->Shown) {
    Hob_SelectForm->Shown = false;
    Hob_SelectForm->Owner = nullptr;
    HideHobWindow(Hob_SelectForm);
  }
  if (zu_TextInputForm && zu_TextInputForm->Visible) {
    zu_TextInputForm->CancelPrompt();
    if (zu_MenuHandler)
      zu_MenuHandler->QueueHide(zu_TextInputForm);
  }
  HideHobWindow(this);
  if (!ClosedByServer)
    ArenaSend(20);
}

THob_SmallMenu &THob_SharkRaceMenu::RoomMenuWindow() {
  if (!RoomMenu) {
    RoomMenu = std::make_unique<THob_SmallMenu>();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(RoomMenu.get());
  }
  return *RoomMenu;
}

// Incoming subcommands are numbered apart from those sent: 23 arriving brings the table list,
// while 23 sent is the ready toggle. Unknown numbers are ignored, and records that are too short
// raise ERangeError.
void THob_SharkRaceMenu::HandleMessage(uint8_t sub, const std::string &p) {
  switch (sub) {
  case 23:
    ShowTable(p);
    break;
  case 24:
    if (Visible) {
      ClosedByServer = 1;
      Close();
    }
    break;
  case 25:
    UpdateRoom(TShark_Room::Read(p, 0));
    break;
  case 26:
  case 30:
    if (RoomMenu && RoomMenu->Visible) {
      RoomMenu->ClosedByServer = 1;
      RoomMenu->Close();
    }
    break;
  case 29: {
    // Decoded before any window is touched, so a short record raises its error with the screen
    // unchanged.
    const TShark_RoomState state = TShark_RoomState::Read(p);
    RoomMenuWindow().Fill(state);
    HideHobWindow(this);
    // The table menu holds the focus now.
    if (zu_MenuHandler) {
      zu_MenuHandler->SetModal(true, RoomMenu.get());
      zu_MenuHandler->SetFocus(RoomMenu.get());
    }
    break;
  }
  case 34: {
    ArenaNeed(p, 0, 2);
    const uint16_t n = ArenaU16(p, 0);
    if (n >= 1 && n <= 10)
      ArenaLine("你成功开启第" + SharkOrdinal(n) + "桌");
    break;
  }
  case 35: {
    ArenaNeed(p, 0, 2);
    const uint16_t n = ArenaU16(p, 0);
    // Only the table on screen reacts; a notice for another number is ignored.
    if (RoomMenu && RoomMenu->Visible && RoomMenu->State.Room.Number == n) {
      RoomMenu->ClosedByServer = 1;
      RoomMenu->Close();
    }
    break;
  }
  default:
    break;
  }
}

void THob_SharkRaceMenu::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  ArenaText(kFontLarge, Left + 190, Top + 45, kArenaTitle, 0, "斗鱼场比赛");
  for (std::size_t r = 0; r < Table.size(); ++r) {
    uint16_t colour = kArenaText, back = 0;
    // Selection wins over hover. Row 0 is the header, and 0 also stands for no row, so it is kept
    // out of both tests.
    if (r != 0 && r == SelectedRow) {
      colour = colours::kRed;
    } else if (r != 0 && r == Hovered) {
      colour = colours::kGreen;
      back = colours::kRed;
    }
    for (const THob_MenuCell &c : Table[r])
      ArenaText(kFontSmall, Left + c.X + c.Offset, Top + c.Y, colour, back, c.Text);
  }
}

void THob_SharkRaceMenu::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Hovered = 0;
  const int32_t mx = handler.MouseX - Left, my = handler.MouseY - Top;
  for (int32_t r = 1; r <= 5; ++r)
    if (mx >= 20 && mx < 520 && my >= 100 + 20 * r && my < 120 + 20 * r)
      Hovered = static_cast<uint8_t>(r);
  if (Joinable && ArenaBlinkDue(BlinkTime)) {
    BlinkPhase ^= 1;
    JoinButton->Picture = BlinkPhase ? JoinBlinkPicture : JoinPicture;
  }
  RenderWindow(handler);
}

THob_SharkRaceMenu &SharkRaceMenuWindow() {
  if (!Hob_SharkRaceMenu) {
    Hob_SharkRaceMenu = std::make_unique<THob_SharkRaceMenu>();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Hob_SharkRaceMenu.get());
  }
  return *Hob_SharkRaceMenu;
}

bool FishArenaShown() {
  return Hob_SharkRaceMenu &&
         (Hob_SharkRaceMenu->Visible || (Hob_SharkRaceMenu->RoomMenu && Hob_SharkRaceMenu->RoomMenu->Visible));
}

// Takes the lobby out of the handler before freeing it. Its destructor then does the same for the
// table window, so zu_MenuHandler must still be usable or already null here.
void FreeSharkRaceMenu() {
  if (!Hob_SharkRaceMenu)
    return;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, Hob_SharkRaceMenu.get());
    zu_MenuHandler->UnregisterForm(Hob_SharkRaceMenu.get());
  }
  Hob_SharkRaceMenu.reset();
}

} // namespace zu
