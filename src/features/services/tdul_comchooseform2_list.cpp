// The recipes the crafting window lists for a category code, the crafting
// cursor animation the category uses and, for some categories, the own
// character's current work kind. Every rule scans the recipe table by
// record number in order; rows stop at the window's 256.
#include "base/code_sets.h"
#include "features/services/tdul_comchooseform2.h"

#include <initializer_list>

#include "data/session/workshop_records.h"
#include "data/settings/config.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/kits/tdul_listbox.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/inventory/zu_itemrules.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Turns a category code into the rows of the crafting window. FillRecipeList empties the old list,
// gathers table, tool and role in a RecipeFill and sets the cursor of the tool in hand;
// FillFamilyRecipes then tries the code, and FillServiceRecipes gets it if that returns false. A
// branch adds rows by scanning the table with a test, by walking id ranges or from fixed texts,
// and all of them share one row counter and end in the form's AddRecipeRow or AddFixedRow. Cursor
// and work kind set by a branch replace what was set before.
constexpr int32_t kLastScannedRecord = 16999;

// The tool sub-ranges (lo, hi) of the families 59, 61, 31 and 45: a record
// qualifies when lo < d < hi.
struct TToolRange {
  std::initializer_list<int32_t> tools;
  int32_t lo, hi;
};
// The codes in one entry share a sub-range, and both bounds are exclusive: tool 45205 with 100 and
// 131 selects 59101 to 59130 in family 59. The family is not stored here; the caller chooses it.
const TToolRange kToolRanges[] = {
    {{45205, 45260, 45312}, 100, 131},
    {{45209, 45264, 45316}, 400, 431},
    {{45212, 45267, 45319}, 566, 597},
    {{45213, 45268, 45320}, 533, 564},
    {{45215, 45270, 45322}, 166, 200},
    {{45216, 45271, 45323}, 133, 164},
    {{45217, 45272, 45324}, 230, 261},
    {{45218, 45273, 45325}, 900, 932},
    {{45219, 45274, 45326}, 933, 965},
    {{45220, 45275, 45327}, 966, 998},
    {{45224, 45279, 45331}, 200, 232},
    {{45225, 45280, 45332}, 233, 265},
    {{45226, 45281, 45333}, 266, 298},
    {{45239, 45294, 45346}, 800, 831},
    {{45240, 45295, 45347}, 833, 864},
    {{45241, 45296, 45348}, 866, 897},
    {{45242, 45297, 45349}, 600, 634},
    {{45243, 45298, 45350}, 500, 537},
    {{45244}, 200, 362},
    {{45252, 45303, 45355}, 133, 164},
    {{45253, 45304, 45356}, 166, 197},
    {{45254, 45305, 45357}, 433, 464},
    {{45255, 45306, 45358}, 466, 497},
};

// On false, lo and hi keep the values the caller gave them.
bool ToolRange(int32_t tool, int32_t &lo, int32_t &hi) {
  for (const TToolRange &r : kToolRanges)
    if (OneOf(tool, r.tools)) {
      lo = r.lo;
      hi = r.hi;
      return true;
    }
  return false;
}

// The cursor animation of a crafting tool, nullptr for other codes.
const char *ToolCursor(int32_t tool) {
  // The choice follows the tool in hand, not the category. Codes 45411 and 45431 are in none of
  // these sets, so their branch in FillServiceRecipes sets the cursor itself.
  if (OneOf(tool, {45205, 45252, 45253, 45260, 45303, 45304, 45312, 45355, 45356, 45402, 45422}))
    return "cur09_02.ani";
  if (OneOf(tool, {45209, 45254, 45255, 45264, 45305, 45306, 45316, 45357, 45358, 45404, 45424}))
    return "cur03_02.ani";
  if (InRanges(tool, {{45212, 45213},
                      {45215, 45217},
                      {45267, 45268},
                      {45270, 45272},
                      {45319, 45320},
                      {45322, 45324},
                      {45406, 45407},
                      {45409, 45410},
                      {45426, 45427},
                      {45429, 45430}}))
    return "cur02_02.ani";
  if (InRanges(tool, {{45218, 45220},
                      {45239, 45241},
                      {45273, 45275},
                      {45294, 45296},
                      {45325, 45327},
                      {45346, 45348},
                      {45412, 45413},
                      {45432, 45433}}))
    return "cur04_02.ani";
  if (InRanges(tool, {{45224, 45226},
                      {45244, 45244},
                      {45279, 45281},
                      {45331, 45333},
                      {45414, 45414},
                      {45419, 45419},
                      {45434, 45434},
                      {45439, 45439}}))
    return "cur10_02.ani";
  if (OneOf(tool, {45242, 45243, 45297, 45298, 45349, 45350, 45418, 45438}))
    return "cur15_02.ani";
  return nullptr;
}

// The ids the work-item codes 45402..45439 list.
struct TWorkItemIds {
  std::initializer_list<int32_t> codes;
  CodeRange ids;
};
// Each pair of codes, twenty apart, lists the same ids, and both ends of the range count. A code
// between 45402 and 45439 without an entry, such as 45403, lists nothing.
const TWorkItemIds kWorkItemIds[] = {
    {{45402, 45422}, {16171, 16175}}, {{45404, 45424}, {16111, 16115}}, {{45406, 45426}, {16221, 16225}},
    {{45407, 45427}, {16211, 16215}}, {{45409, 45429}, {16261, 16265}}, {{45410, 45430}, {16241, 16245}},
    {{45411, 45431}, {16271, 16275}}, {{45412, 45432}, {16151, 16155}}, {{45413, 45433}, {16141, 16145}},
    {{45414, 45434}, {16181, 16185}}, {{45418, 45438}, {31701, 31708}}, {{45419, 45439}, {45401, 45440}},
};

// The range and three single ids of the kind codes 101..113.
struct TKindIds {
  CodeRange range;
  int32_t singles[3];
};
// Indexed by code minus 101, so the order of the entries matters: code 107 reads entry 6, which is
// 34301 to 34310 plus 34721, 34741 and 34761.
const TKindIds kKindIds[13] = {
    {{34101, 34110}, {34361, 34362, 34363}}, {{34121, 34130}, {34381, 34382, 34383}},
    {{34141, 34150}, {34401, 34402, 34403}}, {{34161, 34170}, {34421, 34422, 34423}},
    {{34181, 34190}, {34441, 34442, 34443}}, {{34201, 34210}, {34461, 34462, 34463}},
    {{34301, 34310}, {34721, 34741, 34761}}, {{34341, 34350}, {34841, 34861, 34881}},
    {{34221, 34230}, {34481, 34501, 34521}}, {{34241, 34250}, {34541, 34561, 34581}},
    {{34321, 34330}, {34781, 34801, 34821}}, {{34261, 34270}, {34601, 34621, 34641}},
    {{34281, 34290}, {34661, 34681, 34701}},
};

// The recipes of the activity stages, by category 41262..41267 and stage.
struct TStageRecipes {
  int32_t category, stage;
  std::initializer_list<CodeRange> ids;
};
// A category and stage without an entry lists nothing, for example 41262 at stage 1. The ranges
// act as a filter on a table scan, so rows appear in record order rather than in the order written
// here.
const TStageRecipes kStageRecipes[] = {
    {41262,
     2,
     {{63860, 63862},
      {63864, 63865},
      {63867, 63868},
      {63872, 63872},
      {63879, 63880},
      {63883, 63883},
      {63885, 63885},
      {63888, 63888},
      {63906, 63906}}},
    {41262, 4, {{63602, 63602}, {63644, 63645}}},
    {41262,
     7,
     {{41126, 41147}, {41180, 41180}, {41182, 41183}, {41186, 41186}, {41188, 41188}, {41190, 41190}, {41192, 41200}}},
    {41263, 1, {{63757, 63757}}},
    {41263, 2, {{63858, 63858}, {63908, 63908}}},
    {41263, 3, {{41064, 41065}, {41068, 41068}, {63977, 63978}, {63980, 63981}, {63983, 63983}, {63985, 63985}}},
    {41263, 4, {{63621, 63622}}},
    {41263, 5, {{63797, 63797}, {63815, 63815}, {63827, 63827}, {63837, 63837}}},
    {41264,
     1,
     {{63735, 63735},
      {63737, 63737},
      {63739, 63739},
      {63741, 63741},
      {63746, 63746},
      {63758, 63760},
      {63762, 63764},
      {63771, 63772},
      {63776, 63776},
      {63779, 63779},
      {63787, 63787}}},
    {41264, 2, {{63881, 63881}}},
    {41264,
     3,
     {{41054, 41059},
      {41061, 41062},
      {41067, 41067},
      {63951, 63952},
      {63954, 63954},
      {63956, 63956},
      {63958, 63959},
      {63963, 63964},
      {63966, 63967},
      {63970, 63971},
      {63974, 63975}}},
    {41264, 4, {{63617, 63617}, {63619, 63619}, {63646, 63648}}},
    {41264, 5, {{63846, 63849}}},
    {41264, 6, {{63670, 63671}, {63681, 63681}}},
    {41264,
     7,
     {{41107, 41107},
      {41109, 41109},
      {41111, 41112},
      {41114, 41115},
      {41117, 41117},
      {41119, 41119},
      {41122, 41122},
      {41124, 41124}}},
    {41265,
     3,
     {{41063, 41063}, {41066, 41066}, {41069, 41069}, {63990, 63991}, {63993, 63993}, {63995, 63995}, {63998, 63998}}},
    {41265, 4, {{63610, 63610}, {63614, 63614}}},
    {41265, 5, {{63838, 63841}}},
    {41265, 6, {{63653, 63653}, {63657, 63657}, {63667, 63667}, {63669, 63669}, {63674, 63674}, {63677, 63677}}},
    {41265, 7, {{41096, 41099}, {41125, 41125}}},
    {41266, 1, {{63761, 63761}, {63765, 63766}, {63768, 63770}, {63778, 63778}, {63785, 63785}, {63790, 63790}}},
    {41266, 3, {{41051, 41053}, {41060, 41060}, {63996, 63997}, {63999, 64000}}},
    {41266, 4, {{63611, 63612}, {63615, 63615}}},
    {41266, 5, {{63791, 63796}, {63798, 63814}, {63816, 63826}, {63842, 63845}}},
    {41266, 6, {{63661, 63661}, {63663, 63663}, {63665, 63666}, {63668, 63668}, {63672, 63673}, {63675, 63676}}},
    {41266, 7, {{41100, 41106}, {41121, 41121}, {41123, 41123}}},
    {41267, 1, {{63714, 63733}}},
    {41267, 2, {{63930, 63949}}},
    {41267, 3, {{41070, 41089}}},
    {41267, 4, {{63624, 63643}}},
    {41267, 5, {{63910, 63929}}},
    {41267, 6, {{63694, 63713}}},
    {41267, 7, {{41201, 41220}}},
};

struct TFixedRow {
  // Shown in place of the name from the item table.
  const char *text;
  uint16_t id;
};

// Looks at the first material slot only; a recipe that leaves it empty counts as having no
// materials.
bool Mat(const TComPosRecipeRec &r) { return r.Materials[0].ItemId != 0; }
// Group code 0 marks a recipe bound to no group; the workshop branches select by a nonzero group
// code instead.
bool Grp0(const TComPosRecipeRec &r) { return r.GroupCode == 0; }

bool SkillTest(const TComPosRecipeRec &r) {
  if (!mox_HighLevelSkill)
    return false;
  // Splits the id of the first required skill into series and one-based kind: 210030 gives 21 and
  // 30 / 10 + 1 = 4, tested against the recipe's level. A second required skill plays no part, and
  // without the skill object no recipe passes.
  const int32_t id = r.Skills[0].SkillId;
  return mox_HighLevelSkill->HasLifeSkillLevel(static_cast<uint8_t>(id / 10000),
                                               static_cast<uint8_t>(id % 1000 / 10 + 1), r.Skills[0].Level);
}

// Tools of one function share a range of the same id of another series.
int32_t CanonicalTool(int32_t tool, std::initializer_list<std::pair<std::initializer_list<int32_t>, int32_t>> map) {
  // A tool missing from the map comes back unchanged, so callers can test the result against the
  // canonical range directly.
  for (const auto &[codes, to] : map)
    if (OneOf(tool, codes))
      return to;
  return tool;
}

} // namespace

bool TDul_ComChooseForm2::IsListedForKind(int32_t code, int32_t n) const {
  const TDul_ComPos &table = EnsureComPosTable();
  const TComPosRecipeRec &r = table.Record(n);
  const int32_t t = table.SkillTierOf(n);
  // The base skill number from 0 up: 190060 leaves 60 and then 6. Here f is the highest skill tier
  // allowed, 1 by default and 2 for code 41001.
  const int32_t s = r.Skills[0].SkillId % 1000 / 10;
  int32_t f = 1;
  if (code == 41001) {
    if (s != 6)
      return false;
    f = 2;
  }
  if ((code == 45011 || code == 45024) && s != 1)
    return false;
  if (f < t)
    return false;
  // A product that passes the attribute test is listed even without materials or with a group
  // code; other recipes need a material and group 0. The recipe's family is not compared with the
  // code on that second path, so callers add their own family test.
  if (AttributeProductIndex(code, n, 1) != -1)
    return true;
  return Mat(r) && Grp0(r);
}

int32_t TDul_ComChooseForm2::AttributeProductIndex(int32_t code, int32_t n, int32_t flag) const {
  if (flag != 1)
    return -1;
  const uint16_t id = EnsureComPosTable().Record(n).RecipeId;
  if (id == 0)
    return -1;
  // The lookup also hands back the item's table index in k, and 0 is treated as not found.
  int k = 0;
  const ItemTableRecord &item = ItemRecordOf(id, k);
  if (k == 0 || item.u8(467) != 2 || item.i32(468) != 1)
    return -1;
  // The thousands of the recipe id name its family, so 22015 belongs to code 22. Codes 45011 and
  // 45024 accept families 23 and 24. Any other code, 41001 included, matches nothing and gets -1.
  const int32_t family = id / 1000;
  bool matches = false;
  if (OneOf(code, {11, 12, 13, 14, 15, 18, 20, 22, 25, 26, 27}))
    matches = family == code;
  else if (code == 45011 || code == 45024)
    matches = family == 23 || family == 24;
  return matches ? k : -1;
}

namespace {

// One filling of the recipe list: the form, the recipe table with the last
// record scanned, the category's code, the tool in hand and the row the next
// recipe goes to.
struct RecipeFill {
  RecipeFill(TDul_ComChooseForm2 &f, const TDul_ComPos &t) : form(f), table(t) {}

  TDul_ComChooseForm2 &form;
  const TDul_ComPos &table;
  int32_t code = 0, tool = 0, last = 0;
  Tzu_Role *role = nullptr;
  std::string root;
  // Runs on across several scans of one filling, so a later scan continues below the rows of the
  // earlier one.
  int32_t row = 0;

  // Overwrites the whole path; the last call during a filling decides the animation.
  void setCursor(const char *file) { form.CursorFile = root + "cursor\\" + file; }
  void add(int32_t n) {
    // Takes a record number, not a recipe id; the id read here is what the row stores.
    const uint16_t id = table.Record(n).RecipeId;
    form.AddRecipeRow(ItemIndexOf(id), id, row);
  }
  void addFixed(std::initializer_list<TFixedRow> rows) {
    // Goes straight to the form, so these rows appear whether or not the table holds a recipe with
    // that id.
    for (const TFixedRow &r : rows)
      form.AddFixedRow(r.text, r.id, row);
  }
  void addIds(std::initializer_list<CodeRange> ranges) {
    // Both ends of a range are included. The recipe table is not consulted, so neither materials
    // nor skill level limit these rows.
    for (const CodeRange &r : ranges)
      for (int32_t id = r.lo; id <= r.hi; ++id)
        form.AddRecipeRow(ItemIndexOf(static_cast<uint16_t>(id)), static_cast<uint16_t>(id), row);
  }
  // Adds every record that passes the test.
  template <class Pass> void scan(Pass pass) {
    for (int32_t n = 1; n <= last; ++n) {
      const TComPosRecipeRec &r = table.Record(n);
      // Records with id 0 are skipped before the test runs; storing such an id would also end the
      // window's list early. The test gets the record and its number, because some rules look up
      // further data by number.
      if (r.RecipeId != 0 && pass(r, n))
        add(n);
    }
  }
  void setWorkKind(uint8_t kind) {
    if (role)
      role->WorkKind = kind;
  }
  // The families 59, 61, 31 and 45 with the tool's sub-range.
  void toolFamily(int32_t family, bool highIds) {
    // Works on the category code, not on the tool in hand. Code 45215 with family 61 and bounds
    // 166 and 200 lists 61167 to 61199. With highIds, family 31 also takes ids above 31900
    // whatever the sub-range is. Every row must still have a material, group 0 and a sufficient
    // skill.
    int32_t lo = 0, hi = 0;
    if (!ToolRange(code, lo, hi))
      return;
    scan([&](const TComPosRecipeRec &r, int32_t) {
      const int32_t id = r.RecipeId;
      if (id / 1000 != family)
        return false;
      const int32_t d = id - family * 1000;
      const bool inRange = (lo < d && d < hi) || (highIds && id > 31900);
      return inRange && Mat(r) && Grp0(r) && SkillTest(r);
    });
  }
};

// The item families, the workshops and the numbered categories; false for
// a code that is none of them.
bool FillFamilyRecipes(RecipeFill &f) {
  if (OneOf(f.code, {11, 12, 13, 14, 15, 18, 20, 22, 25, 26, 27})) {
    // A default for the family; the tool branches below put their own cursor over it.
    f.setCursor(f.code <= 18 ? "cur11_02.ani" : "cur04_02.ani");
    const int32_t t = CanonicalTool(f.tool, {{{45285, 45337}, 45230},
                                             {{45286, 45338}, 45231},
                                             {{45287, 45339}, 45232},
                                             {{45291, 45343}, 45236},
                                             {{45292, 45344}, 45237},
                                             {{45293, 45345}, 45238}});
    if (t >= 45230 && t <= 45232) {
      // Each of the three tools opens its own band of a hundred. For code 11 and tool 45231, k is
      // 1 and the rows are 11601 to 11699, plus everything from 11801 up in that family.
      // Materials, group 0 and skill level are required of both parts.
      const int32_t k = t - 45230;
      f.scan([&](const TComPosRecipeRec &r, int32_t) {
        const int32_t d = r.RecipeId - f.code * 1000;
        return r.RecipeId / 1000 == f.code && ((500 + 100 * k < d && d < 600 + 100 * k) || d >= 801) && Mat(r) &&
               Grp0(r) && SkillTest(r);
      });
      f.setCursor("cur04_02.ani");
    } else if (t >= 45236 && t <= 45238) {
      // Three parts qualify here, and only the lowest asks for materials and for group 0 or 24000.
      // For code 22 and tool 45237, k is 1: 22601 to 22700, 22801 and above, and 22301 to 22400
      // under the extra conditions. The skill level is required in all three.
      const int32_t k = t - 45236;
      f.scan([&](const TComPosRecipeRec &r, int32_t) {
        const int32_t d = r.RecipeId - f.code * 1000;
        if (r.RecipeId / 1000 != f.code)
          return false;
        const bool pass =
            (500 + 100 * k < d && d < 601 + 100 * k) || d > 800 ||
            (200 + 100 * k < d && d <= 300 + 100 * k && Mat(r) && (r.GroupCode == 0 || r.GroupCode == 24000));
        return pass && SkillTest(r);
      });
      f.setCursor("cur11_02.ani");
    } else {
      // Without one of those tools the general rule applies. SkillTest is not called, so recipes
      // appear whether or not the character has the level they need.
      f.scan([&](const TComPosRecipeRec &r, int32_t n) {
        return f.form.IsListedForKind(f.code, n) && r.RecipeId / 1000 == f.code && r.Skills[0].SkillId != 190011;
      });
    }
  } else if (f.code == 23 || f.code == 24) {
    const int32_t t =
        CanonicalTool(f.tool, {{{45299, 45351}, 45245}, {{45300, 45352}, 45246}, {{45301, 45353}, 45247}});
    if (t >= 45245 && t <= 45247) {
      // For code 24 and tool 45246 the band is 24601 to 24699. Recipes 23047 to 23050 are tested
      // apart from the code, so they appear under 24 as well as 23. Without one of the three tools
      // both codes leave the list empty.
      const int32_t k = t - 45245;
      f.scan([&](const TComPosRecipeRec &r, int32_t) {
        const int32_t d = r.RecipeId - f.code * 1000;
        const bool band = r.RecipeId / 1000 == f.code && 500 + 100 * k < d && d < 600 + 100 * k;
        const bool ring = r.RecipeId >= 23047 && r.RecipeId <= 23050 && Mat(r) && Grp0(r);
        return (band || ring) && SkillTest(r);
      });
    }
    f.setCursor("cur11_02.ani");
  } else if (InRanges(f.code, {{93, 97}, {160, 162}})) {
    // Maps the codes onto 93 to 97, with 96 and 97 trading places, so that x can index the
    // workshop groups: code 160 becomes 97 and 161 becomes 95.
    int32_t x = f.code;
    if (f.code == 96 || f.code == 160)
      x = 97;
    else if (f.code == 97 || f.code == 162)
      x = 96;
    else if (f.code == 161)
      x = 95;
    // Gives groups 25001 to 25005 for x from 93 to 97. These recipes come first, in any scene,
    // limited to skill ids up to 200000.
    const int32_t g = x + 24908;
    f.scan([&](const TComPosRecipeRec &r, int32_t) {
      return r.GroupCode == g && Mat(r) && r.Skills[0].SkillId <= 200000;
    });
    // Reduces the scene to a workshop number. Scene 9607 gives 7, then 2, and so reads the second
    // record; scenes 9602 and 9607 therefore share it. Without a scene the number is 0 and no
    // record is read.
    int32_t s = zu_SceneCtrl ? zu_SceneCtrl->SceneNo % 9600 : 0;
    if (s > 5)
      s -= 5;
    // Only the eight workshop records exist; another scene has none.
    if (s >= 1 && s <= 8) {
      const auto &rec = StageWorkshopRecords[static_cast<std::size_t>(s - 1)];
      const int32_t a = rec[0], w = rec[1];
      // A zero first value means the workshop adds nothing beyond the general group.
      if (a != 0) {
        // The w * 100 here is taken off again in the comparison, so the groups are 25000 + a * 10
        // + x - 92 + k * 100. With a = 2, w = 3 and x = 95 they are 25123, 25223 and 25323: one
        // group for each k up to w.
        const int32_t b = w * 100 + a * 10 + 25000 + x - 92;
        for (int32_t n = 1; n <= f.last; ++n) {
          const TComPosRecipeRec &r = f.table.Record(n);
          // The groups differ for each k, so a record is added at most once. Rows follow record
          // order, with the groups mixed, not one group after the other.
          for (int32_t k = 1; k <= w; ++k)
            if (r.RecipeId != 0 && r.GroupCode == b - w * 100 + k * 100 && Mat(r))
              f.add(n);
        }
      }
    }
  } else if (f.code == 99) {
    // FillRecipeList clears this flag for every category, so a branch that wants it must set it.
    f.form.MaterialsWaived = 1;
    f.scan([](const TComPosRecipeRec &r, int32_t) {
      return r.RecipeId >= 49053 && r.RecipeId <= 49063 && Mat(r) && Grp0(r);
    });
  } else if (f.code >= 101 && f.code <= 113) {
    const TKindIds &k = kKindIds[f.code - 101];
    // Selected by id alone; materials, group and skill are not asked for.
    f.scan([&](const TComPosRecipeRec &r, int32_t) {
      const int32_t id = r.RecipeId;
      return InRange(id, k.range.lo, k.range.hi) || id == k.singles[0] || id == k.singles[1] || id == k.singles[2];
    });
    f.setCursor(f.code <= 106 ? "cur11_02.ani" : "cur04_02.ani");
  } else if (f.code == 201) {
    f.scan([](const TComPosRecipeRec &r, int32_t) {
      return r.GroupCode == 27001 && Mat(r) && r.Skills[0].SkillId <= 200000;
    });
  } else {
    // Tells the caller to try the service categories. No row has been added at this point, whereas
    // a code that was recognised returns true even when its list stays empty.
    return false;
  }
  return true;
}

// The service NPCs' categories, the tools' and the practice blocks.
void FillServiceRecipes(RecipeFill &f) {
  if (f.code == 40145) {
    // Families 42 and 46 are taken whole, but family 43 needs a material and group 0.
    f.scan([](const TComPosRecipeRec &r, int32_t) {
      const int32_t id = r.RecipeId;
      return InRanges(id, {{28045, 28051}, {28100, 28142}}) || id / 1000 == 42 || id / 1000 == 46 ||
             (id / 1000 == 43 && Mat(r) && Grp0(r));
    });
    f.setCursor("cur51_02.ani");
  } else if (f.code == 41001) {
    // For this code IsListedForKind demands base skill 6 and allows tiers up to 2. Products that
    // cannot be recycled are then left out.
    f.scan([&](const TComPosRecipeRec &r, int32_t n) {
      return f.form.IsListedForKind(f.code, n) && !IsNonRecyclableItem(r.RecipeId);
    });
    f.setCursor("cur10_02.ani");
  } else if (OneOf(f.code, {41003, 41006, 41027})) {
    f.addFixed({{"麻线线轴", 44314},
                {"棉线线轴", 44315},
                {"羊毛线线轴", 44316},
                {"五行草纤维线轴", 44334},
                {"格纹地毯", 49510},
                {"熊皮地毯", 49511}});
    f.setCursor("cur04_02.ani");
    f.setWorkKind(3);
  } else if (f.code == 41010 || f.code == 41055) {
    // One full scan for each family puts all rows of family 31 above those of 32, whatever their
    // record numbers are.
    for (int32_t family : {31, 32})
      f.scan([&](const TComPosRecipeRec &r, int32_t) {
        return r.RecipeId / 1000 == family && Mat(r) && Grp0(r) && r.Skills[0].SkillId <= 200000;
      });
    // Here the cursor depends on the tool in hand; with a tool not named below, CursorFile stays
    // as it was.
    if (f.tool == 45003 || f.tool == 45019)
      f.setCursor("cur15_02.ani");
    else if (f.tool == 45004)
      f.setCursor("cur16_02.ani");
    else if (f.tool == 45009 || f.tool == 45022)
      f.setCursor("cur04_02.ani");
    else if (f.tool == 45012)
      f.setCursor("cur02_02.ani");
  } else if (f.code == 41011) {
    f.addFixed({{"棉布", 44329}, {"麻布", 44330}, {"羊毛布", 44331}, {"五行天丝绸缎", 44335}});
    f.setCursor("cur04_02.ani");
    f.setWorkKind(3);
  } else if (f.code == 41037) {
    // Leaves out 49053 to 49063, which category 99 lists, along with a few single ids. As there,
    // the recipe must name a material although the flag is set.
    f.form.MaterialsWaived = 1;
    f.scan([](const TComPosRecipeRec &r, int32_t) {
      const int32_t id = r.RecipeId;
      return id >= 49000 && id <= 49499 && Mat(r) && Grp0(r) &&
             !InRanges(id, {{49001, 49006}, {49008, 49008}, {49053, 49063}});
    });
    f.setCursor("cur10_02.ani");
  } else if (f.code >= 41262 && f.code <= 41267) {
    // Without the control form the stage is 0, for which the table has no entry, so the list stays
    // empty.
    const int32_t stage = zu_ControlForm ? zu_ControlForm->EventStage : 0;
    for (const TStageRecipes &s : kStageRecipes)
      if (s.category == f.code && s.stage == stage)
        f.scan([&](const TComPosRecipeRec &r, int32_t) { return InRanges(r.RecipeId, s.ids); });
  } else if (f.code == 42001) {
    f.addFixed({{"木炭", 44157},
                {"焦炭", 44158},
                {"黑炭", 44159},
                {"无烟炭", 44160},
                {"白炭", 44161},
                {"赤炭", 44168},
                {"千年桃花木炭", 44170}});
    f.setCursor("cur03_02.ani");
    f.setWorkKind(1);
  } else if (f.code == 42002) {
    f.addFixed({{"兔皮皮革", 44317},
                {"鹿皮皮革", 44318},
                {"貂皮皮革", 44319},
                {"鳄鱼皮皮革", 44320},
                {"蛇皮皮革", 44321},
                {"狼皮皮革", 44322},
                {"豹皮皮革", 44323},
                {"虎皮皮革", 44324},
                {"熊皮皮革", 44325},
                {"狐皮皮革", 44326},
                {"羊皮皮革", 44327},
                {"牛皮皮革", 44328},
                {"千年蛇皮皮革", 44333}});
    f.setCursor("cur03_02.ani");
    f.setWorkKind(5);
  } else if (f.code == 42003) {
    f.addFixed({{"玄铁矿", 44008},
                {"乌金矿", 44009},
                {"白金矿", 44010},
                {"红石矿", 44011},
                {"紫石矿", 44012},
                {"绿石矿", 44013},
                {"青铜矿", 44014},
                {"玄冰离火矿", 44024}});
    f.setCursor("cur09_02.ani");
    f.setWorkKind(6);
  } else if (f.code == 42115) {
    // Three runs of seven ids make 21 rows. Category 42116 uses the same pattern 300 ids higher,
    // with another cursor and work kind.
    f.addIds({{59001, 59007}, {59034, 59040}, {59067, 59073}});
    f.setCursor("cur09_02.ani");
    f.setWorkKind(6);
  } else if (f.code == 42116) {
    f.addIds({{59301, 59307}, {59334, 59340}, {59367, 59373}});
    f.setCursor("cur03_02.ani");
    f.setWorkKind(1);
  } else if (f.code == 45011 || f.code == 45024) {
    // IsListedForKind demands base skill 1 and tier 1 at most for these two codes. Items of kind
    // 39 are refused below id 49500, and 48024 is refused by name.
    f.scan([&](const TComPosRecipeRec &r, int32_t n) {
      const int32_t id = r.RecipeId;
      return f.form.IsListedForKind(f.code, n) && id != 48024 && !IsNonRecyclableItem(r.RecipeId) &&
             (ItemRecordOf(r.RecipeId).kind() != 39 || id >= 49500);
    });
    f.setCursor("cur02_02.ani");
  } else if (f.code == 45017) {
    f.scan([](const TComPosRecipeRec &r, int32_t) { return InRanges(r.RecipeId, {{28063, 28098}, {29008, 29016}}); });
    f.setCursor("cur51_02.ani");
  } else if (f.code == 45031) {
    f.scan([](const TComPosRecipeRec &r, int32_t) { return r.RecipeId >= 58027 && r.RecipeId <= 58031; });
    f.setCursor("cur51_02.ani");
  } else if (InRanges(f.code, {{45215, 45217}, {45270, 45272}, {45322, 45324}})) {
    // This code and the next two groups also have entries in the tool ranges, so they must be
    // tested before the general tool branch further down, which would search family 59 for them.
    f.toolFamily(61, false);
  } else if (OneOf(f.code, {45242, 45243, 45297, 45298, 45349, 45350})) {
    f.toolFamily(31, true);
  } else if (f.code == 45244) {
    int32_t lo = 0, hi = 0;
    // The bounds are 200 and 362, so family 45 contributes 45201 to 45361. The extra ids need
    // neither a material nor group 0, but the skill level applies to them too.
    ToolRange(f.code, lo, hi);
    f.scan([&](const TComPosRecipeRec &r, int32_t) {
      const int32_t id = r.RecipeId;
      const int32_t d = id - 45000;
      const bool family = id / 1000 == 45 && lo < d && d < hi && Mat(r) && Grp0(r);
      const bool extra = InRanges(id, {{58214, 58214}, {58535, 58538}, {45033, 45040}});
      return (family || extra) && SkillTest(r);
    });
  } else if (int32_t lo = 0, hi = 0; f.code >= 45205 && f.code <= 45358 && ToolRange(f.code, lo, hi)) {
    // Reached by the remaining codes with a sub-range; the condition calls ToolRange merely to
    // learn whether there is one, and toolFamily looks the bounds up again.
    f.toolFamily(59, false);
  } else if (f.code >= 45402 && f.code <= 45439) {
    for (const TWorkItemIds &w : kWorkItemIds)
      if (OneOf(f.code, w.codes)) {
        // The id range alone decides. The cursor normally stays the one chosen for the tool in
        // hand; the two codes below bring their own.
        f.scan([&](const TComPosRecipeRec &r, int32_t) { return InRange(r.RecipeId, w.ids.lo, w.ids.hi); });
        if (f.code == 45411 || f.code == 45431) {
          f.setCursor("cur03_02.ani");
          f.setWorkKind(5);
        }
      }
  } else if (f.code == 58098) {
    f.scan([](const TComPosRecipeRec &r, int32_t) {
      const int32_t id = r.RecipeId;
      return OneOf(id, {28005, 28007, 28027, 28048, 28256}) || InRanges(id, {{28144, 28154}, {58032, 58097}});
    });
    f.setCursor("cur51_02.ani");
  } else {
    uint8_t group = 0, skill = 0;
    // Two runs of blocks start at 61262 and 61544, each 30 ids long; they are 282 apart, so one
    // remainder test cannot cover both. Smaller codes can pass the remainder too, which is why
    // PracticeBlockOf has to confirm the block.
    const bool block = (f.code - 61262) % 30 == 0 || (f.code - 61544) % 30 == 0;
    if (block && PracticeBlockOf(static_cast<uint16_t>(f.code), group, skill)) {
      // Without a role the level is 0, leaving just the recipes that ask for level 0.
      const int32_t level = f.role ? f.role->GetLifeSkillLevel(group, skill) : 0;
      // The block's qualifying recipes need not form a leading run: a row
      // counter of its own keeps each name beside its own recipe id.
      for (int32_t o = 0; o <= 29; ++o) {
        const uint16_t id = static_cast<uint16_t>(f.code + o);
        // Ids without a record in the table are passed over and use up no row.
        const TComPosRecipeRec *r = f.table.Find(id);
        if (r && level >= r->Skills[0].Level)
          f.form.AddRecipeRow(ItemIndexOf(id), id, f.row);
      }
    }
  }
}

} // namespace

void TDul_ComChooseForm2::FillRecipeList(uint16_t codeWord) {
  const int32_t code = codeWord;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
  // The ids and the visible rows are emptied together, because filling starts again at row 0 and
  // both must stay in step. Zeroing all entries also guarantees an end mark behind a shorter new
  // list.
  RecipeIds.fill(0);
  MaterialsWaived = 0;
  RecipeList->Clear();
  const TDul_ComPos &table = EnsureComPosTable();
  Tzu_Role *role = zu_Role.get();
  RecipeFill fill(*this, table);
  fill.code = code;
  // Tool 0 stands for no role; it matches none of the tool sets, so the rules that need a tool
  // fall back or list nothing.
  fill.tool = role ? static_cast<int32_t>(role->WorkItemId) : 0;
  // Records are scanned from 1 up to and including this number, which never exceeds the table's
  // own count.
  fill.last = std::min(table.RecordCount, kLastScannedRecord);
  fill.role = role;
  fill.root = DataRootFolder();
  // Must come before the filling, since a category's own cursor has to win over the tool's. A tool
  // without an animation leaves CursorFile unchanged.
  if (const char *file = ToolCursor(fill.tool))
    fill.setCursor(file);
  if (!FillFamilyRecipes(fill))
    FillServiceRecipes(fill);
}

} // namespace zu
