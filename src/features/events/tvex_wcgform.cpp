/*
 * Runs two windows for games played across servers: a lobby that lists the open games, and a seat
 * window for the one game the player has joined. Both read CrossGameTable, and the seat window
 * adds names from the map and figures from CrossPlayers. Clicks leave that table alone: they queue
 * request messages, and the windows change once the table holds new records and Refresh or
 * LoadSeats copies them again. EnterCrossGame and LeaveCrossGame switch between the windows, with
 * the own game number as the link between them.
 */
#include "features/events/tvex_wcgform.h"

#include <algorithm>

#include "features/events/tvex_wcghistoryform.h"

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "gui/gui_hooks.h"
#include "gui/gui_types.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/cross_press_filter.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/system/scroll_column.h"
#include "hud/system/zu_formkit.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/zu_worldlinks.h"

namespace zu {

// Game number n lives at index n - 1. A record whose CreatorId is 0 is an empty slot, which the
// lobby skips.
std::array<TCrossGameRec, kCrossGames> CrossGameTable;
// Keyed by the same id as a seat's PlayerId. An entry may be missing, so look it up with find
// rather than operator[], which would add an empty one.
std::unordered_map<int32_t, TCrossPlayer> CrossPlayers;
// Null while no lobby is open. Callbacks that may run after the window has closed test this
// pointer instead of holding on to the window.
TVex_WCGForm *Vex_WCGForm = nullptr;
TVex_WCGSelParty *Vex_WCGSelParty = nullptr;

namespace {

constexpr uint8_t kWcgRequestId = 49;
// Counted in bytes, not characters, to match the 16 text bytes the game record has for the name.
constexpr int32_t kWcgNameBytes = 16;
// The lobby's row hit box and the seat window's columns.
constexpr int32_t kWcgRowLeft = 45, kWcgRowRight = 450, kWcgRowTop = 80, kWcgRowStep = 21;
// Offsets from the window's left edge, indexed by seat column. The right column repeats the left
// one 237 pixels further on (54 to 291, 213 to 450, 27 to 264), so all three pairs must move
// together.
constexpr std::array<int32_t, 2> kWcgCellX = {54, 291}, kWcgCampX = {213, 450}, kWcgConfirmX = {27, 264};
// The creator's status line.
constexpr TRect kWcgStatusBox = {138, 408, 234, 424};

// Reads a length byte and then the text. The length is capped at the field's width, so a length
// byte of 200 in a 15-byte field yields 15 bytes and never runs into the next field. The caller
// must have checked that the field lies inside the string.
std::string WcgShortText(const std::string &b, std::size_t at, std::size_t width) {
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(b[at]), width);
  return b.substr(at + 1, n);
}

// The player's game number, counted from 1, with 0 for none. Write it through SetOwnCrossGameNo,
// which keeps it in range.
int32_t wcgOwnGame = 0;

// The map object of a seated player when that person is on the map.
Tzu_Man *WcgPersonOnMap(int32_t id) {
  if (!zu_ManManager || id == 0)
    return nullptr;
  // A negative slot means that nobody with this id is on the map, so callers must be ready for
  // null.
  const int32_t slot = zu_ManManager->IndexOfId(id);
  return slot < 0 ? nullptr : zu_ManManager->GetMan(slot);
}

// Cuts the server text before its first bracket. Without a bracket it keeps the first 9 bytes.
std::string WcgServerColumn(const std::string &server) {
  const std::size_t bracket = server.find('(');
  return bracket == std::string::npos ? server.substr(0, 9) : server.substr(0, bracket);
}

void WcgText(int32_t x, int32_t y, uint16_t colour, const std::string &text, uint8_t style = 0, uint16_t back = 0,
             bool transparent = true, int32_t wrap = 192, int32_t line = 20, uint8_t font = kFontSmall) {
  GuiCanvas().DrawText(font, x, y, style, colour, back, wrap, line, text, transparent);
}

// The mode byte packs two settings as decimal digits: units for the map size, tens for the status
// rule. Mode 12 is size 2 (small) with the status exemption. The second remainder keeps units
// digits 3 to 9 inside the three names.
const char *WcgMapSizeName(uint8_t mode) {
  static constexpr std::array<const char *, 3> kNames = {"地图:大", "地图:中", "地图:小"};
  return kNames[(mode % 10) % 3];
}

const char *WcgStatusName(uint8_t mode) { return (mode / 10) % 10 == 0 ? "『一般状态』" : "『状态免除』"; }

// All four edges count as inside, so a box from top to top + 16 is 17 pixels high.
bool WcgInside(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  return x >= l && x <= r && y >= t && y <= b;
}

} // namespace

// Decodes one record at fixed offsets from the given position: head 0, mode 1, creator 2, server
// 6, name 22, current 39, maximum 40, then the seats from 41. Numbers of four bytes are
// little-endian.
TCrossGameRec TCrossGameRec::Parse(const std::string &b, std::size_t at) {
  // The size is tested once here for the whole record; the reads below rely on it. A short record
  // throws before anything is built.
  if (at + kBytes > b.size())
    throw ERangeError("cross-server game record too short");
  TCrossGameRec r;
  r.Head = static_cast<uint8_t>(b[at]);
  r.Mode = static_cast<uint8_t>(b[at + 1]);
  r.CreatorId = static_cast<int32_t>(GetU32LE(b.data() + at + 2));
  // The length byte plus 15 text bytes fill offsets 6 to 21. The name below takes 22 to 38 in the
  // same way, which is why the counts start at 39.
  r.Server = WcgShortText(b, at + 6, 15);
  r.Name = WcgShortText(b, at + 22, 16);
  r.Current = static_cast<uint8_t>(b[at + 39]);
  r.Maximum = static_cast<uint8_t>(b[at + 40]);
  for (std::size_t s = 0; s < kSeats; ++s) {
    // Seats are 7 bytes apart: four for the id, then camp, confirmed and closed. The third seat (s
    // = 2) starts at offset 55.
    const std::size_t seat = at + 41 + 7 * s;
    r.Seats[s].PlayerId = static_cast<int32_t>(GetU32LE(b.data() + seat));
    r.Seats[s].Camp = static_cast<uint8_t>(b[seat + 4]);
    r.Seats[s].Confirmed = static_cast<uint8_t>(b[seat + 5]);
    r.Seats[s].Closed = static_cast<uint8_t>(b[seat + 6]);
  }
  return r;
}

// Takes a number counted from 1. Anything out of range gives null, including the 0 that stands for
// no game, so callers can pass the own game number unchecked.
TCrossGameRec *CrossGame(int32_t number) {
  if (number < 1 || number > kCrossGames)
    return nullptr;
  return &CrossGameTable[static_cast<std::size_t>(number - 1)];
}

int32_t OwnCrossGameNo() { return wcgOwnGame; }

// An out-of-range number is stored as 0, which leaves the player in no game.
void SetOwnCrossGameNo(int32_t number) { wcgOwnGame = number >= 1 && number <= kCrossGames ? number : 0; }

// Every request of both windows is built here: the message id, the sub-command, then the data
// bytes unchanged.
std::string CrossGameRequest(uint8_t sub, const std::string &data) {
  std::string r;
  r.push_back(static_cast<char>(kWcgRequestId));
  r.push_back(static_cast<char>(sub));
  return r + data;
}

// ---- the lobby ----

TVex_WCGForm::TVex_WCGForm() {
  Tzu_Form::SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  UseFrameStyle2();
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("cser_1");
  panel_ = canvas.PictureIndex("cser_3");
  const bool simplified = IsSimplifiedText(false);
  JoinButton = formkit::MakeButton<Tzu_Button>(this, 38, 390, 95, 32, simplified ? "cser_15" : "cser_9");
  JoinButton->OnClick = [this] { JoinSelected(); };
  CreateButton = formkit::MakeButton<Tzu_Button>(this, 202, 390, 95, 32, simplified ? "cser_16" : "cser_10");
  CreateButton->OnClick = [this] { AskCreate(); };
  LeaveButton = formkit::MakeButton<Tzu_Button>(this, 365, 390, 95, 32, simplified ? "cser_17" : "cser_11");
  // CloseAndFree is static and works through the global pointer, so nothing is captured. It queues
  // the freeing because this click still runs inside one of the window's own buttons.
  LeaveButton->OnClick = [] { CloseAndFree(); };
  const formkit::TScrollColumn column = formkit::MakeScrollColumn(this, {455, 453, kThumbTop, kThumbBottom, 370});
  UpButton = column.up, DownButton = column.down, Thumb = column.thumb;
  // Dragging turns the thumb's position into a first row, clamped so that the last page stays
  // full. When all rows fit there is nothing to scroll, and the thumb is put back at the top.
  Thumb->OnMove = [this] {
    if (RowCount > kRowsShown) {
      FirstRow = std::clamp(TThumbTrack{kThumbTop, kThumbBottom}.RowAt(Thumb->Top, RowCount, kRowsShown), 0,
                            RowCount - kRowsShown);
      VisibleRows = std::min(kRowsShown, RowCount - FirstRow);
    } else {
      Thumb->Top = kThumbTop;
    }
  };
  for (Tzu_GrBasic *b :
       std::initializer_list<Tzu_GrBasic *>{JoinButton, CreateButton, LeaveButton, UpButton, DownButton, Thumb}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TVex_WCGForm::~TVex_WCGForm() {
  // A closed window is freed later, and a new one may already be in the global by then. The
  // comparison keeps the old destructor from clearing the new window's pointer.
  if (Vex_WCGForm == this)
    Vex_WCGForm = nullptr;
}

TVex_WCGForm &TVex_WCGForm::Ensure() {
  formkit::EnsureWindow(Vex_WCGForm);
  return *Vex_WCGForm;
}

void TVex_WCGForm::Open() {
  // Refreshing comes before showing, so the first frame already has the current rows.
  Refresh();
  Visible = true;
  formkit::Focus(this);
}

// Rebuilds six parallel lists from the table; one index means the same game in each, so they must
// be cleared and filled together. Call it whenever the table changes.
void TVex_WCGForm::Refresh() {
  for (auto *l : {&CreatorNames, &ServerTexts, &GameNames})
    l->clear();
  for (auto *l : {&Currents, &Maximums, &CreatorIds})
    l->clear();
  for (const TCrossGameRec &g : CrossGameTable) {
    if (g.CreatorId == 0)
      continue;
    const Tzu_Man *creator = WcgPersonOnMap(g.CreatorId);
    // The creator's name can be found only while that person is on this map. Otherwise the full
    // server text stands in the name column.
    CreatorNames.push_back(creator ? creator->GetName() : g.Server);
    ServerTexts.push_back(WcgServerColumn(g.Server));
    GameNames.push_back(g.Name);
    Currents.push_back(g.Current);
    Maximums.push_back(g.Maximum);
    CreatorIds.push_back(g.CreatorId);
  }
  RowCount = static_cast<int32_t>(CreatorIds.size());
  // The list may have shrunk since the last scroll. The inner max keeps the upper bound from
  // dropping below 0 when all rows fit, as std::clamp needs its bounds in order.
  FirstRow = std::clamp(FirstRow, 0, std::max(0, RowCount - kRowsShown));
  if (Selected >= RowCount)
    Selected = -1;
  VisibleRows = std::min(kRowsShown, RowCount - FirstRow);
  PlaceThumb();
}

// Checks the choice against the lobby's own lists first, so an empty list, no selection or a full
// game gives a note and sends nothing.
void TVex_WCGForm::JoinSelected() {
  if (RowCount == 0) {
    SystemNote("请创立新游戏...");
    return;
  }
  if (Selected < 0 || Selected >= RowCount) {
    SystemNote("请选择欲加入的战役");
    return;
  }
  const auto row = static_cast<std::size_t>(Selected);
  if (Currents[row] >= Maximums[row]) {
    SystemNote("此战役上限人数已满");
    return;
  }
  // Dropped before sending, so a second press asks for a new choice instead of repeating the
  // request.
  Selected = -1;
  std::string id;
  // The game is named by its creator's id, not by its row or table number.
  PutU32LE(id, static_cast<uint32_t>(CreatorIds[row]));
  formkit::Queue(CrossGameRequest(33, id));
}

void TVex_WCGForm::AskCreate() {
  if (!zu_TextInputForm)
    return;
  // The answer arrives later, when the lobby may be gone, so the callback tests the global pointer
  // instead of capturing this.
  zu_TextInputForm->AskText("请输入游戏名称", [](bool ok, const std::string &text) {
    if (ok && Vex_WCGForm)
      Vex_WCGForm->CreateNamed(text);
  });
}

void TVex_WCGForm::CreateNamed(const std::string &typed) {
  // The stripping takes an upper-case copy of the text next to the typed one. The length is tested
  // on what remains after it; an empty name or one over 16 bytes is dropped without a question.
  std::string compare = UpperCase(typed);
  const std::string name = Tzu_ControlForm::StripForbiddenWords(typed, compare);
  if (name.empty() || name.size() > kWcgNameBytes)
    return;
  formkit::Hide(this);
  if (!zu_OKCancelForm)
    return;
  // The cleaned name goes along as the dialog's tag and comes back to the callback, so no state
  // has to be kept in the window.
  zu_OKCancelForm->AskWithTextTag(name, "确定将游戏名称设定为: 「" + name + "」？",
                                  [](bool ok, const std::string &tag) {
                                    if (!Vex_WCGForm)
                                      return;
                                    // The lobby was hidden for the question and returns after
                                    // either answer; only a yes sends request 39.
                                    formkit::QueueShow(Vex_WCGForm);
                                    Vex_WCGForm->Selected = -1;
                                    if (ok)
                                      formkit::Queue(CrossGameRequest(39, tag));
                                  });
}

// Only the sign of delta matters: each call moves one row. When all rows fit, both tests fail and
// the list stays put.
void TVex_WCGForm::ScrollBy(int32_t delta) {
  if (delta < 0 && FirstRow > 0)
    --FirstRow;
  else if (delta > 0 && FirstRow < RowCount - kRowsShown)
    ++FirstRow;
  VisibleRows = std::min(kRowsShown, RowCount - FirstRow);
  PlaceThumb();
}

void TVex_WCGForm::PlaceThumb() {
  Thumb->Top = TThumbTrack{kThumbTop, kThumbBottom}.ThumbAt(FirstRow, RowCount, kRowsShown);
}

// The global is cleared first, so code that runs during the teardown sees no lobby and Ensure can
// make a new one before this one is freed.
void TVex_WCGForm::CloseAndFree() {
  TVex_WCGForm *w = Vex_WCGForm;
  if (!w)
    return;
  Vex_WCGForm = nullptr;
  if (zu_Cursor)
    zu_Cursor->Reset();
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w);
}

// Returns a row on screen, not an index into the lists; callers add FirstRow. Rows are 21 pixels
// apart but 17 high: row 0 covers 80 to 96 and row 1 starts at 101, so a click at 98 hits none.
int32_t TVex_WCGForm::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t top = Top + kWcgRowTop + kWcgRowStep * i;
    if (WcgInside(x, y, Left + kWcgRowLeft, top, Left + kWcgRowRight, top + 16))
      return i;
  }
  return -1;
}

void TVex_WCGForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  canvas.DrawPicture(panel_, true, Left + 24, Top + 40);
  WcgText(Left + 150, Top + 15, 0x07FF, "跨伺服器对战选单", 1, 0, true, 300, 20, kFontLarge);
  if (RowCount == 0) {
    WcgText(Left + 180, Top + 130, 0xF81F, "请创立新游戏...", 1);
    return;
  }
  static constexpr std::array<std::pair<int32_t, const char *>, 4> kHeads = {
      {{45, "伺服器"}, {135, "玩家名称"}, {280, "游戏名称"}, {405, "人数"}}};
  for (const auto &[x, text] : kHeads)
    WcgText(Left + x, Top + 55, 0xFE04, text, 1);
}

void TVex_WCGForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t hover = RowAt(handler.MouseX, handler.MouseY);
  // Simplified text moves the server column 10 pixels left and the name column 10 right, to 35 and
  // 125.
  const int32_t d = IsSimplifiedText(false) ? 10 : 0;
  auto row = [&](int32_t i, uint16_t colour, uint16_t back) {
    const auto r = static_cast<std::size_t>(FirstRow + i);
    const int32_t y = Top + kWcgRowTop + kWcgRowStep * i;
    const bool transparent = back == 0;
    WcgText(Left + 45 - d, y, colour, ServerTexts[r], 0, back, transparent);
    WcgText(Left + 115 + d, y, colour, CreatorNames[r], 0, back, transparent);
    WcgText(Left + 260, y, colour, GameNames[r], 0, back, transparent);
    const std::string current = std::to_string(Currents[r]), maximum = std::to_string(Maximums[r]);
    // Aligns the number to the right at 8 pixels a digit: "12" starts at 404 and ends at the slash
    // at 420.
    WcgText(Left + 420 - 8 * static_cast<int32_t>(current.size()), y, colour, current, 0, back, transparent);
    WcgText(Left + 420, y, colour, "/", 0, back, transparent);
    WcgText(Left + 445 - 8 * static_cast<int32_t>(maximum.size()), y, colour, maximum, 0, back, transparent);
  };
  for (int32_t i = 0; i < VisibleRows; ++i) {
    if (i == hover)
      row(i, 0xFFE0, 0xF800);
    else
      row(i, 0xFFFF, 0);
  }
  // Selected counts from the start of the list, so FirstRow is taken off to find its place on
  // screen. A selection scrolled out of view is kept but not drawn.
  const int32_t selected = Selected - FirstRow;
  if (selected >= 0 && selected < VisibleRows)
    row(selected, 0xFFE0, 0);
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TVex_WCGForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  // A click beside the rows clears the selection.
  Selected = -1;
  if (const int32_t i = RowAt(x, y); i >= 0)
    Selected = FirstRow + i;
}

// ---- the seat window ----

TVex_WCGSelParty::TVex_WCGSelParty() {
  Tzu_Form::SetBounds(280, 40, 500, 450);
  SetBorderWidth(8);
  TGuiCanvas &canvas = GuiCanvas();
  // Paint and Render use these by index, so the order matters: 0 window, 1 name cell, 2 camp box,
  // 3 and 4 the camp marks, 5 the strip at the bottom, 6 own seat, 7 hovered seat, 8 closed seat,
  // 9 unconfirmed, 10 confirmed.
  static constexpr std::array<const char *, 11> kPictures = {"cser_1",   "cser_4", "cser_8",  "color_b1",
                                                             "color_y2", "cser_6", "wcsel_r", "wcsel_b",
                                                             "wcsel_c",  "ash009", "ash010"};
  for (std::size_t i = 0; i < kPictures.size(); ++i)
    pictures_[i] = canvas.PictureIndex(kPictures[i]);
  const bool simplified = IsSimplifiedText(false);
  LeaveButton = formkit::MakeButton<Tzu_Button>(this, 310, 390, 95, 32, simplified ? "cser_17" : "cser_11");
  LeaveButton->OnClick = [this] { LeaveOrDismiss(); };
  StartButton = formkit::MakeButton<Tzu_Button>(this, 310, 390, 95, 32, simplified ? "cser_20" : "cser_12");
  StartButton->OnClick = [this] { Start(); };
  MapSizeButton = formkit::MakeButton<Tzu_Button>(this, 96, 398, 18, 18, "cser_7");
  MapSizeButton->OnClick = [this] { NextMapSize(); };
  for (Tzu_GrBasic *b : std::initializer_list<Tzu_GrBasic *>{LeaveButton, StartButton, MapSizeButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TVex_WCGSelParty::~TVex_WCGSelParty() {
  if (Vex_WCGSelParty == this)
    Vex_WCGSelParty = nullptr;
}

TVex_WCGSelParty &TVex_WCGSelParty::Ensure() {
  formkit::EnsureWindow(Vex_WCGSelParty);
  return *Vex_WCGSelParty;
}

const TCrossGameRec *TVex_WCGSelParty::Game() const { return CrossGame(GameNo); }

// Gives the seat counted from 1, or 0 when the player has none. The test for an own id of 0 is
// needed because empty seats also carry id 0 and would match.
int32_t TVex_WCGSelParty::OwnSeat() const {
  const TCrossGameRec *g = Game();
  const int32_t own = OwnRoleId();
  if (!g || own == 0)
    return 0;
  for (std::size_t s = 0; s < g->Seats.size(); ++s)
    if (g->Seats[s].PlayerId == own)
      return static_cast<int32_t>(s) + 1;
  return 0;
}

// Takes the game from the own game number, so that must be set beforehand. LoadSeats must come
// afterwards, as it reads the GameNo stored here.
void TVex_WCGSelParty::Open() {
  GameNo = OwnCrossGameNo();
  const TCrossGameRec *g = Game();
  // The test against 0 keeps an empty record from matching a role id that is still 0.
  IsCreator = g && g->CreatorId != 0 && g->CreatorId == OwnRoleId() ? 1 : 0;
  if (IsCreator) {
    StartButton->SetBounds(240, 390, 95, 32);
    LeaveButton->SetBounds(365, 390, 95, 32);
    StartButton->Visible = true;
  } else {
    // The leave button lies over the start button and takes its clicks.
    StartButton->SetBounds(310, 390, 95, 32);
    LeaveButton->SetBounds(310, 390, 95, 32);
    StartButton->Visible = false;
  }
  Visible = true;
  formkit::Focus(this);
  // Set once more because showing the window has made the start button visible again.
  StartButton->Visible = IsCreator != 0;
}

void TVex_WCGSelParty::LoadSeats() {
  const TCrossGameRec *g = Game();
  if (!g)
    return;
  for (std::size_t s = 0; s < g->Seats.size(); ++s) {
    const TCrossSeat &seat = g->Seats[s];
    TSeatView &view = Views[s];
    if (seat.PlayerId == 0) {
      // Clearing the view removes the name of whoever sat here before; the closed flag is then put
      // back, as an empty seat can still be closed.
      view = TSeatView{};
      view.Closed = seat.Closed;
      continue;
    }
    const Tzu_Man *man = WcgPersonOnMap(seat.PlayerId);
    if (!man)
      continue;
    view.Name = man->GetName();
    if (const auto known = CrossPlayers.find(seat.PlayerId); known != CrossPlayers.end()) {
      view.Wins = known->second.Wins;
      view.Losses = known->second.Losses;
      view.Rank = known->second.Rank;
      view.Server = TruncateName(known->second.Server);
    }
    view.Closed = seat.Closed;
  }
  // The drawing and both mode requests work from this copy, so it changes only when the seats are
  // loaded again.
  Mode = g->Mode;
}

// Only the creator can start, and only with a player in each camp and every occupied seat
// confirmed. A player in neither camp counts for no side but still has to confirm.
void TVex_WCGSelParty::Start() {
  const TCrossGameRec *g = Game();
  if (!IsCreator || !g)
    return;
  int32_t campOne = 0, campTwo = 0;
  bool unconfirmed = false;
  for (const TCrossSeat &s : g->Seats) {
    if (s.PlayerId == 0)
      continue;
    campOne += s.Camp == 1 ? 1 : 0;
    campTwo += s.Camp == 2 ? 1 : 0;
    unconfirmed = unconfirmed || s.Confirmed == 0;
  }
  if (campOne == 0 || campTwo == 0) {
    // With both camps empty, the note names camp two.
    SystemNote(campTwo > 0 ? "《阵营一》尚未有玩家加入.." : "《阵营二》尚未有玩家加入..");
    return;
  }
  if (unconfirmed) {
    SystemNote("尚有人未确认,无法开启战役");
    return;
  }
  formkit::Queue(CrossGameRequest(41));
}

// The creator's request carries no data, a guest's carries the seat number, and a guest without a
// seat sends nothing. The window stays open here; LeaveCrossGame closes it.
void TVex_WCGSelParty::LeaveOrDismiss() {
  if (IsCreator) {
    formkit::Queue(CrossGameRequest(40));
    return;
  }
  if (const int32_t seat = OwnSeat(); seat > 0)
    formkit::Queue(CrossGameRequest(34, std::string(1, static_cast<char>(seat))));
}

void TVex_WCGSelParty::NextMapSize() {
  if (!IsCreator)
    return;
  // Steps the units digit through 0, 1, 2 and back while the tens digit stays: 11 becomes 12, then
  // 10. Mode itself is left alone until LoadSeats brings the new value.
  const uint8_t size = static_cast<uint8_t>((Mode % 10 + 1) % 3);
  const auto mode = static_cast<uint8_t>(Mode / 10 * 10 + size);
  formkit::Queue(CrossGameRequest(38, std::string(1, static_cast<char>(mode))));
}

void TVex_WCGSelParty::CloseAndFree() {
  TVex_WCGSelParty *w = Vex_WCGSelParty;
  if (!w)
    return;
  Vex_WCGSelParty = nullptr;
  if (zu_Cursor)
    zu_Cursor->Reset();
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w);
}

// Tells whether a press may go on to the hovered object while the seat window is open. A null
// hover, or one that is not a widget, passes only through the dialog test below.
bool TVex_WCGSelParty::LetsPressThrough(TObject *hover) const {
  auto *w = dynamic_cast<Tzu_GrBasic *>(hover);
  if (w && (w == this || w == LeaveButton || w == StartButton || w == MapSizeButton))
    return true;
  if (w && zu_ControlForm && w == zu_ControlForm->ChannelButton)
    return true;
  // While one of these dialogs is showing, every press passes, whatever lies under the mouse.
  for (const Tzu_Form *dialog :
       std::initializer_list<const Tzu_Form *>{zu_MessageForm, zu_OKCancelForm, zu_TextInputForm})
    if (dialog && dialog->Visible)
      return true;
  return false;
}

void TVex_WCGSelParty::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  const auto pic = [this](std::size_t i) { return pictures_[i]; };
  canvas.DrawPicture(pic(0), true, Left, Top);
  canvas.DrawPicture(pic(5), true, Left + 32, Top + 396);
  for (const int32_t x : {96, 337})
    WcgText(Left + x, Top + 30, 0x07E0, "玩家名称", 1);
  for (const int32_t x : {206, 447})
    WcgText(Left + x, Top + 30, 0x07E0, "阵营", 1);
  for (const int32_t x : {30, 265}) {
    WcgText(Left + x, Top + 17, 0xFFE0, "确", 1);
    WcgText(Left + x, Top + 38, 0xFFE0, "认", 1);
  }
  const TCrossGameRec *g = Game();
  const int32_t own = OwnSeat();
  for (int32_t column = 0; column < 2; ++column)
    for (int32_t r = 0; r < 8; ++r) {
      const int32_t seat = SeatOf(r, column), y0 = Top + RowTop(r), cx = Left + kWcgCellX[column];
      // The cell is put together from two slices of one picture. The second starts 91 pixels in
      // and is 60 wide, so it overlaps the first by 29 and the cell ends up 151 wide.
      canvas.DrawPictureRect(pic(1), true, {0, 0, 120, 35}, cx, y0);
      canvas.DrawPictureRect(pic(1), true, {120, 0, 180, 35}, cx + 91, y0);
      canvas.DrawPicture(pic(2), true, Left + kWcgCampX[column], y0 + 5);
      const TCrossSeat *s = g ? &g->Seats[static_cast<std::size_t>(seat - 1)] : nullptr;
      if (s && s->PlayerId != 0) {
        canvas.DrawPicture(pic(s->Camp == 2 ? 4 : 3), true, Left + kWcgCampX[column] + 2, y0 + 7);
        canvas.DrawPicture(pic(s->Confirmed ? 10 : 9), true, Left + kWcgConfirmX[column] + 2, y0 + 5);
      }
      const TSeatView &view = Views[static_cast<std::size_t>(seat - 1)];
      if (!view.Name.empty()) {
        if (seat == own)
          canvas.DrawPicture(pic(6), true, cx, y0);
        WcgText(cx + 10 + 3 * column, y0 + 11, 0xFFFF, view.Name, 0, 0, true, 120);
      }
      // The record decides whenever there is one; the copied flag serves only when the game cannot
      // be found.
      if (s ? s->Closed : view.Closed) {
        canvas.DrawPicture(pic(8), true, cx + 5, y0 + 5);
        WcgText(Left + kWcgCampX[column] - 3, y0 + 9, 0x07E0, "关闭");
      }
    }
  WcgText(Left + 25, Top + 375, 0xFFFF, "《 ◎确认选择；■选择阵营 》", 0, 0, true, 300);
  WcgText(Left + 40, Top + 408, 0xFFE0, WcgMapSizeName(Mode), 1, 0, true, 120);
  if ((Mode / 10) % 10 == 0)
    WcgText(Left + 138, Top + 408, 0x001F, WcgStatusName(Mode), 0, 0x07E0, false, 120);
  else
    WcgText(Left + 138, Top + 408, 0xFFE0, WcgStatusName(Mode), 0, 0, true, 120);
  if (IsCreator)
    WcgText(Left + 254, Top + 375, 0xFC00, "※点选其他■即关闭该阵营栏位", 0, 0, true, 240);
}

void TVex_WCGSelParty::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY, own = OwnSeat();
  const TCrossGameRec *g = Game();
  for (int32_t column = 0; column < 2; ++column)
    for (int32_t r = 0; r < 8; ++r) {
      const int32_t seat = SeatOf(r, column), y0 = Top + RowTop(r), cx = Left + kWcgCellX[column];
      const TSeatView &view = Views[static_cast<std::size_t>(seat - 1)];
      const TCrossSeat *s = g ? &g->Seats[static_cast<std::size_t>(seat - 1)] : nullptr;
      const bool occupied = s && s->PlayerId != 0;
      // The hint needs an occupied seat in the record and a name in the view, since its figures
      // come from the view.
      if (occupied && !view.Name.empty() && WcgInside(mx, my, cx, y0, cx + 150, y0 + 35)) {
        if (seat != own)
          GuiCanvas().DrawPicture(pictures_[7], true, cx, y0);
        const std::string hint = "『" + view.Server + "  " + "胜_" + std::to_string(view.Wins) + " " + "败_" +
                                 std::to_string(view.Losses) + " " + "名次：" + std::to_string(view.Rank) + "』";
        WcgText(Left + (column == 0 ? 154 : 200), y0, 0x001F, hint, 0, column == 0 ? 0x07E0 : 0xFFFF, false, 200, 16);
      }
      const int32_t bx = Left + kWcgConfirmX[column];
      if (occupied && WcgInside(mx, my, bx, y0 + 3, bx + 19, y0 + 22)) {
        if (s->Confirmed)
          WcgText(bx - 5, y0 + 15, 0, "已确认", 0, 0xFFE0, false, 80);
        else
          WcgText(bx - 5, y0 + 15, 0, "未确认", 0, 0xF800, false, 80);
      }
    }
  // For the creator the status line is a button, so it is drawn again in other colours over
  // Paint's text while the mouse is on it.
  if (IsCreator && WcgInside(mx, my, Left + kWcgStatusBox.Left, Top + kWcgStatusBox.Top, Left + kWcgStatusBox.Right,
                             Top + kWcgStatusBox.Bottom))
    WcgText(Left + 138, Top + 408, 0, WcgStatusName(Mode), 0, 0xF800, false, 120);
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, mx, my))
    handler.Hover = this;
  // Showing the window shows every child: a guest never sees the start.
  StartButton->Visible = IsCreator != 0;
  RenderChildren(handler);
}

// Nothing changes on screen here: each hit queues a request worked out from the current record.
void TVex_WCGSelParty::LeftDown(TShiftState, int32_t x, int32_t y) {
  const TCrossGameRec *g = Game();
  if (!g)
    return;
  const int32_t own = OwnSeat();
  for (int32_t column = 0; column < 2; ++column)
    for (int32_t r = 0; r < 8; ++r) {
      const int32_t seat = SeatOf(r, column), y0 = Top + RowTop(r);
      const TCrossSeat &s = g->Seats[static_cast<std::size_t>(seat - 1)];
      const int32_t campX = Left + kWcgCampX[column];
      if (WcgInside(x, y, campX, y0 + 5, campX + 23, y0 + 28)) {
        // The player's own box switches camp: 1 becomes 2, anything else becomes 1. This is tested
        // first, so the creator's own seat is never closed or emptied by the branch below.
        if (seat == own && own > 0)
          formkit::Queue(CrossGameRequest(35, formkit::Bytes({s.Camp == 1 ? 2 : 1, seat})));
        else if (IsCreator && seat >= 2) {
          // For other seats the creator's click depends on their state: a closed one sends 36 with
          // 1, an open empty one 36 with 2, and an occupied one 37 with the player's id and the
          // seat. Seat 1 is left out.
          if (s.Closed)
            formkit::Queue(CrossGameRequest(36, formkit::Bytes({1, seat})));
          else if (s.PlayerId == 0)
            formkit::Queue(CrossGameRequest(36, formkit::Bytes({2, seat})));
          else {
            std::string data;
            PutU32LE(data, static_cast<uint32_t>(s.PlayerId));
            data.push_back(static_cast<char>(seat));
            formkit::Queue(CrossGameRequest(37, data));
          }
        }
      }
      const int32_t bx = Left + kWcgConfirmX[column];
      if (seat == own && own > 0 && WcgInside(x, y, bx, y0 + 3, bx + 19, y0 + 22))
        formkit::Queue(CrossGameRequest(s.Confirmed ? 45 : 44, std::string(1, static_cast<char>(seat))));
    }
  if (IsCreator && WcgInside(x, y, Left + kWcgStatusBox.Left, Top + kWcgStatusBox.Top, Left + kWcgStatusBox.Right,
                             Top + kWcgStatusBox.Bottom)) {
    // Flips the tens digit and keeps the map size: 2 becomes 12, and 12 becomes 2.
    const auto mode = static_cast<uint8_t>(Mode < 10 ? Mode + 10 : Mode - 10);
    formkit::Queue(CrossGameRequest(38, std::string(1, static_cast<char>(mode))));
  }
}

// Also works without a lobby: the seat window is closed and the own number cleared either way. An
// existing lobby is refreshed as it returns, because its rows may have aged while hidden.
void LeaveCrossGame() {
  TVex_WCGSelParty::CloseAndFree();
  SetOwnCrossGameNo(0);
  if (Vex_WCGForm) {
    formkit::QueueShow(Vex_WCGForm);
    Vex_WCGForm->Refresh();
  }
}

void EnterCrossGame(int32_t number) {
  SetOwnCrossGameNo(number);
  // The lobby is hidden, not freed, so LeaveCrossGame can bring it back with its scroll position.
  if (Vex_WCGForm)
    formkit::Hide(Vex_WCGForm);
  TVex_WCGSelParty &w = TVex_WCGSelParty::Ensure();
  w.Open();
  w.LoadSeats();
}

// A lobby shown again after leaving a game is only queued to show while the
// rest of that drain's messages (the game's new counts) arrive: it follows
// them hidden too, so that it shows what they said.
void RefreshCrossLobby() {
  if (Vex_WCGForm)
    Vex_WCGForm->Refresh();
}

// ---- the way in ----

bool CrossServerNpcClick(int32_t npcId) {
  // Returning false leaves the click to the caller; true means it has been dealt with, even if no
  // window opened.
  if (!CrossServerMode() || !zu_SceneCtrl)
    return false;
  const int32_t scene = zu_SceneCtrl->SceneNo;
  // In this scene any NPC sends request 97, whatever its id.
  if (scene == 15049) {
    formkit::Queue(CrossGameRequest(97));
    return true;
  }
  if (scene != 15044)
    return false;
  // One cross-server window at a time: no new one while another is open.
  if (Vex_WCGForm || Vex_WCGSelParty || Vex_WCGHistoryForm)
    return true;
  if (npcId == 41246) {
    TVex_WCGForm::Ensure().Open();
    return true;
  }
  // NPC 41247 opens the general popup (its own caller); others do nothing.
  return npcId != 41247;
}

void BindCrossGameHooks(GuiGameHooks &h) {
  (void)h;
  // The filter answers true to hold a press back, the reverse of LetsPressThrough. It reads the
  // global at each press, so one binding serves every later seat window, and nothing is held back
  // when none is open.
  CrossSeatPressFilter() = [](TObject *hover) { return Vex_WCGSelParty && !Vex_WCGSelParty->LetsPressThrough(hover); };
}

} // namespace zu
