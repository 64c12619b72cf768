/*
 * Fills the scene's table of feature links with callbacks for text fireworks and the festival
 * quiz, so the scene can start, step and close them through the table. They read the shared
 * globals at call time.
 */
#include "features/lottery/lottery_scene_links.h"

#include "features/lottery/trav_stitchqa.h"
#include "scene/scene_tables.h"
#include "world/map/trav_fire.h"

namespace zu {

void RegisterLotterySceneLinks() {
  FeatureLinks().textFireworkSlotFree = [] { return CharFireSlots.FirstFree() >= 0; };
  FeatureLinks().startTextFirework = [](int32_t mode, int32_t x, int32_t y, const std::string &text, int32_t colour) {
    StartTextFirework(mode, x, y, text, colour);
  };
  FeatureLinks().stepTextFireworks = [] {
    if (CharFireSlots.Active)
      RunTextFireworks();
  };
  FeatureLinks().closeStitchQuiz = [] {
    if (Rav_StitchQA)
      Rav_StitchQA->CloseQuiz();
  };
}

} // namespace zu
