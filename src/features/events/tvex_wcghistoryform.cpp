/*
 * Unpacks the cross-server results the server sends and shows them as a ranking, a player search
 * or a record list. OnRanking stores its payload in CrossRankTable, from which ShowRanking copies,
 * while OnRecords passes its bytes straight to ShowRecords. Both Show methods fill parallel row
 * lists through AddRow and place the thumb last, since its position depends on Mode and RowCount.
 * Render draws rows from FirstRow on, and LeftDown repeats that row geometry to pick the server
 * that Search needs.
 */
#include "features/events/tvex_wcghistoryform.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "data/session/stage_session.h"
#include "gui/gui_types.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "text/textmode.h"

namespace zu {

std::vector<TCrossRankRec> CrossRankTable;
TVex_WCGHistoryForm *Vex_WCGHistoryForm = nullptr;

namespace {

constexpr std::size_t kCrossRankMax = 1000;

// Clips the length byte at `at` to the field: 200 in a 15-wide field yields 15 characters, not
// bytes of the next field. The caller must have checked that the field lies inside b.
std::string WcgShortString(const std::string &b, std::size_t at, std::size_t width) {
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(b[at]), width);
  return b.substr(at + 1, n);
}

// The payload's records after its u16 count, no more than it holds whole.
std::size_t WcgRecordCount(const std::string &p) {
  if (p.size() < 3)
    throw ERangeError("cross-server records too short");
  // The count sits in bytes 1 and 2 and the records start at 3. A count of 200 in a 131-byte
  // payload gives min(200, 128 / 59) = 2, so the callers' loops stay within the data.
  const std::size_t count = GetU16LE(p.data() + 1);
  return std::min(count, (p.size() - 3) / TVex_WCGHistoryForm::kRecordBytes);
}

} // namespace

TCrossRankRec TVex_WCGHistoryForm::ParseRecord(const std::string &b, std::size_t at) {
  // One check covers every fixed offset below, as the last field read ends at byte 50 of 59. A
  // text field is a length byte plus its width: Server takes bytes 6 to 21.
  if (at + kRecordBytes > b.size())
    throw ERangeError("cross-server record too short");
  TCrossRankRec r;
  r.Used = GetU32LE(b.data() + at) != 0;
  r.Server = WcgShortString(b, at + 6, 15);
  r.Rank = static_cast<int32_t>(GetU32LE(b.data() + at + 22));
  r.Player = WcgShortString(b, at + 26, 16);
  r.Wins = static_cast<int32_t>(GetU32LE(b.data() + at + 43));
  r.Losses = static_cast<int32_t>(GetU32LE(b.data() + at + 47));
  return r;
}

TVex_WCGHistoryForm::TVex_WCGHistoryForm() {
  Tzu_Form::SetBounds(280, 80, 300, 400);
  SetBorderWidth(8);
  UseFrameStyle2();
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("ash004");
  editorFrame_ = canvas.PictureIndex("sghost03");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 300, 6, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAndFree(); };
  UpButton = formkit::MakeButton<Tzu_Button>(this, 300, 72, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollBy(-1); };
  DownButton = formkit::MakeButton<Tzu_Button>(this, 300, 350, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollBy(1); };
  SearchButton =
      formkit::MakeButton<Tzu_Button>(this, 120, 160, 70, 30, IsSimplifiedText(false) ? "clrball7" : "clrball6");
  SearchButton->OnClick = [this] { Search(); };
  Thumb = formkit::MakeButton<Tzu_ScrollButton>(this, 298, 84, 15, 27, "cser_2");
  Thumb->Axis = 1;
  Thumb->SetMinPos(84);
  Thumb->SetMaxPos(320);
  // The inverse of PlaceThumb. With 100 rows, 14 visible and a range of 84 to 320, a thumb at 202
  // gives 86 * 118 / 236 = row 43.
  Thumb->OnMove = [this] {
    if (RowCount > VisibleRows)
      FirstRow = std::clamp((RowCount - VisibleRows) * (Thumb->Top - 84) / (Lowest() - 84), 0, RowCount - VisibleRows);
  };
  NameEditor = formkit::MakeEditor<Tzu_Editor>(this, 40, 116, 150, 32, "", 16);
  for (Tzu_GrBasic *b :
       std::initializer_list<Tzu_GrBasic *>{CloseButton, UpButton, DownButton, SearchButton, Thumb, NameEditor}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

// CloseAndFree clears the global before the queued free, so a newer window may already be stored
// there; the comparison keeps that pointer intact.
TVex_WCGHistoryForm::~TVex_WCGHistoryForm() {
  if (Vex_WCGHistoryForm == this)
    Vex_WCGHistoryForm = nullptr;
}

TVex_WCGHistoryForm &TVex_WCGHistoryForm::Ensure() {
  formkit::EnsureWindow(Vex_WCGHistoryForm);
  return *Vex_WCGHistoryForm;
}

void TVex_WCGHistoryForm::OnRanking(const std::string &p) {
  const std::size_t count = WcgRecordCount(p);
  const std::size_t kept = std::min(count, kCrossRankMax);
  CrossRankTable.assign(kept, TCrossRankRec{});
  for (std::size_t i = 0; i < kept; ++i)
    CrossRankTable[i] = ParseRecord(p, 3 + i * kRecordBytes);
  // Decided on the count before empty records are dropped: 199 records give a plain list of at
  // most 100 rows, 200 give the search page.
  if (count > 199)
    Ensure().ShowRanking(1, 1000);
  else
    Ensure().ShowRanking(0, 100);
}

void TVex_WCGHistoryForm::OnRecords(const std::string &p) {
  const std::size_t count = WcgRecordCount(p);
  Ensure().ShowRecords(static_cast<int32_t>(count), p.substr(3));
}

void TVex_WCGHistoryForm::ClearLists() {
  for (auto *l : {&RowTexts, &Servers, &Players})
    l->clear();
  for (auto *l : {&Ranks, &Wins, &Losses})
    l->clear();
  FirstRow = 0;
}

// One push to each list keeps a single index valid across all six. Search compares the shortened
// server name stored here, not r.Server.
void TVex_WCGHistoryForm::AddRow(const std::string &text, const TCrossRankRec &r, int32_t rank) {
  RowTexts.push_back(text);
  Servers.push_back(TruncateName(r.Server));
  Players.push_back(r.Player);
  Ranks.push_back(rank);
  Wins.push_back(r.Wins);
  Losses.push_back(r.Losses);
}

void TVex_WCGHistoryForm::ShowRanking(uint8_t mode, int32_t limit) {
  ClearLists();
  Mode = mode;
  // An old hit is an index into the lists just cleared, and Paint would still read Players and
  // Wins with it.
  SearchResult = -2;
  if (mode == 0) {
    int32_t number = 0;
    for (const TCrossRankRec &r : CrossRankTable) {
      if (!r.Used)
        continue;
      // The rank shown is the position among used records, not r.Rank: used, empty, used gives 1
      // and 2.
      ++number;
      AddRow(TruncateName(r.Server) + "  " + r.Player, r, number);
      if (number >= limit)
        break;
    }
    SearchButton->SetBounds(0, 0, 0, 0);
    NameEditor->SetBounds(0, 0, 0, 0);
    RowCount = static_cast<int32_t>(RowTexts.size());
  } else {
    // Eight rows leave room below for the search result. The thumb's limit must equal Lowest() for
    // mode 1, or dragging and PlaceThumb would disagree.
    VisibleRows = 8;
    Thumb->SetMaxPos(204);
    DownButton->SetBounds(300, 230, 12, 12);
    for (const TCrossRankRec &r : CrossRankTable)
      if (r.Used)
        AddRow(r.Player, r, r.Rank);
    ReadServerList();
    formkit::Focus(NameEditor);
    // The servers are what scrolls in this mode, so RowCount counts them; the player rows only
    // serve Search.
    RowCount = static_cast<int32_t>(ServerList.size());
  }
  Visible = true;
  formkit::Focus(mode == 1 ? static_cast<Tzu_GrBasic *>(NameEditor) : this);
  PlaceThumb();
}

// Shows the rank the server sent, and keeps records whose Used is false. The payload must begin at
// the first record, without the three header bytes.
void TVex_WCGHistoryForm::ShowRecords(int32_t count, const std::string &payload) {
  ClearLists();
  Mode = 2;
  for (int32_t i = 0; i < count; ++i) {
    const TCrossRankRec r = ParseRecord(payload, static_cast<std::size_t>(i) * kRecordBytes);
    AddRow(TruncateName(r.Server) + "  " + r.Player, r, r.Rank);
  }
  SearchButton->SetBounds(0, 0, 0, 0);
  NameEditor->SetBounds(0, 0, 0, 0);
  RowCount = static_cast<int32_t>(RowTexts.size());
  Visible = true;
  formkit::Focus(this);
  PlaceThumb();
}

void TVex_WCGHistoryForm::ReadServerList() {
  ServerList.clear();
  std::string text;
  if (!ReadWholeFile(DataRoot + "server.ini", text)) {
    SystemNote("找不到伺服器列表");
    return;
  }
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const std::size_t star = line.find('*');
    // A line without a star still adds an empty entry, so an index is also the zero-based line
    // number. "abcdefg*1" becomes "abcde".
    ServerList.push_back(star == std::string::npos ? std::string() : line.substr(0, star).substr(0, 5));
    at = end + 1;
  }
}

void TVex_WCGHistoryForm::Search() {
  // At -2 Paint gives no verdict if a check below refuses; -1 is set once both pass and stands
  // unless a match replaces it.
  SearchResult = -2;
  if (SelectedServer < 0 || SelectedServer >= static_cast<int32_t>(ServerList.size())) {
    SystemNote("请选择伺服器");
    return;
  }
  if (NameEditor->Text.empty()) {
    SystemNote("请输入正确名称");
    return;
  }
  SearchResult = -1;
  const std::string &server = ServerList[static_cast<std::size_t>(SelectedServer)];
  for (std::size_t i = 0; i < Players.size(); ++i)
    if (Players[i] == NameEditor->Text && Servers[i] == server) {
      // The first match wins and clears both inputs; after a miss they stay for another try.
      SelectedServer = -1;
      NameEditor->Clear();
      SearchResult = static_cast<int32_t>(i);
      return;
    }
}

void TVex_WCGHistoryForm::ScrollBy(int32_t delta) {
  // With 20 rows and 14 visible, FirstRow stays within 0 to 6. The inner max keeps the upper bound
  // from going negative, which std::clamp does not allow.
  FirstRow = std::clamp(FirstRow + delta, 0, std::max(0, RowCount - VisibleRows));
  PlaceThumb();
}

void TVex_WCGHistoryForm::PlaceThumb() {
  // Row 43 of 100 with 14 visible lands at 84 + 236 * 43 / 86 = 202. The condition also avoids
  // dividing by zero when the rows just fit.
  Thumb->Top = RowCount > VisibleRows ? 84 + (Lowest() - 84) * FirstRow / (RowCount - VisibleRows) : 84;
}

void TVex_WCGHistoryForm::CloseAndFree() {
  TVex_WCGHistoryForm *w = Vex_WCGHistoryForm;
  if (!w)
    return;
  w->ClearLists();
  // The close button calls this from its own OnClick, so the window is queued for freeing instead
  // of deleted here, with the global cleared first.
  Vex_WCGHistoryForm = nullptr;
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w);
}

void TVex_WCGHistoryForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  canvas.DrawPictureRect(background_, true, {200, 0, 300, 400}, Left + 240, Top);
  const char *title = Mode == 0 ? "【武林风云榜】" : "【个人战绩】";
  canvas.DrawText(kFontLarge, Left + 82 + 10 * Mode, Top + 20, 0, 0xF800, 0, 200, 18, title, true);
  if (Mode != 1) {
    static constexpr std::array<std::pair<int32_t, const char *>, 4> kHeads = {
        {{16, "名次"}, {60, "伺服器"}, {140, "玩家名称"}, {254, "胜利场数"}}};
    for (const auto &[x, text] : kHeads)
      canvas.DrawText(kFontSmall, Left + x, Top + 56, 1, 0x0540, 0, 100, 16, text, true);
    return;
  }
  canvas.DrawPictureRect(editorFrame_, true, {0, 0, 175, 34}, Left + 35, Top + 120);
  canvas.DrawText(kFontSmall, Left + 36, Top + 100, 0, 0x0841, 0, 200, 16, "请输入欲查询的玩家名称", true);
  canvas.DrawText(kFontSmall, Left + 220, Top + 56, 0, 0x0841, 0, 100, 16, "请选择伺服器", true);
  if (SearchResult == -1) {
    canvas.DrawText(kFontLarge, Left + 70, Top + 220, 0, 0x001F, 0, 200, 18, "查无此玩家", true);
  } else if (SearchResult >= 0) {
    const auto i = static_cast<std::size_t>(SearchResult);
    canvas.DrawText(kFontLarge, Left + 30, Top + 255, 0, 0x001F, 0, 250, 18, Players[i], true);
    canvas.DrawText(kFontLarge, Left + 30, Top + 285, 0, 0x001F, 0, 250, 18, "胜利场数：" + std::to_string(Wins[i]),
                    true);
    canvas.DrawText(kFontLarge, Left + 30, Top + 315, 0, 0x001F, 0, 250, 18, "败战场数：" + std::to_string(Losses[i]),
                    true);
    // Search also finds players without a place: in this mode Ranks holds the server's value,
    // which may be below 1.
    if (Ranks[i] < 1)
      canvas.DrawText(kFontLarge, Left + 30, Top + 345, 0, 0xF800, 0, 250, 18, "并未排上名次", true);
    else
      canvas.DrawText(kFontLarge, Left + 30, Top + 345, 0, 0x001F, 0, 250, 18, "名次：" + std::to_string(Ranks[i]),
                      true);
  }
}

void TVex_WCGHistoryForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &canvas = GuiCanvas();
  HoverRow = -1;
  const int32_t shown = std::min(VisibleRows, RowCount - FirstRow);
  for (int32_t i = 0; i < shown; ++i) {
    const int32_t row = FirstRow + i, y = Top + 80 + 21 * i;
    if (Mode == 1) {
      // Rows are 21 pixels apart but react only from y to y + 16, so a pointer in the gap hovers
      // neither neighbour.
      const bool hover = handler.MouseX >= Left + 240 && handler.MouseX <= Left + 300 && handler.MouseY >= y &&
                         handler.MouseY <= y + 16;
      if (hover)
        HoverRow = row;
      const std::string &name = ServerList[static_cast<std::size_t>(row)];
      if (row == SelectedServer)
        canvas.DrawText(kFontSmall, Left + 240, y, 1, 0xFFE0, 0, 100, 16, name, true);
      else if (hover)
        canvas.DrawText(kFontSmall, Left + 240, y, 0, 0xFFE0, 0xF800, 100, 16, name, false);
      else
        canvas.DrawText(kFontSmall, Left + 240, y, 0, 0x001F, 0, 100, 16, name, true);
      continue;
    }
    const auto r = static_cast<std::size_t>(row);
    const std::string rank = std::to_string(Ranks[r]), wins = std::to_string(Wins[r]);
    // Right-aligned at 8 pixels a digit: rank 100 starts at Left + 16 and rank 7 at Left + 32,
    // both ending at Left + 40.
    canvas.DrawText(kFontSmall, Left + 40 - 8 * static_cast<int32_t>(rank.size()), y, 0, 0x001F, 0, 40, 16, rank, true);
    canvas.DrawText(kFontSmall, Left + 60, y, 0, 0x001F, 0, 300, 16, RowTexts[r], true);
    canvas.DrawText(kFontSmall, Left + 290 - 8 * static_cast<int32_t>(wins.size()), y, 0, 0x001F, 0, 300, 16, wins,
                    true);
  }
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// A press off every row drops the selection. The rectangles must match those in Render: Top + 105
// falls in the second row, giving FirstRow + 1.
void TVex_WCGHistoryForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  SelectedServer = -1;
  if (Mode != 1)
    return;
  const int32_t shown = std::min(VisibleRows, RowCount - FirstRow);
  for (int32_t i = 0; i < shown; ++i) {
    const int32_t top = Top + 80 + 21 * i;
    if (x >= Left + 240 && x <= Left + 300 && y >= top && y <= top + 16)
      SelectedServer = FirstRow + i;
  }
}

} // namespace zu
