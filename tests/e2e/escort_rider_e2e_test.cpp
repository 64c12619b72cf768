// The escort rider of the "escort" accounts as a player meets him: he comes
// into view on the town square with his bodyguard and walks across it, the
// two reading apart from each other and from the names of those who stand
// about. A frame of the walk is written out for a look (rider.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hud/chat/tzu_noteform.h"
#include "platform/codepage.h"
#include "platform/surface.h"
#include "scene/zu_scene.h"
#include "support/frame_footprint.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_car.h"
#include "world/people/zu_man.h"

using namespace zu;
using zu::test::Footprint;
using zu::test::TBox;

namespace {

constexpr int32_t kRider = 20008;

Tzu_Man *Rider() { return zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(kRider)) : nullptr; }

class EscortRider : public test::LiveWorld {};

// Someone who stands on the frame where he stood when the rider set off:
// an NPC (his name, his figure) or another person (his plate, his figure).
struct TStanding {
  std::string who;
  const int32_t *x, *y;
  int32_t atX, atY;
  TBox name, figure;
  bool Stands() const { return *x == atX && *y == atY; }
};

// Those in view but the rider and his bodyguard (moved off the view
// meanwhile), as the frame shows them now.
std::vector<TStanding> StandingInView() {
  std::vector<TStanding> standing;
  Tzu_Man &rider = *Rider();
  const int32_t riderX = rider.X, guardX = rider.Mercenary->X;
  rider.X += 3000;
  rider.Mercenary->X += 3000;
  for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount; ++i)
    if (Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown) {
      const std::string name = n->Name;
      const int32_t y = n->Y - zu_MapCtrl->ViewY;
      const TBox nameBox = Footprint([n, name](bool on) { n->Name = on ? name : std::string(); });
      // (Hiding an NPC redraws more of the ground than his figure covers:
      // the columns of his figure are kept.)
      TBox figure = Footprint([n](bool on) { n->Shown = on ? 1 : 0; }, y - 64, y + 8);
      figure.left = std::max(figure.left, n->X - zu_MapCtrl->ViewX - 32);
      figure.right = std::min(figure.right, n->X - zu_MapCtrl->ViewX + 32);
      if (!nameBox.Empty())
        standing.push_back({GbkToUtf8(name), &n->X, &n->Y, n->X, n->Y, nameBox, figure});
    }
  for (int32_t i = 0; i < zu_ManManager->usedCount; ++i)
    if (Tzu_Man *m = zu_ManManager->GetMan(i); m && m != &rider) {
      const int32_t y = m->Y - zu_MapCtrl->ViewY;
      const TBox plate = Footprint([m](bool on) { m->HideBody = on ? 0 : 1; }, y - 118, y - 64);
      const TBox figure = Footprint([m](bool on) { m->HideBody = on ? 0 : 1; }, y - 64, y + 8);
      if (!plate.Empty())
        standing.push_back({GbkToUtf8(m->GetName()) + "'s plate", &m->X, &m->Y, m->X, m->Y, plate, figure});
    }
  rider.X = riderX;
  rider.Mercenary->X = guardX;
  return standing;
}

// A box widened by the gap that lets two lines read apart.
TBox Widened(TBox b) {
  constexpr int32_t kGap = 4;
  b.left -= kGap;
  b.top -= kGap;
  b.right += kGap;
  b.bottom += kGap;
  return b;
}

// Every tenth frame of the walk while the two are in view, and where they
// stop if that is in view: the bodyguard's figure stands neither on the
// rider's nor on his plate (his lines up to 118 over his feet), neither
// lies under the chat window, the rider's plate, his figure and the
// bodyguard keep a line's gap from the names of those who stand about (the
// NPCs' names, the other people's plates), and the rider's figure passes
// through no one's. (His plate passes over the elder's, the apothecary's
// and the money-house clerk's figures, and the bodyguard, who walks a
// little north of him, passes their feet: below their names the road
// leaves no lane in the view that would keep the two off them. The frame
// as the rider passes the apothecary is written out: passing.png.)
TEST_F(EscortRider, TheRiderAndHisBodyguardReadApart) {
  ASSERT_TRUE(EnterWorld("escort1", [] { return Rider() && Rider()->Mercenary && zu_NoteForm && zu_MapCtrl; }));
  ASSERT_TRUE(RunUntil([] { return Rider()->IsWalking(); }));
  // The names are written with the text renderer the window pictures bring;
  // the first dump brings the figures' sprite bank.
  LoadWindowPictures();
  DumpScene("rider.png");
  const std::vector<TStanding> standing = StandingInView();
  EXPECT_GT(standing.size(), 5u) << "the square's people were not seen";
  const TBox chat{zu_NoteForm->Left, zu_NoteForm->Top, zu_NoteForm->Left + zu_NoteForm->Width,
                  zu_NoteForm->Top + zu_NoteForm->Height};
  int looked = 0;
  bool passed = false;
  const auto look = [&](const char *when) {
    Tzu_Man &rider = *Rider();
    const int32_t x = rider.X - zu_MapCtrl->ViewX, y = rider.Y - zu_MapCtrl->ViewY;
    // The bodyguard comes into view at the rider's side and steps to his
    // place behind him as the rider sets off.
    if (x < 0 || x > 760 || y < 0 || y > 460 || !rider.Mercenary || (!rider.IsWalking() && rider.Mercenary->Walking))
      return;
    Tzu_Car &guard = *rider.Mercenary;
    // The rider's body alone (below his plate), and the bodyguard (moved
    // off the view to hide him).
    const TBox body = Footprint([&rider](bool on) { rider.HideBody = on ? 0 : 1; }, y - 64, y + 8);
    const int32_t guardX = guard.X;
    const TBox bodyguard = Footprint([&guard, guardX](bool on) { guard.X = on ? guardX : guardX + 3000; });
    // Someone who has just come into view shows a moment later, the
    // bodyguard with him.
    if (body.Empty() || bodyguard.Empty())
      return;
    if (++looked == 3)
      DumpScene("rider.png");
    if (!passed && rider.X >= 672) {
      passed = true;
      DumpScene("passing.png");
    }
    // His plate: what his body's hiding takes away above it.
    const TBox plate = Footprint([&rider](bool on) { rider.HideBody = on ? 0 : 1; }, y - 118, y - 64);
    EXPECT_FALSE(bodyguard.Meets(body)) << when << ": the bodyguard (" << bodyguard.Text() << ") stands on the rider ("
                                        << body.Text() << ")";
    EXPECT_FALSE(bodyguard.Meets(plate)) << when << ": the bodyguard (" << bodyguard.Text()
                                         << ") meets the rider's plate (" << plate.Text() << ")";
    for (const TBox &b : {body, bodyguard, plate})
      EXPECT_FALSE(b.Meets(chat)) << when << ": " << b.Text() << " lies under the chat window";
    for (const TStanding &other : standing) {
      if (!other.Stands())
        continue;
      const auto where = [&] {
        return std::string(when) + " at " + std::to_string(rider.X) + "," + std::to_string(rider.Y);
      };
      EXPECT_FALSE(Widened(plate).Meets(other.name)) << where() << ": the rider's plate (" << plate.Text() << ") by "
                                                     << other.who << " (" << other.name.Text() << ")";
      EXPECT_FALSE(Widened(body).Meets(other.name)) << where() << ": the rider's figure (" << body.Text() << ") by "
                                                    << other.who << " (" << other.name.Text() << ")";
      EXPECT_FALSE(body.Meets(other.figure)) << where() << ": the rider's figure (" << body.Text() << ") meets "
                                             << other.who << "'s figure (" << other.figure.Text() << ")";
      EXPECT_FALSE(Widened(bodyguard).Meets(other.name)) << where() << ": the bodyguard (" << bodyguard.Text()
                                                         << ") by " << other.who << " (" << other.name.Text() << ")";
    }
  };
  // Until he has left the view (or stopped in it).
  for (int frame = 0; Rider() && Rider()->X - zu_MapCtrl->ViewX < 800 && frame < 1000; ++frame) {
    Frame();
    if (frame % 10 == 0)
      look("walking");
  }
  ASSERT_NE(Rider(), nullptr);
  ASSERT_TRUE(RunUntil([] { return !Rider()->IsWalking() && !Rider()->Mercenary->Walking; }));
  for (int frame = 0; frame < 25; ++frame)
    Frame();
  look("standing");
  if (looked < 3)
    DumpScene("rider.png");
  EXPECT_GT(looked, 0) << "the rider and his bodyguard were never seen";
}

} // namespace
