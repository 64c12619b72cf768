// The rules of the crafting window's make and automatic-repeat buttons:
// every check the client can make itself, in a fixed order, each refusing
// with one system line; when all pass, one craft request and the crafting
// cursor animation, whose end crafts again while the repetition runs. Also
// the equipment choice of recipes that transform an owned item and the
// answer to the violet-oil question of item use.
#include "features/services/tdul_comchooseform2.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/hq_values.h"
#include "data/session/workshop_records.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tdul_work.h"
#include "gui/kits/tdul_listbox.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlbar_words.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/inventory/zu_ownbag.h"
#include "net/requests/zu_msgsender.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Checks whether the selected recipe can be crafted and sends the matching request, either once
// from MakeClick or repeatedly from CheckAndCraft. Both work from SelectedRecipeId, look up its
// record number and keep the record in RecipeCopy, so later questions and answers need no second
// lookup. Recipes that transform an owned item send nothing at first: they fill EquipmentChoices,
// show it in Rav_Form, and EquipmentChosen sends the request. In the repetition, AutoRepeatClick
// counts portions and asks, the answers start CheckAndCraft, and CraftActionEnded calls it again
// while AutoRunning is set.
constexpr uint16_t kMaterialPouch = 58099;
constexpr uint16_t kTalisman = 58419;
constexpr uint16_t kVioletOil = 28408;
constexpr int32_t kCraftSlot = 48;
constexpr const char *kTalismanQuestion = "你身上有鬼首明符要使用它吗?";

// Returns void so that the void handlers can write "return Refuse(...)" and leave in one
// statement. It does not touch AutoRunning; callers that must stop the repetition clear it
// themselves.
void Refuse(const char *text) { SystemNote(text); }

// Without a role the shape counts as 0, which lies in neither range, so the answer is false.
bool IsMerchantShape() {
  const int32_t s = zu_Role ? zu_Role->Shape : 0;
  return (s >= 11 && s <= 18) || (s >= 138 && s <= 145);
}

bool TooManyAttributeWeapons() { return CountSpecialWeaponRecords() >= 20; }

// The ranges must match those in PracticeBlockOf: 270 ids are three blocks of 90 and 180 ids are
// two. Ids 61532 to 61543 between them are not practice recipes.
bool IsPracticeRecipe(uint16_t id) { return (id >= 61262 && id <= 61531) || (id >= 61544 && id <= 61723); }

// Group and skill are filled by PracticeBlockOf before the level is read, so the order of the &&
// terms matters. An id outside the practice blocks, or a missing role, gives false.
bool PracticeAtTop(uint16_t id) {
  uint8_t group = 0, skill = 0;
  return PracticeBlockOf(id, group, skill) && zu_Role && zu_Role->GetLifeSkillLevel(group, skill) >= 100;
}

bool IsBuildingRecipe(uint16_t id) { return id >= 49000 && id <= 49499; }

// Takes the record number in the recipe table, not the recipe id. Records 1180 to 1184 fall in the
// gap and cannot draw on the pouch.
bool PouchRecord(uint16_t n) { return (n >= 1064 && n <= 1179) || (n >= 1185 && n <= 1195); }

bool CarriesPouch() { return zu_Role && zu_Role->CountItem(kMaterialPouch) > 0; }

// Every material's count lies in the material pouch store.
bool PouchHoldsAll(const TComPosRecipeRec &r) {
  // The first zero count ends the material list, so later entries are ignored and a recipe without
  // materials passes. The caller must have checked zu_Role.
  for (int k = 0; k < 5 && r.Materials[k].Count != 0; ++k)
    if (zu_Role->MedicineChestCount(r.Materials[k].ItemId) < r.Materials[k].Count)
      return false;
  return true;
}

// Each material at least once in the bag.
bool BagHoldsAll(const TComPosRecipeRec &r) {
  for (int k = 0; k < 5 && r.Materials[k].Count != 0; ++k)
    if (!zu_Role->CompareItemCount(r.Materials[k].ItemId, 0, r.Materials[k].Count))
      return false;
  return true;
}

// The attribute selector of a base life skill's level; -1 for any other
// skill id, whose level this test cannot read.
int32_t BaseSkillSelector(int32_t skillId) {
  if (skillId < 190000 || skillId > 199999)
    return -1;
  // Each step of ten in the skill id moves the selector by two: 190030 gives 19003 - 19000 = 3,
  // then 3 * 2 + 190 = 196. The last digit of the id is dropped by the division.
  return (skillId / 10 - 19000) * 2 + 190;
}

// The organisation rank the recipe asks for is held.
bool RankAllows(const TComPosRecipeRec &r) {
  // Zero means the recipe asks for no rank, so the organisation manager is not consulted.
  if (r.OrgRank == 0)
    return true;
  // A missing manager is treated like a reported rank of -1, and then only recipes asking for 5 or
  // more pass. Otherwise a smaller number is the higher rank: own rank 3 satisfies a recipe asking
  // for 4 but not one asking for 2.
  const int32_t rank = zu_OrgManager ? zu_OrgManager->GetOwnRank() : -1;
  if (rank == -1)
    return r.OrgRank >= 5;
  return rank <= r.OrgRank;
}

void ClearGatheringKind() {
  if (Dul_Work)
    Dul_Work->GatheringKind = 0;
}

// The last three arguments describe the chosen piece of equipment; crafts that transform no owned
// item pass zeros for them.
void SendCraftRequest(uint16_t n, uint16_t itemId, uint16_t value, uint8_t extra) {
  if (zu_MsgSender)
    zu_MsgSender->SendCraft(n, itemId, value, extra);
}

void SendBuildingCraft(uint16_t n) {
  if (zu_MsgSender)
    zu_MsgSender->SendCategory147Command(3, n, std::string());
}

void SendTalisman() {
  if (zu_MsgSender)
    zu_MsgSender->SendCraftRequest57();
}

// The answer arrives later through the callback, so code after a call to Ask runs before the
// player has decided. If the dialog does not exist, the callback is never called and nothing that
// depends on it happens.
void Ask(const std::string &question, std::function<void(bool)> answer) {
  if (!zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(0, question, [answer](bool ok, int32_t) { answer(ok); });
}

} // namespace

// ---- recipe classes ----

bool PracticeBlockOf(uint16_t id, uint8_t &group, uint8_t &skill) {
  static constexpr uint8_t kSkills1[3] = {8, 4, 2}; // 61262.. in blocks of 90
  static constexpr uint8_t kSkills2[2] = {7, 3};    // 61544.. in blocks of 90
  if (id >= 61262 && id <= 61531) {
    const int32_t o = id - 61262;
    skill = kSkills1[o / 90];
    group = static_cast<uint8_t>(o % 90 / 30 + 1);
    return true;
  }
  if (id >= 61544 && id <= 61723) {
    const int32_t o = id - 61544;
    skill = kSkills2[o / 90];
    group = static_cast<uint8_t>(o % 90 / 30 + 1);
    return true;
  }
  return false;
}

bool IsLoadCheckedRecipe(uint16_t id) { return id >= 49501 && id <= 49530; }

namespace {

bool IsArmourFamily(int32_t x) { return x == 11 || x == 12 || x == 13 || x == 14 || x == 15 || x == 18; }

// Each listed id opens a run of four, so 20533 covers 20533 to 20536. MakeClick offers the item
// one id below the recipe, for instance 20532 for recipe 20533.
bool IsBag2Recipe(uint16_t id) {
  static constexpr uint16_t kFirsts[] = {20533, 20632, 20732, 22532, 22632, 22732, 25532, 25632,
                                         25732, 26532, 26632, 26732, 27532, 27633, 27733};
  for (uint16_t f : kFirsts)
    if (id >= f && id <= f + 3)
      return true;
  return false;
}

// x201..x500 of the weapon and armour families.
bool IsBag1Recipe(uint16_t id) { return IsArmourFamily(id / 1000) && id % 1000 >= 201 && id % 1000 <= 500; }

// The item the equipment choice of a bag-1 recipe x201..x500 offers.
uint16_t Bag1ChoiceItem(uint16_t id) {
  const int32_t d = id % 1000;
  const bool first = (d >= 201 && d <= 210) || (d >= 301 && d <= 310) || (d >= 401 && d <= 410);
  return static_cast<uint16_t>(first ? id + 320 : id - 10);
}

// The item the special-armour choice offers.
uint16_t SpecialChoiceItem(uint16_t id) {
  const int32_t d = id % 1000;
  const bool first = (d >= 551 && d <= 560) || (d >= 651 && d <= 660) || (d >= 751 && d <= 760);
  return static_cast<uint16_t>(first ? id - 260 : id - 10);
}

// Both ends are included, so 240000 itself counts. In MakeClick this decides whether the
// special-armour choice and the talisman question are considered at all.
bool AdvancedFirstSkill(int32_t skillId) { return skillId >= 210000 && skillId <= 240000; }

} // namespace

bool IsSpecialArmourRecipe(uint16_t id) {
  const int32_t d = id % 1000;
  return IsArmourFamily(id / 1000) && ((d >= 551 && d <= 600) || (d >= 651 && d <= 700) || (d >= 751 && d <= 800));
}

// Insight and composure lower both thresholds by an eighth of their sum. With a sum of 80, a is
// 10: below 90 Shen the restoring items are used, and at least 20 is needed to craft. Shen is read
// again for the result, so whatever has been restored by then counts.
bool CheckCraftSpirit() {
  if (!zu_Role)
    return false;
  const int32_t a = (zu_Role->Insight + zu_Role->Composure) / 8;
  if (zu_Role->Shen < 100 - a)
    zu_Role->AutoUseShenItems();
  return zu_Role->Shen >= 30 - a;
}

// ---- the make button ----

void TDul_ComChooseForm2::MakeClick() {
  ClearGatheringKind();
  if (SelectedRecipeId == 0 || !zu_Role)
    return;
  // Two clicks closer than 1500 ticks to the last craft action are dropped without a message.
  // CheckAndCraft has no such test, so the repetition is not held back by it.
  if (TicksBetween(CraftActionTime, zu_NowTime) < 1500)
    return;
  const uint16_t id = static_cast<uint16_t>(SelectedRecipeId);
  if (IsMerchantShape())
    return Refuse("商人,不能使用此指令");
  if (TooManyAttributeWeapons())
    return Refuse("「超过数量上限」");
  if (PracticeAtTop(id))
    return Refuse("技能等级已是最高级，无需再练习");
  // Each of these six recipes owns four consecutive words in ControlBarSlotWords. For 49060, k is
  // 2, so words 9 to 12 at indices 8 to 11 are tested and a beast level of at least 2 is needed.
  // The recipe is refused as full only when all four words are nonzero.
  if (id >= 49058 && id <= 49063) {
    const int32_t k = id - 49058;
    bool full = true;
    for (int32_t w = 4 * k + 1; full && w <= 4 * k + 4; ++w)
      full = ControlBarSlotWords.at(static_cast<std::size_t>(w - 1)) != 0;
    if (full)
      return Refuse("「超过数量上限」");
    if (HqBeastLevel < k)
      return Refuse("蛟龙圣兽等级不足");
  }
  if (!CheckCraftSpirit())
    return Refuse("(神不足)脑中一片混乱...");
  const uint16_t n = SelectedRecord();
  if (n == 0)
    return; // no request for a recipe the table does not hold
  // Taking a copy matters because ReleaseComPosTable destroys the records that Record refers to,
  // while the talisman and repetition answers may run later.
  RecipeCopy = EnsureComPosTable().Record(n);
  const uint8_t noTalisman = static_cast<uint8_t>(RecipeCopy.NoTalisman & 0xFF);
  if (!RankAllows(RecipeCopy))
    return Refuse("组织位阶不够");
  if (!MaterialsWaived) {
    // A quotient of zero means the bag holds fewer than one portion. Outside category 58098 this
    // refuses at once, before the pouch below is considered.
    for (int k = 0; k < 5 && RecipeCopy.Materials[k].Count != 0; ++k)
      if (zu_Role->CountItem(RecipeCopy.Materials[k].ItemId) / RecipeCopy.Materials[k].Count == 0 &&
          CategoryCode != 58098)
        return Refuse("原料不够");
    // Bag and pouch are not added together here: either the bag covers every material, or the
    // pouch alone must. AutoRepeatClick, by contrast, sums the two when it counts portions.
    bool enough = BagHoldsAll(RecipeCopy);
    if (!enough && CarriesPouch() && PouchRecord(n))
      enough = PouchHoldsAll(RecipeCopy);
    if (!enough) {
      AutoRunning = 0;
      return Refuse("原料不够");
    }
  }
  // The first skill entry with level zero ends the list. Ids below 10000 are compared as skill
  // levels, ids from 190000 to 199999 through an attribute selector, and ids above 199999 are not
  // tested here.
  for (int k = 0; k < 2 && RecipeCopy.Skills[k].Level != 0; ++k) {
    const int32_t skill = RecipeCopy.Skills[k].SkillId;
    const uint16_t level = RecipeCopy.Skills[k].Level;
    if (skill < 10000) {
      if (!zu_Role->CompareSkillLevel(skill, 0, level)) {
        AutoRunning = 0;
        return Refuse("技能不足");
      }
    } else if (skill <= 199999) {
      const int32_t selector = BaseSkillSelector(skill);
      // Ids from 10000 to 189999 have no selector, and here that alone refuses the craft.
      // CheckAndCraft lets the same ids pass.
      if (selector < 0 || !zu_Role->CompareAttribute(selector, 0, level))
        return Refuse("技能不足");
    }
  }
  if (IsLoadCheckedRecipe(id) && zu_Role->GetCarriedWeight() >= zu_Role->GetMaxLoad())
    return Refuse("负重超载,无法合成");
  // Equipment recipes leave before any request is sent, because the request must name the owned
  // piece. EquipmentChosen sends it once a line is picked.
  if (IsBag2Recipe(id)) {
    if (zu_MenuHandler)
      zu_MenuHandler->QueueHide(this);
    CollectBag2Items(static_cast<uint16_t>(id - 1));
    ShowEquipmentList();
    return;
  }
  if (IsBag1Recipe(id)) {
    if (zu_MenuHandler)
      zu_MenuHandler->QueueHide(this);
    CollectBag1Items(Bag1ChoiceItem(id));
    ShowEquipmentList();
    return;
  }
  if (IsBuildingRecipe(id)) {
    SendBuildingCraft(n);
    ReleaseComPosTable();
  } else {
    // Set before the talisman question, which is skipped for practice recipes. The flag is global
    // and shared with the repetition.
    PracticeFlag = IsPracticeRecipe(id) ? 1 : 0;
    if (AdvancedFirstSkill(RecipeCopy.Skills[0].SkillId)) {
      if (IsSpecialArmourRecipe(id)) {
        if (zu_MenuHandler)
          zu_MenuHandler->QueueHide(this);
        CollectBag1Items(SpecialChoiceItem(id));
        ShowEquipmentList();
        return;
      }
      // The question is asked only when the player carries a talisman, is not practising and the
      // recipe does not forbid it. In that case MakeTalismanAnswer sends the craft request, not
      // this method.
      if (zu_Role->CountItem(kTalisman) > 0 && PracticeFlag == 0 && noTalisman == 0)
        Ask(kTalismanQuestion, [this](bool ok) { MakeTalismanAnswer(ok); });
      else
        SendCraftRequest(n, 0, 0, 0);
      // The window stays open and the recipe table stays loaded.
      if (Rav_Form)
        Rav_Form->SelectedValue = 0;
      return;
    }
    SendCraftRequest(n, 0, 0, 0);
    ReleaseComPosTable();
  }
  CloseAfterCraft();
  if (Rav_Form)
    Rav_Form->SelectedValue = 0;
}

void TDul_ComChooseForm2::MakeTalismanAnswer(bool ok) {
  const uint16_t n = SelectedRecord();
  // The talisman request goes out before the craft request, in the same order as in CheckAndCraft.
  // Answering no still crafts, only without the talisman.
  if (ok)
    SendTalisman();
  if (n != 0)
    SendCraftRequest(n, 0, 0, 0);
  ReleaseComPosTable();
  CloseAfterCraft();
}

// ---- one craft of the automatic repetition ----

void TDul_ComChooseForm2::CheckAndCraft() {
  // Repeats the checks for each round, since spirit, load, materials and skill levels can change
  // between crafts. Shape and the click interval are not tested again.
  ClearGatheringKind();
  if (SelectedRecipeId == 0 || !zu_Role)
    return;
  const uint16_t id = static_cast<uint16_t>(SelectedRecipeId);
  // Clearing AutoRunning is what ends the chain: CraftActionEnded does nothing while it is zero.
  // Use this rather than Refuse for any check added to this method.
  const auto refuse = [this](const char *text) {
    AutoRunning = 0;
    Refuse(text);
  };
  if (TooManyAttributeWeapons())
    return refuse("「超过数量上限」");
  if (IsPracticeRecipe(id)) {
    // Cleared before the level check, so a practice that is refused does not keep the work kind of
    // the previous round. It is set again only after the request has been sent.
    zu_Role->WorkKind = 0;
    if (PracticeAtTop(id))
      return refuse("技能等级已是最高级，无需再练习");
    PracticeFlag = 1;
  } else {
    PracticeFlag = 0;
  }
  if (!CheckCraftSpirit())
    return refuse("(神不足)脑中一片混乱...");
  if (IsLoadCheckedRecipe(id) && zu_Role->GetCarriedWeight() >= zu_Role->GetMaxLoad())
    return refuse("负重超载,无法合成");
  const uint16_t n = SelectedRecord();
  if (n == 0) {
    AutoRunning = 0;
    return;
  }
  RecipeCopy = EnsureComPosTable().Record(n);
  if (!RankAllows(RecipeCopy))
    return refuse("组织位阶不够");
  if (!MaterialsWaived) {
    bool enough = BagHoldsAll(RecipeCopy);
    if (!enough && CarriesPouch() && PouchRecord(n))
      enough = PouchHoldsAll(RecipeCopy);
    if (!enough)
      return refuse("原料不够");
  }
  for (int k = 0; k < 2 && RecipeCopy.Skills[k].Level != 0; ++k) {
    const int32_t skill = RecipeCopy.Skills[k].SkillId;
    const uint16_t level = RecipeCopy.Skills[k].Level;
    if (skill < 10000) {
      if (!zu_Role->CompareSkillLevel(skill, 0, level)) {
        AutoRunning = 0;
        return; // a martial art that falls short stops silently
      }
    } else {
      const int32_t selector = BaseSkillSelector(skill);
      // Advanced and other skill ids have no attribute selector; only base
      // life skills are tested here.
      if (selector >= 0 && !zu_Role->CompareAttribute(selector, 0, level))
        return refuse("技能不足");
    }
  }
  if (IsBuildingRecipe(id)) {
    SendBuildingCraft(n);
  } else {
    // The count is checked each round, so the repetition goes on without talismans once the last
    // one is used up.
    if (UseTalisman && zu_Role->CountItem(kTalisman) > 0)
      SendTalisman();
    SendCraftRequest(n, 0, 0, 0);
  }
  // Reached only when every check has passed. The end of this animation triggers the next round,
  // so a refused craft starts none.
  if (zu_Cursor)
    zu_Cursor->UseCursorFile(2, kCraftSlot, CursorFile);
  uint8_t group = 0, skill = 0;
  if (PracticeFlag && PracticeBlockOf(id, group, skill)) {
    const uint8_t index = zu_Role->IndexOfLifeSkill(group, skill);
    // Only indices 0 to 15 are accepted, giving work kinds 100 to 115; index 3 becomes 103. Any
    // other index leaves WorkKind at the zero set above.
    if (index <= 15)
      zu_Role->WorkKind = static_cast<uint8_t>(index + 100);
  }
}

// ---- the automatic-repeat button ----

void TDul_ComChooseForm2::AutoRepeatClick() {
  const uint16_t id = static_cast<uint16_t>(SelectedRecipeId);
  // Transforming equipment needs a piece chosen by hand for each craft, which the repetition
  // cannot supply.
  if (SelectedRecipeId != 0 && (IsBag2Recipe(id) || IsBag1Recipe(id) || IsSpecialArmourRecipe(id)))
    return Refuse("此装备无法自动合成");
  ClearGatheringKind();
  if (SelectedRecipeId == 0 || !zu_Role)
    return;
  if (!CheckCraftSpirit())
    return Refuse("(神不足)脑中一片混乱...");
  if (IsMerchantShape())
    return Refuse("商人,不能使用此指令");
  const uint16_t n = SelectedRecord();
  if (n == 0)
    return;
  RecipeCopy = EnsureComPosTable().Record(n);
  // Stays at -1 until the first material has been counted, which keeps "no materials" apart from a
  // real minimum.
  int32_t portions = -1;
  if (!MaterialsWaived) {
    const bool pouch = CarriesPouch() && PouchRecord(n);
    for (int k = 0; k < 5 && RecipeCopy.Materials[k].Count != 0; ++k) {
      const TComPosRecipeRec::TMaterial &m = RecipeCopy.Materials[k];
      int32_t have = zu_Role->CountItem(m.ItemId);
      if (pouch) {
        const int32_t stored = zu_Role->MedicineChestCount(m.ItemId);
        if (stored > 0)
          have += stored;
      }
      // The loop condition keeps Count from being zero here. With 25 of one material at 10 each
      // and 12 of another at 4 each, the quotients are 2 and 3, and the scarcer material limits
      // the result to 2 portions.
      const int32_t p = have / m.Count;
      if (p == 0)
        return Refuse("原料不够");
      portions = portions < 0 ? p : std::min(portions, p);
    }
  }
  for (int k = 0; k < 2 && RecipeCopy.Skills[k].Level != 0; ++k) {
    const int32_t skill = RecipeCopy.Skills[k].SkillId;
    const uint16_t level = RecipeCopy.Skills[k].Level;
    if (skill < 10000) {
      if (!zu_Role->CompareSkillLevel(skill, 0, level)) {
        AutoRunning = 0;
        return Refuse("技能不足");
      }
    } else {
      const int32_t selector = BaseSkillSelector(skill);
      if (selector >= 0 && !zu_Role->CompareAttribute(selector, 0, level))
        return Refuse("技能不足");
    }
  }
  if (IsLoadCheckedRecipe(id) && zu_Role->GetCarriedWeight() >= zu_Role->GetMaxLoad())
    return Refuse("负重超载,无法合成");
  // The number only appears in the question. The repetition itself is not limited to it and runs
  // until a check fails or AutoRunning is cleared.
  const int32_t m = MaterialsWaived || portions < 0 ? 0 : portions;
  PracticeFlag = IsPracticeRecipe(id) ? 1 : 0;
  std::string name;
  if (RecipeList) {
    // Selected is relative to the visible page, so the page offset is added: page 2 with 10 rows
    // and selection 3 gives entry 23. With no valid selection the name stays empty and the
    // question is still asked.
    const int32_t row = Page * RowsPerPage + RecipeList->Selected;
    if (RecipeList->Selected >= 0 && row >= 0 && row < static_cast<int32_t>(RecipeList->Items.size()))
      name = RecipeList->Items[static_cast<std::size_t>(row)];
  }
  std::string question;
  if (MaterialsWaived)
    question = "你是否要系统自动帮你逐一合成？";
  else if (id >= 61262 && id <= 61531)
    question = "目前身上有" + IntToStr(m) + "份原料可以练习「" + name + "」，你是否要自动逐一练习？";
  else
    question = "目前身上有" + IntToStr(m) + "份原料可以合成「" + name + "」，你是否要系统自动帮你逐一合成？";
  Ask(question, [this](bool ok) { AutoRepeatAnswer(ok); });
}

void TDul_ComChooseForm2::AutoRepeatAnswer(bool ok) {
  if (!ok)
    return;
  // Reads the RecipeCopy and PracticeFlag left by AutoRepeatClick. When the talisman question is
  // asked, starting the repetition is left to AutoTalismanAnswer.
  if (AdvancedFirstSkill(RecipeCopy.Skills[0].SkillId) && zu_Role && zu_Role->CountItem(kTalisman) > 0 &&
      PracticeFlag == 0) {
    Ask(kTalismanQuestion, [this](bool yes) { AutoTalismanAnswer(yes); });
    return;
  }
  CheckAndCraft();
  AutoRunning = 1;
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(true, this);
}

void TDul_ComChooseForm2::AutoTalismanAnswer(bool ok) {
  // CheckAndCraft reads this flag in every round, so one yes covers the whole repetition and not
  // just the first craft.
  if (ok)
    UseTalisman = 1;
  CheckAndCraft();
  AutoRunning = 1;
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(true, this);
}

void CraftActionEnded() {
  TDul_ComChooseForm2 *w = ComChooseForm2Ref;
  if (!w || !w->AutoRunning)
    return;
  // An item selected in Rav_Form is used again before each further round, ahead of the checks in
  // CheckAndCraft.
  if (Rav_Form && Rav_Form->SelectedValue != 0 && zu_Role)
    zu_Role->SendUseItem(3, Rav_Form->SelectedValue, 0);
  w->CheckAndCraft();
}

// ---- the equipment choice ----

void TDul_ComChooseForm2::CollectBagItems(int32_t bag, uint16_t itemId) {
  // Cleared first, so a missing role or an item that is not owned leaves an empty list instead of
  // the previous choices.
  EquipmentChoices.clear();
  if (!zu_Role)
    return;
  // The clamp keeps the loop within 515 entries even if the stored count is negative or too large.
  const int32_t used = std::clamp(zu_Role->UsedCount[bag], 0, 515);
  for (int32_t i = 0; i < used; ++i) {
    const TRoleItemEntry &e = zu_Role->Bags[bag][i];
    if (e.ItemId == itemId && itemId != 0)
      EquipmentChoices.push_back({e.ItemId, e.Value, e.Extra, ItemRecordOf(e.ItemId).name()});
  }
}

void TDul_ComChooseForm2::CollectBag1Items(uint16_t itemId) { CollectBagItems(1, itemId); }

void TDul_ComChooseForm2::CollectBag2Items(uint16_t itemId) { CollectBagItems(2, itemId); }

void TDul_ComChooseForm2::ShowEquipmentList() {
  if (!Rav_Form)
    return;
  TRav_Form &f = *Rav_Form;
  f.SetBounds(280, 120, 238, 210);
  f.Background = "add005";
  f.Title = "选择装备";
  f.TitleColor = 0x0841;
  f.TitleY = 25;
  f.LineColor = 0x001F;
  // The two callbacks count differently: chosen lines start at 1 and EquipmentChosen subtracts
  // one, while the hover index starts at 0 and is used directly. Entries must be added in the
  // order of EquipmentChoices, as the position is the only link back to the item.
  f.OnChoose = [this](int32_t line) { EquipmentChosen(line); };
  f.OnHover = [](int32_t index) { CraftEquipmentHover(index); };
  for (const SpecialArmorType &e : EquipmentChoices)
    f.AddLine(e.Name);
  f.ShowList(2);
}

void CraftEquipmentHover(int32_t index) {
  TDul_ComChooseForm2 *w = ComChooseForm2Ref;
  if (!w || !Rav_Form || index < 0 || index >= static_cast<int32_t>(w->EquipmentChoices.size()))
    return;
  // The tooltip of the line already up stays as it is.
  if (zu_ItemInfoForm && zu_ItemInfoForm->Visible && Rav_Form->MarkedLine == index)
    return;
  Rav_Form->MarkedLine = index;
  const SpecialArmorType &e = w->EquipmentChoices[static_cast<std::size_t>(index)];
  ShowItemInfo(e.ItemId, e.ItemValue, e.Extra, 25, 25, ItemRecordOf(e.ItemId).price());
}

void TDul_ComChooseForm2::EquipmentChosen(int32_t line) {
  const int32_t entry = line - 1;
  if (entry < 0 || entry >= static_cast<int32_t>(EquipmentChoices.size()))
    return;
  const SpecialArmorType &e = EquipmentChoices[static_cast<std::size_t>(entry)];
  const uint16_t id = static_cast<uint16_t>(SelectedRecipeId);
  if (IsSpecialArmourRecipe(id)) {
    // The length is given explicitly for the two leading bytes. Item id and value follow as two
    // little-endian bytes each and Extra as one, seven bytes in all. This request does not carry
    // the recipe's record number.
    std::string r("\x96\xC9", 2);
    PutU16LE(r, e.ItemId);
    PutU16LE(r, e.ItemValue);
    r += static_cast<char>(e.Extra);
    if (zu_MsgSender)
      zu_MsgSender->SendRawRequest(r);
    return;
  }
  const uint16_t n = SelectedRecord();
  if (n != 0)
    SendCraftRequest(n, e.ItemId, e.ItemValue, e.Extra);
}

// ---- the violet-oil question of item use ----

void VioletOilAnswer(bool ok, uint16_t itemId, uint16_t value, uint8_t extra) {
  if (!zu_Role || !zu_ItemForm)
    return;
  // A yes marks the question so that the insight takes the oil in place of
  // the study points; a failed check takes the mark back.
  if (ok && zu_OKCancelForm)
    zu_OKCancelForm->SubstituteFlag = 1;
  const int32_t art = ItemRecordOf(itemId).u16(174); // the book's martial art
  const int32_t slot = FindOwnBagSlotByItemId(itemId);
  // The slot is tested first, so the insight is not begun for a book that is no longer in the bag.
  // BeginArtInsight must run after the flag has been set above.
  if (slot < 0 || !zu_ItemForm->BeginArtInsight(art)) {
    if (zu_OKCancelForm)
      zu_OKCancelForm->SubstituteFlag = 0;
    return;
  }
  // A no still uses the book, with 0 in place of the oil's item id.
  zu_Role->SendUseItem(7, slot, ok ? kVioletOil : 0);
  if (zu_CommandForm) {
    zu_CommandForm->UsedItemId = itemId;
    zu_CommandForm->UsedItemValue = value;
    zu_CommandForm->UsedItemQuality = extra;
  }
}

} // namespace zu
