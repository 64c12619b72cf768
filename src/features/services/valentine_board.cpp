/*
 * Works a confession board on two tables of raw server records: table563 feeds the ranking and its
 * hover note, table28 the list used for cheering and for the check before publishing.
 * ValentineMenuChoose is the way in. It closes the shared Rav_Form, and the chosen handler then
 * refills that form, opens the confession mail or asks for a confirmation. Requests leave through
 * SendValentine, while the windows are drawn from whatever the tables hold at that moment. In both
 * tables a record with role ID 0 ends the rows shown.
 */
#include "features/services/valentine_board.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "features/social/tdul_editmailform.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/role/zu_role.h"

namespace zu {

TValentNotePop *ValentNotePop = nullptr;

namespace {

// Every board request starts with these two bytes, followed by one action byte: 1 with the
// ranking, 3 with the cheer list, 4 to delete and 5 to cheer.
constexpr uint8_t kValentineRequest = 0x31, kValentineSub = 0xAA;
constexpr uint16_t kConfessionLetter = 37280, kConfessionDone = 64588, kCheerToken = 64589;
// The fee test is a strict "greater than", so 9999 is refused and 10000 passes, which matches the
// 1万 named in the prompts.
constexpr uint32_t kPublishMoney = 100000, kFeeAbove = 9999;

// A length-prefixed text of a fixed field: a length past the field's room
// is cut to it.
std::string ConfessionField(const std::string &record, std::size_t offset, std::size_t width) {
  // The length byte is read as unsigned, or a value of 128 and up could turn into a huge size. It
  // is then held to the field and to what the record still has: in a field of width 9, a length of
  // 200 yields at most 8 bytes.
  if (offset >= record.size())
    return std::string();
  std::size_t n = static_cast<uint8_t>(record[offset]);
  n = std::min({n, width - 1, record.size() - offset - 1});
  return record.substr(offset + 1, n);
}

// A record too short for the number reads as 0. For a role ID that equals the end mark, so a
// cut-off record ends a list instead of showing garbage.
int32_t ConfessionI32(const std::string &record, std::size_t offset) {
  return offset + 4 <= record.size() ? static_cast<int32_t>(GetU32LE(record.data() + offset)) : 0;
}

// Pads but never cuts: a text already at or over the width comes back whole and pushes the next
// column to the right.
std::string PadBytes(const std::string &s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// Without an own role this is 0, so every price check below refuses.
uint32_t CarriedMoney() { return zu_Role ? zu_Role->Money : 0; }

void SendValentine(uint8_t action, const std::string &tail = std::string()) {
  if (zu_Commute)
    zu_Commute->QueueRequest(
        std::string{static_cast<char>(kValentineRequest), static_cast<char>(kValentineSub), static_cast<char>(action)} +
        tail);
}

void AskValentine(int32_t tag, const std::string &question, std::function<void(bool, int32_t)> answer) {
  if (Rav_OKCancelForm)
    Rav_OKCancelForm->AskTimed(tag, question, 0, std::move(answer));
}

// The common layout of the ranking and the list.
void FillValentineList(int32_t left, const std::string &title, const std::vector<std::string> &lines) {
  // ShowRanking and ShowCheerList both fill this one form and attach their own mouse handler
  // afterwards, so a change to the layout here shows in both.
  if (!Rav_Form)
    return;
  TRav_Form &f = *Rav_Form;
  f.SetBounds(left, 140, 295, 280);
  f.Background = "cwugon2";
  f.TitleLarge = true;
  f.Title = title;
  f.TitleColor = 0x0540;
  f.TitleY = 30;
  f.LineColor = 31;
  f.LineX = 40;
  f.Subtitle = "告白者" + std::string(6, ' ') + "对象" + std::string(6, ' ') + "人气";
  f.SubtitleColor = 0x0841;
  f.SubtitleX = 40;
  for (const std::string &l : lines)
    f.AddLine(l);
  f.ShowList(2);
  f.SetLineHeight(20);
  if (f.ScrollBar)
    f.ScrollBar->SetBounds(272, 70, 15, 230);
}

// Stops at the first empty record instead of skipping it. Line i of the window is therefore record
// i of table563, which ValentineRankingHover relies on when it looks a line up by index.
std::vector<TConfessionRank> HeldRanking() {
  std::vector<TConfessionRank> out;
  for (const std::string &rec : RecordTables.table563) {
    TConfessionRank r = DecodeConfessionRank(rec);
    if (r.roleId == 0)
      break;
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<TConfessionEntry> HeldList() {
  std::vector<TConfessionEntry> out;
  for (const std::string &rec : RecordTables.table28) {
    TConfessionEntry e = DecodeConfessionEntry(rec);
    if (e.roleId == 0)
      break;
    out.push_back(std::move(e));
  }
  return out;
}

void ShowRanking() {
  // The request is only queued here. The lines below come from the table as it stands now, not
  // from the answer to this request.
  SendValentine(1);
  const std::vector<TConfessionRank> ranking = HeldRanking();
  if (ranking.empty()) {
    SystemNote("目前没有任何告白");
    return;
  }
  std::vector<std::string> lines;
  for (const TConfessionRank &r : ranking)
    lines.push_back(ConfessionLine(r.name, r.addressee, static_cast<uint32_t>(r.popularity)));
  FillValentineList(170, "告白排行榜", lines);
  if (Rav_Form)
    Rav_Form->OnHover = ValentineRankingHover;
}

// The checks run from the board's limit to the player's own state, and the first that fails gives
// its message and ends the attempt. Only when all pass does the mail window open; the letter item
// and the money are tested again there on sending.
void Publish() {
  if (RecordTables.table28.size() >= 999) {
    SystemNote("『告白名额已满，请等待有空的名额，再告白。』");
    return;
  }
  const int32_t own = zu_Role ? zu_Role->RoleId : 0;
  for (const std::string &rec : RecordTables.table28)
    if (DecodeConfessionEntry(rec).roleId == own) {
      SystemNote("您已经告白过了");
      return;
    }
  // The confession letter must be carried and the item 64588 must not be; holding both is refused
  // just like holding neither.
  const bool items = zu_Role && zu_Role->CompareItemCount(kConfessionLetter, 0, 1) &&
                     !zu_Role->CompareItemCount(kConfessionDone, 0, 1);
  if (!items || CarriedMoney() < kPublishMoney) {
    SystemNote("您的条件不符合，请参考月老的刊登告白教学。");
    return;
  }
  OpenConfessionMail();
}

void ShowCheerList() {
  SendValentine(3);
  const std::vector<TConfessionEntry> list = HeldList();
  if (list.empty()) {
    SystemNote("目前没有任何告白");
    return;
  }
  std::vector<std::string> lines;
  for (const TConfessionEntry &e : list)
    lines.push_back(ConfessionLine(e.name, e.addressee, e.popularity));
  FillValentineList(230, "告白名单", lines);
  if (Rav_Form)
    Rav_Form->OnChoose = ValentineListChoose;
}

void HideValentNote() {
  if (ValentNotePop)
    formkit::Hide(ValentNotePop);
}

} // namespace

// The fields lie back to back, each text taking one length byte plus its room: 8 + 9 = 17, 17 +
// 255 = 272, 272 + 9 = 281, 281 + 251 = 532, and 532 + 31 = 563, the whole record. Changing one
// width moves every offset after it.
TConfessionRank DecodeConfessionRank(const std::string &record) {
  TConfessionRank r;
  r.popularity = ConfessionI32(record, 0);
  r.roleId = ConfessionI32(record, 4);
  r.name = ConfessionField(record, 8, 9);
  r.content = ConfessionField(record, 17, 255);
  r.addressee = ConfessionField(record, 272, 9);
  r.reply = ConfessionField(record, 281, 251);
  r.title = ConfessionField(record, 532, 31);
  return r;
}

TConfessionEntry DecodeConfessionEntry(const std::string &record) {
  TConfessionEntry e;
  e.roleId = ConfessionI32(record, 0);
  e.name = ConfessionField(record, 4, 13);
  e.addressee = ConfessionField(record, 17, 9);
  // The popularity takes the last two bytes, 26 and 27, so the record must have all 28 before it
  // is read.
  e.popularity = record.size() >= 28 ? GetU16LE(record.data() + 26) : 0;
  return e;
}

std::vector<std::string> BreakConfessionText(const std::string &text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t at = start;
    // A byte of 0x80 or above is taken as the first half of a two-byte character and steps over
    // both. With 24 bytes on the line, such a character brings it to 26. If the text ends in a
    // lone first half, the step runs past the end, and the min below pulls it back.
    while (at < text.size() && at - start < 25)
      at += static_cast<uint8_t>(text[at]) >= 0x80 ? 2 : 1;
    at = std::min(at, text.size());
    lines.push_back(text.substr(start, at - start));
    start = at;
  }
  return lines;
}

std::string ConfessionLine(const std::string &name, const std::string &addressee, uint32_t popularity) {
  return PadBytes(name, 12) + PadBytes(addressee, 11) + Format("%u", popularity);
}

TValentNotePop::TValentNotePop() {
  SetBounds(0, 0, 254, 300);
  Picture = GuiCanvas().PictureIndex("add007");
}

TValentNotePop::~TValentNotePop() = default;

void TValentNotePop::CreateScrollControls() {
  TRav_PopForm::CreateScrollControls();
  UseNarrowScrollBar();
  ID = -1;
}

void TValentNotePop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, false, Left, Top);
  c.DrawPictureRect(TrackPicture, false, {0, 0, 15, 190}, Left + Width - 16, Top + 15);
  c.DrawPictureRect(TrackPicture, false, {0, 0, 15, Height - 49}, Left + Width - 16, Top + 100);
  // Draws only the rows scrolled into view, 20 pixels apart: row 0 at Top + 10, row 3 at Top + 70.
  // The loop ends at the last text line when fewer are left than fit.
  for (int32_t r = 0; r < VisibleCount; ++r) {
    const int32_t line = FirstRow + r;
    if (line < 0 || line >= static_cast<int32_t>(Lines.size()))
      break;
    c.DrawText(kFontSmall, Left + 20, Top + 20 * r + 10, 0, 31, 0, Width - 20, 15,
               Lines[static_cast<std::size_t>(line)], true);
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

void ValentineMenuChoose(int32_t line) {
  // The form has to close before the choice runs, because the ranking and the cheer list are
  // filled into this same form and would otherwise be closed right after opening.
  if (Rav_Form)
    Rav_Form->CloseWindow();
  switch (line) {
  case 1:
    return ShowRanking();
  case 2:
    return Publish();
  case 3:
    return ShowCheerList();
  case 4:
    return AskValentine(0, "确定要删除告白？ 需要手续费1万两。", [](bool ok, int32_t) { ValentineDeleteAnswer(ok); });
  default:
    return;
  }
}

// The index counts from 0. The one note is reused for each line, so its text and scroll position
// are reset before the new letter is written in.
void ValentineRankingHover(int32_t index) {
  if (index < 0 || index > 99) {
    HideValentNote();
    return;
  }
  try {
    if (!ValentNotePop)
      MakeValentNotePop();
    TValentNotePop &note = *ValentNotePop;
    note.Lines.clear();
    note.FirstRow = 0;
    note.PlaceThumb();
    if (static_cast<std::size_t>(index) >= RecordTables.table563.size())
      return;
    const TConfessionRank r = DecodeConfessionRank(RecordTables.table563[static_cast<std::size_t>(index)]);
    if (r.roleId == 0)
      return;
    note.Lines.push_back("");
    note.Lines.push_back("告白者：" + r.name);
    note.Lines.push_back("对象 ： " + r.addressee);
    note.Lines.push_back("标题：" + r.title);
    // The label is joined on before the text is broken up, so it uses part of the first line's 25
    // bytes.
    for (std::string &piece : BreakConfessionText("内容：" + r.content))
      note.Lines.push_back(std::move(piece));
    note.Lines.push_back("");
    if (!r.reply.empty()) {
      note.Lines.push_back(r.addressee + " 的回覆：");
      for (std::string &piece : BreakConfessionText(r.reply))
        note.Lines.push_back(std::move(piece));
    }
    note.SetItemCount(static_cast<int32_t>(note.Lines.size()));
    note.PopupAt(460, 150);
    formkit::QueueShow(&note);
    note.SetVisible(true);
  } catch (const std::exception &) {
    // A note that cannot be shown is hidden rather than left half filled.
    HideValentNote();
  }
}

void ValentineListChoose(int32_t line) {
  if (line < 1 || line > 1000 || static_cast<std::size_t>(line) > RecordTables.table28.size())
    return;
  const TConfessionEntry e = DecodeConfessionEntry(RecordTables.table28[static_cast<std::size_t>(line - 1)]);
  if (e.roleId == 0 || e.name.empty())
    return;
  // The role ID travels as the question's tag and returns as the answer's second argument, so the
  // answer does not depend on the table staying unchanged meanwhile.
  AskValentine(e.roleId, "确定要为" + e.name + "加油？" + "需要手续费1万两",
               [](bool ok, int32_t roleId) { ValentineCheerAnswer(ok, roleId); });
  if (Rav_Form)
    Rav_Form->CloseWindow();
}

void ValentineCheerAnswer(bool ok, int32_t roleId) {
  if (!ok)
    return;
  // The token item stands for a cheer still open today; without it the player is told that today's
  // cheer is used up, before the money is looked at.
  if (!zu_Role || !zu_Role->CompareItemCount(kCheerToken, 0, 1)) {
    SystemNote("您今日已经加油过了。");
    return;
  }
  if (CarriedMoney() > kFeeAbove) {
    std::string id;
    PutI32LE(id, roleId);
    SendValentine(5, id);
  } else {
    SystemNote("身上金钱不足");
  }
}

void ValentineDeleteAnswer(bool ok) {
  if (!ok)
    return;
  if (CarriedMoney() > kFeeAbove)
    SendValentine(4);
  else
    SystemNote("身上金钱不足。");
}

void MakeValentNotePop() {
  FreeValentNotePop();
  ValentNotePop = new TValentNotePop();
  formkit::Register(ValentNotePop);
  ValentNotePop->CreateScrollControls();
}

void FreeValentNotePop() {
  if (!ValentNotePop)
    return;
  // The global and the menu handler's PopForm are cleared before the delete, so neither is left
  // pointing at a destroyed note. The note must also leave the form registry while it still
  // exists.
  TValentNotePop *note = ValentNotePop;
  ValentNotePop = nullptr;
  if (zu_MenuHandler && zu_MenuHandler->PopForm == note)
    zu_MenuHandler->SetPopForm(nullptr);
  formkit::Unregister(note);
  delete note;
}

} // namespace zu
