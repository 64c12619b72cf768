// The framed window of the in-game interface and the two pop-up forms.
// Forms are top-level: no parent, registered with the window manager, drawn
// every frame with their children on top of their own picture.
#pragma once

#include <array>
#include <cstdint>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

class Tzu_Button;
class Tzu_ScrollButton;

class Tzu_Form : public Tzu_GrBasic {
public:
  // A form never has an owner; it starts with frame style 1.
  Tzu_Form();

  int32_t TitleHeight = 0;
  // Integer fields that the chat windows keep for themselves.
  std::array<int32_t, 4> ChatValues{};
  std::array<int32_t, 9> FramePictures{};

  void UseFrameStyle1();
  void UseFrameStyle2();
  void UseFrameStyle3();
  // A negative width becomes 0.
  void SetBorderWidth(int32_t w);

  // Nothing: windows draw their own background in their Paint.
  void Paint() override;
  // Renders the children from the last added to the first added; no own
  // visibility test and no own hit test (see RenderWindow).
  void Render(Tzu_MenuHandler &handler) override;
  void LoadFromStream(TWidgetStream &stream) override;
  void SaveToStream(TWidgetStream &stream) override;
  TPoint GetClientOrigin() const override;
  virtual TRect GetClientRect() const;
  // Memo widgets call it on their form whenever their text scrolls.
  virtual void ContentScrolled();

  // What a dialog does when another dialog takes the modal state from it
  // (its cancel action). The base does nothing: other windows simply lose
  // the modal state.
  virtual void ModalCancel();

protected:
  // The usual Render of a feature window: return when hidden; Paint; the
  // window itself is hovered when the mouse lies in its rectangle; then the
  // children. Windows that draw their own background use it.
  void RenderWindow(Tzu_MenuHandler &handler);
  // The same for a window shaped by its picture (Picture): hovered only
  // where the picture is not transparent.
  void RenderShapedWindow(Tzu_MenuHandler &handler);
  // Renders the children only, last added first.
  void RenderChildren(Tzu_MenuHandler &handler);
};

// The base of free pop-ups that the window manager holds as its one pop-up.
class Tzu_PopForm : public Tzu_Form {
public:
  // When x and y are both non-zero the pop-up moves there (negative values
  // become 0); then it becomes the window manager's open pop-up.
  void PopupAt(int32_t x, int32_t y);
  // A pop-up list that takes presses as the text entries' suggestion list
  // does: a left press on one of its controls goes to the control and the
  // list stays open; any other press closes it, and a left press on the
  // list itself reaches it.
  virtual bool TakesTextInputPresses() const { return false; }
};

// A scrollable pop-up list with up and down buttons and a vertical thumb.
class TRav_PopForm : public Tzu_Form {
public:
  int32_t ItemCount = 0;
  int32_t Selected = 0;
  int32_t RowStart = 0;
  int32_t VisibleCount = 0;
  int32_t FirstRow = 0;
  int32_t TrackPicture = 0;
  uint8_t RowsPerPage = 0;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Builds the scroll controls for the current Width and Height.
  virtual void CreateScrollControls();
  // Dresses the built controls as the narrow bar of the martial-arts lists:
  // its own track, arrows at the right edge and a 13-pixel thumb.
  void UseNarrowScrollBar();
  void SetItemCount(int32_t n);
  void PopupAt(int32_t x, int32_t y);
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
};

} // namespace zu
