// What the map view's overlays do with the frame apart from their drawing:
// the firework show's automatic launches and steps, the wedding pictures'
// strip frame and flight, the cash gifts' flight (landing gifts become
// ground items). Taken once a frame around the composition, whether the
// frame is drawn or not, so drawing them changes nothing.
#pragma once

namespace zu {

class Tzu_MapCtrl;

// Before the drawing: the launches the drawing shows at once, the strip
// frame, the cash gifts' flight.
void StepMapOverlaysBeforeDraw(Tzu_MapCtrl &map);
// After the drawing: the wedding pictures fly on (and the blessing starts).
void StepMapOverlaysAfterDraw(Tzu_MapCtrl &map);

} // namespace zu
