// The activity-resume record: what the own character was doing when the
// connection dropped, kept so that the client can go on after it logged in
// again by itself.
#include "shell/zu_stage.h"

namespace zu {

bool Tzu_StageCtrl::SaveActivityForResume() {
  // TODO(SaveActivityForResume): the snapshot reads the practice window, the
  // own work state, the cursor's work command and the advanced-skill object,
  // none of which exist yet; without them there is nothing to resume.
  return activityToResume ? activityToResume() : false;
}

void Tzu_StageCtrl::ClearSelfMadeWugonState() {
  auto shortcuts = resume.shortcuts;
  resume = TActivityResume{};
  resume.shortcuts = shortcuts;
}

} // namespace zu
