/*
 * Shows one of three name lists in a modal window and edits it through prompts, clicks on people
 * in the world and confirmations. OpenList fills parallel vectors whose equal indexes belong
 * together. For kinds 1 and 2 the answers change those vectors directly and Close writes them out.
 * For kind 3 a request goes to the server, and Names changes only when ServerReply confirms it.
 * Painting and hit tests rely on Count, ShownRows and TopEntry, so a change to a list must be
 * followed by CountEntries and a refresh of the scroll position.
 */
#include "hud/chat/trav_stoplisten.h"

#include <algorithm>

#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/zu_worldlinks.h"

namespace zu {

// Doubles as the test for whether the window still exists: the prompt, pick and confirmation
// callbacks look here before they touch it.
TRav_StopListen *Rav_StopListen = nullptr;
std::string RefusalPendingName;
int32_t RefusalPendingIndex = 0;

namespace {

using namespace formkit;

// Lowest as a number, so this is the thumb's topmost position; SyncThumb places it here when the
// list fits without scrolling.
constexpr int32_t kTravStoplistenThumbLowest = 78;
constexpr int32_t kRowTop = 80;
// Rows are 21 pixels apart but only 16 high, so the 5 pixels between two rows belong to neither.
// Row 2 covers Top + 122 up to, not including, Top + 138.
constexpr int32_t kRowStep = 21;
constexpr int32_t kRowHeight = 16;

struct KindTexts {
  const char *title, *addButton, *prompt, *pickButton;
};

// The clamp keeps the index inside the table for an unexpected kind: 0 gives the first row of
// texts and 7 gives the third.
const KindTexts &TextsOf(uint8_t kind) {
  static const KindTexts texts[3] = {
      {"拒听名单", "设定拒听者", "请输入拒听者名字", "点选拒听者"},
      {"好友名单", "设定好友", "请输入好友名字", "点选好友"},
      {"拒收名单", "设定拒收者", "请输入拒收者名字", "点选拒收者"},
  };
  return texts[std::clamp<int>(kind, 1, 3) - 1];
}

int32_t TravStoplistenMouseX() { return zu_MenuHandler ? zu_MenuHandler->MouseX : -1; }
int32_t TravStoplistenMouseY() { return zu_MenuHandler ? zu_MenuHandler->MouseY : -1; }

// The right and bottom edges are excluded, so two rectangles that share an edge never both claim a
// pixel.
bool TravStoplistenIn(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x < right && y >= top && y < bottom;
}

// An index outside the list is ignored, which makes the "nothing selected" value of -1 harmless
// here.
void RemoveAt(std::vector<std::string> &list, int32_t index) {
  if (index >= 0 && index < static_cast<int32_t>(list.size()))
    list.erase(list.begin() + index);
}

} // namespace

TRav_StopListen::TRav_StopListen() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex("add010");
  ScrollTrack = GuiCanvas().PictureIndex("scr004");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 223, 5, 16, 16, "cls002");
  // The button must not hide the window on its own, because Close has to save the list and release
  // the modal state first.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  UpButton = MakeButton<Tzu_Button>(this, 230, 60, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = MakeButton<Tzu_Button>(this, 230, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 231, kTravStoplistenThumbLowest, Height - 50);
  Thumb->OnMove = [this] { ThumbMoved(); };
}

// The comparison protects a different window that may already be registered in the global. Close
// and FreeStopListen clear it earlier, so then nothing is left to do here.
TRav_StopListen::~TRav_StopListen() {
  if (Rav_StopListen == this)
    Rav_StopListen = nullptr;
}

// ---- the lists ----

std::vector<RefusedEntry> TRav_StopListen::RefusedEntries() const {
  // Stops at the shorter vector, so an entry always has both parts. Kind 3 fills Names but not Ids
  // and would therefore give no entries.
  std::vector<RefusedEntry> out;
  for (std::size_t i = 0; i < Names.size() && i < Ids.size(); ++i)
    out.push_back({Ids[i], Names[i]});
  return out;
}

std::vector<FriendEntry> TRav_StopListen::FriendEntries() const {
  std::vector<FriendEntry> out;
  const std::size_t n = std::min({FriendNames.size(), FriendMarks.size(), FriendIds.size()});
  for (std::size_t i = 0; i < n; ++i)
    out.push_back({FriendMarks[i], FriendNames[i], FriendIds[i]});
  return out;
}

// Empties every vector before loading, since the opener can hand over a window that is already
// open and may hold another kind's entries.
void TRav_StopListen::OpenList(uint8_t kind, const std::string &data) {
  Kind = kind;
  Names.clear();
  Ids.clear();
  FriendNames.clear();
  FriendMarks.clear();
  FriendIds.clear();
  SelectedIndex = -1;
  // Turns false when a list file could not be read completely. The entries that did arrive are
  // still shown, along with a notice.
  bool whole = true;
  if (kind == 1) {
    std::vector<RefusedEntry> entries;
    whole = ReadRefusedList(entries);
    for (const RefusedEntry &e : entries) {
      Ids.push_back(e.id);
      Names.push_back(e.name);
    }
  } else if (kind == 2) {
    std::vector<FriendEntry> entries;
    whole = ReadFriendList(entries);
    for (const FriendEntry &e : entries) {
      FriendMarks.push_back(e.mark);
      FriendNames.push_back(e.name);
      FriendIds.push_back(e.id);
    }
  } else {
    // Length-prefixed names; a length running past the data ends the list.
    std::size_t at = 0;
    while (at < data.size()) {
      // The cast keeps lengths above 127 from turning negative. A zero length adds an empty name
      // and still moves on by one byte, so the loop ends.
      const std::size_t n = static_cast<uint8_t>(data[at]);
      // With the five bytes 2 'A' 'B' 5 'C', the first pass takes "AB" and moves to offset 3.
      // There 3 + 1 + 5 is 9, more than 5, so the cut-off name is dropped.
      if (at + 1 + n > data.size())
        break;
      Names.push_back(data.substr(at + 1, n));
      at += 1 + n;
    }
  }
  if (!whole)
    SystemNote(kListReadFailed);
  CountEntries();
  ScrollToTop();
  if (zu_MenuHandler)
    zu_MenuHandler->SetFocus(this);
  else
    SetVisible(true);
  Modal(true, this);
}

void TRav_StopListen::CountEntries() { Count = static_cast<int32_t>(Kind == 2 ? FriendNames.size() : Names.size()); }

bool TRav_StopListen::IsListed(const std::string &name) const {
  const auto &list = Kind == 2 ? FriendNames : Names;
  return std::find(list.begin(), list.end(), name) != list.end();
}

// Takes the modal state back after a prompt has been answered. A closed window must not do so: it
// exists until its queued deletion runs and would otherwise hold the input.
void TRav_StopListen::ReturnModal() {
  if (!closed_)
    Modal(true, this);
}

// Both local kinds resolve the name to a player id, but treat a failure differently: a refusal is
// stored by id and needs a known player, while a friend may be unknown. Cancelled or blank input
// changes nothing, and each path ends by restoring the modal state.
void TRav_StopListen::AddByName(bool ok, const std::string &text) {
  if (ok) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) {
      SystemNote("姓名不能空白");
    } else {
      const std::string name = ListName(trimmed);
      int32_t id = 0;
      const bool known = KnownPlayerId(name, id);
      if (Kind == 1) {
        if (IsListed(name)) {
          SystemNote("已经设定过");
        } else if (!known) {
          SystemNote("此人目前不在线上");
        } else {
          // Id and name are appended together so that both keep the same index; RemoveSelected
          // depends on it.
          Ids.push_back(IntToStr(id));
          Names.push_back(name);
          // Refused at once, before the window closes.
          if (zu_GameSet)
            zu_GameSet->ignoredIds.push_back(IntToStr(id));
        }
      } else if (Kind == 2) {
        if (IsListed(trimmed)) {
          // For a friend the id decides as well: an unknown name is stored with id "0", a known id
          // of 301 is stored as "301", and a known id of 250 is left out without a notice.
          SystemNote("已经设定过");
        } else if (!known || id > 300) {
          FriendNames.push_back(name);
          FriendMarks.push_back(kPlainMark);
          FriendIds.push_back(known ? IntToStr(id) : "0");
        }
      }
      CountEntries();
      ScrollToTop();
    }
  }
  ReturnModal();
}

// Receives whatever was under the mouse when the pick ended. The cast gives null for nothing or
// for something that is not a person, and closed_ covers a window that waits for its deletion.
void TRav_StopListen::AddPicked(TObject *picked) {
  auto *man = dynamic_cast<Tzu_Man *>(picked);
  if (!man || closed_)
    return;
  std::string name;
  const bool known = KnownPlayerName(man->RoleId, name);
  // Kind 3 skips the local duplicate test; its additions are decided by the server's answer.
  if (Kind != 3 && known && IsListed(name)) {
    SystemNote("已经设定过");
  } else if (known && !man->IsOwn()) {
    if (Kind == 1) {
      Names.push_back(name);
      Ids.push_back(IntToStr(man->RoleId));
    } else if (Kind == 2) {
      if (man->RoleId > 300) {
        FriendNames.push_back(name);
        FriendMarks.push_back(kPlainMark);
        FriendIds.push_back(IntToStr(man->RoleId));
      }
    } else if (Count < kMaxServerRefusals) {
      // Names stays as it is here. The name waits in RefusalPendingName until ServerReply reports
      // success, so a rejected request needs no undoing.
      if (zu_MsgSender)
        zu_MsgSender->SendCategory163Command(4, name);
      RefusalPendingName = name;
    } else {
      SystemNote("设定人数已满");
    }
  }
  CountEntries();
  ScrollToTop();
}

// Does not test for a full list, because LeftDown has done that before opening the prompt. The
// list on screen changes only with the server's reply.
void TRav_StopListen::AddServerRefusalByName(bool ok, const std::string &text) {
  if (ok && !text.empty()) {
    const std::string name = ListName(text);
    if (zu_MsgSender)
      zu_MsgSender->SendCategory163Command(4, name);
    RefusalPendingName = name;
  }
  ReturnModal();
}

// The same index is erased from each parallel vector, and the selection is reset only afterwards
// because it supplies that index. Answering no leaves the row selected.
void TRav_StopListen::RemoveSelected(bool yes) {
  if (yes) {
    if (Kind == 1) {
      RemoveAt(Ids, SelectedIndex);
      RemoveAt(Names, SelectedIndex);
    } else if (Kind == 2) {
      RemoveAt(FriendNames, SelectedIndex);
      RemoveAt(FriendMarks, SelectedIndex);
      RemoveAt(FriendIds, SelectedIndex);
    }
    SelectedIndex = -1;
    CountEntries();
    ScrollToTop();
  }
  ReturnModal();
}

// Remembers the position, not the name, for ServerReply to erase. The selection stays, since
// ServerReply moves it along with the list.
void TRav_StopListen::RemoveServerRefusal(bool yes) {
  if (yes && SelectedIndex >= 0 && SelectedIndex < static_cast<int32_t>(Names.size())) {
    if (zu_MsgSender)
      zu_MsgSender->SendCategory163Command(5, Names[static_cast<std::size_t>(SelectedIndex)]);
    RefusalPendingIndex = SelectedIndex;
  }
  ReturnModal();
}

void TRav_StopListen::ServerReply(const std::string &data) {
  if (data.size() < 2)
    return;
  const uint8_t operation = static_cast<uint8_t>(data[0]);
  const uint8_t result = static_cast<uint8_t>(data[1]);
  if (result != 1) {
    SystemNote(operation == 2 ? "移除失败" : "新增失败");
    return;
  }
  if (operation == 1) {
    if (!RefusalPendingName.empty())
      Names.push_back(RefusalPendingName);
    CountEntries();
    ShownRows = std::min(Count, kRows);
    // Scrolls to the end so that the added name is visible: with 15 names TopEntry becomes 3 and
    // rows 3 to 14 are shown.
    TopEntry = std::max(0, Count - kRows);
    SyncThumb();
  } else if (operation == 2) {
    // A late or repeated reply may point past the list as it stands now.
    const int32_t index = RefusalPendingIndex;
    if (index >= 0 && index < static_cast<int32_t>(Names.size())) {
      RemoveAt(Names, index);
      // The selection follows its name: the removed one's place now holds
      // the next name, which was never chosen and must not be drawn so.
      if (SelectedIndex == index)
        SelectedIndex = -1;
      else if (SelectedIndex > index)
        --SelectedIndex;
    }
    RefusalPendingIndex = -1;
    CountEntries();
    // Pulls the view back when the list got shorter. Going from 13 names to 12 while TopEntry is 1
    // brings it to 0, so no empty row appears at the bottom.
    TopEntry = std::min(TopEntry, std::max(0, Count - kRows));
    ShownRows = std::min(Count, kRows);
    SyncThumb();
  }
}

// Runs once, guarded by closed_. The list is saved while the vectors still exist, and a failed
// write brings a notice but does not keep the window open.
void TRav_StopListen::Close() {
  if (closed_)
    return;
  if (Kind == 1) {
    const std::vector<RefusedEntry> entries = RefusedEntries();
    if (!WriteRefusedList(entries))
      SystemNote(kListWriteFailed);
    // The settings in use are refilled even if the file could not be written, so the edits take
    // effect for the running game.
    RefillRefusedIds(entries);
  } else if (Kind == 2) {
    const std::vector<FriendEntry> entries = FriendEntries();
    if (!WriteFriendList(entries))
      SystemNote(kListWriteFailed);
    RefillFriendLists(entries);
  } else {
    RefusalPendingName.clear();
    RefusalPendingIndex = 0;
  }
  closed_ = true;
  Modal(false, this);
  // A target pick may have been started and not finished, so the shape LeftDown set for it is put
  // back.
  if (zu_Cursor)
    zu_Cursor->SetShape(0);
  Unregister(this);
  if (Rav_StopListen == this)
    Rav_StopListen = nullptr;
  // Deletion is queued because Close runs inside the OnClick handler of this window's own button;
  // deleting at once would destroy the handler while it executes.
  QueueFree(this);
}

// ---- scrolling ----

void TRav_StopListen::ScrollToTop() {
  TopEntry = 0;
  ShownRows = std::min(Count, kRows);
  SyncThumb();
}

void TRav_StopListen::ScrollUp() {
  if (TopEntry > 0)
    --TopEntry;
  SyncThumb();
}

// The last allowed TopEntry is Count - kRows, which leaves the final row filled. With 12 entries
// or fewer that is zero or negative and nothing moves.
void TRav_StopListen::ScrollDown() {
  if (TopEntry < Count - kRows)
    ++TopEntry;
  SyncThumb();
}

// Maps TopEntry onto the thumb's track, multiplying before dividing to keep precision. With 32
// entries, TopEntry 5 and a track from 78 to 300, Top is 78 + 222 * 5 / 20 = 133. The test on
// Count also prevents a division by zero.
void TRav_StopListen::SyncThumb() {
  const int32_t lowest = Thumb->MinPos, highest = Thumb->MaxPos;
  Thumb->Top = Count > kRows ? lowest + (highest - lowest) * TopEntry / (Count - kRows) : lowest;
}

// The reverse of SyncThumb, also rounded down, so the two are not exact inverses: in the example
// there, Top 133 gives 20 * 55 / 222 = 4, not 5.
void TRav_StopListen::ThumbMoved() {
  const int32_t lowest = Thumb->MinPos, highest = Thumb->MaxPos;
  if (Count > kRows && highest > lowest)
    TopEntry = (Count - kRows) * (Thumb->Top - lowest) / (highest - lowest);
}

// ---- drawing ----

void TRav_StopListen::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPictureRect(ScrollTrack, true, {0, 0, 10, 40}, Left + 239, Top + 85);
  c.DrawPictureRect(ScrollTrack, true, {0, 100, 10, 296}, Left + 239, Top + 125);
  const KindTexts &t = TextsOf(Kind);
  c.DrawText(kFontLarge, Left + 76, Top + 15, 0, 0x07FF, 0, 224, 18, t.title, true);
  const int32_t mx = TravStoplistenMouseX(), my = TravStoplistenMouseY();
  // Kind 2's button texts are one character shorter, hence areas 64 pixels wide instead of 80.
  // LeftDown repeats these limits, and both must change together.
  const int32_t addRight = Left + (Kind == 2 ? 108 : 124), pickRight = Left + (Kind == 2 ? 204 : 220);
  const bool onAdd = TravStoplistenIn(mx, my, Left + 44, Top + 50, addRight, Top + 70);
  const bool onPick = TravStoplistenIn(mx, my, Left + 140, Top + 50, pickRight, Top + 70);
  c.DrawText(kFontSmall, Left + 44, Top + 50, 0, onAdd ? 0x07E0 : 0xFFE0, onAdd ? 0xF800 : 0, 80, 18, t.addButton,
             !onAdd);
  c.DrawText(kFontSmall, Left + 140, Top + 50, 0, onPick ? 0x07E0 : 0xFFE0, onPick ? 0xF800 : 0, 80, 18, t.pickButton,
             !onPick);
  for (int32_t i = 0; i < ShownRows; ++i) {
    const int32_t entry = TopEntry + i;
    if (entry >= Count)
      break;
    const std::size_t e = static_cast<std::size_t>(entry);
    const int32_t y = Top + kRowTop + kRowStep * i;
    const bool hover = TravStoplistenIn(mx, my, Left + 10, y, Left + 224, y + kRowHeight);
    const bool selected = entry == SelectedIndex;
    const uint16_t nameColour = hover || selected ? 0xFFE0 : 0xFFFF;
    if (Kind == 2) {
      c.DrawText(kFontSmall, Left + 13, y, 0, hover || selected ? 0xFFE0 : 0xFFFF, hover ? 0xF800 : 0x001F, 16, 18,
                 FriendMarks[e], false);
      c.DrawText(kFontSmall, Left + 40, y, 0, nameColour, hover ? 0xF800 : 0, 144, 18, FriendNames[e], !hover);
    } else {
      c.DrawText(kFontSmall, Left + 26, y, 0, nameColour, hover ? 0xF800 : 0, 144, 18, Names[e], !hover);
    }
  }
  if (Kind == 2 && TravStoplistenIn(mx, my, Left, Top + kRowTop, Left + 30, Top + kRowTop + kRowStep * kRows)) {
    const std::string hint = "设定交谈对象";
    c.DrawText(kFontSmall, mx + 15, my, 0, 0x0841, 0xFFE0, static_cast<int32_t>(hint.size()) * 8, 18, hint, false);
  }
}

void TRav_StopListen::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  RenderWindow(handler);
}

void TRav_StopListen::LeftDown(TShiftState, int32_t x, int32_t y) {
  const bool full = Kind == 3 && Count >= kMaxServerRefusals;
  if (TravStoplistenIn(x, y, Left + 44, Top + 50, Left + (Kind == 2 ? 108 : 124), Top + 70)) {
    if (full) {
      SystemNote("设定人数已满");
      return;
    }
    if (zu_TextInputForm)
      zu_TextInputForm->AskText(TextsOf(Kind).prompt, [](bool ok, const std::string &text) {
        // The callback captures nothing and looks the window up again, because it may have been
        // freed while the prompt was open. The kind is read at that moment too.
        if (!Rav_StopListen)
          return;
        if (Rav_StopListen->Kind == 3)
          Rav_StopListen->AddServerRefusalByName(ok, text);
        else
          Rav_StopListen->AddByName(ok, text);
      });
    return;
  }
  if (TravStoplistenIn(x, y, Left + 140, Top + 50, Left + (Kind == 2 ? 204 : 220), Top + 70)) {
    if (full) {
      SystemNote("设定人数已满");
      return;
    }
    if (zu_Cursor) {
      zu_Cursor->SetShape(6);
      zu_Cursor->BeginTargetPick([] {
        // Hover is read when the pick completes, not when it starts, so it names the thing the
        // player clicked.
        if (Rav_StopListen)
          Rav_StopListen->AddPicked(zu_MenuHandler ? zu_MenuHandler->Hover : nullptr);
      });
    }
    return;
  }
  for (int32_t i = 0; i < ShownRows; ++i) {
    const int32_t entry = TopEntry + i;
    const int32_t rowY = Top + kRowTop + kRowStep * i;
    if (entry >= Count || y < rowY || y >= rowY + kRowHeight)
      continue;
    // The left 30 pixels toggle a friend's mark without asking or selecting. The change stays in
    // FriendMarks until Close writes it.
    if (Kind == 2 && x >= Left && x < Left + 30) {
      std::string &mark = FriendMarks[static_cast<std::size_t>(entry)];
      mark = mark == kPartnerMark ? kPlainMark : kPartnerMark;
      return;
    }
    if (x >= Left + 30 && x < Left + 224) {
      // Selected before the question is asked, because the removal methods learn from
      // SelectedIndex which entry was meant.
      SelectedIndex = entry;
      const std::string &name =
          Kind == 2 ? FriendNames[static_cast<std::size_t>(entry)] : Names[static_cast<std::size_t>(entry)];
      if (zu_OKCancelForm)
        zu_OKCancelForm->AskWithTag(0, "确定要移除「" + name + "」", [](bool yes, int32_t) {
          if (!Rav_StopListen)
            return;
          if (Rav_StopListen->Kind == 3)
            Rav_StopListen->RemoveServerRefusal(yes);
          else
            Rav_StopListen->RemoveSelected(yes);
        });
    }
    return;
  }
}

// ---- openers ----

void OpenStopListen(uint8_t kind, const std::string &data) {
  formkit::EnsureWindow(Rav_StopListen).OpenList(kind, data);
}

// Clears the global first, so callbacks and the destructor find nothing. The modal state is
// released only if this window holds it; another form's must stay. A window that Close has already
// queued for deletion is no longer in the global and is not deleted twice.
void FreeStopListen() {
  TRav_StopListen *w = Rav_StopListen;
  if (!w)
    return;
  Rav_StopListen = nullptr;
  if (zu_MenuHandler && zu_MenuHandler->ModalForm == w)
    Modal(false, w);
  Unregister(w);
  delete w;
}

} // namespace zu
