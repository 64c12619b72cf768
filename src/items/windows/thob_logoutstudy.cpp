/*
 * Lists the character's own martial arts, lets the player pick one that passes the client's tests,
 * and sends the choice. Open copies the role's arts into four parallel lists; a click goes through
 * LeftDown to CanSelfStudy, and Selected keeps the index only when that returns true. Confirm
 * relies on this earlier test and does not repeat it. The tests read the global role and report
 * refusals through system notes. The window is held in one global, which the destructor clears.
 */
#include "items/windows/thob_logoutstudy.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/tables/art_lookup.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/zu_ownbag.h"
#include "net/requests/zu_msgsender.h"
#include "res/tzu_cachepicdb.h"
#include "world/role/zu_role.h"

namespace zu {

THob_LogoutStudy *Hob_LogoutStudy = nullptr;

namespace {

constexpr uint16_t kHiddenArt = 2501;
// Carried, it lifts the base-art and combat-experience tests.
constexpr uint16_t kStudyCharm = 40787;

// Indexed by the base art number, so entry 0 is an empty filler. Number 6 gives entry 6 here,
// while its level sits in AdvSkills[5].
const char *const kBaseArtNames[16] = {"",         "基本刀法", "基本枪法", "基本剑法", "基本鞭法", "基本棍法",
                                       "基本内功", "基本刺术", "基本身法", "基本毒术", "基本医术", "基本阵法",
                                       "搏击格斗", "闪躲纵跃", "拆招卸力", "基本暗器"};

struct TSchoolArts {
  uint16_t school;
  uint16_t item;
  uint16_t arts[4];
};

// Each school has one row, so IsOwnSchoolArt can stop at the first match. An art id alone does not
// tell the school: 1052 stands in the row of school 10 and also in those of 13, 14, 21, 22 and 27.
constexpr TSchoolArts kSchoolArts[] = {
    {10, 58184, {1050, 1051, 1052, 1053}}, {11, 58185, {1125, 1126, 1127, 1128}}, {12, 58186, {1213, 1214, 1215, 1216}},
    {15, 58187, {1522, 1523, 1524, 1525}}, {19, 58190, {1910, 1911, 1912, 1913}}, {23, 58188, {2310, 2311, 2312, 2313}},
    {25, 58189, {2513, 2514, 2515, 2516}}, {26, 58194, {2622, 2623, 2624, 2625}}, {32, 58191, {3206, 3207, 3208, 3209}},
    {33, 58193, {3309, 3310, 3311, 3312}}, {36, 58192, {3612, 3613, 3614, 3615}}, {21, 64806, {2130, 2131, 2133, 1052}},
    {22, 64807, {2225, 2226, 2227, 1052}}, {27, 33542, {2727, 2728, 2729, 1052}}, {14, 33617, {1424, 1425, 1426, 1052}},
    {13, 33781, {1334, 1335, 1336, 1052}},
};

// The arts barred to a self-castrated character: single ids and ranges.
constexpr uint16_t kCastratedBarred[][2] = {
    {1001, 1002}, {1008, 1008}, {1011, 1011}, {1014, 1014}, {1017, 1019}, {1027, 1029}, {1033, 1033},
    {1040, 1040}, {1046, 1046}, {1101, 1102}, {1107, 1107}, {1110, 1110}, {1112, 1112}, {1114, 1114},
    {1121, 1121}, {1201, 1201}, {1504, 1504}, {1520, 1520}, {1702, 1702}, {2202, 2202}, {2206, 2206},
    {2212, 2212}, {2300, 2308}, {2606, 2606}, {2618, 2619}, {2702, 2702}, {3008, 3008}, {3101, 3101},
    {3107, 3107}, {3402, 3402}, {3406, 3409}, {3501, 3502}, {3800, 3800}, {3827, 3827}, {3842, 3842},
    {3848, 3848}, {3858, 3858}, {3891, 3891}, {4018, 4021}, {4023, 4028}, {4031, 4031},
};

constexpr uint16_t kCap200[] = {1050, 1125, 1214, 1424, 1523, 1915, 2130, 2212,
                                2311, 2514, 2623, 2727, 3207, 3314, 3613};
constexpr uint16_t kCap100[] = {1051, 1127, 1215, 1336, 1524, 1912, 2312, 2515, 2624, 3208, 3311, 3614};

template <size_t N> bool Listed(uint16_t id, const uint16_t (&set)[N]) {
  return std::find(std::begin(set), std::end(set), id) != std::end(set);
}

bool BarredWhenCastrated(uint16_t id) {
  // Both ends belong to a range, so {1017, 1019} bars 1017, 1018 and 1019; a single id is written
  // with equal ends.
  return std::any_of(std::begin(kCastratedBarred), std::end(kCastratedBarred),
                     [id](const uint16_t(&r)[2]) { return id >= r[0] && id <= r[1]; });
}

bool StudyHolds(uint16_t item) { return zu_Role && zu_Role->CountItem(item) > 0; }

// Base art n (1..15).
const TRoleAdvSkill &BaseArt(int32_t n) { return zu_Role->AdvSkills[n - 1]; }

// The width in pixels of a picture of the database (0 when it cannot be
// read): the background's right edge is cut from its own right columns.
int32_t PictureWidthOf(int32_t index) {
  // The record is read only after LoadPicture has succeeded. A result of 0 makes Paint leave out
  // the right strip.
  if (!zu_CachePicDB || index < 0 || !zu_CachePicDB->LoadPicture(index))
    return 0;
  return zu_CachePicDB->Record(zu_CachePicDB->Slot(index).record).width;
}

constexpr uint16_t kStudyCyan = 0x07FF;
constexpr uint16_t kStudyYellow = 0xFFE0;
constexpr uint16_t kStudyWhite = 0xFFFF;
constexpr uint16_t kStudyRed = 0xF800;

} // namespace

THob_LogoutStudy::THob_LogoutStudy() : Scroll(this, 1) {
  SetBounds(230, 85, 290, 300);
  SetBorderWidth(8);
  Picture = GuiCanvas().PictureIndex("add011");
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(294, 3, 16, 16);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseStudy(); };
  OkButton = new Tzu_Button(this);
  OkButton->SetBounds(124, 260, 48, 20);
  OkButton->Picture = GuiCanvas().PictureIndex("log011");
  OkButton->OnClick = [this] { Confirm(); };
  Scroll.PageSize = kVisibleRows;
  Scroll.UpButton->SetBounds(296, 42, 12, 12);
  Scroll.UpButton->Picture = GuiCanvas().PictureIndex("scr007");
  Scroll.DownButton->SetBounds(296, 232, 12, 12);
  Scroll.DownButton->Picture = GuiCanvas().PictureIndex("scr008");
  Scroll.Thumb->SetBounds(297, 33, 10, 10);
  Scroll.Thumb->Picture = GuiCanvas().PictureIndex("scr005");
  Scroll.Thumb->SetMinPos(56);
  Scroll.Thumb->SetMaxPos(222);
  Scroll.TrackPicture = GuiCanvas().PictureIndex("scr004");
  Scroll.SetTrackRect(305, 64, 10, 172);
  Scroll.BottomCap = true;
  Scroll.SetMax(0);
}

THob_LogoutStudy::~THob_LogoutStudy() {
  if (Hob_LogoutStudy == this)
    Hob_LogoutStudy = nullptr;
}

void THob_LogoutStudy::Open() {
  Names.clear();
  Ids.clear();
  Levels.clear();
  Proficiencies.clear();
  Selected = -1;
  if (zu_Role)
    for (int32_t i = 0; i < 50; ++i) {
      const TRoleSkill &s = zu_Role->Skills[i];
      // An id of 0 marks an empty skill place. Skipping it before the first push keeps the four
      // lists equal in length, so one index fits them all.
      if (s.ArtId == 0 || s.ArtId == kHiddenArt)
        continue;
      Names.push_back(ArtNameOr(s.ArtId, std::string()));
      Ids.push_back(s.ArtId);
      Levels.push_back(s.Level);
      // A negative experience is stored as 0; cast directly, -1 would become 4294967295.
      Proficiencies.push_back(static_cast<uint32_t>(std::max(s.Exp, 0)));
    }
  // The range is the number of arts that do not fit: 12 arts give 12 - 9 = 3 as the last position,
  // 9 or fewer give 0.
  Scroll.SetMax(std::max(Count() - kVisibleRows, 0));
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  } else {
    SetVisible(true);
  }
}

void THob_LogoutStudy::CloseStudy() {
  // A second call does nothing, so the window is handed over for freeing only once.
  if (closed_)
    return;
  closed_ = true;
  Names.clear();
  Ids.clear();
  Levels.clear();
  Proficiencies.clear();
  formkit::CloseAndFreeWindow(this, Hob_LogoutStudy);
}

void THob_LogoutStudy::Confirm() {
  // Selected is a list index and not a row, so scrolling does not change the choice.
  if (Selected < 0 || Selected >= Count())
    return;
  const int32_t token = FindOwnBagSlotByItemId(kStudyToken);
  if (token >= 0 && zu_Role)
    zu_Role->SendUseItem(3, token, 0);
  if (zu_MsgSender)
    zu_MsgSender->SendOfflineStudyArt(Ids[static_cast<size_t>(Selected)]);
  // Comes last because it empties Ids, which the request above still reads, and gives up the
  // window.
  CloseStudy();
}

int32_t THob_LogoutStudy::IndexOfRow(int32_t row) const {
  // At position 3, row 0 shows index 3 and row 8 index 11. With 5 arts at position 0, row 5 is
  // past the end and gives -1.
  const int32_t index = Scroll.Position + row;
  return row >= 0 && row < kVisibleRows && index < Count() ? index : -1;
}

TRect THob_LogoutStudy::RowRect(int32_t row) const {
  // Rows are 20 pixels high: row 2 covers Top + 107 to Top + 127. Render places its text by the
  // same numbers, so both must change together.
  return {Left + 10, Top + 67 + 20 * row, Left + 300, Top + 87 + 20 * row};
}

void THob_LogoutStudy::LeftDown(TShiftState, int32_t x, int32_t y) {
  Selected = -1;
  for (int32_t row = 0; row < kVisibleRows; ++row) {
    const int32_t index = IndexOfRow(row);
    if (index < 0 || !PtInRectXY(RowRect(row), x, y))
      continue;
    // Set before the test because CheckRequirements(2) looks up the art through Selected; a
    // refused art puts it back to -1.
    Selected = index;
    const size_t i = static_cast<size_t>(index);
    if (!CanSelfStudy(Ids[i], Levels[i], Proficiencies[i]))
      Selected = -1;
    return;
  }
}

void THob_LogoutStudy::Paint() {
  // The background is drawn in two overlapping pieces: the left 280 columns of the picture, then
  // its last 100 columns from Left + 230, which puts the right edge at Left + 330.
  GuiCanvas().DrawPictureRect(Picture, false, {0, 0, Width - 10, Height}, Left, Top);
  const int32_t w = PictureWidthOf(Picture);
  if (w > 100)
    GuiCanvas().DrawPictureRect(Picture, false, {w - 100, 0, w, Height}, Left + Width - 60, Top);
  Scroll.DrawTrack();
  GuiCanvas().DrawText(kFontLarge, Left + 125, Top + 15, 0, kStudyCyan, 0, 200, 24, "离线练功", true);
  GuiCanvas().DrawText(kFontSmall, Left + 10, Top + 48, 0, kStudyYellow, 0, 96, 15, "武功名称", true);
  GuiCanvas().DrawText(kFontSmall, Left + 170, Top + 48, 0, kStudyYellow, 0, 96, 15, "等级/熟练度", true);
  GuiCanvas().DrawText(kFontSmall, Left + 10, Top + 250, 0, kStudyWhite, 0x0540, 300, 15, "※请选择一套武功", false);
}

void THob_LogoutStudy::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  Paint();
  for (int32_t row = 0; row < kVisibleRows; ++row) {
    const int32_t index = IndexOfRow(row);
    if (index < 0)
      break;
    const size_t i = static_cast<size_t>(index);
    const bool hovered = PtInRectXY(RowRect(row), handler.MouseX, handler.MouseY);
    const uint16_t colour = hovered ? 0xFE04 : index == Selected ? kStudyRed : kStudyWhite;
    const uint16_t back = hovered ? kStudyRed : 0;
    const std::string level = IntToStr(Levels[i]) + "/" + IntToStr(Proficiencies[i]);
    const int32_t y = Top + 67 + 20 * row;
    GuiCanvas().DrawText(kFontSmall, Left + 10, y, 0, colour, back, 96, 15, Names[i], !hovered);
    GuiCanvas().DrawText(kFontSmall, Left + 170, y, 0, colour, back, 96, 15, level, !hovered);
  }
  RenderChildren(handler);
}

// Two ways lead to true: an art of class 1 or 2 passes at once when its class tests hold, and
// otherwise it is measured against a base art it depends on. As a failed class test shows its note
// and goes on, one click can show two notes, or show one and still succeed.
bool THob_LogoutStudy::CanSelfStudy(uint16_t id, uint16_t level, uint32_t) {
  if (!zu_Role)
    return false;
  if (BarredWhenCastrated(id) && zu_Role->SelfCastrated == 1) {
    SystemNote("自宫者不能再自修此武功");
    return false;
  }
  if (id == kHiddenArt)
    return false;
  const uint8_t klass = ArtClassOf(id);
  // A failed class test leaves the base-art test below to decide.
  if (klass == 1 && IsOwnSchoolArt(id) && CheckRequirements(1) && CheckLevelCap(id, level))
    return true;
  if (klass == 2 && CheckRequirements(2))
    return true;
  const int32_t h = ArtAttrIndexOf(id);
  if (h < 0)
    return false;
  std::vector<int32_t> bases;
  // From id 10000 on the table index itself gives the base art: index 5 means base art 6. Lower
  // ids use a category list, where 0 is an empty entry.
  if (id >= 10000) {
    bases.push_back(h + 1);
  } else if (const auto categories = ArtAttrCategories(h)) {
    for (uint8_t c : *categories)
      if (c != 0)
        bases.push_back(c);
  }
  // Only base arts 1..15 exist; another number counts as none.
  bases.erase(std::remove_if(bases.begin(), bases.end(), [](int32_t n) { return n < 1 || n > 15; }), bases.end());
  if (bases.empty())
    return false;
  // Takes the first base art with any level or experience. The level test below uses that one
  // alone, even if a later one is higher.
  const auto m = std::find_if(bases.begin(), bases.end(), [](int32_t n) {
    const TRoleAdvSkill &a = BaseArt(n);
    return a.Level != 0 || a.Exp != 0;
  });
  if (m == bases.end()) {
    SystemNote("无符合的基本武功");
    return false;
  }
  const bool charm = StudyHolds(kStudyCharm);
  // The base art must reach two thirds of the art's level: level 90 needs 60, as 30.0 > 30.0 is
  // false, while level 91 gives 30.33 and is refused. From level 195 on this test is skipped.
  if (!charm && level < 195 && level / 3.0 > BaseArt(*m).Level / 2.0) {
    SystemNote("基本武功等级不足");
    return false;
  }
  if (charm)
    return true;
  // Level 100 needs 100 * 100 * 5 = 50000 experience. The product is formed in 64 bits because
  // large 16-bit levels would overflow 32.
  if (int64_t{level} * level * 5 > zu_Role->GetCombatExp64()) {
    SystemNote("实战经验不足");
    return false;
  }
  return true;
}

bool THob_LogoutStudy::IsOwnSchoolArt(uint16_t id) const {
  const uint16_t school = zu_Role ? zu_Role->GetFactionId() : 0;
  for (const TSchoolArts &row : kSchoolArts) {
    if (row.school != school)
      continue;
    // The row's item must be carried too; without it the player gets the same note as for a
    // foreign art.
    if (std::find(std::begin(row.arts), std::end(row.arts), id) != std::end(row.arts) && StudyHolds(row.item))
      return true;
    break;
  }
  SystemNote("非自身门派武功");
  return false;
}

bool THob_LogoutStudy::CheckRequirements(int32_t kind) const {
  // Needs an existing role: CanSelfStudy has tested for it before calling, and another caller must
  // do the same.
  const Tzu_Role &r = *zu_Role;
  const auto fail = [](const std::string &line) {
    SystemNote(line);
    return false;
  };
  const int64_t combat = r.GetCombatExp64();
  if (kind == 1) {
    if (r.JingMax < 888)
      return fail("精最大值不够喔");
    if (r.QiMax < 8888)
      return fail("气最大值不够喔");
    if (r.ShenMax < 888)
      return fail("神最大值不够喔");
    if (combat < 10000000)
      return fail("实战经验不足");
    if (r.SchoolSkill < 100)
      return fail("门派技能等级不足");
    if (BaseArt(6).Level < 100)
      return fail("基本内功等级不足");
    for (int32_t n : {8, 14, 13})
      if (BaseArt(n).Level < 100)
        return fail(std::string(kBaseArtNames[n]) + "等级不足");
    return true;
  }
  // Kind 2 reads the art of the selected row.
  const uint16_t art = Selected >= 0 && Selected < Count() ? Ids[static_cast<size_t>(Selected)] : 0;
  if (art == 3862 || art == 3801)
    return true;
  // One unit counts as 75 seconds, so 72000 units make 72000 * 75 / 3600 = 1500 hours, and 71999
  // round down to 1499. Without a session the time is 0.
  const int64_t hours = int64_t{StageSession() ? StageSession()->roleTimeQuarters : 0} * 75 / 3600;
  if (art == 3972 && hours < 1500)
    return fail("你在线时间还不够喔！");
  if (r.Composure < 20)
    return fail("定力不足");
  if (r.Agility < 25)
    return fail("机敏不足");
  if (BaseArt(6).Level < 100)
    return fail("基本内功等级不足");
  if (combat < 10000000)
    return fail("实战经验不足");
  if (r.JianghuExp < 27000)
    return fail("江湖历练不足");
  return true;
}

bool THob_LogoutStudy::CheckLevelCap(uint16_t id, uint16_t level) const {
  const int32_t cap = Listed(id, kCap200) ? 200 : Listed(id, kCap100) ? 100 : 0;
  // A level equal to the cap still passes: with a cap of 200, level 200 is accepted and 201
  // refused. A cap of 0 means that the art is in neither list.
  if (cap != 0 && level > cap) {
    SystemNote("武功等级过高，无法再练");
    return false;
  }
  return true;
}

void OpenLogoutStudy() {
  if (!Hob_LogoutStudy) {
    Hob_LogoutStudy = new THob_LogoutStudy();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Hob_LogoutStudy);
  }
  Hob_LogoutStudy->Open();
}

void FreeLogoutStudy() {
  if (THob_LogoutStudy *w = Hob_LogoutStudy) {
    if (zu_MenuHandler) {
      // The handler has to drop its references before the delete, or it would keep pointers to a
      // freed window.
      zu_MenuHandler->UnregisterForm(w);
      zu_MenuHandler->ForgetObject(w);
    }
    delete w; // clears the global
  }
}

} // namespace zu
