/*
 * Lets the player tick life skills or martial arts to forget, asks for the passwords and sends the
 * deletion. The form's state steers this: 1 is the life tab, 2 the art tab, and 3 means that the
 * level prompt is open or a life choice was confirmed. A click on a basic life row opens the
 * prompt, which stores the levels to remove and returns the form to state 1. OkClicked packs the
 * ticked rows, hides the form and opens the password window; SendSkillDeletion later sends the
 * stored bytes and frees the form.
 */
#include "features/growth/tqi_delskillform.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "features/growth/tqi_kfmanager.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TQI_DelSKillForm> QI_DelSKillForm;
std::unique_ptr<Tmox_PickSkillPtForm> mox_PickSkillPtForm;

namespace {
namespace forget {

// The row number of a name is what OkClicked sends, so the order is part of the message.
// kShortNames follows the same order and is indexed by Skill - 1.
constexpr const char *kLifeNames[TQI_DelSKillForm::kLifeSkills] = {"伐木技能", "工匠技能", "织布技能", "裁缝技能",
                                                                   "猎人技能", "采矿技能", "打铁技能", "铸剑技能",
                                                                   "农夫技能", "捕鱼技能", "厨师技能"};
constexpr const char *kShortNames[TQI_DelSKillForm::kLifeSkills] = {"伐木", "工匠", "织布", "裁缝", "猎人", "采矿",
                                                                    "打铁", "铸剑", "农夫", "捕鱼", "厨师"};
// Indexed by the Group of a graded skill, 1 to 3; slot 0 only fills the place.
constexpr const char *kGrades[] = {"", "日", "月", "星"};

std::string Pictured(const char *name) { return IsSimplifiedText(false) ? std::string(name) + "s" : name; }

// One length byte, then the text, cut at 255 bytes so that the length fits: "abc" becomes 3, 'a',
// 'b', 'c'.
std::string Str8(const std::string &s) {
  std::string out(1, static_cast<char>(std::min<std::size_t>(s.size(), 255)));
  out.append(s, 0, 255);
  return out;
}

bool Inside(const Tzu_GrBasic &w, int32_t x, int32_t y) {
  return x >= w.Left && x < w.Left + w.Width && y >= w.Top && y < w.Top + w.Height;
}

} // namespace forget
} // namespace

// ---- TQI_DelSkillListBox ----

TQI_DelSkillListBox::TQI_DelSkillListBox(Tzu_GrBasic *owner, std::function<void(int32_t)> callback, int32_t d)
    : Tzu_GrBasic(owner), onSelect(std::move(callback)), data(d) {
  checkPicture = GuiCanvas().PictureIndex("Skl007");
  // Sets glyphWidth and lineHeight, which drawing and hit testing both need. Code 0 gives 15 pixel
  // lines, the same as the RowHeight the form gives its scroll bar.
  SetFontSize(0);
}

void TQI_DelSkillListBox::AddItem(const std::string &text) {
  // Rows beyond kMaxRows are dropped silently, which keeps row numbers within the limit checked
  // before the tick and level arrays are indexed.
  if (rowCount >= kMaxRows)
    return;
  rows.push_back(text);
  ++rowCount;
}

// Ticks and levels belong to row positions, not to skills. They have to go with the rows, or a
// tick on life row 3 would mark the art in row 3 after a change of tab.
void TQI_DelSkillListBox::ClearItems() {
  rows.clear();
  rowCount = 0;
  selection = -1;
  ticked.fill(0);
  levelsToRemove.fill(0);
}

void TQI_DelSkillListBox::SetFontSize(uint8_t code) {
  fontSize = code;
  switch (code) {
  case 1:
    glyphWidth = 10;
    lineHeight = 19;
    break;
  case 2:
    glyphWidth = 12;
    lineHeight = 24;
    break;
  default:
    glyphWidth = 8;
    lineHeight = 15;
    break;
  }
}

void TQI_DelSkillListBox::Paint() {}

void TQI_DelSkillListBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const TRect box = ScreenRect();
  TGuiCanvas &c = GuiCanvas();
  c.FillRect(box, 0x31E0);
  for (int32_t j = 0; j < kShownRows; ++j) {
    const int32_t index = firstVisibleRow + j;
    if (index < 0 || index >= rowCount)
      break;
    const auto at = static_cast<std::size_t>(index);
    const int32_t y = box.Top + 10 + j * lineHeight;
    const int32_t textWidth = glyphWidth * static_cast<int32_t>(rows[at].size());
    const bool hover = handler.MouseX >= box.Left + 20 && handler.MouseX < box.Left + 20 + textWidth &&
                       handler.MouseY >= y && handler.MouseY < y + lineHeight;
    c.DrawText(fontSize, box.Left + 30, y, 0, hover ? 0x07E0 : 0xFFFF, 0, Width, lineHeight, rows[at], true);
    // One picture holds both marks side by side: the empty box in the first 11 pixels, the ticked
    // one in the 12 after it.
    const TRect mark = ticked[at] ? Rect(11, 0, 23, 12) : Rect(0, 0, 11, 12);
    c.DrawPictureRect(checkPicture, true, mark, box.Left + 2, box.Top + 12 + j * lineHeight);
  }
  if (handler.MouseX >= box.Left && handler.MouseX < box.Right && handler.MouseY >= box.Top &&
      handler.MouseY < box.Bottom)
    handler.Hover = this;
}

void TQI_DelSkillListBox::LeftDown(TShiftState, int32_t x, int32_t y) {
  const TRect box = ScreenRect();
  for (int32_t j = 0; j < kShownRows; ++j) {
    // A line accepts clicks over a fixed strip from x 20 to 299, whatever the length of its text.
    if (x < box.Left + 20 || x >= box.Left + 300 || y < box.Top + 10 + j * lineHeight ||
        y >= box.Top + 10 + (j + 1) * lineHeight)
      continue;
    const int32_t index = firstVisibleRow + j;
    if (index < 0 || index >= rowCount || index >= kMaxRows)
      return;
    selection = index;
    // A left click only sets the tick; taking it off is left to RightDown or to a cancelled level
    // prompt.
    ticked[static_cast<std::size_t>(index)] = 1;
    // The level prompt opens only for the basic life skills and only from state 1. Graded skills
    // and arts are forgotten whole and need no level. Moving to state 3 keeps a further click from
    // opening the prompt again, and lastClickedRow tells the prompt where to store its answer.
    if (QI_DelSKillForm && QI_DelSKillForm->ListBox == this) {
      TQI_DelSKillForm &f = *QI_DelSKillForm;
      f.lastClickedRow = index;
      if (index < TQI_DelSKillForm::kLifeSkills && f.state == 1) {
        f.state = 3;
        if (!mox_PickSkillPtForm) {
          mox_PickSkillPtForm = std::make_unique<Tmox_PickSkillPtForm>();
          formkit::Register(mox_PickSkillPtForm.get());
        }
        mox_PickSkillPtForm->Open();
      }
    }
    // The form passes no callback, and calling an empty std::function would throw.
    if (onSelect)
      onSelect(selection);
    return;
  }
}

void TQI_DelSkillListBox::RightDown(TShiftState, int32_t x, int32_t y) {
  const TRect box = ScreenRect();
  for (int32_t j = 0; j < kShownRows; ++j) {
    const int32_t index = firstVisibleRow + j;
    if (index < 0 || index >= rowCount)
      return;
    const int32_t textWidth = glyphWidth * static_cast<int32_t>(rows[static_cast<std::size_t>(index)].size());
    const int32_t top = box.Top + 10 + j * lineHeight;
    if (x >= box.Left + 20 && x < box.Left + 20 + textWidth && y >= top && y < top + lineHeight) {
      // The level chosen earlier stays in levelsToRemove, which does no harm because OkClicked
      // reads it for ticked rows only.
      ticked[static_cast<std::size_t>(index)] = 0;
      return;
    }
  }
}

// ---- TQI_DelSKillForm ----

TQI_DelSKillForm::TQI_DelSKillForm() {
  SetBounds(150, 50, 200, 200);
  Picture = GuiCanvas().PictureIndex(forget::Pictured("skl001"));
  ListBox = new TQI_DelSkillListBox(this, nullptr, 0);
  ListBox->SetBounds(39, 116, 323, 186);
  ListBox->SetEnabled(true);
  ListBox->SetVisible(true);
  ScrollBar = new TRav_ScrollBar(this);
  ScrollBar->RowHeight = 15;
  ScrollBar->SetBounds(362, 113, 12, 193);
  ScrollBar->PlaceUpButton(362, 113, 12, 12);
  ScrollBar->PlaceDownButton(362, 292, 12, 12);
  ScrollBar->PlaceThumb(364, 124, 10, 10);
  ScrollBar->Thumb->SetMaxPos(282);
  ScrollBar->VisibleRows = TQI_DelSkillListBox::kShownRows;
  ScrollBar->SetUpButtonPicture("bok003");
  ScrollBar->SetDownButtonPicture("bok004");
  ScrollBar->SetThumbPicture("scr005");
  ScrollBar->SetVisibleAll(true);
  OkButton = formkit::MakeButton<Tzu_Button>(this, 180, 315, 48, 20, forget::Pictured("Skl004").c_str());
  OkButton->OnClick = [this] { OkClicked(); };
  LifeTab = formkit::MakeButton<Tzu_TabButton>(this, 100, 45, 80, 20, forget::Pictured("skl002").c_str());
  LifeTab->OnClick = [this] { LifeTabClicked(); };
  LifeTab->SetSelected(true);
  ArtTab = formkit::MakeButton<Tzu_TabButton>(this, 230, 45, 80, 20, forget::Pictured("Skl003").c_str());
  ArtTab->OnClick = [this] { ArtTabClicked(); };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 372, 20, 16, 16, "cls002");
  // The close button must not hide the form by itself; CloseAndFree does that together with the
  // modal state and the freeing.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(OkButton), static_cast<Tzu_GrBasic *>(LifeTab),
                         static_cast<Tzu_GrBasic *>(ArtTab), static_cast<Tzu_GrBasic *>(CloseButton)}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
  // The list and the scroll bar have to exist by now, because FillLifeSkills adds rows to the one
  // and sets the item count of the other.
  RebuildArtNames();
  ListBox->ClearItems();
  FillLifeSkills();
  state = 1;
}

TQI_DelSKillForm::~TQI_DelSKillForm() {
  formkit::WipeText(deletionPayload);
  // The prompt works on this form's list, so it goes down with the form. It is unregistered before
  // it is destroyed, so that the kit keeps no pointer to it.
  if (mox_PickSkillPtForm) {
    formkit::Unregister(mox_PickSkillPtForm.get());
    mox_PickSkillPtForm.reset();
  }
}

// Empty slots are skipped, so a name's index counts occupied slots; ArtTabClicked walks the skills
// the same way to pair names with levels. Without the art manager the id number serves as the
// name.
void TQI_DelSKillForm::RebuildArtNames() {
  artNames.clear();
  if (!zu_Role)
    return;
  for (const TRoleSkill &s : zu_Role->Skills)
    if (s.ArtId != 0)
      artNames.push_back(QI_KFManager ? QI_KFManager->GetSkillName(s.ArtId) : IntToStr(s.ArtId));
}

void TQI_DelSKillForm::Refresh() {
  CompactSkillList();
  RebuildArtNames();
  ListBox->ClearItems();
  FillLifeSkills();
}

// Builds the basic skills first and the graded ones after them. gradedEntryIndexes links the later
// rows to their slots: with slots 0 and 4 in use it holds {0, 4}, so row kLifeSkills + 1 belongs
// to slot 4. AddItem appends, so callers clear the list box first.
void TQI_DelSKillForm::FillLifeSkills() {
  lifeRows.clear();
  gradedEntryIndexes.clear();
  for (const char *name : forget::kLifeNames)
    lifeRows.emplace_back(name);
  if (zu_Role)
    for (int32_t i = 0; i <= 15; ++i) {
      const TRoleHighLifeSkill &e = zu_Role->HighLifeSkills[i];
      // Besides skipping empty slots, this keeps Skill - 1 inside kShortNames.
      if (e.Skill == 0 || e.Skill > kLifeSkills)
        continue;
      const std::string shortName = forget::kShortNames[e.Skill - 1];
      if (e.Group >= 1 && e.Group <= 3)
        lifeRows.push_back(std::string("(") + forget::kGrades[e.Group] + ")" + shortName);
      else
        lifeRows.push_back(shortName);
      gradedEntryIndexes.push_back(i);
    }
  for (std::size_t r = 0; r < lifeRows.size(); ++r) {
    int32_t level = 0;
    if (zu_Role) {
      if (r < kLifeSkills)
        level = zu_Role->LifeSkills[static_cast<int32_t>(r)].Level;
      else
        level = zu_Role->HighLifeSkills[gradedEntryIndexes[r - kLifeSkills]].Level;
    }
    ListBox->AddItem(lifeRows[r] + std::string(25, ' ') + IntToStr(level));
  }
  ScrollBar->SetItemCount(ListBox->rowCount);
}

void TQI_DelSKillForm::LifeTabClicked() {
  // The slot links are dropped here and built anew by FillLifeSkills, and graded deletions left
  // from an earlier confirmation are forgotten.
  gradedDeletions.clear();
  gradedEntryIndexes.clear();
  state = 1;
  LifeTab->SetSelected(true);
  ArtTab->SetSelected(false);
  ListBox->ClearItems();
  FillLifeSkills();
  ScrollBar->ScrollToTop();
}

void TQI_DelSKillForm::ArtTabClicked() {
  state = 2;
  ArtTab->SetSelected(true);
  LifeTab->SetSelected(false);
  ListBox->ClearItems();
  RebuildArtNames();
  std::size_t n = 0;
  if (zu_Role)
    for (const TRoleSkill &s : zu_Role->Skills) {
      if (s.ArtId == 0 || n >= artNames.size())
        continue;
      std::string row = artNames[n++];
      // Names are padded to 31 bytes so that the levels line up: a name of 8 bytes gets 23 spaces.
      // A longer name is not cut and pushes its level to the right.
      if (row.size() < 31)
        row.append(31 - row.size(), ' ');
      ListBox->AddItem(row + IntToStr(s.Level));
    }
  ScrollBar->SetItemCount(ListBox->rowCount);
  ScrollBar->ScrollToTop();
}

void TQI_DelSKillForm::OkClicked() {
  formkit::WipeText(deletionPayload);
  std::string payload;
  if (state == 1 || state == 3) {
    state = 3;
    // A ticked basic skill takes three bytes, the row number as a little-endian word and the
    // levels to remove: row 4 with 20 levels gives 4, 0, 20.
    for (int32_t r = 0; r < kLifeSkills && r < ListBox->rowCount; ++r)
      if (ListBox->ticked[static_cast<std::size_t>(r)]) {
        PutU16LE(payload, static_cast<uint16_t>(r));
        PutU8(payload, ListBox->levelsToRemove[static_cast<std::size_t>(r)]);
      }
    // Graded skills are collected apart from the payload, as pairs of Group and Skill, because
    // SendDeletion sends them with another command.
    gradedDeletions.clear();
    for (std::size_t k = 0; k < gradedEntryIndexes.size(); ++k) {
      const std::size_t row = kLifeSkills + k;
      if (row >= TQI_DelSkillListBox::kMaxRows || !ListBox->ticked[row] || !zu_Role)
        continue;
      const TRoleHighLifeSkill &e = zu_Role->HighLifeSkills[gradedEntryIndexes[k]];
      gradedDeletions.push_back(formkit::Bytes({e.Group, e.Skill}));
    }
  } else if (state == 2 && zu_Role) {
    // Counts occupied slots only, in the order in which ArtTabClicked added the rows, so that a
    // tick meets its own art. Each ticked art adds its id as two bytes.
    int32_t row = 0;
    for (const TRoleSkill &s : zu_Role->Skills) {
      if (s.ArtId == 0)
        continue;
      if (row < ListBox->rowCount && ListBox->ticked[static_cast<std::size_t>(row)])
        PutU16LE(payload, s.ArtId);
      ++row;
    }
  }
  // The form is only hidden and unregistered below, not freed: the payload, the graded deletions
  // and the state have to last until SendDeletion runs with the passwords.
  deletionPayload = payload;
  formkit::EnsureWindow(zu_DeleteRoleForm);
  formkit::Unregister(this);
  SetVisible(false);
  zu_DeleteRoleForm->OpenForAction(3);
}

void TQI_DelSKillForm::SendDeletion(const std::string &password, const std::string &secondCode) {
  if (zu_MsgSender) {
    // An empty payload sends no forget message, but graded deletions still go out. The type is 2
    // for arts and 3 for life skills, as state may be 1 or 3 for the latter.
    if (!deletionPayload.empty())
      zu_MsgSender->SendForgetSkill(state == 2 ? 2 : 3, password, secondCode, deletionPayload);
    for (const std::string &g : gradedDeletions) {
      // One message per graded skill: both codes with their length bytes, then Group and Skill.
      // The buffer holds the passwords in plain form, so it is wiped right after sending.
      std::string data = forget::Str8(password) + forget::Str8(secondCode) + g;
      zu_MsgSender->SendStallCommand(5, data);
      formkit::WipeText(data);
    }
  }
  formkit::WipeText(deletionPayload);
}

void TQI_DelSKillForm::CloseAndFree() {
  artNames.clear();
  lifeRows.clear();
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
  // release() hands the form over to the queue and empties the global pointer at once, so
  // OpenDelSkillForm can build a new form.
  if (QI_DelSKillForm.get() == this)
    formkit::QueueFree(QI_DelSKillForm.release()); // frees this window: nothing may follow
}

// Closes the gaps in the 50 skill slots and keeps the order: A, empty, B becomes A, B, empty. `to`
// is the next place to fill and cannot pass `from`, so no unread slot is overwritten.
void TQI_DelSKillForm::CompactSkillList() {
  if (!zu_Role)
    return;
  auto &skills = zu_Role->Skills;
  int32_t to = 0;
  bool hole = false;
  for (int32_t from = 0; from <= 49; ++from) {
    if (skills[from].ArtId == 0) {
      hole = true;
      continue;
    }
    if (to != from)
      skills[to] = skills[from];
    ++to;
  }
  if (!hole)
    return;
  // The tail still holds the old copies of moved skills; without this step they would be listed
  // twice.
  for (int32_t i = to; i <= 49; ++i)
    skills[i] = TRoleSkill{};
}

void TQI_DelSKillForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  ScrollBar->Paint();
  // The list learns its scroll position only here. LeftDown and RightDown use the same value to
  // turn a clicked line into a row.
  ListBox->firstVisibleRow = ScrollBar->FirstRow;
}

void TQI_DelSKillForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- Tmox_PickSkillPtForm ----

Tmox_PickSkillPtForm::Tmox_PickSkillPtForm() {
  SetBounds(300, 200, 200, 200);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add001");
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 71, 154, 48, 20, forget::Pictured("flw003").c_str());
  CancelButton->OnClick = [this] { CloseAndFree(); };
  CancelButton->SetEnabled(true);
  CancelButton->SetVisible(true);
}

Tmox_PickSkillPtForm::~Tmox_PickSkillPtForm() = default;

void Tmox_PickSkillPtForm::Open() {
  // Has to be 0 on opening, since CloseAndFree reads 0 as a cancelled prompt.
  chosen = 0;
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void Tmox_PickSkillPtForm::CloseAndFree() {
  if (QI_DelSKillForm) {
    TQI_DelSkillListBox &box = *QI_DelSKillForm->ListBox;
    // Cancelling takes back the tick that the click on the row had set, so no skill stays marked
    // without a chosen level.
    if (chosen == 0 && box.selection >= 0 && box.selection < TQI_DelSkillListBox::kMaxRows)
      box.ticked[static_cast<std::size_t>(box.selection)] = 0;
  }
  formkit::Modal(false, this);
  formkit::Unregister(this);
  SetVisible(false);
  if (QI_DelSKillForm) {
    // Back in state 1 the next click on a life row can open a prompt again. The form takes the
    // modal state only after the prompt has given it up.
    QI_DelSKillForm->state = 1;
    formkit::Modal(true, QI_DelSKillForm.get());
  }
  if (mox_PickSkillPtForm.get() == this)
    formkit::QueueFree(mox_PickSkillPtForm.release()); // frees this window: nothing may follow
}

namespace {
namespace forget {

constexpr const char *kOptions[10] = {"10个等级", "20个等级", "30个等级", "40个等级", "50个等级",
                                      "60个等级", "70个等级", "80个等级", "90个等级", "100个等级"};

// An option's text place and hit rectangle, relative to the prompt.
TRect OptionRect(int32_t i) {
  // Two columns of five options, with a width that follows the byte length of the text. Option 7
  // is the third of the second column: x from 98, y from 85 to 101, level with the text that
  // Render draws at y 85.
  const auto length = static_cast<int32_t>(std::string(kOptions[i]).size());
  if (i < 5)
    return Rect(18, 45 + 20 * i, 10 * length, 61 + 20 * i);
  return Rect(98, 45 + 20 * (i - 5), 10 * length + 80, 61 + 20 * (i - 5));
}

} // namespace forget
} // namespace

// Takes a point relative to the prompt, so callers subtract Left and Top first. The right and
// bottom edges are outside.
int32_t Tmox_PickSkillPtForm::OptionAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 10; ++i) {
    const TRect r = forget::OptionRect(i);
    if (x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom)
      return i;
  }
  return -1;
}

void Tmox_PickSkillPtForm::Paint() { GuiCanvas().DrawPicture(Picture, true, Left, Top); }

void Tmox_PickSkillPtForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  TGuiCanvas &c = GuiCanvas();
  c.DrawText(kFontSmall, Left + 21, Top + 20, 0, 0x001F, 0, 192, 12, "请选择想删除级数", true);
  const int32_t hover = OptionAt(handler.MouseX - Left, handler.MouseY - Top);
  for (int32_t i = 0; i < 10; ++i) {
    const int32_t x = i < 5 ? 10 : 90, y = 45 + 20 * (i % 5);
    c.DrawText(kFontSmall, Left + x, Top + y, 0, i == hover ? 0xF800 : 0x001F, 0, 100, 16, forget::kOptions[i], true);
  }
  if (forget::Inside(*this, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tmox_PickSkillPtForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  // A click beside the options leaves the prompt open.
  const int32_t option = OptionAt(x - Left, y - Top);
  if (option < 0)
    return;
  // Option 0 means 10 levels and option 9 means 100, which fits the single byte that OkClicked
  // sends.
  if (QI_DelSKillForm && QI_DelSKillForm->lastClickedRow >= 0 &&
      QI_DelSKillForm->lastClickedRow < TQI_DelSkillListBox::kMaxRows)
    QI_DelSKillForm->ListBox->levelsToRemove[static_cast<std::size_t>(QI_DelSKillForm->lastClickedRow)] =
        static_cast<uint8_t>(10 * (option + 1));
  // Set before closing, or CloseAndFree would treat the choice as cancelled and remove the tick.
  chosen = 1;
  CloseAndFree();
}

// ---- openers ----

void OpenDelSkillForm() {
  if (!QI_DelSKillForm) {
    QI_DelSKillForm = std::make_unique<TQI_DelSKillForm>();
    formkit::Register(QI_DelSKillForm.get());
  }
  // With a menu handler the form is shown through it; without one the form is simply made visible.
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(QI_DelSKillForm.get(), true);
  else
    QI_DelSKillForm->SetVisible(true);
  formkit::Modal(true, QI_DelSKillForm.get());
}

void SendSkillDeletion(const std::string &password, const std::string &secondCode) {
  // Without the form there is no stored choice, so nothing is sent.
  if (!QI_DelSKillForm)
    return;
  QI_DelSKillForm->SendDeletion(password, secondCode);
  formkit::Unregister(QI_DelSKillForm.get());
  // The form has been hidden since OkClicked and is finished after sending, so it goes to the
  // queue.
  formkit::QueueFree(QI_DelSKillForm.release());
}

} // namespace zu
