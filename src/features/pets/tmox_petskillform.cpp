/*
 * Shows the pet's skills and starts work with one of them, or asks the server to teach a new one.
 * Both windows are single objects behind a global pointer: the openers create them when missing,
 * and closing clears the pointer and queues the window for freeing, so the next opening builds a
 * fresh one. The skill window copies its figures from the role when it opens, but a press is
 * judged by the pet that follows the own character. The choice window judges a press by the role's
 * experience values and sends the chosen skill's number. Painting and pressing share one hit test
 * in each window.
 */
#include "features/pets/tmox_petskillform.h"

#include <algorithm>

#include "base/pstring.h"
#include "features/pets/tvex_petlifeskillform.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

Tmox_PetSkillForm *mox_PetSkillForm = nullptr;
Tmox_SelSkillForm *mox_SelSkillForm = nullptr;

namespace {

using namespace formkit;

// The six life skills in their order (index 0..5; requests carry index + 1):
// the skill window's name, the choice window's entry and the refusal when
// the pet lacks the skill.
const char *const kSkillNames[6] = {"贩卖物品", "购买物品", "寄放物品", "修复物品", "送东西", "寻人"};
const char *const kSkillChoices[6] = {"贩卖物品技能", "购买物品技能", "寄放物品技能",
                                      "修复物品技能", "送东西技能",   "寻人技能"};
const char *const kSkillRefusals[6] = {"没有贩卖物品的生活技能", "没有购买物品的生活技能", "没有寄放物品的生活技能",
                                       "没有修复物品的生活技能", "没有送东西的生活技能",   "没有寻人的生活技能"};

// Null when there is no own character as well as when it has no pet, so callers need a single
// check.
Tty_Pet *OwnPetFollower() {
  Tzu_Man *own = Tzu_Role::OwnMan();
  return own ? own->Pet.get() : nullptr;
}

// A text whose last byte stands at x (8 pixels a byte).
void DrawRightAligned(const Tzu_GrBasic &w, int32_t x, int32_t y, const std::string &text, uint16_t colour) {
  // The start is counted back from the end: a two-digit level at x 185 starts at 185 - 16 = 169,
  // so numbers of different length line up on the right.
  DrawAt(w, x - 8 * static_cast<int32_t>(text.size()), y, text, colour, 200);
}

// Frees a window of this unit once the frame's handlers are done with it.
void FreePetSkillWindow(Tzu_GrBasic *w) {
  // The window leaves the modal state and the register first, so neither still leads to it while
  // it waits in the queue. The wait is needed because the close button and the mouse press reach
  // this from inside the window's own handlers.
  Modal(false, w);
  Unregister(w);
  QueueFree(w);
}

} // namespace

// ---- the skill window ----

Tmox_PetSkillForm::Tmox_PetSkillForm() {
  SetBounds(290, 85, 290, 300);
  SetBorderWidth(8);
  UseFrameStyle2();
  Picture = GuiCanvas().PictureIndex("add007");
  // The window is freed through CloseAndFree, so the button's own hiding of its owner is switched
  // off; one way of ending the window is enough.
  CloseButton = formkit::MakeShownButton<Tzu_CloseButton>(this, 220, 5, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
}

Tmox_PetSkillForm::~Tmox_PetSkillForm() {
  if (mox_PetSkillForm == this)
    mox_PetSkillForm = nullptr;
}

// The role's figures are copied here and painted from the copy, so a change that arrives while the
// window stands shows only after the next opening. Without a role the fields keep their defaults.
void Tmox_PetSkillForm::Open() {
  if (zu_Role) {
    ProfessionItem = zu_Role->GetPetSpeciesItem();
    ProfessionName.clear();
    Tzu_Role::GetPetSpeciesItemName(ProfessionItem, ProfessionName);
    SkillPoints = zu_Role->GetPetSkillPoints();
    ProfessionLevel = Tzu_Role::PetSkillLevel(SkillPoints);
    // The role counts the life skills from 1 and the arrays from 0: row 0 takes the experience of
    // skill 1, row 5 that of skill 6.
    for (int32_t k = 0; k < 6; ++k) {
      LifeSkillExp[static_cast<std::size_t>(k)] = zu_Role->GetPetLifeSkillExp(k + 1);
      LifeSkillLevel[static_cast<std::size_t>(k)] =
          static_cast<uint8_t>(Tzu_Role::PetLifeSkillLevel(LifeSkillExp[static_cast<std::size_t>(k)]));
    }
  }
  FirstRow = 0;
  LastRow = 5;
  Focus(this);
  Modal(true, this);
}

void Tmox_PetSkillForm::CloseAndFree() {
  if (zu_Cursor)
    zu_Cursor->SetShape(0);
  // The pointer is cleared before the freeing comes due, so an opening in between creates a new
  // window instead of reviving this one. The destructor compares the pointer for the same reason:
  // it must not clear that of a successor.
  if (mox_PetSkillForm == this)
    mox_PetSkillForm = nullptr;
  FreePetSkillWindow(this);
}

// Rows are 16 pixels high at a distance of 21, so a gap of 5 pixels between them belongs to none.
// Row 0 covers 120 to 135 below the window's top, 136 to 140 give -1, and row 1 begins at 141.
int32_t Tmox_PetSkillForm::RowAt(int32_t x, int32_t y) const {
  for (int32_t k = FirstRow; k <= LastRow; ++k) {
    const int32_t top = Top + 120 + 21 * k;
    if (x >= Left + 10 && x < Left + 258 && y >= top && y < top + 16)
      return k;
  }
  return -1;
}

void Tmox_PetSkillForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  GuiCanvas().DrawText(kFontLarge, Left + 60, Top + 25, 0, 0xFC00, 0, 160, 24, "宠物技能等级", true);
  DrawAt(*this, 157, 60, "等级/熟练度", colours::kBlue, 120);
  DrawAt(*this, 10, 75, "职业技能:", colours::kBlue, 100);
  DrawRightAligned(*this, 120, 75, ProfessionName, colours::kBlue);
  DrawRightAligned(*this, 180, 75, IntToStr(ProfessionLevel), colours::kBlue);
  DrawRightAligned(*this, 245, 75, IntToStr(SkillPoints), colours::kBlue);
  const int32_t hovered = zu_MenuHandler ? RowAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY) : -1;
  for (int32_t k = 0; k < 6; ++k) {
    const int32_t y = 120 + 21 * k;
    if (k == hovered)
      GuiCanvas().FillRect({Left + 10, Top + y, Left + 258, Top + y + 16}, 0xF800);
    const uint16_t colour = k == hovered ? 0xFFE0 : colours::kBlue;
    DrawAt(*this, 10, y, "生活技能:", colour, 100);
    DrawRightAligned(*this, 150, y, kSkillNames[k], colour);
    DrawRightAligned(*this, 185, y, IntToStr(LifeSkillLevel[static_cast<std::size_t>(k)]), colour);
    DrawRightAligned(*this, 244, y, IntToStr(LifeSkillExp[static_cast<std::size_t>(k)]), colour);
  }
}

void Tmox_PetSkillForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tmox_PetSkillForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t k = RowAt(x, y);
  if (k < 0)
    return;
  Tty_Pet *pet = OwnPetFollower();
  // The test reads the pet itself and not the copy made by Open. A refusal leaves the window open,
  // and its line starts with the pet's name, or with nothing when there is no pet.
  if (!pet || pet->LifeSkillExp[static_cast<std::size_t>(k)] <= 0) {
    SystemNote((pet ? pet->Name : std::string()) + kSkillRefusals[k]);
    ChosenSkill = -1;
    return;
  }
  // The mark on the pet has to be set before the next window is opened below; the row index is the
  // skill's index in WorkKind too.
  pet->WorkKind[static_cast<std::size_t>(k)] = 1;
  ChosenSkill = k;
  // Nothing of this window is read once it is on its way out.
  CloseAndFree();
  OpenPetLifeSkillForm();
}

// ---- the life-skill choice ----

Tmox_SelSkillForm::Tmox_SelSkillForm() {
  SetBounds(300, 200, 254, 240);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add002");
  CloseButton = MakeButton<Tzu_Button>(this, 90, 198, 48, 20, IsSimplifiedText(false) ? "flw003s" : "flw003");
  CloseButton->Visible = true;
  CloseButton->Enabled = true;
  CloseButton->OnClick = [this] { CloseAndFree(); };
}

Tmox_SelSkillForm::~Tmox_SelSkillForm() {
  if (mox_SelSkillForm == this)
    mox_SelSkillForm = nullptr;
}

void Tmox_SelSkillForm::Open() {
  Focus(this);
  Modal(true, this);
}

void Tmox_SelSkillForm::CloseAndFree() {
  if (mox_SelSkillForm == this)
    mox_SelSkillForm = nullptr;
  FreePetSkillWindow(this);
}

// The hot area grows with the entry's text at 12 pixels a byte: an entry of 12 bytes reaches 144
// pixels to the right of its start. Entries stand 23 pixels apart and are 16 high.
int32_t Tmox_SelSkillForm::EntryAt(int32_t x, int32_t y) const {
  for (int32_t k = 0; k < 6; ++k) {
    const int32_t left = Left + 28, top = Top + 45 + 23 * k;
    const int32_t right = left + 12 * static_cast<int32_t>(std::char_traits<char>::length(kSkillChoices[k]));
    if (x >= left && x < right && y >= top && y < top + 16)
      return k;
  }
  return -1;
}

void Tmox_SelSkillForm::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  DrawAt(*this, 38, 20, "请选择Q宝要开发的技能", colours::kBlue, 252, 12);
  const int32_t hovered = zu_MenuHandler ? EntryAt(zu_MenuHandler->MouseX, zu_MenuHandler->MouseY) : -1;
  for (int32_t k = 0; k < 6; ++k)
    DrawAt(*this, 28, 45 + 23 * k, kSkillChoices[k], k == hovered ? 0xF800 : colours::kBlue, 200, 16);
}

void Tmox_SelSkillForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void Tmox_SelSkillForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t k = EntryAt(x, y);
  if (k < 0)
    return;
  // Experience above zero is what counts as having the skill, so a known skill is refused here
  // without a request and the window stays open for another choice.
  if (zu_Role && zu_Role->GetPetLifeSkillExp(k + 1) > 0) {
    SystemNote("你的Q宝已开发过此生活技能");
    return;
  }
  // The request is a single byte with the skill's number from 1: the third entry, k = 2, sends 3.
  // The window closes without waiting for the answer.
  if (zu_MsgSender)
    zu_MsgSender->SendTrainPetSkill(std::string(1, static_cast<char>(k + 1)));
  CloseAndFree();
}

void OpenPetSkillForm() { formkit::EnsureWindow(mox_PetSkillForm).Open(); }

void ShowPetSkillChoice() { formkit::EnsureWindow(mox_SelSkillForm).Open(); }

} // namespace zu
