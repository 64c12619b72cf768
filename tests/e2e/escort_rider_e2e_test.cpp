// The escort rider of the "escort" accounts as a player meets him: he comes
// into view on the town square with his bodyguard and walks across it, the
// two reading apart. A frame of the walk is written out for a look
// (rider.png).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "hud/chat/tzu_noteform.h"
#include "platform/surface.h"
#include "scene/zu_scene.h"
#include "support/frame_footprint.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_car.h"
#include "world/people/zu_man.h"

using namespace zu;
using zu::test::Footprint;
using zu::test::TBox;

namespace {

constexpr int32_t kRider = 20008;

Tzu_Man *Rider() { return zu_ManManager ? zu_ManManager->GetMan(zu_ManManager->IndexOfId(kRider)) : nullptr; }

class EscortRider : public test::LiveWorld {};

// Every tenth frame of the walk while the two are in view, and where they
// stop if that is in view: the bodyguard's figure stands neither on the
// rider's nor on his plate (his lines up to 118 over his feet), and neither
// lies under the chat window.
TEST_F(EscortRider, TheRiderAndHisBodyguardReadApart) {
  ASSERT_TRUE(EnterWorld("escort1", [] { return Rider() && Rider()->Mercenary && zu_NoteForm && zu_MapCtrl; }));
  ASSERT_TRUE(RunUntil([] { return Rider()->IsWalking(); }));
  // The names are written with the text renderer the window pictures bring;
  // the first dump brings the figures' sprite bank.
  LoadWindowPictures();
  DumpScene("rider.png");
  const TBox chat{zu_NoteForm->Left, zu_NoteForm->Top, zu_NoteForm->Left + zu_NoteForm->Width,
                  zu_NoteForm->Top + zu_NoteForm->Height};
  int looked = 0;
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
    // His plate: what his body's hiding takes away above it.
    const TBox plate = Footprint([&rider](bool on) { rider.HideBody = on ? 0 : 1; }, y - 118, y - 64);
    EXPECT_FALSE(bodyguard.Meets(body)) << when << ": the bodyguard (" << bodyguard.Text() << ") stands on the rider ("
                                        << body.Text() << ")";
    EXPECT_FALSE(bodyguard.Meets(plate)) << when << ": the bodyguard (" << bodyguard.Text()
                                         << ") meets the rider's plate (" << plate.Text() << ")";
    for (const TBox &b : {body, bodyguard, plate})
      EXPECT_FALSE(b.Meets(chat)) << when << ": " << b.Text() << " lies under the chat window";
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
