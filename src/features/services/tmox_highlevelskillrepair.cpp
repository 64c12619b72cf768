// The repair window for advanced equipment and the server's moves of the
// exchange (message 189 sub-codes 11 to 17).
#include "features/services/tmox_highlevelskillrepair.h"

#include <initializer_list>
#include <utility>

#include "base/chat_out.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

// Set by AskRepairByPlayer and set back to null by EndRepair, Confirm or the destructor. The
// server handlers test it before touching the window, so it must be cleared before the window is
// queued for freeing.
Tmox_HighLevelSkillRepair *mox_HighLevelSkillRepair = nullptr;

namespace {

// Equals the 4 rows by 3 columns that CrystalGrid is built with; change the two together.
constexpr int32_t kMaxCrystals = 12;

struct TRange {
  uint16_t first, last;
};

// Both ends of a range count as inside, so a single id is written as a range with equal ends, such
// as {34361, 34361}.
bool InAny(uint16_t id, std::initializer_list<TRange> ranges) {
  for (const TRange &r : ranges)
    if (id >= r.first && id <= r.last)
      return true;
  return false;
}

// The ice crystal of an item, by its product id.
struct TIceCrystal {
  uint16_t crystal;
  const char *name;
  // An initializer_list only views its ranges and does not own them. The entries stay valid
  // because they live in the static table below; one built in a function and returned would
  // dangle.
  std::initializer_list<TRange> products;
};

// The sun, moon and star weapons are listed id by id, while the armour and ornaments of those
// series come in runs of eight. Product 34363 gives crystal 16312 and 34505 gives 16314; an id in
// a gap, such as 34115, has no entry.
const TIceCrystal kIceCrystals[] = {
    {16307,
     "冰系武器修复晶",
     {{34101, 34110}, {34121, 34130}, {34141, 34150}, {34161, 34170}, {34181, 34190}, {34201, 34210}}},
    {16308, "冰系防具修复晶", {{34221, 34230}, {34241, 34250}, {34301, 34310}, {34321, 34330}, {34341, 34350}}},
    {16309, "冰系饰品修复晶", {{34261, 34270}, {34281, 34290}}},
    {16310,
     "日冰武器修复晶",
     {{34361, 34361}, {34381, 34381}, {34401, 34401}, {34421, 34421}, {34441, 34441}, {34461, 34461}}},
    {16311,
     "月冰武器修复晶",
     {{34362, 34362}, {34382, 34382}, {34402, 34402}, {34422, 34422}, {34442, 34442}, {34462, 34462}}},
    {16312,
     "星冰武器修复晶",
     {{34363, 34363}, {34383, 34383}, {34403, 34403}, {34423, 34423}, {34443, 34443}, {34463, 34463}}},
    {16313, "日冰防具修复晶", {{34481, 34488}, {34541, 34548}, {34721, 34728}, {34781, 34788}, {34841, 34848}}},
    {16314, "月冰防具修复晶", {{34501, 34508}, {34561, 34568}, {34741, 34748}, {34801, 34808}, {34861, 34868}}},
    {16315, "星系防具修复晶", {{34521, 34528}, {34581, 34588}, {34761, 34768}, {34821, 34828}, {34881, 34888}}},
    {16316, "日系饰品修复晶", {{34601, 34608}, {34661, 34668}}},
    {16317, "月系饰品修复晶", {{34621, 34628}, {34681, 34688}}},
    {16318, "星系饰品修复晶", {{34641, 34648}, {34701, 34708}}},
};

// The result points into the static table, so callers may keep it but must not free it. They have
// to handle null for a product without an entry.
const TIceCrystal *IceCrystalOf(uint16_t product) {
  for (const TIceCrystal &c : kIceCrystals)
    if (InAny(product, c.products))
      return &c;
  return nullptr;
}

// The second-set skill that repairs a product: 7 sword casting (weapons),
// 3 tailoring (armour), 1 craftsman (ornaments); -1 for anything else.
int32_t RepairSkillOf(uint16_t product) {
  // These ranges are wider than those of the crystal table and span its gaps: 34235 yields skill 3
  // here although IceCrystalOf finds nothing for it. The number returned is used as an index into
  // SecondLifeSkills.
  if (InAny(product, {{34101, 34110},
                      {34121, 34130},
                      {34141, 34150},
                      {34161, 34170},
                      {34181, 34190},
                      {34201, 34210},
                      {34361, 34463}}))
    return 7;
  if (InAny(product, {{34221, 34250}, {34301, 34350}, {34481, 34588}, {34721, 34888}}))
    return 3;
  if (InAny(product, {{34261, 34290}, {34601, 34708}}))
    return 1;
  return -1;
}

// Without a message sender the request is dropped silently; the callers get no result to act on.
void SendRepair(uint8_t subCode, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendRepairCommand(subCode, data);
}

// Packs the five bytes shared by the crystal and given-item requests: id and value with the low
// byte first, then quality. Id 16307 (0x3FB3), value 1 and quality 5 become B3 3F 01 00 05.
std::string ItemFields(uint16_t itemId, uint16_t value, uint8_t quality) {
  std::string d;
  PutU16LE(d, itemId);
  PutU16LE(d, value);
  d += static_cast<char>(quality);
  return d;
}

// Both roles are read from the flags on mox_HighLevelSkill at the moment of the call. Without that
// object both answers are false, and code that only asks IsRepairer then treats this side as the
// customer.
bool IsRepairer() { return mox_HighLevelSkill && mox_HighLevelSkill->invitationSent != 0; }
bool InvitedSelf() { return mox_HighLevelSkill && mox_HighLevelSkill->invitedSelf != 0; }

void ClearInvitation() {
  if (mox_HighLevelSkill)
    mox_HighLevelSkill->invitationSent = mox_HighLevelSkill->invitedSelf = 0;
}

TRav_Grid *MakeGrid(Tmox_HighLevelSkillRepair *owner, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t rows,
                    uint8_t columns, const char *background, const char *caption) {
  auto *g = new TRav_Grid(owner);
  g->SetBounds(x, y, w, h);
  g->SetBackgroundPicture(background);
  g->Build(rows, columns, 2, 0);
  // The caption is more than a label: the drop handlers receive it as the source of a dragged
  // item, and DropOnBag picks its request by comparing it.
  g->Caption = caption;
  return g;
}

bool GridHasItems(TRav_Grid *g) {
  if (!g)
    return false;
  for (int32_t i = 0; i < g->CellCount(0); ++i)
    if (const TGridCell *c = g->Cell(0, i); c && c->itemId != 0)
      return true;
  return false;
}

} // namespace

Tmox_HighLevelSkillRepair::Tmox_HighLevelSkillRepair() {
  EnsureComPosTable();
  SetBounds(160, 30, 570, 449);
  Picture = GuiCanvas().PictureIndex("lote06");
  Visible = false;
  Enabled = true;
  ScrollPicture = GuiCanvas().PictureIndex("itmscrl");
  SkillPicture = GuiCanvas().PictureIndex("advskl04");

  formkit::PlaceShownButtons(this, {{&CloseButton, 543, 10, 16, 16, "cls002"},
                                    {&ConfirmButton, 290, 280, 76, 30, "pad015"},
                                    {&CancelButton, 290, 355, 76, 30, "pad016"},
                                    {&FeeButton, 513, 407, 35, 17, "seaf46"}});
  CloseButton->OnClick = [this] { Cancel(); };
  CancelButton->OnClick = [this] { Cancel(); };
  ConfirmButton->OnClick = [this] { Confirm(); };
  FeeButton->OnClick = [this] { PayFee(); };
  // The role is sampled once here for the fee controls and NoSwap, whereas the drop handlers ask
  // again at every drop. A role that changes while the window is open therefore does not change
  // the fee controls.
  const bool repairer = IsRepairer();
  FeeButton->Enabled = !repairer;

  BagGrid = new TRav_Grid(this);
  BagGrid->SetBounds(24, 248, 232, 168);
  BagGrid->SetBackgroundPicture("market03");
  BagGrid->Build(0, 0, 0, 0);
  BagGrid->FillFromRole();
  ItemCell = MakeGrid(this, 58, 85, 44, 44, 1, 1, "itmcell", "RepairItem");
  ItemCell->NoSwap = true;
  CrystalGrid = MakeGrid(this, 360, 30, 126, 168, 4, 3, "advskl03", "RepairNeedItems");
  GivenGrid = MakeGrid(this, 410, 236, 84, 162, 4, 2, "advskl02", "GivenItems");
  if (repairer)
    GivenGrid->NoSwap = true;

  FeeEditor = new Tzu_Editor(this);
  FeeEditor->SetBounds(412, 405, 102, 23);
  // Eight characters allow at most 99999999, which fits the int32_t that PayFee parses into.
  FeeEditor->SetMaxLength(8);
  FeeEditor->SetInputMode(1);
  FeeEditor->Picture = GuiCanvas().PictureIndex("seaf18");
  FeeEditor->FontColor = 0xFFE0;
  FeeEditor->BackColor = 0;
  FeeEditor->Editable = !repairer;
  // The box opens empty, so the fee the customer types is the text shown;
  // only a refused fee puts "0" back.
  FeeEditor->Visible = FeeEditor->Enabled = true;

  ItemCell->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, uint16_t, const std::string &) {
    // A side that sent the invitation and was not itself invited is the repairer, who may not
    // place the item to be repaired.
    if (!InvitedSelf() && IsRepairer())
      return false;
    return DropRepairItem(id, value, extra);
  };
  CrystalGrid->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, uint16_t,
                                    const std::string &from) {
    // A drag that starts in this same grid only rearranges it, so it is allowed without a request;
    // anything from elsewhere has to pass DropCrystal.
    return from == CrystalGrid->Caption || DropCrystal(id, value, extra);
  };
  GivenGrid->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, uint16_t,
                                  const std::string &from) {
    // Only the customer's side may offer items; the repairer sees this grid filled by
    // ChangeRepairCrystal.
    if (IsRepairer())
      return false;
    return from == GivenGrid->Caption || DropGiven(id, value, extra);
  };
  BagGrid->OnDropQuery = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, uint16_t,
                                const std::string &from) { return DropOnBag(id, value, from, extra); };
}

// The comparison matters because freeing is queued: by the time this window is destroyed, a new
// exchange may already have stored another window in the global, and that one must survive.
Tmox_HighLevelSkillRepair::~Tmox_HighLevelSkillRepair() {
  if (mox_HighLevelSkillRepair == this)
    mox_HighLevelSkillRepair = nullptr;
}

void Tmox_HighLevelSkillRepair::Show() {
  SetVisible(true);
  if (!zu_MenuHandler)
    return;
  // The repairer cannot edit the fee, so the keyboard focus goes to the window itself instead of
  // the editor.
  if (IsRepairer())
    zu_MenuHandler->SetFocus(this);
  else
    zu_MenuHandler->SetFocus(FeeEditor);
  zu_MenuHandler->SetModal(true, this);
}

void Tmox_HighLevelSkillRepair::EndRepair() {
  // The flags and the partner are cleared before the window is looked for, because after Confirm
  // the window is already gone while the exchange still has to be ended.
  ClearInvitation();
  if (mox_HighLevelSkill)
    mox_HighLevelSkill->repairPartner = 0;
  Tmox_HighLevelSkillRepair *w = mox_HighLevelSkillRepair;
  if (!w)
    return;
  // The global is cleared first, so server moves arriving before the queued free find no window
  // and leave this one alone.
  mox_HighLevelSkillRepair = nullptr;
  formkit::CloseAndQueueFree(w);
}

// Ids in the shared groups are reduced to the first id of their group before the lookup. For 34505
// the offset is 24, 24 % 20 is 4, and 4 is below 8, so 34501 is looked up; for 34490 the remainder
// is 9 and the id is used unchanged. When nothing is found, `out` is left untouched.
bool Tmox_HighLevelSkillRepair::RecipeOfItem(uint16_t itemId, TComPosRecipeRec &out) {
  uint16_t product = itemId;
  // The twenty-one groups of eight from 34481 share their first id's recipe.
  if (itemId >= 34481 && itemId <= 34888 && (itemId - 34481) % 20 < 8)
    product = static_cast<uint16_t>(itemId - (itemId - 34481) % 20);
  const TComPosRecipeRec *r = EnsureComPosTable().Find(product);
  if (!r)
    return false;
  out = *r;
  return true;
}

// Checks the item locally, then asks the server with sub-code 12. The recipe is stored before the
// checks because the later ones and the request itself read it.
bool Tmox_HighLevelSkillRepair::DropRepairItem(uint16_t itemId, uint16_t value, uint8_t durability) {
  TComPosRecipeRec recipe;
  if (RecipeOfItem(itemId, recipe))
    Recipe = recipe;
  const ItemTableRecord &item = ItemRecordOf(itemId);
  if (item.kind() != 11) {
    SystemNote("此物品非进阶武器防具饰品工具 无法修复");
    return false;
  }
  // An undamaged item is refused, and the recipe is emptied with it so that HelpText shows nothing
  // and DropCrystal takes no crystals for it.
  if (durability == item.maxDurability()) {
    SystemNote("此物品尚未损害 无法修复");
    Recipe = TComPosRecipeRec{};
    return false;
  }
  // ItemClass divides this id by 10000, so passing the check means class 21 or higher: 210000
  // gives 21, while 209999 would give 20.
  if (Recipe.Skills[0].SkillId <= 209999) {
    SystemNote("此物品非进阶物品 无法修复");
    return false;
  }
  std::string d;
  PutU16LE(d, itemId);
  PutU16LE(d, value);
  d += static_cast<char>(durability);
  // The request carries the recipe's record number in the table, not its id, after the id, value
  // and durability: seven bytes in all.
  PutU16LE(d, EnsureComPosTable().RecordNumberOf(Recipe.RecipeId));
  SendRepair(12, d);
  return true;
}

// Counts occupied cells, not kinds, so two cells holding the same crystal count as two.
int32_t Tmox_HighLevelSkillRepair::CrystalCount() const {
  int32_t n = 0;
  for (int32_t i = 0; i < CrystalGrid->CellCount(0); ++i)
    if (const TGridCell *c = CrystalGrid->Cell(0, i); c && c->itemId != 0)
      ++n;
  return n;
}

bool Tmox_HighLevelSkillRepair::DropCrystal(uint16_t itemId, uint16_t value, uint8_t quality) {
  // This test has to come before CrystalFits, which accepts any id when the recipe belongs to no
  // class it knows.
  if (Recipe.RecipeId == 0) {
    SystemNote("尚未放入所要修的物品");
    return false;
  }
  if (!CrystalFits(itemId)) {
    SystemNote("修复所需物品不符");
    return false;
  }
  if (CrystalCount() > kMaxCrystals) {
    SystemNote("修复晶已经足够");
    return false;
  }
  SendRepair(13, ItemFields(itemId, value, quality));
  return true;
}

bool Tmox_HighLevelSkillRepair::TakeCrystal(uint16_t itemId, uint16_t value, uint8_t quality) {
  SendRepair(14, ItemFields(itemId, value, quality));
  return true;
}

// The leading byte tells the two directions of sub-code 15 apart: 1 offers an item and 2 takes it
// back. ChangeRepairCrystal reads the same two values when the server reports the other side's
// move.
bool Tmox_HighLevelSkillRepair::DropGiven(uint16_t itemId, uint16_t value, uint8_t quality) {
  SendRepair(15, std::string(1, '\x01') + ItemFields(itemId, value, quality));
  return true;
}

bool Tmox_HighLevelSkillRepair::TakeGiven(uint16_t itemId, uint16_t value, uint8_t quality) {
  SendRepair(15, std::string(1, '\x02') + ItemFields(itemId, value, quality));
  return true;
}

// Routes by the caption of the source grid, so these strings must match those given to MakeGrid in
// the constructor. An item from any other source moves without a request.
bool Tmox_HighLevelSkillRepair::DropOnBag(uint16_t itemId, uint16_t value, const std::string &from, uint8_t quality) {
  if (from == "RepairNeedItems")
    return TakeCrystal(itemId, value, quality);
  if (from == "GivenItems")
    return TakeGiven(itemId, value, quality);
  return true;
}

// For classes 21 to 23 the crystal id is a base plus the recipe level, with levels outside 1 to 5
// refused: class 22 at level 3 needs 61013. Class 25 goes by the table instead, and a product
// without an entry there fits no crystal.
bool Tmox_HighLevelSkillRepair::CrystalFits(uint16_t itemId) const {
  const int32_t level = Recipe.Level;
  switch (ItemClass()) {
  case 21:
    return level >= 1 && level <= 5 && itemId == 61000 + level;
  case 22:
    return level >= 1 && level <= 5 && itemId == 61010 + level;
  case 23:
    return level >= 1 && level <= 5 && itemId == 61020 + level;
  case 25: {
    const TIceCrystal *c = IceCrystalOf(Recipe.RecipeId);
    return c && c->crystal == itemId;
  }
  default:
    // Other classes are not restricted here; the crystal goes into the request as it is.
    return true;
  }
}

bool Tmox_HighLevelSkillRepair::HasRepairSkill() const {
  const int32_t skill = RepairSkillOf(Recipe.RecipeId);
  // A product outside the ranges of RepairSkillOf counts as not repairable, and so does a missing
  // role; the test also keeps -1 from being used as an index.
  if (skill < 0 || !zu_Role)
    return false;
  return zu_Role->SecondLifeSkills[skill].Level >= Recipe.Skills[0].Level;
}

// Class 22 at level 3 yields a text ending in "月系3级修复晶", where each crystal restores a tenth. For
// class 25 each restores 2% and the crystal's name comes from the table, or is left out when there
// is no entry.
std::string Tmox_HighLevelSkillRepair::HelpText() const {
  if (Recipe.RecipeId == 0)
    return std::string();
  switch (ItemClass()) {
  case 21:
  case 22:
  case 23: {
    static const char *const kSeries[3] = {"日系", "月系", "星系"};
    return std::string("每一颗修复晶能修复1成") + " 修复此物品需" + kSeries[ItemClass() - 21] + IntToStr(Recipe.Level) +
           "级修复晶";
  }
  case 25: {
    const TIceCrystal *c = IceCrystalOf(Recipe.RecipeId);
    return std::string("每一颗修复晶能修复2%") + " 修复此物品需" + (c ? c->name : "");
  }
  default:
    return std::string();
  }
}

// Text that is not a number, or a negative one, is ignored without a note; a fee of 0 is sent like
// any other.
void Tmox_HighLevelSkillRepair::PayFee() {
  int32_t fee = 0;
  if (!TryStrToInt(Trim(FeeEditor->Text), fee) || fee < 0)
    return;
  // Both sides are compared as unsigned, so money with the top bit set counts as a large sum and
  // not as a debt. The cast of the fee is harmless because negatives were turned away above.
  // Without a role the fee is refused as unaffordable.
  if (zu_Role && static_cast<uint32_t>(zu_Role->Money) >= static_cast<uint32_t>(fee)) {
    std::string d;
    PutI32LE(d, fee);
    SendRepair(16, d);
    return;
  }
  SystemNote("你身上钱不够");
  FeeEditor->SetText("0");
}

void Tmox_HighLevelSkillRepair::Confirm() {
  if (!GridHasItems(ItemCell)) {
    SystemNote("你尚未放入要修复的物品");
    return;
  }
  // The skill level matters only on the invited side, and only while RepairSkillFlag is set.
  if (zu_CommandForm && zu_CommandForm->RepairSkillFlag != 0 && InvitedSelf() && !HasRepairSkill()) {
    SystemNote("技能等级不足..");
    return;
  }
  SendRepair(17, std::string(1, '\x01'));
  // The flags stay: the server's closing message or the other side's
  // answer ends the exchange.
  Tmox_HighLevelSkillRepair *w = this;
  // The global is dropped before the window is taken down, so later server moves no longer reach
  // it.
  if (mox_HighLevelSkillRepair == w)
    mox_HighLevelSkillRepair = nullptr;
  if (zu_MenuHandler) {
    if (zu_MenuHandler->ModalForm == w)
      zu_MenuHandler->SetModal(false, w);
    zu_MenuHandler->UnregisterForm(w);
    w->SetVisible(false);
    // Freeing is queued because this method runs inside the click handler of ConfirmButton, which
    // belongs to the window; destroying it at once would pull the running handler away.
    zu_MenuHandler->QueueFree(w);
  }
}

// The refusal (17 with byte 2, where Confirm sends byte 1) goes out first, then the local state is
// torn down without waiting for the server.
void Tmox_HighLevelSkillRepair::Cancel() {
  if (zu_CommandForm)
    zu_CommandForm->RepairSkillFlag = 0;
  SendRepair(17, std::string(1, '\x02'));
  EndRepair();
}

// Runs when the server reports the item, so a side that did not drop it itself also gets the
// recipe that CrystalFits, HelpText and HasRepairSkill depend on.
void Tmox_HighLevelSkillRepair::PutRepairItem(uint16_t itemId, uint16_t value, uint8_t quality) {
  ItemCell->AppendItemToPage(1, itemId, value, quality, 1);
  TComPosRecipeRec recipe;
  if (RecipeOfItem(itemId, recipe))
    Recipe = recipe;
}

// Later drawing covers earlier drawing: the background comes first, then the two fixed pictures,
// the grids and last the help text.
void Tmox_HighLevelSkillRepair::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  canvas.DrawPicture(ScrollPicture, true, Left + 484, Top + 30);
  canvas.DrawPicture(SkillPicture, true, Left + 154, Top + 30);
  for (TRav_Grid *g : {BagGrid, ItemCell, CrystalGrid, GivenGrid})
    g->Paint();
  const std::string help = HelpText();
  if (!help.empty())
    canvas.DrawText(0, Left + 170, Top + 46, 0, 0x001F, 0, 128, 20, help, true);
}

void Tmox_HighLevelSkillRepair::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the server's moves ----

void AskRepairByPlayer(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  // The second number is only checked for its sign. The exception leaves before any state has
  // changed.
  if (PayloadI32(p, 4) < 0)
    throw ERangeError("repair value");
  const bool own = zu_Role && roleId == zu_Role->RoleId;
  if (!own) {
    std::string name;
    if (zu_PlayerManager) {
      const int32_t i = zu_PlayerManager->IndexOfId(roleId);
      if (const Tzu_Player *player = i >= 0 ? zu_PlayerManager->GetPlayer(i) : nullptr)
        name = player->GetName();
    }
    // The note is shown even when the player is not in the registry; the name is then simply
    // empty.
    SystemNote(name + "要修复你的物品");
  }
  // ReportRepairSessionState compares against this id to decide whether a state message concerns
  // the exchange.
  if (mox_HighLevelSkill)
    mox_HighLevelSkill->repairPartner = roleId;
  // A window that is already open is reused with its contents; a second request only shows and
  // focuses it again.
  if (!mox_HighLevelSkillRepair) {
    mox_HighLevelSkillRepair = new Tmox_HighLevelSkillRepair();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(mox_HighLevelSkillRepair);
  }
  mox_HighLevelSkillRepair->Show();
}

namespace {

void OtherSideCancelled() {
  SystemNote("对方已取消要修复");
  Tmox_HighLevelSkillRepair::EndRepair();
}

// A piece the other side moves in the repair window: the item id, its value
// word and quality from byte `at` on, then 1 while the other side still
// repairs. Without the window nothing happens; once the other side has
// stopped, the repair ends; otherwise `put` takes the piece.
template <typename Put> void TakeMovedPiece(const std::string &p, std::size_t at, Put put) {
  const uint16_t id = PayloadU16(p, at), value = PayloadU16(p, at + 2);
  const uint8_t quality = PayloadU8(p, at + 4), success = PayloadU8(p, at + 5);
  if (!mox_HighLevelSkillRepair)
    return;
  // Any value other than 1 ends the exchange, and the piece that came with it is not placed.
  if (success != 1)
    return OtherSideCancelled();
  put(*mox_HighLevelSkillRepair, id, value, quality);
}

} // namespace

void SetRepairItem(const std::string &p) {
  TakeMovedPiece(p, 0, [](Tmox_HighLevelSkillRepair &w, uint16_t id, uint16_t value, uint8_t quality) {
    w.PutRepairItem(id, value, quality);
  });
}

void SetRepairMaterial(const std::string &p) {
  TakeMovedPiece(p, 0, [](Tmox_HighLevelSkillRepair &w, uint16_t id, uint16_t value, uint8_t quality) {
    w.CrystalGrid->AppendItemToPage(1, id, value, quality, 1);
  });
}

void RemoveRepairMaterial(const std::string &p) {
  // Unlike the moves that go through TakeMovedPiece, this message has no trailing success byte, so
  // it cannot end the exchange.
  const uint16_t id = PayloadU16(p, 0), value = PayloadU16(p, 2);
  const uint8_t quality = PayloadU8(p, 4);
  if (mox_HighLevelSkillRepair)
    mox_HighLevelSkillRepair->CrystalGrid->RemoveItem(id, value, quality, 1, -1);
}

void ChangeRepairCrystal(const std::string &p) {
  const uint8_t op = PayloadU8(p, 0);
  // The operation takes byte 0, so the piece starts at byte 1 and its success byte is byte 6. An
  // operation other than 1 or 2 changes nothing, though a success byte other than 1 still ends the
  // repair.
  TakeMovedPiece(p, 1, [op](Tmox_HighLevelSkillRepair &w, uint16_t id, uint16_t value, uint8_t quality) {
    if (op == 1)
      w.GivenGrid->AppendItemToPage(1, id, value, quality, 1);
    else if (op == 2)
      w.GivenGrid->RemoveItem(id, value, quality, 1, -1);
  });
}

void SetRepairAmount(const std::string &p) {
  const int32_t amount = PayloadI32(p, 0);
  // Rejected before the window is looked up, so a negative fee throws even when no window is open.
  if (amount < 0)
    throw ERangeError("repair fee");
  if (mox_HighLevelSkillRepair)
    mox_HighLevelSkillRepair->FeeEditor->SetText(IntToStr(amount));
}

void ReportRepairSessionState(const std::string &p) {
  const int32_t roleId = PayloadI32(p, 0);
  const uint8_t state = PayloadU8(p, 4);
  const bool own = zu_Role && roleId == zu_Role->RoleId;
  // Only the own side and the partner of the exchange answer it.
  if (!own && (!mox_HighLevelSkill || roleId != mox_HighLevelSkill->repairPartner))
    return;
  // The role is read before the switch because EndRepair and ClearInvitation reset the flags it
  // comes from.
  const bool repairer = IsRepairer();
  switch (state) {
  case 1:
    if (repairer) {
      SystemNote("对方已同意要你修复");
    } else {
      SystemNote("对方已同意要修复");
      // Only the flags are cleared here; repairPartner stays, so later state messages from the
      // partner are still recognised.
      ClearInvitation();
    }
    return;
  case 2:
    if (repairer) {
      // When the message names the own role the refusal came from this side, so the repair ends
      // without a note.
      if (!own)
        SystemNote("对方已拒绝要你修复");
      Tmox_HighLevelSkillRepair::EndRepair();
    } else {
      OtherSideCancelled();
    }
    return;
  case 3:
    // The disconnect note is for the side that stayed; the exchange ends in either case.
    if (!own)
      SystemNote("对方断线 停止修复");
    Tmox_HighLevelSkillRepair::EndRepair();
    return;
  default:
    return;
  }
}

} // namespace zu
