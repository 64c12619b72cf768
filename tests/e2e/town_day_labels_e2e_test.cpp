// The README's day through the sample town's square, as a player sees it:
// the arrival, the walk east to the road in front of the medicine shop, a
// line said there, and the walk north to the door. At every frame of it no
// label over the square (a person's name plate, a speech bubble, an NPC's
// name or the lines he calls over his head, a hunter's name) lies on
// another, and at the stops none lies under the chat window, whose lines
// would run over it. The own plate may pass over nothing while walking
// either. The square is written out at each stop for a look
// (build/test-tmp/TheDaysWalkKeepsEveryLabelApart/day_*.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/clock.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "platform/codepage.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world/registries/zu_rankunion.h"
#include "world/zu_worldlinks.h"

using namespace zu;

namespace town_day {

constexpr int32_t kPasserBy = 20006; // crosses the square once and leaves
constexpr int32_t kTraveller = 20002;

// A box of the map, in map pixels.
struct TMapBox {
  int32_t left, top, right, bottom;
  bool Meets(const TMapBox &o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  std::string Text() const {
    return std::to_string(left) + "," + std::to_string(top) + " to " + std::to_string(right) + "," +
           std::to_string(bottom);
  }
};

// A label over the square and whose it is.
struct TLabel {
  std::string what;
  const void *owner;
  TMapBox box;
  // Whether it is a plate, a bubble or calls, which stand high over the
  // head, rather than a name just over it.
  bool lines = true;
};

// A line of the names' font: 8 pixels a byte, 15 high.
TMapBox Line(int32_t x, int32_t y, const std::string &text, int32_t widest = 800) {
  return {x, y, x + std::min(widest, 8 * static_cast<int32_t>(text.size())), y + 15};
}

// The lines a person's plate holds above its nickname and name: the titles,
// the first organisation's two, the school and the organisation, the craft
// title; each moves the name 18 pixels down.
int32_t PlateRowsAboveTheName(const Tzu_Man &m) {
  int32_t rows = 0;
  const Tzu_Player *p = m.Player;
  if (zu_PlayerManager) {
    const Tzu_PlayerManager &pm = *zu_PlayerManager;
    rows += pm.founderTitleHolder != 0 && pm.founderTitleHolder == m.RoleId;
    for (std::size_t i = 0; i < 3; ++i)
      rows += pm.titleHolders[i] == m.RoleId;
    rows += pm.warGodId != 0 && pm.warGodId == m.RoleId;
  }
  const uint16_t orgId = p ? p->orgId : 0;
  const bool org = orgId != 0 && zu_OrgManager && !zu_OrgManager->NameOf(orgId).empty();
  rows += org ? (zu_OrgManager->topOrganisation == orgId ? 2 : 1) : 0;
  rows += zu_RankUnion && p && zu_RankUnion->headId != 0 && zu_RankUnion->headId == p->roleId;
  rows += !m.SchoolLine().empty();
  rows += m.LifeSkillTitle != 0 && LifeSkillTitlesShown() && !Tzu_Man::LifeSkillTitleText(m.LifeSkillTitle).empty();
  return rows;
}

// Every label over the square: a person's plate (its lines from 118 over
// the feet down to the name line 64 over them, and 18 further for each line
// above the name, 100 wide from 40 left of the feet) and his speech bubble (from 83 left of the feet and 118 over them,
// its name and line 44 high and up to 174 wide); an NPC's name (from 40
// left of the feet, 82 over them) and his calls (from 80 left, 170 over,
// up to 160 wide); a hunter's name.
std::vector<TLabel> Labels() {
  std::vector<TLabel> labels;
  for (int32_t i = 0; zu_ManManager && i < zu_ManManager->usedCount; ++i)
    if (const Tzu_Man *m = zu_ManManager->GetMan(i); m && m->RoleId != kPasserBy) {
      const std::string who = m == zu_ManManager->OwnMan ? std::string("the own") : GbkToUtf8(m->GetName()) + "'s";
      labels.push_back(
          {who + " plate", m, {m->X - 40, m->Y - 118, m->X + 60, m->Y - 64 + 18 * PlateRowsAboveTheName(*m)}});
      if (m->BubbleShown && !m->BubbleText.empty())
        labels.push_back({who + " bubble", m, {m->X - 83, m->Y - 118, m->X + 91, m->Y - 74}});
    }
  for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown && !n->Name.empty()) {
      labels.push_back({GbkToUtf8(n->Name), n, Line(n->X - 40, n->Y - 82, n->Name), false});
      if (!n->ChatterText.empty())
        labels.push_back({GbkToUtf8(n->Name) + "'s call", n, Line(n->X - 80, n->Y - 170, n->ChatterText, 160)});
    }
  for (int32_t i = 0; zu_HunterManager && i < zu_HunterManager->UsedCount; ++i)
    if (const Tzu_Hunter *h = zu_HunterManager->GetHunter(i))
      labels.push_back({GbkToUtf8(h->Name), h, Line(h->X - 40, h->Y - 82, h->Name), false});
  return labels;
}

// The part of the map the screen shows the world on: left of the side bar
// (755) and above the bottom panels (425).
TMapBox InView() { return {zu_MapCtrl->ViewX, zu_MapCtrl->ViewY, zu_MapCtrl->ViewX + 755, zu_MapCtrl->ViewY + 425}; }

TMapBox ChatWindow() {
  return {zu_MapCtrl->ViewX + zu_NoteForm->Left, zu_MapCtrl->ViewY + zu_NoteForm->Top,
          zu_MapCtrl->ViewX + zu_NoteForm->Left + zu_NoteForm->Width,
          zu_MapCtrl->ViewY + zu_NoteForm->Top + zu_NoteForm->Height};
}

class TownDay : public test::LiveWorld {
protected:
  // The world is entered, its windows stand and the gateway's traveller,
  // the last of its people to come, is in the town.
  static bool TheTownIsPeopled() {
    if (!zu_ManManager || !zu_ManManager->OwnMan || !zu_NPCManager || !zu_NoteForm || !zu_ControlForm)
      return false;
    for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
      if (const Tzu_Man *m = zu_ManManager->GetMan(i); m && m->RoleId == kTraveller)
        return true;
    return false;
  }
  // The first time each pair met (or a label lay under the chat window).
  std::vector<std::string> faults, pairs;
  void Fault(const std::string &pair, const std::string &what) {
    if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end()) {
      pairs.push_back(pair);
      faults.push_back(what);
    }
  }
  static std::string Where(const TLabel &l) { return l.what + " (" + l.box.Text() + ")"; }

  // Standing: the labels in view meet neither one another (but a person's
  // own bubble, which hangs into his own plate's rows as it is placed) nor,
  // at the day's stops, the chat window. (East of the arrival the chat
  // window stands over the square's west half, whatever stands there.)
  void CheckStanding(const std::string &stop, bool chatToo = true) {
    const TMapBox view = InView(), chat = ChatWindow();
    std::vector<TLabel> shown;
    for (const TLabel &l : Labels())
      if (l.box.Meets(view))
        shown.push_back(l);
    for (std::size_t a = 0; a < shown.size(); ++a) {
      if (chatToo && shown[a].box.Meets(chat))
        Fault(stop + shown[a].what, stop + ": " + Where(shown[a]) + " under the chat window");
      for (std::size_t b = a + 1; b < shown.size(); ++b)
        if (shown[a].owner != shown[b].owner && shown[a].box.Meets(shown[b].box))
          Fault(stop + shown[a].what + shown[b].what, stop + ": " + Where(shown[a]) + " meets " + Where(shown[b]));
    }
  }

  // Standing for n frames (the people who walk or roam going about,
  // speech bubbles coming and going): each frame is checked.
  void WatchStanding(const std::string &stop, int n) {
    for (int frame = 0; frame < n; ++frame) {
      CheckStanding(stop);
      Frame();
    }
  }

  // Walking: each frame until the walk ends, the own plate meets no other
  // person's plate or bubble and no NPC's calls in view. The names of the
  // town's people it passes, low over their heads, it passes by: the day
  // stops right below the elder's and the apothecary's, and the door lies
  // beyond them.
  void WalkTo(const std::string &walk, int32_t x, int32_t y) {
    Tzu_Man &own = *zu_ManManager->OwnMan;
    ClickAt(x - zu_MapCtrl->ViewX, y - zu_MapCtrl->ViewY);
    ASSERT_TRUE(RunUntil([&own] { return own.IsWalking(); }));
    ASSERT_TRUE(RunUntil([&] {
      const TMapBox plate{own.X - 40, own.Y - 118, own.X + 60, own.Y - 64 + 18 * PlateRowsAboveTheName(own)},
          view = InView();
      for (const TLabel &l : Labels())
        if (l.owner != &own && l.lines && l.box.Meets(view) && l.box.Meets(plate))
          Fault(walk + l.what, walk + ": the own plate meets " + Where(l));
      return !own.IsWalking() && zu_ManManager->PathWalkState < 1;
    }));
  }
};

TEST_F(TownDay, TheDaysWalkKeepsEveryLabelApart) {
  // The map point in front of the medicine shop, where the day stops to
  // talk, shop and chat, and the door's ground at the square's north-east
  // corner, where it leaves the town.
  constexpr int32_t kShopX = 672, kShopY = 440, kDoorX = 700, kDoorY = 260;
  ASSERT_TRUE(EnterWorld("dayhero", TheTownIsPeopled));
  Settle();
  LoadWindowPictures();
  WatchStanding("the arrival", 250);
  DumpScene("day_arrival.png");
  WalkTo("the walk to the shop", kShopX, kShopY);
  ASSERT_EQ(zu_ManManager->OwnMan->X, kShopX);
  Say(chNearby, "hello");
  ASSERT_TRUE(RunUntil([] { return zu_ManManager->OwnMan->BubbleShown != 0; }));
  Settle();
  DumpScene("day_shop.png");
  // The bubble shows for two seconds; the stop is watched for five.
  WatchStanding("in front of the shop", 250);
  // Then the day walks north to the door; the walk is watched up to the
  // ground in front of the gate.
  WalkTo("the walk to the door", kDoorX, kDoorY);
  DumpScene("day_door.png");
  for (const std::string &f : faults)
    ADD_FAILURE() << f;
}

// Walking straight east from the arrival, along the square's middle to its
// east side by the red gate, the own plate passes over no one's plate (the
// plates of the gateway's people stood in that row), and standing there no
// two labels meet (day_east.png).
TEST_F(TownDay, AWalkEastFromTheArrivalPassesNoPlate) {
  ASSERT_TRUE(EnterWorld("dayhero", TheTownIsPeopled));
  Settle();
  LoadWindowPictures();
  WalkTo("the walk east", 650, 300);
  CheckStanding("east of the arrival", false);
  DumpScene("day_east.png");
  for (const std::string &f : faults)
    ADD_FAILURE() << f;
}

} // namespace town_day
