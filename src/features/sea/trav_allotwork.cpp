/*
 * Lets the captain share out a ship's jobs among crew slots 2 to 7, and shows who holds which job.
 * OpenAllotWork builds the window, FillAndOpen turns the ship's part codes into job texts, and the
 * popup hands a clicked row to ChooseJob, which works out the free jobs again. Confirm then
 * encodes the choices, plus what is left over for the captain, into one message. Jobs are kept as
 * texts until they are sent, so the text and code conversions have to agree. The crew popup works
 * apart from the window and reads the live lists of Rav_CtrlBoat at each draw and click.
 */
#include "features/sea/trav_allotwork.h"

#include <algorithm>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "features/sea/rav_seaboat.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

using namespace sailing;

// Non-null exactly while a window counts as open. CloseAndFree empties it before the object itself
// is gone, so late callbacks must test it and not keep a pointer.
std::unique_ptr<TRav_AllotWork> Rav_AllotWork;

namespace {

const char *const kOrdinals[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};
const char *const kShiNames[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
const std::string kStandby = "待命";
const std::string kMast = "桅杆", kGunDeck = "炮舱", kRepairRoom = "修复室", kNth = "第";

// The length test comes first because the subtraction is unsigned and would wrap for a text
// shorter than the tail.
bool EndsWith(const std::string &s, const std::string &tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The number 1..10 of a job text's ordinal; 0 when it has none.
int32_t OrdinalOfText(const std::string &text) {
  // A text needs the prefix and at least two more bytes, which keeps the substr below in range.
  // The standby text lacks the prefix and so yields 0.
  if (text.size() < kNth.size() + 2 || text.compare(0, kNth.size(), kNth) != 0)
    return 0;
  return SeaZoneNameIndex(text.substr(kNth.size(), 2));
}

void JobText(int32_t x, int32_t y, const std::string &s, uint16_t colour, int32_t width = 200) {
  Canvas().DrawText(kFontSmall, x, y, 0, colour, 0, width, 15, s, true);
}

// Ship id that stands for the captain in the job message, 0 when there is no boat manager.
int32_t PanelShipId() { return Rav_BoatManager ? Rav_BoatManager->CurrentShipId : 0; }

} // namespace

// Counts from zero, so callers holding a number from 1 pass n - 1. Job lists with more than ten
// entries of one kind end in the exception.
std::string SeaOrdinal(int32_t n) {
  if (n < 0 || n > 9)
    throw ERangeError("ordinal " + std::to_string(n));
  return kOrdinals[n];
}

// The three kinds share one number space, told apart by the text's ending. 第三炮舱 has ordinal 3 and
// ends in the gun deck word, giving 3 + 9 = 12; JobTextOfCode(12) takes 12 - 10 = 2 and gets 三
// back.
int32_t JobCodeOfText(const std::string &text) {
  const int32_t n = OrdinalOfText(text);
  if (n == 0)
    return 0;
  if (EndsWith(text, kMast))
    return n;
  if (EndsWith(text, kGunDeck))
    return n + 9;
  if (EndsWith(text, kRepairRoom))
    return n + 19;
  return 0;
}

// Accepts five masts, seven gun decks and seven repair rooms. Codes in the gaps, such as 6 to 9 or
// 17 to 19, give an empty text just as 0 does.
std::string JobTextOfCode(int32_t code) {
  if (code >= 1 && code <= 5)
    return kNth + SeaOrdinal(code - 1) + kMast;
  if (code >= 10 && code <= 16)
    return kNth + SeaOrdinal(code - 10) + kGunDeck;
  if (code >= 20 && code <= 26)
    return kNth + SeaOrdinal(code - 20) + kRepairRoom;
  return std::string();
}

// Month and day count from zero and are padded with spaces to keep the columns steady. Month 0,
// day 0, period 0, quarter 3 becomes " 1月  1日 子时 3刻". A period outside 0 to 11 leaves its name out
// instead of reading past the table.
std::string SeaGameTimeText(int32_t month, int32_t day, int32_t period, int32_t quarter) {
  const int32_t m = month + 1, d = day + 1;
  std::string s = (m < 10 ? " " : "") + IntToStr(m) + "月";
  s += (d >= 10 ? " " : "  ") + IntToStr(d) + "日";
  s += " " + std::string(period >= 0 && period < 12 ? kShiNames[period] : "") + "时" + " " + IntToStr(quarter) + "刻";
  return s;
}

// A second call while a window is open does nothing, even with another mode. The global is set
// before FillAndOpen runs, because closing and the sail answer both find the window through it.
void OpenAllotWork(uint8_t mode) {
  if (Rav_AllotWork)
    return;
  Rav_AllotWork = std::make_unique<TRav_AllotWork>(mode);
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(Rav_AllotWork.get());
  Rav_AllotWork->FillAndOpen();
}

// ---- the job popup ----

TRav_AllotWorkPop::TRav_AllotWorkPop(TRav_AllotWork *owner) : TRav_TextInputPop(nullptr), owner_(owner) {
  SetBounds(185, 127, 101, 199);
  UpButton->SetBounds(85, 4, 15, 15);
  DownButton->SetBounds(85, 180, 15, 15);
  Thumb->SetBounds(88, 20, 10, 10);
  SetVisible(false);
}

// Works in screen coordinates. Rows repeat every 20 pixels but are 16 high, so the gaps hit
// nothing: with Top at 127, row 0 covers y 149 to 164 and row 1 starts at 169. The row may lie
// past the end of the list; ChooseJob checks that.
int32_t TRav_AllotWorkPop::RowAtPoint(int32_t x, int32_t y) const {
  for (int32_t r = 0; r < RowsShown; ++r) {
    const int32_t top = Top + 22 + 20 * r;
    if (x >= Left + 4 && x < Left + 85 && y >= top && y < top + 16)
      return r;
  }
  return -1;
}

// The passed position is ignored in favour of the handler's mouse position, the same one Render
// uses for highlighting, so the lit row is the one chosen.
void TRav_AllotWorkPop::LeftDown(TShiftState, int32_t, int32_t) {
  if (!zu_MenuHandler || !owner_)
    return;
  const int32_t r = RowAtPoint(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY);
  // The visible row plus the scroll offset is the index into FreeJobs.
  if (r >= 0)
    owner_->ChooseJob(r + ScrollOffset);
}

void TRav_AllotWorkPop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Canvas().DrawPictureRect(Picture, true, {0, 0, 80, 199}, Left, Top);
  Canvas().DrawPictureRect(Picture, true, {119, 0, 140, 199}, Left + 80, Top);
  Canvas().DrawPictureRect(TrackPicture, true, {0, 0, 10, 150}, Left + 88, Top + 20);
  Canvas().DrawPictureRect(TrackPicture, true, {0, 286, 10, 296}, Left + 88, Top + 170);
  const int32_t hovered = RowAtPoint(handler.MouseX, handler.MouseY);
  for (int32_t r = 0; r < RowsShown && owner_; ++r) {
    const std::size_t index = static_cast<std::size_t>(r + ScrollOffset);
    // The list can be shorter than the visible rows, above all after scrolling, so drawing stops
    // at its end.
    if (index >= owner_->FreeJobs.size())
      break;
    const std::string &job = owner_->FreeJobs[index];
    const int32_t y = Top + 22 + 20 * r;
    if (r == hovered) {
      JobText(Left + 4, y, job, 0x07E0);
      // A hovered gun deck also shows the name of the part fitted there. The ordinal counts from 1
      // and GunParts from 0, hence the n - 1 and the bound on n.
      const int32_t n = OrdinalOfText(job);
      if (n >= 1 && EndsWith(job, kGunDeck) && Rav_CtrlBoat &&
          static_cast<std::size_t>(n) <= Rav_CtrlBoat->GunParts.size())
        JobText(Left + 75, y, Rav_CtrlBoat->GetPartName(Rav_CtrlBoat->GunParts[static_cast<std::size_t>(n - 1)]),
                0x0841);
    } else {
      JobText(Left + 4, y, job, 0x001F);
    }
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- the allotment window ----

TRav_AllotWork::TRav_AllotWork(uint8_t mode) : Mode(mode) {
  SetBorderWidth(0);
  SetBounds(230, 25, 330, 489);
  background_ = Canvas().PictureIndex("seaf07");
  frame_ = Canvas().PictureIndex("yes003");
  Picture = background_;
  auto *ok = new Tzu_Button(this);
  ok->SetBounds(80, 387, 64, 28);
  ok->Picture = Canvas().PictureIndex("seaf11");
  ok->OnClick = [this] { Confirm(); };
  auto *cancel = new Tzu_Button(this);
  cancel->SetBounds(190, 387, 64, 28);
  cancel->Picture = Canvas().PictureIndex("seaf12");
  cancel->OnClick = [this] { ResetChoices(); };
  // In mode 1 there is no close button, so the buttons made here leave that window only through
  // Confirm and the question it asks.
  if (mode == 2) {
    auto *close = new Tzu_Button(this);
    close->SetBounds(306, 1, 23, 23);
    close->Picture = Canvas().PictureIndex("seaf08");
    close->OnClick = [] { TRav_AllotWork::CloseAndFree(); };
  }
  // Slot 1 is the captain and gets no row. A null button marks a slot without a sailor, and
  // ChooseJob, Confirm and Paint all rely on that mark.
  for (long i = 2; i <= 7; ++i) {
    ChoiceButtons[i] = nullptr;
    if (!Rav_CtrlBoat || Rav_CtrlBoat->Crew[i].RoleId == 0)
      continue;
    auto *b = new Tzu_AddButton(this);
    b->SetBounds(264, 40 * static_cast<int32_t>(i) + 20, 17, 20);
    b->Picture = Canvas().PictureIndex("ivt005");
    // The slot number travels as the button's id and comes back as the argument of OpenJobPopup.
    b->ID = static_cast<int32_t>(i);
    b->OnClickId = [this](int32_t slot) { OpenJobPopup(slot); };
    ChoiceButtons[i] = b;
  }
  Popup = new TRav_AllotWorkPop(this);
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(Popup);
  Enabled = true;
  SetVisible(true);
}

// The handler must drop both forms before the popup is deleted, or it would be left holding a
// dangling pointer.
TRav_AllotWork::~TRav_AllotWork() {
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(Popup);
    zu_MenuHandler->UnregisterForm(this);
  }
  delete Popup;
}

// Builds JobList from the ship's part codes, whose tens digit gives the kind: 1 mast, 2 gun deck,
// 5 repair room. Codes 11, 12, 21, 22, 51 become 第一桅杆, 第二桅杆, 第一炮舱, 第二炮舱, 第一修复室. Codes that are not
// numbers count as 0 and are skipped.
void TRav_AllotWork::FillAndOpen() {
  JobList.clear();
  int32_t n = 0, category = 0, guns = 0, rooms = 0;
  const std::vector<std::string> parts = Rav_CtrlBoat ? Rav_CtrlBoat->JobParts : std::vector<std::string>();
  for (const std::string &code : parts) {
    const int32_t c = StrToIntDef(code, 0) / 10;
    // Numbering restarts on entering the gun decks or repair rooms, which needs parts of one kind
    // to stand together in the list.
    if (c != category && (c == 2 || c == 5))
      n = 0;
    category = c;
    if (c == 1) {
      JobList.push_back(kNth + SeaOrdinal(n) + kMast);
    } else if (c == 2) {
      // Seven is also the last gun deck JobTextOfCode can name; the repair rooms have the same
      // limit.
      if (guns >= 7)
        continue;
      ++guns;
      JobList.push_back(kNth + SeaOrdinal(n) + kGunDeck);
    } else if (c == 5) {
      if (rooms >= 7)
        continue;
      ++rooms;
      JobList.push_back(kNth + SeaOrdinal(n) + kRepairRoom);
    } else {
      continue;
    }
    ++n;
  }
  // Standby must stay the last entry, since Confirm recognises it by its position.
  JobList.push_back(kStandby);
  FreeJobs = JobList;
  for (long i = 2; i <= 7; ++i)
    Choices[i] = Rav_CtrlBoat ? JobTextOfCode(Rav_CtrlBoat->Crew[i].Job) : std::string();
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
}

void TRav_AllotWork::OpenJobPopup(int32_t slot) {
  // Remembered for ChooseJob, because a click in the popup tells only the row.
  PopupSlot = slot;
  Popup->SetRowCount(static_cast<int32_t>(FreeJobs.size()));
  Popup->PopupAt(Left + 185, Top + 40 * slot + 40);
}

void TRav_AllotWork::RestoreFreeJobs() { FreeJobs = JobList; }

// Gives the row's job to the slot the popup was opened for, then rebuilds FreeJobs from the full
// list minus every job now chosen. Starting afresh is what returns a slot's former job: moving
// slot 2 from 第一桅杆 to 第二桅杆 makes the first one free again.
void TRav_AllotWork::ChooseJob(int32_t row) {
  if (row < 0 || static_cast<std::size_t>(row) >= FreeJobs.size() || PopupSlot < 2 || PopupSlot > 7)
    return;
  // The row refers to the list as shown, so the text must be copied before FreeJobs is restored.
  Choices[PopupSlot] = FreeJobs[static_cast<std::size_t>(row)];
  RestoreFreeJobs();
  for (long i = 2; i <= 7; ++i) {
    // Standby is not taken out of the list, so several sailors can share it.
    if (!ChoiceButtons[i] || Choices[i].empty() || Choices[i] == kStandby)
      continue;
    const auto it = std::find(FreeJobs.begin(), FreeJobs.end(), Choices[i]);
    if (it != FreeJobs.end())
      FreeJobs.erase(it);
  }
  // The list may have become shorter, so the popup goes back to its top and learns the new row
  // count.
  Popup->ScrollOffset = 0;
  Popup->PlaceThumb();
  Popup->SetRowCount(static_cast<int32_t>(FreeJobs.size()));
}

// Empty choices are drawn blank and count as standby once confirmed.
void TRav_AllotWork::ResetChoices() {
  RestoreFreeJobs();
  for (long i = 2; i <= 7; ++i)
    Choices[i].clear();
}

// FreeJobs keeps the order of JobList, so the first of a kind is its lowest free number. With
// 第二桅杆, 第三桅杆 and 第一炮舱 free, the codes are 2 and 10. An entry is five bytes, like a sailor's, but
// carries the ship id in place of a role id.
std::string TRav_AllotWork::BuildCaptainJobs() const {
  std::string out;
  bool mast = false, gun = false, room = false;
  for (const std::string &job : FreeJobs) {
    if (job == kStandby)
      continue;
    const int32_t code = JobCodeOfText(job);
    bool &taken = EndsWith(job, kMast) ? mast : EndsWith(job, kGunDeck) ? gun : room;
    if (taken || code == 0)
      continue;
    taken = true;
    PutI32LE(out, PanelShipId());
    PutU8(out, static_cast<uint8_t>(code));
  }
  return out;
}

// Sends the jobs first and closes afterwards, since the entries come from the window's own lists.
// In mode 1 the window stays up until the sail question is answered.
void TRav_AllotWork::Confirm() {
  std::string entries;
  for (long i = 2; i <= 7; ++i) {
    if (!ChoiceButtons[i] || !Rav_CtrlBoat)
      continue;
    if (Choices[i].empty())
      Choices[i] = kStandby;
    const auto it = std::find(JobList.begin(), JobList.end(), Choices[i]);
    // Drops a choice this ship does not have, and standby, the last entry: sailors on standby are
    // simply not in the message.
    if (it == JobList.end() || it + 1 == JobList.end())
      continue;
    PutI32LE(entries, Rav_CtrlBoat->Crew[i].RoleId);
    PutU8(entries, static_cast<uint8_t>(JobCodeOfText(Choices[i])));
  }
  entries += BuildCaptainJobs();
  SendShip(15, entries);
  if (Mode == 1) {
    // The answer comes later, so the callback looks the window up again through the global instead
    // of capturing this.
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "确定要出海吗？", [](bool yes, int32_t) {
        if (Rav_AllotWork)
          Rav_AllotWork->OnSailAnswer(yes);
      });
  } else {
    CloseAndFree();
  }
}

// Without a menu handler CloseAndFree destroys this object at once, so nothing after it may touch
// a member. The answer goes out as one byte, 1 for yes and 2 for no.
void TRav_AllotWork::OnSailAnswer(bool yes) {
  CloseAndFree();
  SendShip(18, std::string(1, static_cast<char>(yes ? 1 : 2)));
}

void TRav_AllotWork::CloseAndFree() {
  if (!Rav_AllotWork)
    return;
  // With no handler there is no free queue, so the window is deleted directly.
  if (!zu_MenuHandler) {
    Rav_AllotWork.reset();
    return;
  }
  // The modal hold is given up while the global still owns the window, as the pointer is needed
  // for the call.
  zu_MenuHandler->SetModal(false, Rav_AllotWork.get());
  // The window closes from its own buttons (确定, the close button), whose
  // click handling still runs on it afterwards: it goes with the frame's
  // free queue, hidden until then.
  TRav_AllotWork *w = Rav_AllotWork.release();
  w->SetVisible(false);
  zu_MenuHandler->QueueFree(w);
}

void TRav_AllotWork::Paint() {
  Canvas().DrawPicture(background_, true, Left, Top);
  for (long i = 2; i <= 7; ++i) {
    if (!ChoiceButtons[i])
      continue;
    const int32_t y = Top + 40 * static_cast<int32_t>(i);
    Canvas().DrawPictureRect(frame_, true, {0, 0, 70, 32}, Left + 185, y + 15);
    Canvas().DrawPictureRect(frame_, true, {127, 0, 158, 32}, Left + 255, y + 15);
    JobText(Left + 194, y + 23, Choices[i], 0xFFE0, 70);
  }
  JobText(Left + 132, Top + 70, "分配工作", 0x0841);
  for (long i = 2; i <= 7; ++i)
    if (ChoiceButtons[i] && Rav_CtrlBoat)
      JobText(Left + 55, Top + 40 * static_cast<int32_t>(i) + 25, Rav_CtrlBoat->Crew[i].Name, 0x001F, 130);
}

void TRav_AllotWork::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the crew popup ----

TRav_WorkerPop::TRav_WorkerPop() {
  SetBorderWidth(0);
  SetBounds(181, 340, 435, 130);
  ID = -1;
  background_ = Canvas().PictureIndex("seaf55");
  mast_ = Canvas().PictureIndex("seaf74");
  sails_ = Canvas().PictureIndex("seaf56");
  Picture = background_;
  SetVisible(false);
}

namespace {

// One clickable line. Drawing and hit testing both use it, so a text and its click area cannot
// drift apart.
struct PopRow {
  TRect area; // relative to the popup
  int32_t roleId;
  std::string text;
};

// The rows of a page, with the role each row names.
std::vector<PopRow> PageRows(uint8_t page) {
  std::vector<PopRow> rows;
  const TRav_CtrlBoat *p = Rav_CtrlBoat.get();
  if (!p)
    return rows;
  if (page == 1) {
    for (int32_t i = 1; i <= 4; ++i) {
      const TRav_Sailor &s = p->MastList[i];
      if (s.RoleId != 0)
        rows.push_back({{75, 30 * i - 10, 283, 30 * i + 6}, s.RoleId, kNth + SeaOrdinal(i - 1) + kMast + "_" + s.Name});
    }
  } else if (page >= 2 && page <= 4) {
    for (int32_t i = 1; i <= 7; ++i) {
      // The three lists share one layout. Positions come from the slot and not from the count of
      // rows, so an empty slot leaves a gap.
      const TRav_Sailor &s = page == 2 ? p->GunList[i] : page == 3 ? p->RepairList[i] : p->StandbyList[i];
      if (s.RoleId == 0)
        continue;
      std::string text;
      if (page == 2)
        text = (static_cast<std::size_t>(i) <= p->GunParts.size()
                    ? p->GetPartName(p->GunParts[static_cast<std::size_t>(i - 1)])
                    : std::string()) +
               ":" + s.Name;
      else
        text = (page == 3 ? kRepairRoom : kStandby) + SeaOrdinal(i - 1) + ":" + s.Name;
      // Slots 1 to 4 fill the left column and 5 to 7 the right: slot 4 lies at y 75, and slot 5 is
      // back at 100 - 85 = 15.
      const TPoint at = i <= 4 ? TPoint{25, 20 * i - 5} : TPoint{230, 20 * i - 85};
      rows.push_back({{at.X, at.Y, at.X + 184, at.Y + 16}, s.RoleId, text});
    }
  }
  return rows;
}

std::string GameTimeNow() {
  if (!zu_SceneCtrl)
    return std::string();
  return SeaGameTimeText(zu_SceneCtrl->Month, zu_SceneCtrl->Day, zu_SceneCtrl->Period, zu_SceneCtrl->Quarter);
}

} // namespace

// Turns the screen point into popup coordinates and tests the page's rows. On page 5 the captain's
// line answers with the ship id, except for the captain himself; its area must match the line
// Render draws at 25, 15 with width 200.
int32_t TRav_WorkerPop::RoleIdAt(int32_t x, int32_t y) const {
  const int32_t rx = x - Left, ry = y - Top;
  for (const PopRow &r : PageRows(Page))
    if (PtInRectXY(r.area, rx, ry))
      return r.roleId;
  if (Page == 5 && Rav_CtrlBoat && !Rav_CtrlBoat->IsCaptain() && rx >= 25 && rx < 225 && ry >= 15 && ry < 31)
    return Rav_CtrlBoat->ShipId();
  return 0;
}

void TRav_WorkerPop::LeftDown(TShiftState, int32_t, int32_t) {
  if (!zu_MenuHandler || !Rav_CtrlBoat)
    return;
  const int32_t id = RoleIdAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY);
  if (id != 0)
    Rav_CtrlBoat->SetTalkTarget(id);
}

void TRav_WorkerPop::DrawRow(Tzu_MenuHandler &handler, int32_t x, int32_t y, int32_t w, const std::string &text) {
  const bool over = PtInRectXY({Left + x, Top + y, Left + x + w, Top + y + 16}, handler.MouseX, handler.MouseY);
  JobText(Left + x, Top + y, text, over ? 0x001F : 0xFFFF, w);
}

// Icons go down before the rows so that the texts lie on top. Pages 1 to 4 are filled by PageRows,
// while 5 and 7 have their own texts.
void TRav_WorkerPop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Canvas().DrawPicture(background_, true, Left, Top);
  if (Page == 1 && Rav_CtrlBoat)
    for (long i = 1; i <= 4; ++i) {
      const TRav_Sailor &s = Rav_CtrlBoat->MastList[i];
      if (s.RoleId == 0)
        continue;
      const int32_t y = 30 * static_cast<int32_t>(i);
      Canvas().DrawPicture(mast_, true, Left + 30, Top + y - 15);
      const int32_t f = s.Job;
      // The sail sheet holds two lines of eight pictures, each 22 by 23. Job 3 takes x 44 to 66 of
      // the upper line; job 9 starts the lower one at 22 * 9 - 198 = 0. Other values show the bare
      // mast.
      if (f >= 1 && f <= 16)
        Canvas().DrawPictureRect(sails_, true,
                                 f <= 8 ? TRect{22 * f - 22, 0, 22 * f, 23} : TRect{22 * f - 198, 23, 22 * f - 176, 46},
                                 Left + 33, Top + y - 13);
    }
  for (const PopRow &r : PageRows(Page))
    DrawRow(handler, r.area.Left, r.area.Top, r.area.Right - r.area.Left, r.text);
  if (Page == 5 && Rav_CtrlBoat && Rav_BoatManager) {
    const TRav_BoatManager &m = *Rav_BoatManager;
    DrawRow(handler, 25, 15, 200, "船长：" + Rav_CtrlBoat->Crew[1].Name);
    const TRav_Boat *ship = m.OwnShip;
    JobText(Left + 225, Top + 15, "船号_" + (ship ? ship->Name : std::string()), 0xFFFF);
    JobText(Left + 25, Top + 35, "海域：" + m.ZoneCaption, 0xFFFF);
    // Positions are shown with the drawing offset added, or unchanged when there is no draw
    // object.
    const int32_t ox = Dul_Draw ? Dul_Draw->OffsetX : 0, oy = Dul_Draw ? Dul_Draw->OffsetY : 0;
    if (ship)
      JobText(Left + 25, Top + 55, "座标：" + IntToStr(ship->X + ox) + "_" + IntToStr(ship->Y + oy), 0xFFFF);
    JobText(Left + 25, Top + 75, "时辰：" + GameTimeNow(), 0xFFFF, 300);
  } else if (Page == 7) {
    const int32_t ox = Dul_Draw ? Dul_Draw->OffsetX : 0, oy = Dul_Draw ? Dul_Draw->OffsetY : 0;
    JobText(Left + 25, Top + 15, PassengerCaption, 0xFFFF);
    JobText(Left + 25, Top + 35, "座标：" + IntToStr(PassengerX + ox) + "_" + IntToStr(PassengerY + oy), 0xFFFF);
    JobText(Left + 25, Top + 55, "时辰：" + GameTimeNow(), 0xFFFF, 300);
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
