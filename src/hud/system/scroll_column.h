// The scroll column of a window's list: the up and down arrows ("scr007",
// "scr008", 12 pixels square), each scrolling the owner's list by one row
// (its ScrollBy), and between them the "cser_2" thumb sliding down its
// column.
#pragma once

#include <cstdint>

#include "gui/widgets/tzu_button.h"
#include "hud/system/zu_formkit.h"

namespace zu::formkit {

struct TScrollColumnPlace {
  int32_t arrowX, thumbX;
  int32_t top, bottom; // the thumb's highest and lowest place; the up arrow stands 10 above the top
  int32_t downY;
};

struct TScrollColumn {
  Tzu_Button *up = nullptr, *down = nullptr;
  Tzu_ScrollButton *thumb = nullptr;
};

template <class Owner> TScrollColumn MakeScrollColumn(Owner *owner, const TScrollColumnPlace &place) {
  TScrollColumn c;
  c.up = MakeButton<Tzu_Button>(owner, place.arrowX, place.top - 10, 12, 12, "scr007");
  c.up->OnClick = [owner] { owner->ScrollBy(-1); };
  c.down = MakeButton<Tzu_Button>(owner, place.arrowX, place.downY, 12, 12, "scr008");
  c.down->OnClick = [owner] { owner->ScrollBy(1); };
  c.thumb = MakeButton<Tzu_ScrollButton>(owner, place.thumbX, place.top, 15, 27, "cser_2");
  c.thumb->Axis = 1;
  c.thumb->SetMinPos(place.top);
  c.thumb->SetMaxPos(place.bottom);
  return c;
}

} // namespace zu::formkit
