/*
 * Lets the player pick a ship part and either make it alone or hire someone nearby for a salary.
 * Open copies the usable parts into List, and FirstShown, Chosen and the click test all work with
 * indexes into that copy. Making it alone checks materials and skills and sends at once; hiring
 * passes through two prompts, for the name and then the salary, before sending the same kind of
 * request. Each prompt answers through the global pointer, because the window may have closed in
 * the meantime. Close also ends the making state of the ship window and gives the stock bar its
 * controls back.
 */
#include "base/chat_out.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/sea/sailing_kit.h"
#include "features/sea/trav_boatmenutemp.h"
#include "features/sea/trav_buildship.h"
#include "features/sea/trav_shipwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/system/zu_formkit.h"
#include "text/textmode.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

using namespace sailing;

// A plain pointer that owns nothing: Close hands the window to QueueFree, and the pointer is
// cleared before that.
TRav_DoShipItem *Rav_DoShipItem = nullptr;

namespace {

// Rows on one page. FirstShown moves in steps of this size, which is why an index modulo 13 gives
// the row on screen; the 12 in PageDown is this number less one.
constexpr int32_t kMakingRows = 13;

std::string MaterialName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

void Label(const Tzu_Form &w, int32_t x, int32_t y, const std::string &text, uint16_t colour, int32_t width) {
  formkit::PutText(kFontSmall, w.Left + x, w.Top + y, 0, colour, 0, width, 18, text);
}

// The stock bar's chat and right-hand row arrows give way to the window.
void ShowBarControls(bool show) {
  TRav_BuildStock *bar = Rav_BuildStock;
  if (!bar)
    return;
  if (bar->ChannelButton)
    bar->ChannelButton->SetVisible(show);
  if (bar->ChatEditor)
    bar->ChatEditor->SetVisible(show);
  if (bar->MiddleRightButton)
    bar->MiddleRightButton->SetVisible(show);
  if (bar->LowerRightButton)
    bar->LowerRightButton->SetVisible(show);
}

} // namespace

TRav_DoShipItem::TRav_DoShipItem() {
  SetBorderWidth(0);
  SetBounds(200, 25, 399, 507);
  Picture = -1;
  const bool simplified = IsSimplifiedText(false);
  HireButton = formkit::MakeButton<Tzu_Button>(this, 115, 387, 64, 28, simplified ? "seaf34s" : "seaf34");
  HireButton->OnClick = [this] { Hire(); };
  HireButton->SetVisible(true);
  MakeButton = formkit::MakeButton<Tzu_Button>(this, 225, 387, 64, 28, simplified ? "seaf35s" : "seaf35");
  MakeButton->OnClick = [this] { MakeMyself(); };
  MakeButton->SetVisible(true);
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(317, 5, 23, 23);
  CloseButton->Picture = Canvas().PictureIndex("seaf20");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { Close(); };
  PageUpButton = formkit::MakeButton<Tzu_Button>(this, 51, 423, 39, 37, "seaf15");
  PageUpButton->OnClick = [this] { PageUp(); };
  PageUpButton->SetVisible(true);
  PageDownButton = formkit::MakeButton<Tzu_Button>(this, 310, 423, 39, 37, "seaf16");
  PageDownButton->OnClick = [this] { PageDown(); };
  PageDownButton->SetVisible(true);
  Enabled = true;
  SetVisible(true);
}

TRav_DoShipItem::~TRav_DoShipItem() {
  // Close may already have cleared the pointer, and a new window may have been stored in it before
  // the queued one is destroyed. The comparison keeps the old window from wiping out the new one's
  // pointer.
  if (Rav_DoShipItem == this)
    Rav_DoShipItem = nullptr;
}

// Records with code 0 or 66 or with no durability are left out. The rest are copied, so later
// changes to PartTable do not shift the indexes held here. Without a ship window the list is
// empty.
void TRav_DoShipItem::FillList() {
  List.clear();
  if (Rav_BuildShip)
    for (const TShipPartRec &r : Rav_BuildShip->PartTable)
      if (r.Code != 0 && r.Code != 66 && r.Durability != 0)
        List.push_back(r);
}

void TRav_DoShipItem::Open() {
  FillList();
  // An empty list gives -1, which keeps PageDown from moving off the first page.
  LastIndex = static_cast<int32_t>(List.size()) - 1;
  ShowBarControls(false);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TRav_DoShipItem::Close() {
  TRav_DoShipItem *w = Rav_DoShipItem;
  if (!w)
    return;
  // Cleared first, so a prompt answer that comes after this point finds no window and does
  // nothing.
  Rav_DoShipItem = nullptr;
  if (Rav_BuildShip) {
    Rav_BuildShip->Making = false;
    Rav_BuildShip->MakingPicture.reset();
  }
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::QueueFree(w);
  ShowBarControls(true);
  // Must follow ShowBarControls(true), which has just made the lower right button visible again;
  // for ship kind 1 both lower buttons are to stay hidden.
  if (Rav_BuildStock && Rav_BuildShip && Rav_BuildShip->ShipKind == 1) {
    Rav_BuildStock->LowerLeftButton->SetVisible(false);
    Rav_BuildStock->LowerRightButton->SetVisible(false);
  }
}

void TRav_DoShipItem::PageUp() {
  if (FirstShown >= 1)
    FirstShown -= kMakingRows;
}

void TRav_DoShipItem::PageDown() {
  // Moves on only if there is a part beyond this page. With 20 parts LastIndex is 19: from 0, 12 <
  // 19 leads to 13, and from there 25 < 19 fails. Exactly 13 parts stay on one page.
  if (FirstShown + 12 < LastIndex)
    FirstShown += kMakingRows;
}

// Returns an index into List, not a row on screen, or -1 for a miss. Index 15 on the second page
// is row 2, at Top + 124. Only the name itself is clickable, at 8 pixels per byte, matching
// Render.
int32_t TRav_DoShipItem::RowAt(int32_t x, int32_t y) const {
  int32_t found = -1;
  for (int32_t i = FirstShown; i < FirstShown + kMakingRows && i < static_cast<int32_t>(List.size()); ++i) {
    const int32_t r = i % kMakingRows;
    const int32_t top = Top + 80 + 22 * r;
    const int32_t width = 8 * static_cast<int32_t>(List[static_cast<std::size_t>(i)].Name.size());
    if (Within(x, y, Left + 55, top, Left + 55 + width, top + 16))
      found = i;
  }
  return found;
}

void TRav_DoShipItem::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t i = RowAt(x, y);
  // A click beside the names keeps the earlier choice.
  if (i < 0)
    return;
  Chosen = i;
  if (Rav_BuildShip)
    Rav_BuildShip->LoadMakingPicture(List[static_cast<std::size_t>(i)].Code);
}

// Chosen must be a valid index, as it is used unchecked; MakeMyself tests for a negative one
// first. Empty slots are skipped wherever they stand, and the first shortage is reported alone.
bool TRav_DoShipItem::HasMaterials() {
  const TShipPartRec &r = List[static_cast<std::size_t>(Chosen)];
  for (std::size_t m = 0; m < 5; ++m) {
    if (r.MaterialItem[m] == 0)
      continue;
    if (!zu_Role || !zu_Role->CompareItemCount(r.MaterialItem[m], 0, r.MaterialCount[m])) {
      SystemNote(MaterialName(r.MaterialItem[m]) + "原料不够");
      return false;
    }
  }
  return true;
}

bool TRav_DoShipItem::HasSkills() {
  const TShipPartRec &r = List[static_cast<std::size_t>(Chosen)];
  for (std::size_t s = 0; s < 3; ++s) {
    const uint8_t skill = r.SkillIndex[s];
    if (skill == 0)
      continue;
    if (OwnBaseSkillLevel(skill) < r.SkillLevel[s]) {
      // Names are looked up only for skills up to 11; a higher index still fails the check, but
      // the note then lacks the name.
      SystemNote(std::string(skill <= 11 ? BaseSkillNames[skill] : "") + "技能不足");
      return false;
    }
  }
  return true;
}

void TRav_DoShipItem::MakeMyself() {
  if (Chosen < 0 || !Rav_BuildShip || Rav_BuildShip->CaptainWork != 0)
    return;
  // Materials are tested first, so a player short of both sees only the note on materials.
  if (!HasMaterials() || !HasSkills())
    return;
  // The request holds the worker's role id, ship number, part code and salary. Working alone means
  // sending the player's own id with salary 0; OnSalaryEntered fills the same fields for a hired
  // worker.
  SendShip(2,
           I32(OwnRole()) + U8(Rav_BuildShip->ShipNumber) + U8(List[static_cast<std::size_t>(Chosen)].Code) + I32(0));
  Close();
}

void TRav_DoShipItem::Hire() {
  if (Chosen < 0)
    return;
  if (NearbyRoleIds(255).empty()) {
    SystemNote("码头附近无人可邀请");
    return;
  }
  // A name prompt that is already open is left to finish instead of being replaced.
  if (Rav_TextInputForm)
    return;
  TRav_TextInputForm *prompt = OpenNamePrompt(3);
  // The worker is to be selected, so typing into the name field is turned off.
  if (prompt->Editor)
    prompt->Editor->Editable = false;
  prompt->AskText("请选择要帮你做「" + List[static_cast<std::size_t>(Chosen)].Name + "」物件的人？",
                  [](bool ok, const std::string &name) {
                    if (Rav_DoShipItem)
                      Rav_DoShipItem->OnWorkerNamed(ok, name);
                  });
}

void TRav_DoShipItem::OnWorkerNamed(bool ok, const std::string &name) {
  if (!ok || name.empty())
    return;
  // Kept in the window because the salary callback delivers only a number; OnSalaryEntered needs
  // the name to find the player's id.
  WorkerName = name;
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("请输入你愿意付给" + name + "多少薪水？", 0, [](bool ok2, int32_t number) {
      if (Rav_DoShipItem)
        Rav_DoShipItem->OnSalaryEntered(ok2, number);
    });
}

void TRav_DoShipItem::OnSalaryEntered(bool ok, int32_t number) {
  // A negative salary closes the window, and this is tested before ok, so it holds whichever way
  // the prompt ended.
  if (number < 0) {
    Close();
    return;
  }
  if (!ok || Chosen < 0 || !Rav_BuildShip)
    return;
  int32_t id = 0;
  // The name becomes an id only now. If the player is no longer known, nothing is sent and the
  // window stays open.
  if (!KnownPlayerId(WorkerName, id))
    return;
  SendShip(2, I32(id) + U8(Rav_BuildShip->ShipNumber) + U8(List[static_cast<std::size_t>(Chosen)].Code) + I32(number));
  Close();
}

void TRav_DoShipItem::Paint() {
  // Nothing is painted until a part is chosen; the upper bound also guards against an index past
  // the end of the list.
  if (Chosen < 0 || Chosen >= static_cast<int32_t>(List.size()))
    return;
  const TShipPartRec &r = List[static_cast<std::size_t>(Chosen)];
  Label(*this, 160, 208, "耐久度：", 0x07E0, 96);
  Label(*this, 224, 208, IntToStr(r.Durability), 0xFFFF, 96);
  Label(*this, 160, 228, "需要材料：", 0x07E0, 96);
  // Counts the pixels used so far, 20 per line, so that later blocks close up when slots are
  // empty. Two materials leave it at 40, which puts the next heading at 228 + 40 = 268.
  int32_t offset = 0;
  for (std::size_t m = 0; m < 5; ++m) {
    if (r.MaterialItem[m] == 0)
      continue;
    Label(*this, 240, 228 + offset, MaterialName(r.MaterialItem[m]) + "x" + IntToStr(r.MaterialCount[m]), 0xFFFF, 160);
    offset += 20;
  }
  if (r.SkillIndex[0] != 0) {
    Label(*this, 160, 228 + offset, "需要技能：", 0x07E0, 96);
    for (std::size_t s = 0; s < 3; ++s) {
      const uint8_t skill = r.SkillIndex[s];
      if (skill == 0)
        continue;
      Label(*this, 240, 228 + offset,
            std::string(skill <= 11 ? BaseSkillNames[skill] : "") + " " + IntToStr(r.SkillLevel[s]) + " 级", 0xFFFF,
            160);
      offset += 20;
    }
  }
  if (r.Power != 0) {
    Label(*this, 160, 228 + offset, "影响动力：", 0x07E0, 96);
    Label(*this, 240, 228 + offset, IntToStr(r.Power), 0xFFFF, 96);
    offset += 20;
  }
  if (r.Load != 0) {
    Label(*this, 160, 228 + offset, "置入量：", 0x07E0, 96);
    Label(*this, 224, 228 + offset, IntToStr(r.Load), 0xFFFF, 96);
  }
}

void TRav_DoShipItem::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  // Stops at the end of the page or of the list, whichever comes first, so a last page may be
  // short.
  for (int32_t i = FirstShown; i < FirstShown + kMakingRows && i < static_cast<int32_t>(List.size()); ++i) {
    const std::string &name = List[static_cast<std::size_t>(i)].Name;
    const int32_t x = Left + 55, y = Top + 80 + 22 * (i % kMakingRows);
    const bool over = Within(handler.MouseX, handler.MouseY, x, y, x + 8 * static_cast<int32_t>(name.size()), y + 16);
    formkit::PutText(kFontSmall, x, y, 0, over ? 0x07FF : 0xFFE0, over ? 0x001F : 0, 160, 18, name);
    // Chosen is a list index, so the mark disappears on other pages and returns with its own. The
    // name is drawn a second time to cover the normal colours.
    if (i == Chosen)
      formkit::PutText(kFontSmall, x, y, 0, 0x07FF, 0x001F, 160, 18, name);
  }
  if (Within(handler.MouseX, handler.MouseY, Left, Top, Left + Width, Top + Height))
    handler.Hover = this;
  RenderChildren(handler);
}

} // namespace zu
