// The hunt region of the own character's map against the control bar's.
#include "features/services/hunt_helpers.h"
#include "hud/hud_fixture.h"

namespace zu::test {
namespace {

class HuntRegion : public HudTest {};

TEST_F(HuntRegion, OnlyTheMapsOfTheBarsRegionCount) {
  struct Case {
    int32_t scene, region;
  };
  // The edges of every band, and the maps the bands skip.
  const Case cases[] = {{1299, 0}, {1300, 2}, {1306, 2}, {1307, 0}, {1309, 2}, {1317, 2}, {2800, 3}, {2805, 3},
                        {2806, 0}, {2822, 3}, {2829, 3}, {3300, 1}, {3305, 1}, {3306, 0}, {3307, 1}, {3308, 0},
                        {3309, 1}, {3317, 1}, {3318, 0}, {3320, 1}, {3321, 1}, {8100, 4}, {8107, 4}, {8108, 0},
                        {8115, 4}, {8117, 4}, {8120, 4}, {8124, 4}, {8125, 0}, {1000, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.scene);
    EXPECT_EQ(HuntRegionOfScene(c.scene), c.region);
    zu_SceneCtrl->SceneNo = c.scene;
    for (uint8_t region = 0; region <= 4; ++region) {
      bar().HuntRegion = region;
      EXPECT_EQ(IsOnHuntRegion(bar()), c.region != 0 && region == c.region) << int(region);
    }
  }
}

} // namespace
} // namespace zu::test
