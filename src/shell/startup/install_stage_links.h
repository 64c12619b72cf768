// The composition root of the stage's links: the stage controller answers
// what the floors beneath it ask of it and hands them its session record.
#pragma once

namespace zu {

// Fills the stage's links (data/session/stage_links.h); InstallGameHooks
// calls it.
void InstallStageLinks();

} // namespace zu
