/*
 * Lets a master choose which arts disciples may learn and up to what level, working directly on
 * the shared teaching tables. Clicks on the left list add a row, clicks on the right list set a
 * level or remove a row, and those edits mark rows Changed and clear AllSent. Sending copies the
 * marked rows to their Saved fields and posts them; restoring copies the Saved fields back, and so
 * does closing while AllSent is 0. Levels out of range are also corrected on opening and when the
 * server's list arrives, outside that cycle of edit and send.
 */
#include "features/services/teaching/tmox_wugontrain.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "features/growth/kf_teaching_tables.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/services/teaching/teaching_arts.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

// Null while no window exists. CloseAndFree releases it, so code that runs later, such as the
// number prompt's callback, tests it before use.
std::unique_ptr<Tmox_WuGonTrain> mox_WuGonTrain;

namespace {
namespace wugontrain {

constexpr uint16_t kYellow = 0xFFE0, kRed = 0xF800, kWhite = 0xFFFF;
constexpr int32_t kRowTop = 201, kRowStep = 21, kRowHeight = 16, kRowWidth = 256;
constexpr int32_t kLeftX = 64, kRightX = 393;
constexpr int32_t kIntroBytes = 100;

// Arts that are never taught, whatever the master's level.
bool NeverTaught(uint16_t a) {
  static const uint16_t kIds[] = {1002, 1033, 1305, 1519, 2202, 2203, 2511, 2606, 2611, 2709, 3004,
                                  3605, 3802, 3808, 3811, 3828, 3842, 3843, 3858, 3865, 3867, 3880};
  if (std::find(std::begin(kIds), std::end(kIds), a) != std::end(kIds))
    return true;
  // Both ranges include their ends: 5500 to 5529 rules out thirty ids, 4127 to 4130 four.
  return (a >= 5500 && a <= 5529) || (a >= 4127 && a <= 4130);
}

// Falls back to a static scratch table when TeachTables() gives null, so callers can hold a
// reference without a test. Edits made on the scratch table persist between calls but do not reach
// the real tables.
TTeachingTables &Tables() {
  static TTeachingTables scratch;
  TTeachingTables *t = TeachTables();
  return t ? *t : scratch;
}

// Four bytes, low byte first: id 8009 with level 60 becomes 49 1F 3C 00. SendTeachSettings joins
// several records without a separator, so the fixed size is what keeps them apart.
std::string TeachRecord(uint16_t id, uint16_t level) {
  std::string r;
  PutU16LE(r, id);
  PutU16LE(r, level);
  return r;
}

void SendList(const std::string &records) {
  if (zu_MsgSender)
    zu_MsgSender->SendTeachingSetting(12, records);
}

// An empty result stands for no school as well as for a player that is not found; Paint then draws
// the word for none.
std::string OwnSchoolName() {
  if (!zu_Role || !zu_PlayerManager || !MasterHasSchool())
    return std::string();
  const Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(zu_Role->RoleId));
  return p ? p->GetFactionName() : std::string();
}

void DrawRow(int32_t x, int32_t y, const std::string &text, bool marked) {
  GuiCanvas().DrawText(kFontSmall, x, y, 0, marked ? kYellow : kWhite, marked ? kRed : 0, kRowWidth, 20, text, !marked);
}

// The memo shows a stored introduction: its CR LF pairs start new lines.
void ShowIntro(TRav_Memo &memo, const std::string &text) {
  memo.Lines.clear();
  std::size_t at = 0;
  // The last piece has no CR LF after it and ends the loop. Even an empty text yields one empty
  // line, so Lines.front() below has an element to read.
  while (true) {
    const std::size_t end = text.find("\r\n", at);
    memo.Lines.push_back(text.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos)
      break;
    at = end + 2;
  }
  memo.CaretLine = 0;
  memo.FirstVisible = 0;
  memo.SetText(memo.Lines.front());
}

} // namespace wugontrain
} // namespace

Tmox_WuGonTrain::Tmox_WuGonTrain() {
  using namespace wugontrain;
  SetBounds(25, 52, 750, 408);
  Picture = GuiCanvas().PictureIndex("teach09");
  // ID holds the tab number that Tab() returns, so it must agree with the tab selected below and
  // with the item count given to LeftBar.
  ID = 1;
  IntroMemo = new TRav_Memo(this);
  IntroMemo->SetBounds(312, 77, 260, 108);
  IntroMemo->SetFontColor(0x001F);
  IntroMemo->SetMaxLength(kIntroBytes);
  IntroMemo->SetEnabled(true);
  IntroMemo->SetVisible(true);
  LeftBar = new TRav_ScrollBar(this);
  PlaceTeachingBar(*LeftBar, 329);
  LeftBar->SetItemCount(kTeachBasicArts);
  RightBar = new TRav_ScrollBar(this);
  PlaceTeachingBar(*RightBar, 658);
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 685, 43, 16, 16, "cls002");
  // CloseAndFree hides the window itself, after it has rolled back unsent edits.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  SendButton = formkit::MakeButton<Tzu_Button>(this, 595, 60, 74, 30, "teach05");
  SendButton->OnClick = [this] { SendTeachSettings(); };
  RestoreButton = formkit::MakeButton<Tzu_Button>(this, 595, 110, 74, 30, "teach06");
  RestoreButton->OnClick = [this] { RestoreTeachList(); };
  BasicTab = formkit::MakeButton<Tzu_TabButton>(this, 58, 140, 88, 20, "teach08");
  BasicTab->ID = 1;
  BasicTab->OnClick = [this] { SelectTab(1); };
  OwnTab = formkit::MakeButton<Tzu_TabButton>(this, 146, 140, 88, 20, "teach03");
  OwnTab->ID = 2;
  OwnTab->OnClick = [this] { SelectTab(2); };
  BasicTab->SetSelected(true);
  // The casts give the braced list a single element type; the three button classes could not share
  // one otherwise.
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(CloseButton), static_cast<Tzu_GrBasic *>(SendButton),
                         static_cast<Tzu_GrBasic *>(RestoreButton), static_cast<Tzu_GrBasic *>(BasicTab),
                         static_cast<Tzu_GrBasic *>(OwnTab)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
  // Stops once SkillCount arts have been found, not after SkillCount slots, because empty slots
  // may lie between them. With a count of 2 and arts in slots 0 and 3, both are listed and slot 4
  // is not read. Names and slots are pushed in pairs, so one entry number indexes both vectors.
  if (zu_Role)
    for (int32_t s = 0; s <= 49 && static_cast<int32_t>(OwnArtSlots.size()) < zu_Role->SkillCount; ++s) {
      const uint16_t id = zu_Role->Skills[s].ArtId;
      if (id == 0)
        continue;
      OwnArtNames.push_back(TeachArtName(id));
      OwnArtSlots.push_back(s);
    }
  SetVisible(true);
}

Tmox_WuGonTrain::~Tmox_WuGonTrain() = default;

// An added row lands at the end of the list, so the bar moves there to show it; after a removal or
// a restore the view goes back to the top.
void Tmox_WuGonTrain::TeachCountChanged(bool toEnd) {
  RightBar->SetItemCount(wugontrain::Tables().TeachCount);
  if (toEnd)
    RightBar->ScrollToBottom();
  else
    RightBar->ScrollToTop();
}

void Tmox_WuGonTrain::Open() {
  using namespace wugontrain;
  TTeachingTables &t = Tables();
  // A ready list is shown as it stands. Otherwise the first opening fills it from the master's
  // basic arts, and the flag keeps later openings from appending them again.
  if (t.TeachListReady == 1) {
    if (!t.TeachIntro.empty())
      ShowIntro(*IntroMemo, t.TeachIntro);
  } else {
    for (int32_t k = 0; k < kTeachBasicArts && t.TeachCount < TTeachingTables::kArts; ++k) {
      // Levels 0 to 2 are left out. From 3 on, the offer starts at half the own level, rounded
      // down: 61 gives 30, the same lower bound that VerifyRows and TeachLevelEntered use.
      const int32_t own = OwnTeachBasicLevel(k);
      if (own <= 2)
        continue;
      TTeachEntryRec &row = t.TeachList[t.TeachCount++];
      // Current and saved fields get the same values, so a later restore returns an edited row to
      // this default.
      row.Name = row.SavedName = kTeachBasicNames[k];
      row.Id = row.SavedId = kTeachBasicIds[k];
      row.Level = row.SavedLevel = static_cast<uint16_t>(own / 2);
    }
    t.TeachListReady = 1;
  }
  RightBar->SetItemCount(t.TeachCount);
  // Runs for both branches, since a list kept from before may no longer fit the master's present
  // levels or school.
  VerifyRows();
  // From here on FollowTeachList also checks the rows when a new list arrives.
  Opened = true;
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// A row whose level lies outside what the master may offer is set to the
// nearest bound, and that correction alone goes out at once.
void Tmox_WuGonTrain::VerifyRows() {
  using namespace wugontrain;
  TTeachingTables &t = Tables();
  const bool school = MasterHasSchool();
  for (TTeachEntryRec &row : t.TeachList) {
    if (row.Id == 0)
      continue;
    // For a basic art at own level 100 the range is 50 to 100 with a school and 50 to 85 without.
    // Lacking a school, an offer of 120 drops to 85 and one of 20 rises to 50. Arts from the skill
    // slots have no lower bound but 0.
    int32_t high = 0, low = 0;
    if (const int32_t k = TeachBasicIndexOf(row.Id); k >= 0) {
      const int32_t own = OwnTeachBasicLevel(k);
      high = school ? own : TeachRound(0.85 * own);
      if (row.Level <= high)
        low = own / 2;
    } else if (const int32_t s = OwnTeachSlotOf(row.Id); s >= 0) {
      const int32_t own = zu_Role->Skills[s].Level;
      high = school ? own : TeachRound(0.85 * own);
    } else {
      // An art the master does not hold has no own level to measure against, so its row stays
      // untouched.
      continue;
    }
    // std::clamp requires a lower bound no greater than the upper one, which the max guarantees.
    const int32_t level = std::clamp<int32_t>(row.Level, low, std::max(low, high));
    if (level == row.Level)
      continue;
    // Changed is not set: the correction is sent right here, so it is not an unsent edit and
    // RestoreRows does not undo it.
    row.Level = static_cast<uint16_t>(level);
    SendList(TeachRecord(row.Id, row.Level));
  }
}

void Tmox_WuGonTrain::RestoreRows() {
  TTeachingTables &t = wugontrain::Tables();
  for (int32_t r = 0; r < kEditedRows; ++r) {
    TTeachEntryRec &row = t.TeachList[r];
    // Unmarked rows are skipped, which also spares the levels that VerifyRows has corrected.
    if (row.Changed != 1)
      continue;
    row.Id = row.SavedId;
    row.Selected = row.SavedSelected;
    row.Level = row.SavedLevel;
    row.Name = row.SavedName;
    row.Changed = row.SavedChanged;
  }
  // The restored rows may be more or fewer than before, so the count is taken anew, up to the
  // first row with id 0.
  int32_t n = 0;
  while (n < kEditedRows && t.TeachList[n].Id != 0)
    ++n;
  t.TeachCount = n;
  // Means that nothing is pending, although nothing was sent: a close after this has no edits to
  // roll back.
  AllSent = 1;
}

void Tmox_WuGonTrain::CloseAndFree() {
  // AllSent starts at 0, so closing an untouched window passes here too; with no row marked, only
  // the count is taken again.
  if (AllSent == 0)
    RestoreRows();
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
  // release() empties the global before the object is queued, so the unique_ptr does not delete it
  // a second time and EnsureWuGonTrain builds a new window next time.
  if (mox_WuGonTrain.get() == this)
    formkit::QueueFree(mox_WuGonTrain.release()); // frees this window: nothing may follow
}

// Any id other than 2 selects the basic arts. The bar returns to the top because its old position
// belonged to the other list.
void Tmox_WuGonTrain::SelectTab(int32_t id) {
  ID = id == 2 ? 2 : 1;
  BasicTab->SetSelected(ID == 1);
  OwnTab->SetSelected(ID == 2);
  LeftBar->SetItemCount(ID == 1 ? kTeachBasicArts : static_cast<int32_t>(OwnArtNames.size()));
  LeftBar->ScrollToTop();
}

int32_t Tmox_WuGonTrain::FirstFreeRow() const {
  const TTeachingTables &t = wugontrain::Tables();
  // Free means no name and level 0; the id is not looked at. RemoveTeachRow clears both, so its
  // last row can be taken again.
  for (int32_t r = 0; r < TTeachingTables::kArts; ++r)
    if (t.TeachList[r].Name.empty() && t.TeachList[r].Level == 0)
      return r;
  return -1;
}

// Compares names, not ids, and passes over unnamed rows.
bool Tmox_WuGonTrain::NameListed(const std::string &name) const {
  for (const TTeachEntryRec &row : wugontrain::Tables().TeachList)
    if (!row.Name.empty() && row.Name == name)
      return true;
  return false;
}

void Tmox_WuGonTrain::AddBasicArt(int32_t k) {
  if (k < 0 || k >= kTeachBasicArts)
    return;
  if (OwnTeachBasicLevel(k) == 0) {
    TeachingLine("此基本武功0级 无法传授", 2);
    return;
  }
  if (NameListed(kTeachBasicNames[k])) {
    TeachingLine("此武功已经列入传授栏", 2);
    return;
  }
  const int32_t r = FirstFreeRow();
  if (r < 0)
    return;
  TTeachingTables &t = wugontrain::Tables();
  // The level is not set, so the row begins at the 0 that made it free, until the master enters
  // one through ChooseTeachRow.
  TTeachEntryRec &row = t.TeachList[r];
  row.Name = kTeachBasicNames[k];
  row.Id = kTeachBasicIds[k];
  row.Changed = 1;
  // The first free row directly follows the used ones in a list without gaps, so its index plus
  // one is the new count.
  t.TeachCount = r + 1;
  TeachCountChanged(true);
  AllSent = 0;
}

// The first check that fails decides the message, so their order matters to the player.
// TeachingLine returns nothing, which lets each refusal report and leave in one statement.
void Tmox_WuGonTrain::AddOwnArt(int32_t entry) {
  if (!zu_Role || entry < 0 || entry >= static_cast<int32_t>(OwnArtSlots.size()))
    return;
  const TRoleSkill &own = zu_Role->Skills[OwnArtSlots[static_cast<std::size_t>(entry)]];
  const uint16_t a = own.ArtId;
  const std::string &name = OwnArtNames[static_cast<std::size_t>(entry)];
  const bool school = MasterHasSchool();
  TTeachingTables &t = wugontrain::Tables();
  // Without the manager the kind is 0 and the power check is skipped; the list of ids in
  // NeverTaught still applies.
  const uint8_t kind = QI_KFManager ? QI_KFManager->GetSkillClass(a) : 0;
  if (QI_KFManager && QI_KFManager->GetSkillPower(a, 100) > 50.0)
    return TeachingLine("武功威力过大 无法传授", 2);
  if (kind == 1 || kind == 2 || kind == 4 || wugontrain::NeverTaught(a))
    return TeachingLine("此武功无法传授", 2);
  // These two checks bind only a master without a school. Id 10001 passes with grade 31 and is
  // refused with 32, while id 2000 is refused whatever its grade.
  if (!school && a > 10000 && t.CreatedArtGrade(a) > 31)
    return TeachingLine("自创武功威力过大 无法传授", 2);
  if (!school && a < 10000)
    return TeachingLine("你尚无门派 只能传授基本武功和自创武功", 2);
  if (NameListed(name))
    return TeachingLine("此武功已经列入传授栏", 2);
  const int32_t r = FirstFreeRow();
  if (r < 0)
    return;
  TTeachEntryRec &row = t.TeachList[r];
  row.Name = name;
  row.Id = a;
  // Created arts start at 85 percent of the own level, with or without a school: 60 gives 51.
  // Other arts keep level 0 until one is entered.
  if (a > 10000)
    row.Level = static_cast<uint16_t>(TeachRound(0.85 * own.Level));
  row.Changed = 1;
  t.TeachCount = r + 1;
  TeachCountChanged(true);
  AllSent = 0;
}

void Tmox_WuGonTrain::ChooseTeachRow(int32_t entry) {
  if (entry < 0 || entry >= TTeachingTables::kArts)
    return;
  TTeachingTables &t = wugontrain::Tables();
  // The previous row is unmarked first, so that choosing moves the highlight instead of adding
  // another.
  if (SelectedRow >= 0 && SelectedRow < TTeachingTables::kArts)
    t.TeachList[SelectedRow].Selected = 0;
  SelectedRow = entry;
  t.TeachList[entry].Selected = 1;
  // The callback captures nothing and goes through the global, because the window may be closed
  // and freed before the number is entered.
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("输入欲传授等级", 0, [](bool ok, int32_t value) {
      if (mox_WuGonTrain)
        mox_WuGonTrain->TeachLevelEntered(ok, value);
    });
}

void Tmox_WuGonTrain::TeachLevelEntered(bool ok, int32_t value) {
  // The upper limit is the largest value a uint16_t level can hold; beyond it the cast at the end
  // would wrap.
  if (!ok || value < 0 || value > 65535 || SelectedRow < 0 || SelectedRow >= TTeachingTables::kArts)
    return;
  TTeachEntryRec &row = wugontrain::Tables().TeachList[SelectedRow];
  const uint16_t id = row.Id;
  const int32_t k = TeachBasicIndexOf(id);
  const auto refuse = [](const std::string &text) { TeachingLine(text, 1); };
  const std::string tooHigh = "要传授的武功等级大于此武功的等级 请重新输入";
  const auto atMost = [](int32_t n) {
    return "设定此武功等级不能超过" + IntToStr(n) + "级" + "  无门派只能要传授武功等级的80% 请重新输入";
  };
  const auto atLeast = [](int32_t n) {
    return "设定此武功等级至少要超过" + IntToStr(n) + "级" +
           "  基本武功传授等级至少要传授此基本武功等级的一半 请重新输入";
  };
  if (k >= 0) {
    // Fixed caps come first, then the own level, then the lower bound. With own level 100 and no
    // school, 50 to 85 is accepted: 86 is too high and 49 too low. With a school the range reaches
    // 100.
    const int32_t own = OwnTeachBasicLevel(k), half = own / 2;
    if ((id == 8009 || id == 8010) && value > 120)
      return refuse("此基本武功传授不能超过120级");
    if (value > 140)
      return refuse("此基本武功传授不能超过140级");
    if (MasterHasSchool()) {
      if (own < value)
        return refuse(tooHigh);
    } else if (const int32_t n = TeachRound(0.85 * own); n < value) {
      return refuse(atMost(n));
    }
    if (value < half)
      return refuse(atLeast(half));
  } else if (zu_Role) {
    // Arts from the skill slots have no fixed cap and no lower bound here; only the own level, or
    // 85 percent of it without a school, limits them.
    for (int32_t s = 0; s <= 49; ++s) {
      const TRoleSkill &own = zu_Role->Skills[s];
      if (own.ArtId != id || id == 0)
        continue;
      if (MasterHasSchool()) {
        if (own.Level < value)
          return refuse(tooHigh);
        continue;
      }
      if (const int32_t n = TeachRound(0.85 * own.Level); n < value)
        return refuse(atMost(n));
      break;
    }
  }
  // Every refusal returns earlier, so a rejected number leaves the row and its mark as they were.
  // The accepted level waits for SendTeachSettings.
  row.Level = static_cast<uint16_t>(value);
  row.Changed = 1;
  AllSent = 0;
}

void Tmox_WuGonTrain::RemoveTeachRow(int32_t entry) {
  TTeachingTables &t = wugontrain::Tables();
  if (entry < 0 || entry >= kEditedRows || entry >= t.TeachCount)
    return;
  // Basic arts stay in the list; a right click on one does nothing.
  if (TeachBasicIndexOf(t.TeachList[entry].Id) >= 0)
    return;
  AllSent = 0;
  // Moves each later row up by one and stops at the last but one, as r + 1 is read. The Saved
  // fields stay in place, so RestoreRows can rebuild the old order; for that, each row from the
  // removed one on must be marked.
  for (int32_t r = entry; r <= kEditedRows - 2; ++r) {
    TTeachEntryRec &row = t.TeachList[r];
    const TTeachEntryRec &next = t.TeachList[r + 1];
    row.Id = next.Id;
    row.Level = next.Level;
    row.Name = next.Name;
    row.Selected = next.Selected;
    row.Changed = 1;
  }
  TTeachEntryRec &last = t.TeachList[kEditedRows - 1];
  last.Name.clear();
  last.Level = 0;
  last.Id = 0;
  last.Selected = 0;
  last.Changed = 1;
  t.TeachCount = std::max(0, t.TeachCount - 1);
  TeachCountChanged(false);
}

std::string Tmox_WuGonTrain::MemoText() const {
  std::string text;
  // The line under the caret is taken from CurrentLine, where its text is edited, instead of from
  // Lines.
  for (std::size_t i = 0; i < IntroMemo->Lines.size(); ++i)
    text += (static_cast<int32_t>(i) == IntroMemo->CaretLine ? IntroMemo->CurrentLine : IntroMemo->Lines[i]) + "\r\n";
  return text;
}

void Tmox_WuGonTrain::SendTeachSettings() {
  TTeachingTables &t = wugontrain::Tables();
  std::string records;
  for (int32_t r = 0; r < kEditedRows; ++r) {
    TTeachEntryRec &row = t.TeachList[r];
    if (row.Changed != 1)
      continue;
    // Once saved, these values are what a later restore returns to. Up to 31 records of four bytes
    // make at most 124 bytes.
    row.SavedId = row.Id;
    row.SavedLevel = row.Level;
    row.SavedName = row.Name;
    records += wugontrain::TeachRecord(row.Id, row.Level);
    row.Changed = 0;
  }
  // With no row marked, neither a message nor the success line goes out; the introduction is still
  // checked below.
  if (!records.empty()) {
    wugontrain::SendList(records);
    TeachingLine("你要传授的武功等级已经设定成功", 1);
  }
  // The introduction is kept as it went out (without the last line's CR
  // LF), so an untouched memo compares equal to what the server sent back.
  const std::string memo = MemoText();
  const std::string intro = CutGbkText(memo.substr(0, memo.size() - 2), wugontrain::kIntroBytes);
  if (intro != t.TeachIntro) {
    if (zu_MsgSender)
      zu_MsgSender->SendTeachingSetting(13, memo.substr(0, memo.size() - 2));
    t.TeachIntro = intro;
  }
  // Closing now keeps the rows, as RestoreRows is skipped.
  AllSent = 1;
}

void Tmox_WuGonTrain::RestoreTeachList() {
  RestoreRows();
  TeachCountChanged(false);
}

std::string Tmox_WuGonTrain::BasicArtRowText(int32_t k) const {
  if (k < 0 || k >= kTeachBasicArts)
    return std::string();
  return TeachRowOf(kTeachBasicNames[k], OwnTeachBasicLevel(k));
}

// The name dates from the window's creation, but the level is read from the slot at each call and
// so follows the master's progress.
std::string Tmox_WuGonTrain::OwnArtRowText(int32_t entry) const {
  if (!zu_Role || entry < 0 || entry >= static_cast<int32_t>(OwnArtSlots.size()))
    return std::string();
  const auto e = static_cast<std::size_t>(entry);
  return TeachRowOf(OwnArtNames[e], zu_Role->Skills[OwnArtSlots[e]].Level);
}

std::string Tmox_WuGonTrain::TeachRowText(int32_t row) const {
  if (row < 0 || row >= TTeachingTables::kArts)
    return std::string();
  const TTeachEntryRec &r = wugontrain::Tables().TeachList[row];
  return TeachRowOf(r.Name, r.Level);
}

int32_t Tmox_WuGonTrain::ShownEntryAt(const TRav_ScrollBar &bar, int32_t y) const {
  using namespace wugontrain;
  // Rows are 16 high in steps of 21, which leaves gaps of 5 that hit nothing. With Top 52 the
  // first row covers y 253 to 268 and the second starts at 274; with FirstRow 3, y 275 gives entry
  // 4 if the list is that long.
  for (int32_t r = 0; r < kShownRows; ++r) {
    const int32_t top = Top + kRowTop + kRowStep * r;
    if (y >= top && y < top + kRowHeight) {
      const int32_t entry = bar.FirstRow + r;
      return entry < bar.RowCount ? entry : -1;
    }
  }
  return -1;
}

int32_t Tmox_WuGonTrain::LeftEntryAt(int32_t x, int32_t y) const {
  using namespace wugontrain;
  // The own arts tab accepts clicks 100 pixels further right than the basic arts tab. Even so it
  // ends before the right list begins at 393.
  const int32_t right = Left + (Tab() == 1 ? 224 : 324);
  if (x < Left + kLeftX || x >= right)
    return -1;
  return ShownEntryAt(*LeftBar, y);
}

int32_t Tmox_WuGonTrain::RightEntryAt(int32_t x, int32_t y) const {
  using namespace wugontrain;
  if (x < Left + kRightX || x >= Left + kRightX + kRowWidth + 4)
    return -1;
  return ShownEntryAt(*RightBar, y);
}

void Tmox_WuGonTrain::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (const int32_t e = LeftEntryAt(x, y); e >= 0) {
    if (Tab() == 1)
      AddBasicArt(e);
    else
      AddOwnArt(e);
    return;
  }
  if (const int32_t e = RightEntryAt(x, y); e >= 0)
    ChooseTeachRow(e);
}

void Tmox_WuGonTrain::RightDown(TShiftState, int32_t x, int32_t y) {
  if (const int32_t e = RightEntryAt(x, y); e >= 0)
    RemoveTeachRow(e);
}

void Tmox_WuGonTrain::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPicture(c.PictureIndex("teach02"), true, Left + 76, Top + 65);
  if (IsSimplifiedText(false))
    c.DrawPicture(c.PictureIndex("teach02s"), true, Left + 83, Top + 70);
  c.DrawPicture(c.PictureIndex("teach10"), true, Left + 300, Top + 65);
  c.DrawPicture(c.PictureIndex("teach11"), true, Left + 55, Top + 160);
  c.DrawPicture(c.PictureIndex("teach11"), true, Left + 383, Top + 160);
  const std::string school = wugontrain::OwnSchoolName();
  formkit::DrawAt(*this, 140, 75, school.empty() ? "无" : school, 0x0015, 90, 30);
  formkit::DrawAt(*this, 300, 50, "自我介绍", wugontrain::kYellow, 80, 20);
  formkit::DrawAt(*this, 64, 170, "武功一览", wugontrain::kYellow, 80, 20);
  formkit::DrawAt(*this, 282, 170, "等级", wugontrain::kYellow, 80, 20);
  formkit::DrawAt(*this, 393, 170, "徒弟可学武功", wugontrain::kYellow, 100, 20);
  formkit::DrawAt(*this, 578, 170, "可学级数", wugontrain::kYellow, 80, 20);
}

void Tmox_WuGonTrain::Render(Tzu_MenuHandler &handler) {
  using namespace wugontrain;
  if (!Visible)
    return;
  Paint();
  // Found by the same functions that the clicks use, so the highlighted row is the one a click
  // acts on.
  const int32_t hoverLeft = LeftEntryAt(handler.MouseX, handler.MouseY);
  const int32_t hoverRight = RightEntryAt(handler.MouseX, handler.MouseY);
  for (int32_t r = 0; r < kShownRows; ++r) {
    const int32_t y = Top + kRowTop + kRowStep * r;
    const int32_t left = LeftBar->FirstRow + r;
    if (left < LeftBar->RowCount)
      DrawRow(Left + kLeftX, y, Tab() == 1 ? BasicArtRowText(left) : OwnArtRowText(left), left == hoverLeft);
    const int32_t right = RightBar->FirstRow + r;
    // TeachRowText checks its index, but the Selected test reads the table directly and needs the
    // bound on kArts.
    if (right < RightBar->RowCount && right < TTeachingTables::kArts)
      DrawRow(Left + kRightX, y, TeachRowText(right), right == hoverRight || Tables().TeachList[right].Selected == 1);
  }
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
}

Tmox_WuGonTrain &EnsureWuGonTrain() {
  if (!mox_WuGonTrain)
    mox_WuGonTrain = std::make_unique<Tmox_WuGonTrain>();
  return *mox_WuGonTrain;
}

void OpenWuGonTrain() {
  Tmox_WuGonTrain &w = EnsureWuGonTrain();
  formkit::Register(&w);
  w.Open();
}

// Adjusts the bar without scrolling it, so the master keeps the place in the list.
void Tmox_WuGonTrain::FollowTeachList() {
  RightBar->SetItemCount(wugontrain::Tables().TeachCount);
  // The window's own ask is answered after it opened, with the list as the
  // server held it before the opening's corrections reached it: unchecked,
  // the rows would show again the levels just corrected.
  if (Opened)
    VerifyRows();
}

// Does nothing without a window; the next opening takes the count from the tables itself.
void WuGonTrainFollowCount() {
  if (mox_WuGonTrain)
    mox_WuGonTrain->FollowTeachList();
}

} // namespace zu
