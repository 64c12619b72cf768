// What the portable stalls' windows share. Each window comes in a W and a J
// kind, each kind held in a global of its own that is cleared when the
// window is closed or freed; a window draws its picture, then what it adds
// over it, then its controls. The price list and the stocking window also
// share their goods rows: a copy of each stall entry beside its list row,
// priced rows in red, and the unit price of the row under the mouse.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "gui/widgets/tzu_form.h"
#include "hud/system/zu_formkit.h"
#include "world/role/zu_role.h"

namespace zu {

class TStallCtrl;
class Tzu_Button;
class Tzu_CloseButton;
class TW_ListBox;

class TStallWindow : public Tzu_Form {
public:
  explicit TStallWindow(bool jStall) : JStall(jStall) {}

  const bool JStall;

  // Lets go of the modal state, hides and unregisters the window, clears
  // its kind's global and frees it after the frame: nothing may follow.
  void CloseAndFree();

  void Render(Tzu_MenuHandler &handler) override;

protected:
  // The close button at (x, 10) of the window.
  Tzu_CloseButton *AddCloseButton(int32_t x);
  // The OK ("stlw04") and cancel ("stlw05") buttons of an input window at
  // height y; cancel closes the window.
  void AddOkCancel(int32_t okX, int32_t cancelX, int32_t y, Tzu_Button *&ok, Tzu_Button *&cancel);
  // Drawn after Paint, before the controls.
  virtual void RenderOverlay(Tzu_MenuHandler &) {}
  // Runs right after the window let go of the modal state on closing.
  virtual void AfterModalReleased() {}
  // Clears the global that holds this window.
  virtual void ForgetKind() = 0;
};

// One kind of a stall window: `Global` holds the window of that kind.
template <class Window, class Self, Self *&Global, bool J> class TStallKind : public Window {
public:
  TStallKind() : Window(J) {}
  ~TStallKind() override { TStallKind::ForgetKind(); }

  static void EnsureCreated();

protected:
  void ForgetKind() override {
    if (Global == this)
      Global = nullptr;
  }
};

template <class Window, class Self, Self *&Global, bool J> void TStallKind<Window, Self, Global, J>::EnsureCreated() {
  if (Global)
    return;
  Global = new Self();
  formkit::Register(Global);
}

// The window of a kind, nullptr when that kind is not open.
template <class Window, class W, class Jw> Window *StallKindWindow(bool jStall, W *w, Jw *j) {
  return jStall ? static_cast<Window *>(j) : static_cast<Window *>(w);
}

// The goods rows of the price list and of the stocking window.
class TStallGoodsWindow : public TStallWindow {
public:
  static constexpr int32_t kRows = 50;
  static constexpr uint16_t kPricedColour = 0xF800;

  using TStallWindow::TStallWindow;

  std::array<TStallEntry, kRows> Copies{};
  int32_t HoveredRow = -1;
  std::string PriceCaption, PriceText;

  int32_t RowCount() const;
  TStallCtrl &Ctrl() const;
  // Takes the price that waits in the stall kind's pending list into the
  // row of the goods.
  void ApplyPendingPrice(uint16_t itemId, uint16_t value);
  virtual int32_t IndexOfEntry(uint16_t itemId, uint16_t value) const = 0;

protected:
  // The list the rows stand in (set by the window).
  TW_ListBox *GoodsList = nullptr;
  // Forgets the rows before they are filled again.
  void ClearRows();
  // Colours a row by whether its copy is priced.
  void MarkRow(int32_t row);
  // The hover of a row: the tooltip of its goods at (tooltipX, tooltipY)
  // from the window's corner and its unit price; nothing while `covered`
  // (another stall window stands over the list). The caption of an unpriced
  // row is `unpricedCaption`.
  void HoverRow(int32_t row, bool covered, int32_t tooltipX, const std::string &unpricedCaption);
};

} // namespace zu
