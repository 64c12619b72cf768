/*
 * Builds the common body of a window with a bag grid and two item slots, and ties its buttons and
 * drops to the caller's functions. The caller keeps the returned pointers to fill the grid and
 * empty the slots.
 */
#include "features/services/two_slot_window.h"

#include <string>
#include <utility>

#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "hud/system/zu_formkit.h"

namespace zu {

// What the five functions capture has to stay valid as long as the window's controls can call
// them.
TTwoSlotParts BuildTwoSlotWindow(Tzu_Form &w, const char *bagPicture, std::function<void()> confirm,
                                 std::function<void()> cancel, std::function<bool(uint16_t itemId)> back,
                                 TSlotFilter first, TSlotFilter second) {
  TTwoSlotParts p;
  w.SetBounds(277, 24, 483, 363);
  w.Visible = true;
  w.Picture = GuiCanvas().PictureIndex("psn001");
  p.confirm = formkit::MakeButton<Tzu_Button>(&w, 100, 385, 70, 30, "famark24");
  p.confirm->OnClick = std::move(confirm);
  p.cancel = formkit::MakeButton<Tzu_Button>(&w, 200, 385, 70, 30, "advskl01");
  p.cancel->OnClick = std::move(cancel);
  p.confirm->Visible = p.confirm->Enabled = p.cancel->Visible = p.cancel->Enabled = true;
  p.bag = new TRav_Grid(&w);
  p.bag->SetBounds(64, 131, 272, 50);
  p.bag->Build(0, 0, 0, 0);
  // A null name leaves the grid without a background picture of its own.
  if (bagPicture)
    p.bag->SetBackgroundPicture(bagPicture);
  p.bag->Visible = p.bag->Enabled = true;
  p.first = TRav_Grid::MakeCell(&w, 110, 322);
  p.second = TRav_Grid::MakeCell(&w, 204, 322);
  // The grid passes six values, of which back gets only the item id. The function is moved into
  // the handler; an empty one would throw std::bad_function_call at the first drop.
  p.bag->OnDropQuery = [back = std::move(back)](uint16_t id, uint16_t, uint8_t, uint8_t, uint16_t,
                                                const std::string &) { return back(id); };
  p.first->OnDropQuery = [first = std::move(first)](uint16_t id, uint16_t value, uint8_t quality, uint8_t, uint16_t,
                                                    const std::string &) { return first(id, value, quality); };
  p.second->OnDropQuery = [second = std::move(second)](uint16_t id, uint16_t value, uint8_t quality, uint8_t, uint16_t,
                                                       const std::string &) { return second(id, value, quality); };
  return p;
}

} // namespace zu
