// Pregnancy and children services of the midwife and the nursery: the
// answers of their lists (delivery, cancelling a pregnancy, the due date,
// giving a child away, visiting, fetching and leaving children), of the
// child's guardian, work, settings and resource destination lists, the
// hundred-pocket bag and the child's shopping list. The list filler builds
// the lists and installs these answers; every request but the bag's is
// request 164 with a sub-code.
#include <string>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/social/trav_childmenu.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_world.h"
#include "hud/lists/trav_form.h"
#include "hud/lists/zu_listkit.h"
#include "hud/lists/zu_listwindow.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tdul_draw.h"
#include "scene/zu_scene.h"
#include "world/children/tchild_route.h"
#include "world/children/trav_childman.h"
#include "world/children/trav_childmanager.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"
#include "world/zu_worldlinks.h"

namespace zu {

namespace {

// The child's work: the two cursor files of the pick and the work kind.
struct TChildWorkRow {
  const char *firstCursor, *secondCursor;
  uint8_t kind;
};
constexpr TChildWorkRow kChildWorkRows[4] = {{"cursor\\Cur01_02.cur", "cursor\\Cur01_04.ani", 1},
                                             {"cursor\\Cur08_02.cur", "cursor\\Cur08_04.ani", 3},
                                             {"cursor\\Cur45_01.ani", "cursor\\Cur44_01.ani", 4},
                                             {"cursor\\Cur14_04.ani", "cursor\\Cur14_03.ani", 2}};

// Compared with the own money before the request; nothing is deducted here.
constexpr uint32_t kDeliveryFee = 500000;

// Two bytes, low byte first: 7000 (0x1B58) becomes 58 1B.
std::string ChildWord(uint16_t v) {
  std::string s;
  PutU16LE(s, v);
  return s;
}

void SendChild(int32_t subCode, const std::string &data = std::string()) {
  if (zu_MsgSender)
    zu_MsgSender->SendChildCommand(subCode, data);
}

bool ChildFollowsPlayer() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && own->HasChild != 0;
}

// The refusal of a pregnancy service, empty for a pregnant woman.
std::string PregnancyRefusal() {
  // A role that is not there yet gets the same refusal, so an empty result also proves that
  // zu_Role is set.
  if (!zu_Role || zu_Role->Sex != 2)
    return "别闹了！";
  return OwnPregnant() ? "" : "目前没有怀孕";
}

// A delivery needs the fee, and the spouse as the first of a team of at
// most two.
std::string DeliveryRefusal() {
  // Must come first: the lines below read zu_Role without testing it again.
  if (std::string r = PregnancyRefusal(); !r.empty())
    return r;
  if (zu_Role->Money < kDeliveryFee)
    return "生育教养费用不足";
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const Tzu_Group *team = own ? own->Team : nullptr;
  if (!team)
    return "必须跟老公一起组队陪产";
  if (team->Count > 2)
    return "太多人陪产";
  // The order in the team counts: a team with the player herself in the first place is refused
  // like no team at all.
  const Tzu_Man *first = team->Members[0];
  if (!first || first->RoleId != zu_Role->SpouseId)
    return "必须跟老公一起组队陪产";
  return {};
}

bool OwnChildsGuardian() {
  // 0 stands for no guardian and is tested apart, so that it cannot match an own id of 0.
  return Rav_ChildManager && Rav_ChildManager->GuardianId != 0 && Rav_ChildManager->GuardianId == OwnRoleId();
}

// What the child can carry, by count and by weight alike: more with one of
// the two big packs of quality 200 in its bags.
int32_t ChildCarryCapacity() {
  if (!Rav_ChildManager)
    return 50;
  // The bigger pack is asked for first; with both packs the capacity is 300, not the sum.
  if (Rav_ChildManager->CountBagItem(58413, 200) > 0)
    return 300;
  if (Rav_ChildManager->CountBagItem(58415, 200) > 0)
    return 200;
  return 50;
}

// Without the item table goods weigh 0, so the count alone limits the child's load.
int32_t ChildGoodsWeight(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).weight() : 0; }

// Lines count from 1. The three lists run in parallel but may differ in length, so a line has to
// exist in each of them.
bool ChildGoodsLine(const TRav_Form &f, int32_t line) {
  return line >= 1 && static_cast<std::size_t>(line) <= f.Lines.size() &&
         static_cast<std::size_t>(line) <= f.LineValues.size() &&
         static_cast<std::size_t>(line) <= f.LineValues2.size();
}

} // namespace

// The checks put their refusal in one string that is noted once at the end; while it stays empty,
// the service goes ahead.
void TRav_Form::ChooseMidwifeService(int32_t line) {
  std::string refusal;
  switch (line) {
  case 1:
    refusal = DeliveryRefusal();
    if (refusal.empty())
      SendChild(1);
    break;
  case 2:
    OpenListWindowForReply(255, 116, std::string());
    break;
  case 3:
    refusal = PregnancyRefusal();
    if (refusal.empty() && zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "确定取消怀孕状态？",
                                  [](bool ok, int32_t) { Rav_Form->ConfirmCancelPregnancy(ok); });
    break;
  case 4:
    refusal = PregnancyRefusal();
    if (refusal.empty())
      SendChild(3);
    break;
  case 5:
    if (!ChildFollowsPlayer())
      refusal = "小孩必须带在身边";
    else if (!OwnChildsGuardian())
      refusal = "你不是监护人";
    else if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(0, "把小孩送给系统会扣小孩父母的名声、金钱和善恶值，确定不要小孩了吗？",
                                  [](bool ok, int32_t) { Rav_Form->ConfirmGiveChildAway(ok); });
    break;
  default:
    break;
  }
  if (!refusal.empty())
    SystemNote(refusal);
}

void TRav_Form::ConfirmCancelPregnancy(bool ok) {
  if (ok)
    SendChild(2);
}

// A yes sends nothing yet: it opens a further window for action 7. That window is created and
// registered on first use and kept for later ones.
void TRav_Form::ConfirmGiveChildAway(bool ok) {
  if (!ok)
    return;
  if (!zu_DeleteRoleForm) {
    zu_DeleteRoleForm = new Tzu_DeleteRoleForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(zu_DeleteRoleForm);
  }
  zu_DeleteRoleForm->OpenForAction(7);
}

void TRav_Form::ChooseNurseryService(int32_t line) {
  if (line == 1 || line == 2) {
    if (line == 2 && ChildFollowsPlayer()) {
      SystemNote("一次只能带一个");
      return;
    }
    // The answer (the children to visit or to fetch) reads the line.
    Aux1 = line;
    // Both lines send the same request without data, so the choice lives in Aux1 alone.
    SendChild(6);
  } else if (line == 3) {
    if (ChildFollowsPlayer())
      SendChild(24);
    else
      SystemNote("小孩必须带在身边");
  }
}

void TRav_Form::ChooseChildToFetch(int32_t line) {
  if (line < 1 || static_cast<std::size_t>(line) > Lines.size() || static_cast<std::size_t>(line) > LineData.size() ||
      static_cast<std::size_t>(line) > LineValues.size())
    return;
  const auto i = static_cast<std::size_t>(line - 1);
  // "1" marks a child that has already been fetched; it gets a note instead of a request.
  if (LineData[i] == "1")
    SystemNote(Lines[i] + "已被接回");
  else
    SendChild(7, ChildWord(static_cast<uint16_t>(LineValues[i])));
}

void TRav_Form::ChooseGuardian(int32_t line) {
  if (line >= 1 && line <= 3)
    SendChild(4, std::string(1, static_cast<char>(line)));
}

void TRav_Form::ChooseResourceDestination(int32_t line) {
  if (line < 1 || line > 3)
    return;
  // The safe box has to be rented; a missing mox_HighLevelSkill counts as not rented.
  if (line == 3 && !(mox_HighLevelSkill && mox_HighLevelSkill->safeBoxRented)) {
    SystemNote("你没有保险箱");
    return;
  }
  SendChild(30, std::string(1, static_cast<char>(line - 1)));
}

// Loads both cursors, shows the first and starts a target pick whose click goes to OnWorkClick.
// The manager is looked up at the click, as it may be gone by then.
void BeginChildWorkPick(const std::string &firstCursor, const std::string &secondCursor) {
  if (zu_Cursor) {
    zu_Cursor->LoadCursorSlot(64, firstCursor);
    zu_Cursor->LoadCursorSlot(67, secondCursor);
    zu_Cursor->SetShape(64);
    zu_Cursor->BeginTargetPick([] {
      if (Rav_ChildManager)
        Rav_ChildManager->OnWorkClick();
    });
  }
  if (Dul_Draw) {
    Dul_Draw->ChildPickMode = 1;
    // Each pick starts without a valid target, whatever the last one left.
    Dul_Draw->ChildTargetValid = 0;
  }
}

void TRav_Form::ChooseChildWork(int32_t line) {
  // Sent at once without a pick, and ahead of the state test below, so it also reaches a child at
  // work.
  if (line == 5) {
    SendChild(17);
    return;
  }
  if (line < 1 || line > 4)
    return;
  // A child already at work (states 1..6) keeps its work.
  const TRav_ChildMan *child = Rav_ChildManager ? Rav_ChildManager->OwnChild : nullptr;
  if (child && child->State >= 1 && child->State <= 6)
    return;
  const TChildWorkRow &work = kChildWorkRows[line - 1];
  BeginChildWorkPick(work.firstCursor, work.secondCursor);
  if (Rav_ChildManager)
    Rav_ChildManager->WorkKind = work.kind;
}

void TRav_Form::ChooseChildSetting(int32_t line) {
  if (line == 1) {
    // The child window opens on its item-pick page.
    OpenChildMenu(8);
  } else if (line == 3 && zu_TextInputForm) {
    zu_TextInputForm->AskNumber("设定补内力的最低值", 0,
                                [](bool ok, int32_t value) { Rav_Form->SetChildRefillValue(ok, value); });
  }
  // Line 2 sets nothing: no refill of qi is kept for the child.
}

// Takes 1 up to the role's NeiliMax: with a maximum of 800, 800 passes and 801 gets the note. A 0
// ends silently, like a cancel.
void TRav_Form::SetChildRefillValue(bool ok, int32_t value) {
  if (!ok || value == 0 || !zu_Role)
    return;
  // Compared in 64 bits so that the signedness of NeiliMax cannot turn the result.
  if (value < 0 || static_cast<int64_t>(value) > static_cast<int64_t>(zu_Role->NeiliMax)) {
    SystemNote("数量过多");
    return;
  }
  std::string data;
  PutI32LE(data, value);
  SendChild(21, data);
  // Kept locally at once, without waiting for an answer.
  if (Rav_ChildManager)
    Rav_ChildManager->FeedThreshold = value;
}

void TRav_Form::ChooseHundredPocketBag(int32_t line) {
  // The server's answer stores (1) or takes out (2) by this value.
  Aux1 = line == 1 ? 1 : 2;
  if (zu_MsgSender)
    zu_MsgSender->SendCategory152Command(175, std::string());
}

// Keeps the two places of a count in step: the shown text and LineValues2, which the sums and the
// order read. The name fills the first 20 bytes, where ChooseChildGoods finds it again.
void TRav_Form::SetChildGoodsLine(int32_t line, int32_t count) {
  if (!ChildGoodsLine(*this, line))
    return;
  const auto i = static_cast<std::size_t>(line - 1);
  Lines[i] = Format("%-20s", listkit::ItemName(static_cast<uint16_t>(LineValues[i]))) + Format("%10s", IntToStr(count));
  LineValues2[i] = count;
}

void TRav_Form::ChooseChildGoods(int32_t line) {
  if (!ChildGoodsLine(*this, line) || !zu_TextInputForm)
    return;
  // Off while the prompt is open; SetChildGoodsCount turns it on again, also after a cancel.
  HoverHighlight = false;
  // The prompt gives back a number alone, so the line has to be remembered here.
  ChosenLine = line;
  const std::string name = CleanGbkText(Copy(Lines[static_cast<std::size_t>(line - 1)], 1, 20));
  zu_TextInputForm->AskNumber("请输入购买「" + name + "」物品的数量", 0,
                              [](bool ok, int32_t amount) { Rav_Form->SetChildGoodsCount(ok, amount); });
}

// Accepts a new count if the whole list still fits the child. Aux1 is added to the weight and Aux2
// to the count as loads beside the list. A refused number leaves the line as it was.
void TRav_Form::SetChildGoodsCount(bool ok, int32_t number) {
  const int32_t line = ChosenLine;
  // The list may have been replaced while the prompt was open.
  if (ok && Visible && ChildGoodsLine(*this, line)) {
    const auto i = static_cast<std::size_t>(line - 1);
    const int32_t capacity = ChildCarryCapacity();
    int64_t count = 0, weight = 0;
    // The edited line is left out, since its new number replaces the old one: going from 10 to 12
    // counts 12, not 22.
    for (std::size_t k = 0; k < LineValues2.size() && k < LineValues.size(); ++k)
      if (k != i) {
        count += LineValues2[k];
        weight += static_cast<int64_t>(LineValues2[k]) * ChildGoodsWeight(static_cast<uint16_t>(LineValues[k]));
      }
    // Example: capacity 50, other lines weighing 30, Aux1 5 and an item of weight 3. Five pieces
    // make 30 + 15 + 5 = 50 and pass; six make 53 and are refused.
    if (number < 0 || number > capacity)
      SystemNote("数量过多");
    else if (weight + static_cast<int64_t>(number) * ChildGoodsWeight(static_cast<uint16_t>(LineValues[i])) + Aux1 >
                 capacity ||
             count + Aux2 + number > capacity)
      SystemNote("空间或负重不足");
    else
      SetChildGoodsLine(line, number);
  }
  // Reached after a cancel or a refusal too: the list gets its highlight back and, if still
  // visible, becomes modal again.
  HoverHighlight = true;
  if (zu_MenuHandler && Visible)
    zu_MenuHandler->SetModal(true, this);
}

// Gathers the lines with a count above 0, stores the child's outing for the current city, sends
// the order and closes the window. An empty order just closes it.
void TRav_Form::BuyChildGoods() {
  std::string pairs;
  int32_t n = 0;
  // The order's count is one byte.
  for (std::size_t i = 0; i < LineValues2.size() && i < LineValues.size() && n < 255; ++i)
    if (LineValues2[i] > 0) {
      // Each line adds 4 bytes, the id word and the count word.
      pairs += ChildWord(static_cast<uint16_t>(LineValues[i])) + ChildWord(static_cast<uint16_t>(LineValues2[i]));
      ++n;
    }
  if (n > 0) {
    // A CityBase of 0 is unset, so SetCityBase has to run before the value is read below.
    if (zu_SceneCtrl && zu_SceneCtrl->CityBase == 0 && Rav_ChildManager)
      Rav_ChildManager->SetCityBase();
    int32_t city = zu_SceneCtrl ? zu_SceneCtrl->CityBase : 0, second = 0, third = 0;
    // From here on 7000 replaces 9804 in the route lookup, the stored outing and the order.
    if (city == 9804)
      city = 7000;
    TChild_Route::GetCityRouteCodes(city, second, third);
    if (Rav_ChildManager) {
      Rav_ChildManager->OutingRoutes = {static_cast<uint16_t>(city), static_cast<uint16_t>(second),
                                        static_cast<uint16_t>(third)};
      Rav_ChildManager->OutingSegment = 0;
    }
    // City word, one byte with the number of pairs, then the pairs: two goods make 2 + 1 + 8 = 11
    // bytes.
    SendChild(14, ChildWord(static_cast<uint16_t>(city)) + std::string(1, static_cast<char>(n)) + pairs);
    if (Rav_ChildManager && Rav_ChildManager->OwnChild && Child_Route)
      Rav_ChildManager->OwnChild->Route = Child_Route->GetRoute(static_cast<uint16_t>(city));
  }
  CloseWindow();
}

void TRav_Form::ClearChildGoods() {
  // Stops at the first line that one of the three lists lacks.
  for (int32_t line = 1; ChildGoodsLine(*this, line); ++line)
    SetChildGoodsLine(line, 0);
  // The dialog button would hide its window when its pressed frame ends.
  if (CancelButton)
    CancelButton->State = 0;
}

void TRav_Form::ShowHoveredItemTip(int32_t index) {
  // The index counts from 0 here, unlike the lines of the Choose methods.
  if (index < 0 || static_cast<std::size_t>(index) >= LineData.size())
    return;
  // The tip of this entry is already up; a tip that was closed opens again even for the same
  // entry.
  if (zu_ItemInfoForm && zu_ItemInfoForm->Visible && MarkedLine == index)
    return;
  MarkedLine = index;
  // "id@value@extra".
  const std::string &key = LineData[static_cast<std::size_t>(index)];
  // Pos counts from 1 and gives 0 when nothing is found. The second search runs on the rest of the
  // key, so a is added back: "123@45@6" gives a = 4 and b = 3 + 4 = 7. Without a second "@", b
  // equals a and the test below ends the method.
  const long a = Pos("@", key), b = Pos("@", Copy(key, a + 1, 255)) + a;
  if (a <= 0 || b <= a)
    return;
  // The same key gives 123, 45 and 6; a part that is not a number counts as 0.
  ShowItemInfo(static_cast<uint16_t>(StrToIntDef(Copy(key, 1, a - 1), 0)),
               static_cast<uint16_t>(StrToIntDef(Copy(key, a + 1, b - a - 1), 0)),
               static_cast<uint8_t>(StrToIntDef(Copy(key, b + 1, 255), 0)), 210, 80, -1);
}

} // namespace zu
