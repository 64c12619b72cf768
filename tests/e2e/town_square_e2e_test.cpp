// The people of the sample town's square stand where a player can read
// their names: the client logs in, the square fills with the town's own
// people and the gateway's players, and for half a minute of the square's
// life (the walker going to and fro, the carter, the bandit) the constable's
// name plate and figure never come over those of the escort head, who
// stands left of him at the square's north side, nor of 青衫客, and the
// roaming bandit comes under no name; the own
// head stays below the own name. The square is written out for a look
// (build/test-tmp/TheConstableKeepsClearOfTheTravellersNamePlates/square.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "features/sea/trav_itemnpc.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tdul_store.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "platform/codepage.h"
#include "res/startup_pictures.h"
#include "support/frame_footprint.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/registries/tzu_playermanager.h"

using namespace zu;

namespace {

using zu::test::kEscortHead;

constexpr int32_t kTraveller = 20002; // 青衫客 of the gateway's people
constexpr uint16_t kConstable = 5;    // the constable's number in the town's list

Tzu_Man *Traveller() {
  if (!zu_ManManager)
    return nullptr;
  for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
    if (Tzu_Man *m = zu_ManManager->GetMan(i); m && m->RoleId == kTraveller)
      return m;
  return nullptr;
}

class TownSquare : public test::LiveWorld {};

// A line of the small font (6 pixels a byte, 15 high) or a name plate, in
// map pixels.
struct TLabelBox {
  int32_t left, top, right, bottom;
  bool Meets(const TLabelBox &o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

TLabelBox TextBox(int32_t x, int32_t y, const std::string &text) {
  return {x, y, x + 6 * static_cast<int32_t>(text.size()), y + 15};
}

// Everything over the heads of the square but the inn boy's own calls: every
// character's name plate (its lines from 118 over the feet to the name line
// 64 over them, 100 wide from 40 left of them), every NPC's name line and
// every hunter's.
std::vector<TLabelBox> NamesOverTheSquare(const Tzu_NPC *except) {
  std::vector<TLabelBox> boxes;
  for (int32_t i = 0; zu_ManManager && i < zu_ManManager->usedCount; ++i)
    if (const Tzu_Man *m = zu_ManManager->GetMan(i))
      boxes.push_back({m->X - 40, m->Y - 118, m->X + 60, m->Y - 64});
  for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n != except && n->Shown)
      boxes.push_back(TextBox(n->X - 40, n->Y - 82, n->Name));
  for (int32_t i = 0; zu_HunterManager && i < zu_HunterManager->UsedCount; ++i)
    if (const Tzu_Hunter *h = zu_HunterManager->GetHunter(i))
      boxes.push_back(TextBox(h->X - 40, h->Y - 82, h->Name));
  return boxes;
}

const Tzu_NPC *ShopBoy() {
  for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Name == "店小二")
      return n;
  return nullptr;
}

// The inn boy's calls stand 170 pixels over his feet; for half a minute of
// the square's life (his calls going round, the walker, the carter, the
// bandit) none of them comes over a name, the own character's first of all.
TEST_F(TownSquare, TheInnBoysCallsKeepClearOfTheNamesOnTheSquare) {
  ASSERT_TRUE(EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && ShopBoy(); }));
  int calls = 0, met = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    Frame();
    const Tzu_NPC *boy = ShopBoy();
    ASSERT_NE(boy, nullptr);
    if (boy->ChatterText.empty())
      continue;
    ++calls;
    const TLabelBox call = TextBox(boy->X - 80, boy->Y - 170, boy->ChatterText);
    for (const TLabelBox &name : NamesOverTheSquare(boy))
      if (call.Meets(name)) {
        ++met;
        break;
      }
  }
  EXPECT_GT(calls, 0);
  EXPECT_EQ(met, 0) << "frames in which the inn boy's call lay on a name";
  DumpScene("calls.png");
}

TEST_F(TownSquare, TheConstableKeepsClearOfTheTravellersNamePlates) {
  ASSERT_TRUE(EnterWorld("townsquare", [] {
    return zu_ManManager && zu_ManManager->OwnMan && zu_NPCManager && zu_NPCManager->FindByNumber(kConstable) &&
           Traveller();
  }));
  // Both plates are centred over the feet and reach 64 pixels up; the
  // traveller's two lines (nickname and name) are 48 pixels wide, the
  // constable's 32, and his figure 48: they meet when the feet are less
  // than 40 pixels apart across and 64 up or down.
  // Thirty seconds of the client's clock are watched: the span is what is
  // checked.
  int met = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    Frame();
    const Tzu_NPC *constable = zu_NPCManager ? zu_NPCManager->FindByNumber(kConstable) : nullptr;
    const Tzu_Man *traveller = Traveller();
    const Tzu_Man *escort = zu_ManManager->GetMan(zu_ManManager->IndexOfId(kEscortHead));
    ASSERT_NE(constable, nullptr);
    ASSERT_NE(traveller, nullptr);
    ASSERT_NE(escort, nullptr);
    for (const Tzu_Man *m : {traveller, escort})
      if (std::abs(constable->X - m->X) < 40 && std::abs(constable->Y - m->Y) < 64)
        ++met;
  }
  EXPECT_EQ(met, 0) << "frames in which the constable stood over the traveller's or the escort head's name";
  DumpScene("square.png");
}

// The bandit rests and wanders round his place for half a minute: neither
// his name nor his figure (48 wide, 66 high over his feet) comes over the
// name plate or name of anyone else, nor their names over him.
TEST_F(TownSquare, TheRoamingBanditKeepsClearOfTheNames) {
  ASSERT_TRUE(EnterWorld("townsquare", [] {
    return zu_ManManager && zu_ManManager->OwnMan && Traveller() && zu_HunterManager && zu_HunterManager->UsedCount > 0;
  }));
  int met = 0, wandered = 0;
  std::string first;
  for (int frame = 0; frame < 1500; ++frame) {
    Frame();
    const Tzu_Hunter *bandit = zu_HunterManager->GetHunter(0);
    ASSERT_NE(bandit, nullptr);
    wandered += bandit->State == 2;
    const TLabelBox name = TextBox(bandit->X - 40, bandit->Y - 82, bandit->Name);
    const TLabelBox figure{bandit->X - 24, bandit->Y - 66, bandit->X + 24, bandit->Y};
    for (const TLabelBox &other : NamesOverTheSquare(nullptr)) {
      const bool own = other.left == name.left && other.top == name.top;
      if (own || !(other.Meets(name) || other.Meets(figure)))
        continue;
      if (met++ == 0)
        first = "the bandit at " + std::to_string(bandit->X) + "," + std::to_string(bandit->Y) + " met a name at " +
                std::to_string(other.left) + "," + std::to_string(other.top);
      break;
    }
  }
  EXPECT_GT(wandered, 0) << "the bandit never wandered";
  EXPECT_EQ(met, 0) << first;
  DumpScene("bandit.png");
}

// The carter walks up and down beside his cart for half a minute: his name
// never goes under the chat window, whose lines would hide it, nor over
// another name.
TEST_F(TownSquare, TheCartersNameKeepsClearOfTheChatWindow) {
  constexpr uint16_t kCarter = 4; // the carter's number in the town's list
  ASSERT_TRUE(EnterWorld("townsquare", [] {
    return zu_ManManager && zu_ManManager->OwnMan && zu_NPCManager && zu_NPCManager->FindByNumber(kCarter) &&
           zu_NoteForm && Traveller();
  }));
  int underChat = 0, met = 0, walked = 0;
  std::string first;
  for (int frame = 0; frame < 1500; ++frame) {
    Frame();
    const Tzu_NPC *carter = zu_NPCManager->FindByNumber(kCarter);
    ASSERT_NE(carter, nullptr);
    const TLabelBox name = TextBox(carter->X - 40, carter->Y - 82, carter->Name);
    walked += carter->AnimState == 1;
    // The chat window stands in the view's top left corner; the view shows
    // the map's own corner here.
    const TLabelBox chat{zu_MapCtrl->ViewX + zu_NoteForm->Left, zu_MapCtrl->ViewY + zu_NoteForm->Top,
                         zu_MapCtrl->ViewX + zu_NoteForm->Left + zu_NoteForm->Width,
                         zu_MapCtrl->ViewY + zu_NoteForm->Top + zu_NoteForm->Height};
    underChat += name.Meets(chat);
    for (const TLabelBox &other : NamesOverTheSquare(carter))
      if (other.Meets(name)) {
        if (met++ == 0)
          first = "the carter at " + std::to_string(carter->X) + "," + std::to_string(carter->Y) + " met a name at " +
                  std::to_string(other.left) + "," + std::to_string(other.top);
        break;
      }
  }
  EXPECT_GT(walked, 0) << "the carter never walked";
  EXPECT_EQ(underChat, 0) << "frames in which the carter's name lay under the chat window";
  EXPECT_EQ(met, 0) << first;
  DumpScene("carter.png");
}

// The chat window as a box of the map, the view where it stands.
TLabelBox ChatWindowOnTheMap() {
  return {zu_MapCtrl->ViewX + zu_NoteForm->Left, zu_MapCtrl->ViewY + zu_NoteForm->Top,
          zu_MapCtrl->ViewX + zu_NoteForm->Left + zu_NoteForm->Width,
          zu_MapCtrl->ViewY + zu_NoteForm->Top + zu_NoteForm->Height};
}

// For the first seconds after the arrival (the gateway's people coming in,
// the walker setting off, the passer-by coming along) no name plate over
// the square, and no figure of the town's people or of the gateway's,
// lies under the chat window, whose lines would hide it. The town's people
// a player deals with (the grocer, the apothecary, the elder, the
// money-house clerk) are in view, left of the side bar, and their names
// meet no other name nor figure, the passer-by's coming along the road
// among them (a name is 8 pixels a byte from 40 left of the feet;
// arrival.png).
TEST_F(TownSquare, NoNameLiesUnderTheChatWindowAtTheArrival) {
  constexpr int32_t kSideBarLeft = 755;
  const std::vector<std::string> dealers{"杂货商", "药店掌柜", "村长", "钱庄掌柜"};
  ASSERT_TRUE(EnterWorld("townsquare", [] {
    return zu_ManManager && zu_ManManager->OwnMan && zu_NPCManager && zu_NoteForm && zu_MapCtrl && Traveller();
  }));
  std::vector<std::string> faults;
  const auto fault = [&faults](const std::string &what) {
    if (std::find(faults.begin(), faults.end(), what) == faults.end())
      faults.push_back(what);
  };
  const auto where = [](const TLabelBox &b) { return std::to_string(b.left) + "," + std::to_string(b.top); };
  for (int frame = 0; frame < 250; ++frame) {
    Frame();
    const TLabelBox chat = ChatWindowOnTheMap();
    for (const TLabelBox &name : NamesOverTheSquare(nullptr))
      if (name.Meets(chat))
        fault("a name at " + where(name) + " under the chat window");
    std::vector<std::pair<std::string, TLabelBox>> shown;
    for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i)
      if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown) {
        const TLabelBox figure{n->X - 24, n->Y - 64, n->X + 24, n->Y};
        if (figure.Meets(chat))
          fault(GbkToUtf8(n->Name) + "'s figure at " + where(figure) + " under the chat window");
        shown.emplace_back(n->Name + "'s figure", figure);
        shown.emplace_back(
            n->Name + "'s name",
            TLabelBox{n->X - 40, n->Y - 82, n->X - 40 + 8 * static_cast<int32_t>(n->Name.size()), n->Y - 67});
      }
    for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
      if (const Tzu_Man *m = zu_ManManager->GetMan(i)) {
        shown.emplace_back("a plate", TLabelBox{m->X - 40, m->Y - 118, m->X + 60, m->Y - 64});
        const TLabelBox figure{m->X - 24, m->Y - 64, m->X + 24, m->Y};
        shown.emplace_back("a figure", figure);
        if (figure.Meets(chat))
          fault(GbkToUtf8(m->GetName()) + "'s figure at " + where(figure) + " under the chat window");
      }
    for (const std::string &dealer : dealers) {
      const Tzu_NPC *n = nullptr;
      for (int32_t i = 0; i < zu_NPCManager->UsedCount && !n; ++i)
        if (const Tzu_NPC *c = zu_NPCManager->Get(i); c && c->Shown && c->Name == dealer)
          n = c;
      if (!n) {
        fault(dealer + " is not in the town");
        continue;
      }
      const TLabelBox name{n->X - 40, n->Y - 82, n->X - 40 + 8 * static_cast<int32_t>(dealer.size()), n->Y - 67};
      const TLabelBox view{zu_MapCtrl->ViewX, zu_MapCtrl->ViewY, zu_MapCtrl->ViewX + kSideBarLeft,
                           zu_MapCtrl->ViewY + 460};
      if (name.left < view.left || name.top < view.top || name.right > view.right || n->Y > view.bottom)
        fault(dealer + " at " + std::to_string(n->X) + "," + std::to_string(n->Y) + " is not read from the arrival");
      for (const auto &[what, box] : shown)
        if (what != dealer + "'s name" && what != dealer + "'s figure" && name.Meets(box))
          fault(dealer + "'s name at " + where(name) + " meets " + what + " at " + where(box));
    }
  }
  LoadWindowPictures();
  DumpScene("arrival.png");
  for (const std::string &f : faults)
    ADD_FAILURE() << f;
}

// Where the player arrives no name of the town's people is cut by the side
// bar: each lies wholly left of it or wholly beyond it (a name is 8 pixels
// a byte from 40 left of the feet).
TEST_F(TownSquare, NoNameRunsUnderTheSideBar) {
  constexpr int32_t kSideBarLeft = 755;
  ASSERT_TRUE(EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && zu_NPCManager; }));
  Settle();
  for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown) {
      const int32_t left = n->X - 40 - zu_MapCtrl->ViewX, right = left + 8 * static_cast<int32_t>(n->Name.size());
      EXPECT_TRUE(right <= kSideBarLeft || left >= kSideBarLeft) << n->Name << " from " << left << " to " << right;
    }
}

// The pixels round a map point (up to 120 away each way) that showing
// something there changes on the square's frame (the view at the map's
// corner): frames composed with it, without it, without it and with it
// again. What the drawing animates meanwhile (the lamps' flames) differs
// between two frames of a kind and is left out.
std::vector<std::pair<int32_t, int32_t>> Footprint(int32_t atX, int32_t atY, const std::function<void(bool)> &show) {
  std::array<TDirectDrawSurface, 4> frames{TDirectDrawSurface(800, 600), TDirectDrawSurface(800, 600),
                                           TDirectDrawSurface(800, 600), TDirectDrawSurface(800, 600)};
  for (int32_t i = 0; i < 4; ++i) {
    show(i == 0 || i == 3);
    zu_SceneCtrl->ComposeFrame(frames[i].View().pixels, frames[i].View().pitch);
  }
  std::vector<std::pair<int32_t, int32_t>> changed;
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const int32_t mapX = x + zu_MapCtrl->ViewX, mapY = y + zu_MapCtrl->ViewY;
      const uint16_t with = frames[0].View().row(y)[x], without = frames[1].View().row(y)[x];
      if (std::abs(mapX - atX) < 120 && std::abs(mapY - atY) < 120 && with != without &&
          without == frames[2].View().row(y)[x] && with == frames[3].View().row(y)[x])
        changed.emplace_back(mapX, mapY);
    }
  return changed;
}

// The corpses lying on the square, the campfire and the sand castle of a
// "fire" account: none of them is drawn over a name (but the passer-by's,
// who crosses the square once), nor under the chat window, whose lines
// would hide it (ground.png).
TEST_F(TownSquare, NothingOnTheGroundLiesOverTheNames) {
  constexpr int32_t kCampfireOwner = 77001, kCastleBuilder = 77002;
  const auto placed = [](int32_t id, int32_t kind) {
    return Rav_ItemNpcManager ? Rav_ItemNpcManager->ObjectAt(Rav_ItemNpcManager->IndexOfObject(id, kind)) : nullptr;
  };
  // Both corpses: the town's, and the passer-by's, which he leaves later.
  ASSERT_TRUE(EnterWorld("fire1", [&] {
    return zu_ManManager && zu_ManManager->OwnMan && Traveller() && zu_BodyManager && zu_BodyManager->Count == 2 &&
           placed(kCampfireOwner, 1) && placed(kCastleBuilder, 6) && zu_NoteForm;
  }));
  Settle();
  // The skeletons' pictures and the names' font come with the display
  // device, which the in-process client does not open.
  LoadSharedPictures();
  LoadWindowPictures();
  struct TShown {
    std::string what;
    int32_t x, y;
    std::function<void(bool)> show;
  };
  std::vector<TShown> things;
  for (int32_t i = 0; i < zu_BodyManager->UsedSlots; ++i)
    if (Tzu_Body *body = zu_BodyManager->Get(i))
      things.push_back({"the corpse at " + std::to_string(body->X) + "," + std::to_string(body->Y), body->X, body->Y,
                        [body](bool on) { body->status = on ? 0 : 1; }});
  TRav_ItemNpc *fire = placed(kCampfireOwner, 1);
  things.push_back(
      {"the campfire", fire->AnchorX, fire->AnchorY, [fire, state = fire->State, grill = fire->SubKind](bool on) {
         fire->State = on ? state : 255;
         fire->SubKind = on ? grill : 255;
       }});
  TRav_ItemNpc *castle = placed(kCastleBuilder, 6);
  things.push_back({"the sand castle", castle->AnchorX, castle->AnchorY,
                    [castle, stage = castle->Stage](bool on) { castle->Stage = on ? stage : 0; }});
  const TLabelBox chat{zu_MapCtrl->ViewX + zu_NoteForm->Left, zu_MapCtrl->ViewY + zu_NoteForm->Top,
                       zu_MapCtrl->ViewX + zu_NoteForm->Left + zu_NoteForm->Width,
                       zu_MapCtrl->ViewY + zu_NoteForm->Top + zu_NoteForm->Height};
  constexpr int32_t kPasserBy = 20006;
  std::vector<TLabelBox> names;
  for (const TLabelBox &name : NamesOverTheSquare(nullptr)) {
    const Tzu_Man *passer = zu_ManManager->GetMan(zu_ManManager->IndexOfId(kPasserBy));
    if (!passer || name.left != passer->X - 40 || name.top != passer->Y - 118)
      names.push_back(name);
  }
  for (const TShown &thing : things) {
    const auto pixels = Footprint(thing.x, thing.y, thing.show);
    EXPECT_FALSE(pixels.empty()) << thing.what << " is not drawn";
    int overNames = 0, underChat = 0;
    for (const auto &[x, y] : pixels) {
      const TLabelBox dot{x, y, x + 1, y + 1};
      underChat += dot.Meets(chat);
      for (const TLabelBox &name : names)
        if (dot.Meets(name)) {
          ++overNames;
          break;
        }
    }
    EXPECT_EQ(overNames, 0) << "pixels of " << thing.what << " over a name";
    EXPECT_EQ(underChat, 0) << "pixels of " << thing.what << " under the chat window";
  }
  DumpScene("ground.png");
  FreeSharedPictures();
}

// The own character as the square shows it, drawn once with and once
// without it: the rows that differ are its name plate (the title line and
// the name on its blue ground) and, below a gap, its body. The head stays
// clear of the name by ten pixels or more (own.png).
TEST_F(TownSquare, TheOwnHeadStaysBelowTheOwnName) {
  ASSERT_TRUE(EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && zu_MapCtrl; }));
  Settle();
  // The names are written with the text renderer the window pictures bring.
  LoadWindowPictures();
  DumpScene("own.png");
  Tzu_Man &own = *zu_ManManager->OwnMan;
  own.HideBody = 1;
  DumpScene("own_hidden.png");
  own.HideBody = 0;
  test::RgbPicture with, without;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/own.png"), with));
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/own_hidden.png"), without));
  const int32_t x = own.X - zu_MapCtrl->ViewX, y = own.Y - zu_MapCtrl->ViewY;
  // The name line's blue ground ends 67 over the feet; the body's rows
  // follow below it.
  const auto differs = [&](int32_t row) {
    for (int32_t col = x - 40; col < x + 60; ++col) {
      const auto a = with.At(col, row), b = without.At(col, row);
      if (a.r != b.r || a.g != b.g || a.b != b.b)
        return true;
    }
    return false;
  };
  int32_t plateBottom = -1, headTop = -1;
  for (int32_t row = y - 90; row < y; ++row)
    if (differs(row)) {
      if (headTop < 0 && plateBottom >= 0 && row > plateBottom + 1)
        headTop = row;
      else if (headTop < 0)
        plateBottom = row;
    }
  ASSERT_GE(plateBottom, 0) << "no name plate over the own character";
  ASSERT_GE(headTop, 0) << "the own head runs into its name";
  EXPECT_GE(headTop - plateBottom, 10) << "the name ends at " << plateBottom << ", the head starts at " << headTop;
}

// The walker (行者) goes to and fro across the square for as long as the
// session lasts: for half a minute his name plate never comes over another
// name, the own character's included. The passer-by, who crosses the
// square once and leaves, is the one name he may pass. A frame of the
// square is left beside the test (walker.png).
TEST_F(TownSquare, TheWalkersPlateKeepsClearOfTheNames) {
  constexpr int32_t kWalker = 20001, kPasserBy = 20006;
  ASSERT_TRUE(EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && Traveller(); }));
  int met = 0, walked = 0;
  std::string first;
  for (int frame = 0; frame < 1500; ++frame) {
    Frame();
    const Tzu_Man *walker = nullptr, *passer = nullptr;
    for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
      if (const Tzu_Man *m = zu_ManManager->GetMan(i); m && m->RoleId == kWalker)
        walker = m;
      else if (m && m->RoleId == kPasserBy)
        passer = m;
    ASSERT_NE(walker, nullptr);
    walked += walker->IsWalking();
    const TLabelBox plate{walker->X - 40, walker->Y - 118, walker->X + 60, walker->Y - 64};
    for (const TLabelBox &name : NamesOverTheSquare(nullptr)) {
      const bool own = name.left == plate.left && name.top == plate.top;
      const bool passers = passer && name.left == passer->X - 40 && name.top == passer->Y - 118;
      if (own || passers || !plate.Meets(name))
        continue;
      if (met++ == 0)
        first = "the walker at " + std::to_string(walker->X) + "," + std::to_string(walker->Y) + " met a name at " +
                std::to_string(name.left) + "," + std::to_string(name.top);
      break;
    }
  }
  // His walks of 40 pixels take some 15 frames each, one every two seconds.
  EXPECT_GT(walked, 150) << "the walker hardly walked";
  EXPECT_EQ(met, 0) << first;
  DumpScene("walker.png");
}

// The day's stop at the medicine shop (the day's own test goes so): the
// player clicks the elder and closes his talk, clicks the apothecary and
// closes his shop, walks to the road in front of the shop and says a line
// on the nearby channel. Standing there, the own name plate, the own speech
// bubble, the names of the town's people and the plates of the gateway's
// people read apart: the pixels each of them puts on the frame meet no
// other's, and the elder's and the apothecary's names show clear of the
// chat window (chat.png).
TEST_F(TownSquare, AtTheDaysChatInFrontOfTheShopNoTwoNamesMeet) {
  // The map point in front of the apothecary.
  constexpr int32_t kShopX = 672, kShopY = 440;
  ASSERT_TRUE(EnterWorld("dayhero", [] {
    return zu_ManManager && zu_ManManager->OwnMan && zu_NPCManager && zu_ControlForm && zu_NoteForm && Traveller();
  }));
  Settle();
  Tzu_Man &own = *zu_ManManager->OwnMan;
  ClickNpc("村长");
  ASSERT_TRUE(RunUntil([] { return zu_TalkForm && zu_TalkForm->Visible; }));
  Frame();
  PaintWindows();
  zu_TalkForm->NpcArrow->LeftDown(TShiftState{}, 0, 0);
  ASSERT_TRUE(RunUntil([] { return !zu_TalkForm->Visible && zu_SceneCtrl->EffectBusy == 0; }));
  ClickNpc("药店掌柜");
  ASSERT_TRUE(Logged("REQ 9 01 00")) << "the apothecary's shop did not open";
  ASSERT_TRUE(RunUntil([] { return ActiveStoreForm && ActiveStore && ActiveStore->StockCount > 0; }));
  Frame();
  PaintWindows();
  ActiveStoreForm->CloseButton->LeftDown(TShiftState{}, 0, 0);
  ASSERT_TRUE(RunUntil([] { return !ActiveStoreForm && zu_SceneCtrl->EffectBusy == 0; }));
  ClickAt(kShopX - zu_MapCtrl->ViewX, kShopY - zu_MapCtrl->ViewY);
  ASSERT_TRUE(RunUntil([&own] { return own.IsWalking(); }));
  ASSERT_TRUE(RunUntil([&own] { return !own.IsWalking() && zu_ManManager->PathWalkState < 1; }));
  Say(chNearby, "hello");
  ASSERT_TRUE(RunUntil([&own] { return own.BubbleShown && own.BubbleText == "hello"; }));
  Settle();
  LoadWindowPictures();
  DumpScene("chat.png");

  // What each shows on the frame: a person's plate is what hiding him takes
  // away over his body (the own bubble hidden meanwhile), an NPC's or a
  // hunter's name what emptying it takes away.
  std::vector<std::pair<std::string, test::TBox>> shown;
  const auto add = [&shown](const std::string &what, const test::TBox &box) {
    if (!box.Empty())
      shown.emplace_back(what, box);
  };
  add("the own bubble", test::Footprint([&own](bool on) { own.BubbleShown = on ? 1 : 0; }));
  own.BubbleShown = 0;
  for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
    if (Tzu_Man *m = zu_ManManager->GetMan(i)) {
      const int32_t y = m->Y - zu_MapCtrl->ViewY;
      add(m == &own ? std::string("the own plate") : m->GetName() + "'s plate",
          test::Footprint([m](bool on) { m->HideBody = on ? 0 : 1; }, y - 118, y - 64));
    }
  own.BubbleShown = 1;
  for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i)
    if (Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown) {
      const std::string name = n->Name;
      add(name, test::Footprint([n, name](bool on) { n->Name = on ? name : std::string(); }));
    }
  for (int32_t i = 0; zu_HunterManager && i < zu_HunterManager->UsedCount; ++i)
    if (Tzu_Hunter *h = zu_HunterManager->GetHunter(i)) {
      const std::string name = h->Name;
      add(name, test::Footprint([h, name](bool on) { h->Name = on ? name : std::string(); }));
    }
  // The bubble's lines hang to the left of the own plate and reach into
  // its rows: they are placed so (a line longer than this one runs under
  // the own name), and the pair is left out.
  for (std::size_t a = 0; a < shown.size(); ++a)
    for (std::size_t b = a + 1; b < shown.size(); ++b)
      EXPECT_FALSE(shown[a].second.Meets(shown[b].second) &&
                   !(shown[a].first == "the own bubble" && shown[b].first == "the own plate"))
          << GbkToUtf8(shown[a].first) << " (" << shown[a].second.Text() << ") meets " << GbkToUtf8(shown[b].first)
          << " (" << shown[b].second.Text() << ")";
  const test::TBox chat{zu_NoteForm->Left, zu_NoteForm->Top, zu_NoteForm->Left + zu_NoteForm->Width,
                        zu_NoteForm->Top + zu_NoteForm->Height};
  for (const std::string dealer : {"村长", "药店掌柜"}) {
    const auto it = std::find_if(shown.begin(), shown.end(), [&dealer](const auto &s) { return s.first == dealer; });
    ASSERT_NE(it, shown.end()) << GbkToUtf8(dealer) << "'s name is not in view";
    EXPECT_FALSE(it->second.Meets(chat)) << GbkToUtf8(dealer) << "'s name (" << it->second.Text()
                                         << ") lies under the chat window";
  }
  for (const char *what : {"the own plate", "the own bubble"})
    EXPECT_NE(std::find_if(shown.begin(), shown.end(), [what](const auto &s) { return s.first == what; }), shown.end())
        << what << " does not show";
}

// The town's people who only stand and call answer a click with a word, and
// the talk's arrow ends it: a newcomer's click on the constable at the gate,
// the inn's boy or the storyteller did nothing at all (the boy's and the
// storyteller's calls go round over their heads from an event that is off).
struct TWordCase {
  const char *name;
  int32_t tileX, tileY;
  const char *word;
};
void PrintTo(const TWordCase &c, std::ostream *os) { *os << "tile " << c.tileX << "," << c.tileY; }
class TownWords : public TownSquare, public ::testing::WithParamInterface<TWordCase> {};

TEST_P(TownWords, APersonAnswersAClickWithHisWord) {
  const TWordCase &c = GetParam();
  ASSERT_TRUE(EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && zu_TalkForm; }));
  Settle();
  // People beyond the first view are walked towards, a step at a time,
  // until they stand in the view's open middle (right of the chat window).
  const Tzu_Man &own = *zu_ManManager->OwnMan;
  const auto inView = [&c] {
    const int32_t x = c.tileX * 48 - zu_MapCtrl->ViewX, y = c.tileY * 48 - zu_MapCtrl->ViewY;
    return x > 300 && x < 700 && y > 120 && y < 420;
  };
  for (int step = 0; step < 6 && !inView(); ++step) {
    const int32_t x = std::clamp(c.tileX * 48 - 96 - zu_MapCtrl->ViewX, 300, 700);
    const int32_t y = std::clamp(c.tileY * 48 - zu_MapCtrl->ViewY, 150, 400);
    const int32_t fromX = own.X, fromY = own.Y;
    ClickAt(x, y);
    RunUntil([&] { return (own.X != fromX || own.Y != fromY) && !own.IsWalking(); });
  }
  ASSERT_TRUE(inView()) << c.tileX * 48 - zu_MapCtrl->ViewX << "," << c.tileY * 48 - zu_MapCtrl->ViewY;
  ClickNpc(c.name);
  ASSERT_TRUE(RunUntil([] { return zu_TalkForm->Visible; }));
  Frame();
  PaintWindows();
  EXPECT_EQ(zu_TalkForm->SpeakerName, c.name);
  EXPECT_EQ(zu_TalkForm->Line(zu_TalkForm->CurrentLine), c.word);
  zu_TalkForm->NpcArrow->LeftDown(TShiftState{}, 0, 0);
  EXPECT_TRUE(RunUntil([] { return !zu_TalkForm->Visible && zu_SceneCtrl->EffectBusy == 0; }));
}

INSTANTIATE_TEST_SUITE_P(Town, TownWords,
                         ::testing::Values(TWordCase{"捕快", 13, 5, "城里太平，少侠安心走动。"},
                                           TWordCase{"店小二", 18, 7, "客官，楼上雅座还空着，里边请！"},
                                           TWordCase{"说书人", 17, 12, "客官来得正好，且坐下听完这一回。"}),
                         [](const auto &info) { return std::to_string(info.index); });

// The ground spots the end-to-end tours walk the own character to from the
// square's middle (map points, the view at the map's corner): the dicer's
// walk once the dice table has closed, and the gatherer's first walk, east
// of the open bag. Standing there, the own name plate keeps clear of every
// other name on the square but the walker's, who passes by (spot.png).
using TWalkStops = std::vector<std::pair<int32_t, int32_t>>;
class TourSpots : public TownSquare, public ::testing::WithParamInterface<TWalkStops> {};

TEST_P(TourSpots, TheOwnPlateStaysClearOfTheNames) {
  constexpr int32_t kWalker = 20001;
  ASSERT_TRUE(EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && Traveller(); }));
  Settle();
  for (const auto &[x, y] : GetParam()) {
    ClickAt(x - zu_MapCtrl->ViewX, y - zu_MapCtrl->ViewY);
    ASSERT_TRUE(RunUntil([] { return zu_ManManager->OwnMan->IsWalking(); }));
    ASSERT_TRUE(RunUntil([] { return !zu_ManManager->OwnMan->IsWalking() && zu_ManManager->PathWalkState < 1; }));
  }
  const Tzu_Man &own = *zu_ManManager->OwnMan;
  EXPECT_EQ(own.X, GetParam().back().first);
  const TLabelBox plate{own.X - 40, own.Y - 118, own.X + 60, own.Y - 64};
  const Tzu_Man *walker = nullptr;
  for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
    if (const Tzu_Man *m = zu_ManManager->GetMan(i); m && m->RoleId == kWalker)
      walker = m;
  for (const TLabelBox &name : NamesOverTheSquare(nullptr)) {
    const bool self = name.left == plate.left && name.top == plate.top;
    const bool walkers = walker && name.left == walker->X - 40 && name.top == walker->Y - 118;
    EXPECT_TRUE(self || walkers || !plate.Meets(name))
        << "a name at " << name.left << "," << name.top << " by the own plate at " << own.X << "," << own.Y;
  }
  DumpScene("spot.png");
}

INSTANTIATE_TEST_SUITE_P(Tours, TourSpots,
                         ::testing::Values(TWalkStops{{452, 336}},   // the dicer's
                                           TWalkStops{{740, 440}})); // the gatherer's

// The square's corners, which a player reaches with a walk or two (the
// panel at the bottom covers the southern ones at first; map points): the
// north-east corner by the lamp and by the door, the north-west, the
// south-west and the south-east corner. Standing there, the own name plate
// reads apart from the names and plates around: the pixels that showing
// it changes keep a line's gap from theirs (but the walker's, who passes
// by; corner.png).
class Corners : public TownSquare, public ::testing::WithParamInterface<TWalkStops> {};

TEST_P(Corners, TheOwnPlateReadsApartFromTheNames) {
  constexpr int32_t kWalker = 20001;
  ASSERT_TRUE(EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && Traveller(); }));
  Settle();
  Tzu_Man &own = *zu_ManManager->OwnMan;
  for (const auto &[x, y] : GetParam()) {
    ClickAt(x - zu_MapCtrl->ViewX, y - zu_MapCtrl->ViewY);
    ASSERT_TRUE(RunUntil([&own] { return own.IsWalking(); }));
    ASSERT_TRUE(RunUntil([&own] { return !own.IsWalking() && zu_ManManager->PathWalkState < 1; }));
  }
  EXPECT_EQ(own.X, GetParam().back().first);
  // The names are written with the text renderer the window pictures
  // bring; the first dump brings the figures' sprite bank.
  LoadWindowPictures();
  DumpScene("corner.png");
  // A person's plate is what hiding him takes away from 118 pixels over
  // his feet down to his head, and for another person down to his face,
  // which the name line of his plate crosses; an NPC's name is what
  // emptying it takes away.
  const auto plateOf = [](Tzu_Man &m, int32_t above) {
    const int32_t y = m.Y - zu_MapCtrl->ViewY;
    return test::Footprint([&m](bool on) { m.HideBody = on ? 0 : 1; }, y - 118, y - above);
  };
  const test::TBox plate = plateOf(own, 64);
  ASSERT_FALSE(plate.Empty()) << "the own plate does not show";
  std::vector<std::pair<std::string, test::TBox>> names;
  for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
    if (Tzu_Man *m = zu_ManManager->GetMan(i); m && m != &own && m->RoleId != kWalker)
      names.emplace_back(m->GetName() + "'s plate", plateOf(*m, 48));
  for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i)
    if (Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown) {
      const std::string name = n->Name;
      names.emplace_back(name, test::Footprint([n, name](bool on) { n->Name = on ? name : std::string(); }));
    }
  // A line's gap lets two lines read apart.
  constexpr int32_t kGap = 4;
  const test::TBox widened{plate.left - kGap, plate.top - kGap, plate.right + kGap, plate.bottom + kGap};
  for (const auto &[who, box] : names)
    EXPECT_FALSE(widened.Meets(box)) << "the own plate (" << plate.Text() << ") at " << own.X << "," << own.Y << " by "
                                     << GbkToUtf8(who) << " (" << box.Text() << ")";
}

INSTANTIATE_TEST_SUITE_P(Square, Corners,
                         ::testing::Values(TWalkStops{{640, 170}}, TWalkStops{{650, 216}}, TWalkStops{{220, 170}},
                                           TWalkStops{{250, 440}, {220, 500}}, TWalkStops{{540, 440}, {640, 500}}));

// The player walks east from the arrival (map points: the north-east corner
// by the door, the square's east side, the day's stop in front of the
// medicine shop): the view follows him east, and the chat window's strip
// down the screen's west side comes over the square's west half. The
// money-house clerk's name stays clear of it (a name is 8 pixels a byte from
// 40 left of the feet; east.png).
class EastOfTheArrival : public TownSquare, public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(EastOfTheArrival, TheMoneyHouseClerksNameKeepsClearOfTheChatWindow) {
  ASSERT_TRUE(EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && zu_NPCManager; }));
  Settle();
  ClickAt(GetParam().first - zu_MapCtrl->ViewX, GetParam().second - zu_MapCtrl->ViewY);
  ASSERT_TRUE(RunUntil([] { return zu_ManManager->OwnMan->IsWalking(); }));
  ASSERT_TRUE(RunUntil([] { return !zu_ManManager->OwnMan->IsWalking() && zu_ManManager->PathWalkState < 1; }));
  ASSERT_GT(zu_MapCtrl->ViewX, 0) << "the view did not move east";
  const Tzu_NPC *clerk = nullptr;
  for (int32_t i = 0; i < zu_NPCManager->UsedCount && !clerk; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown && n->Name == "钱庄掌柜")
      clerk = n;
  ASSERT_NE(clerk, nullptr);
  const TLabelBox name{clerk->X - 40, clerk->Y - 82, clerk->X - 40 + 8 * static_cast<int32_t>(clerk->Name.size()),
                       clerk->Y - 67};
  EXPECT_FALSE(name.Meets(ChatWindowOnTheMap()))
      << "the clerk's name at " << name.left << "," << name.top << " lies under the chat window, the view at "
      << zu_MapCtrl->ViewX << "," << zu_MapCtrl->ViewY;
  DumpScene("east.png");
}

INSTANTIATE_TEST_SUITE_P(Walks, EastOfTheArrival,
                         ::testing::Values(std::make_pair(640, 160),   // the north-east corner
                                           std::make_pair(600, 300),   // the square's east side
                                           std::make_pair(672, 440))); // the day's stop at the shop

// Walks from the arrival past the town's people (map points, the view at
// the map's corner): to the road east of the square, past the elder and
// the apothecary, and to the square's north-west corner, past the grocer.
// The walk opens neither a talk nor a shop, and no event goes to the
// server: the town's people answer a click on them (walk.png).
class WalkPast : public TownSquare, public ::testing::WithParamInterface<std::pair<int32_t, int32_t>> {};

TEST_P(WalkPast, AWalkPastTheTownsPeopleOpensNoTalk) {
  ASSERT_TRUE(EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && zu_NPCManager; }));
  Settle();
  const Tzu_Man &own = *zu_ManManager->OwnMan;
  ClickAt(GetParam().first, GetParam().second);
  ASSERT_TRUE(RunUntil([&own] { return own.IsWalking(); }));
  bool opened = false;
  const auto look = [&opened] { opened = opened || (zu_TalkForm && zu_TalkForm->Visible) || ActiveStoreForm; };
  ASSERT_TRUE(RunUntil([&] {
    look();
    return !own.IsWalking() && zu_ManManager->PathWalkState < 1;
  }));
  EXPECT_EQ(own.X, GetParam().first);
  for (int frame = 0; frame < 50; ++frame) {
    Frame();
    look();
  }
  EXPECT_FALSE(opened) << "a talk or a shop opened on the walk";
  EXPECT_FALSE(LoggedNow("REQ 107 ")) << "an event went to the server on the walk";
  DumpScene("walk.png");
}

INSTANTIATE_TEST_SUITE_P(Walks, WalkPast,
                         ::testing::Values(std::make_pair(740, 400),   // the road east
                                           std::make_pair(220, 170))); // the north-west corner

} // namespace

namespace {

// The gateway's people who are picked on the map east of the square: the
// walker (行者), whom the pet trade picks while he stands, and 青衫客, whom
// the flowers and the sky lanterns pick.
constexpr int32_t kEastWalker = 20001, kGreenRobe = 20002;

const Tzu_Man *ManOfRole(int32_t roleId) {
  return zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(roleId)) : nullptr;
}

} // namespace

// Standing at either end of his walk, the walker is the one a click on his
// figure reaches: nobody of the town stands in front of him there.
TEST_F(TownSquare, TheWalkerTakesTheMouseAtBothEndsOfHisWalk) {
  ASSERT_TRUE(
      EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && ManOfRole(kEastWalker); }));
  WalkInSightOf(kEastWalker);
  const Tzu_Man &walker = *ManOfRole(kEastWalker);
  // The west end, then the east end: he stands still at each in turn.
  std::vector<int32_t> ends;
  for (int32_t n = 0; n < 2; ++n) {
    ASSERT_TRUE(RunUntil([&] { return walker.IsWalking() && walker.DestX != (ends.empty() ? -1 : ends.back()); }));
    const int32_t end = walker.DestX;
    ASSERT_TRUE(RunUntil([&] { return !walker.IsWalking() && walker.X == end; }));
    ends.push_back(end);
    // Anywhere up his body, from his knees to his chest.
    for (int32_t above : {10, 20, 30, 40}) {
      const int32_t x = walker.X - zu_MapCtrl->ViewX, y = walker.Y - above - zu_MapCtrl->ViewY;
      ASSERT_TRUE(x > 0 && x < 700 && y > 0 && y < 420) << x << "," << y;
      zu_StageCtrl->MouseMove(0, x, y);
      Frame();
      PaintWindows();
      DumpScene("walker_end" + std::to_string(n) + ".png");
      const Tzu_NPC *npc = dynamic_cast<const Tzu_NPC *>(zu_MenuHandler->Hover);
      EXPECT_EQ(zu_MenuHandler->Hover, &walker)
          << "at " << walker.X << "," << walker.Y << " the mouse " << above << " over his feet points at "
          << (npc ? GbkToUtf8(npc->Name) : std::string("someone else"));
    }
  }
}

// 青衫客's plate (school, organisation, the nickname he takes in the chat
// and his name, from 118 pixels over his feet down to his head) hangs over
// nobody's figure: a plate that ends under someone's feet reads as his.
TEST_F(TownSquare, QingShansPlateHangsOverNobodysFigure) {
  ASSERT_TRUE(EnterWorld("townsquare", [] { return zu_ManManager && zu_ManManager->OwnMan && ManOfRole(kGreenRobe); }));
  // His wave ends the chat that names him; all before it is in once a
  // frame has run.
  ASSERT_TRUE(Logged("MSG 19 "));
  Frame();
  const Tzu_Man &q = *ManOfRole(kGreenRobe);
  ASSERT_NE(q.Player, nullptr);
  ASSERT_EQ(q.Player->nickname, "剑客");
  ASSERT_NE(q.SchoolLine(), "");
  ASSERT_NE(zu_OrgManager->NameOf(q.Player->orgId), "");
  const TLabelBox plate{q.X - 40, q.Y - 118, q.X + 60, q.Y - 118 + 3 * 18 + 15};
  // A figure: 15 pixels either side of the feet, 60 up from them.
  const auto figure = [](int32_t x, int32_t y) { return TLabelBox{x - 15, y - 60, x + 15, y}; };
  for (int32_t i = 0; i < zu_NPCManager->UsedCount; ++i)
    if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown) {
      EXPECT_FALSE(plate.Meets(figure(n->X, n->Y))) << GbkToUtf8(n->Name) << " at " << n->X << "," << n->Y;
    }
  for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
    if (const Tzu_Man *m = zu_ManManager->GetMan(i); m && m != &q) {
      EXPECT_FALSE(plate.Meets(figure(m->X, m->Y))) << GbkToUtf8(m->GetName()) << " at " << m->X << "," << m->Y;
    }
}
