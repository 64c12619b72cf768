// The window manager of the in-game toolkit: registered windows in z-order,
// focus, hover, the modal window, the open pop-ups, the drag source, and the
// deferred show, hide and free requests applied once per frame. It paints
// every window bottom to top and routes the game window's input.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/tobject.h"
#include "gui/gui_types.h"
#include "gui/widgets/tzu_grbasic.h"
#include "res/scene_clip.h"

namespace zu {

class Tzu_Form;
class TRav_PopForm;

class Tzu_MenuHandler {
public:
  Tzu_MenuHandler();
  // Frees the windows still waiting in the free queue; merely registered
  // windows belong to their features and are not freed here.
  ~Tzu_MenuHandler();
  Tzu_MenuHandler(const Tzu_MenuHandler &) = delete;
  Tzu_MenuHandler &operator=(const Tzu_MenuHandler &) = delete;

  // Fields.
  std::vector<Tzu_GrBasic *> ShowQueue;
  std::vector<Tzu_GrBasic *> HideQueue;
  std::vector<Tzu_GrBasic *> FreeQueue;
  Tzu_GrBasic *Popup = nullptr;
  TRav_PopForm *PopForm = nullptr;
  // The pop-up list the press being handled closed, until the frame ends:
  // when that press lands on the list's own opener, it stays closed instead
  // of the opener showing it again at once.
  TRav_PopForm *PopFormClosedByPress = nullptr;
  Tzu_ZOrderList Forms; // index 0 bottom, last entry top
  uint8_t ButtonFlags = 0;
  TObject *PrevHover = nullptr;
  TObject *Hover = nullptr;
  uint32_t LastMoveTime = 0;
  Tzu_GrBasic *Focus = nullptr;
  Tzu_GrBasic *ModalForm = nullptr;
  Tzu_GrBasic *DragSource = nullptr;
  int32_t FormCount = 0;
  int32_t MouseX = 0;
  int32_t MouseY = 0;
  // The mouse moved after the last painting: the hover found then may lie
  // elsewhere.
  bool HoverStale = false;
  uint8_t ModalActive = 0;
  uint8_t WorldMapOpen = 0;
  uint8_t ShowMapOpen = 0;
  uint32_t LastWorldClick = 0;
  int32_t GmTestScene = 0;
  int32_t GmTestSeconds = 0;
  std::string GmText;
  int32_t GmValue = 0;
  uint32_t GmValue16 = 0;
  uint8_t GmCode = 0;
  uint8_t GmByte = 0;
  int32_t DraggedIcon = 0;

  // Registration and z-order.
  void RegisterForm(Tzu_GrBasic *window);
  // Removes a registered window and clears every reference into it (focus,
  // hover, previous hover, modal window, pop-ups, drag source).
  void UnregisterForm(Tzu_GrBasic *window);
  // Forgets an object that is being freed: every field that points at it is
  // cleared and it leaves the z-order list and all three queues. Widgets
  // call it from their destructor; world objects that can be the hover call
  // it when they are removed.
  void ForgetObject(const TObject *object);

  // Focus.
  Tzu_GrBasic *SetFocus(Tzu_GrBasic *control);
  void FocusHovered();

  // Modal state. A window that takes the modal state from none or from
  // another window takes down the tooltip of what lies under it.
  void SetModal(bool on, Tzu_GrBasic *window);
  void ResetPointerState();

  // Showing and hiding.
  void SetFormVisible(Tzu_GrBasic *window, bool visible);
  void QueueShow(Tzu_GrBasic *window) { ShowQueue.push_back(window); }
  void QueueHide(Tzu_GrBasic *window) { HideQueue.push_back(window); }
  void QueueFree(Tzu_GrBasic *window) { FreeQueue.push_back(window); }
  void UnqueueShow(Tzu_GrBasic *control);
  void UnqueueHide(Tzu_GrBasic *window);
  void SetPopup(Tzu_GrBasic *control);
  void SetPopForm(TRav_PopForm *form);

  // Per frame.
  // Hide, then show (focus and raise), then free.
  void ProcessQueues();
  // The hover step of the frame, before the stage is drawn: leave and enter
  // notifications when the hover changed (not while the left button holds a
  // control), then PrevHover := Hover and Hover := nil.
  void HoverStep();
  // Renders every registered window bottom to top, then the system line
  // overlay, the hint and the dragged icon. With `part` (a frame composed
  // only inside that rectangle, the clip set to it) and `extentOf` (the
  // screen extent a window draws in, or nullptr), a window whose extent lies
  // outside the rectangle is not rendered, unless the mouse is in that
  // extent: then it renders with the probe canvas, so that the hovered
  // control is found as in the whole frame, its drawing, which the clip
  // would discard, skipped. Such windows draw only from their own state and
  // their timed looks stay told (ForgetScreenChangesDue), so what the clip
  // hides needs nothing of their painting.
  void PaintAll(const TRect *part = nullptr, TRect (*extentOf)(const Tzu_GrBasic &) = nullptr);
  void SetMousePos(int32_t x, int32_t y);
  // Finds the widget under the mouse again without drawing: a press that
  // follows a move in the same frame goes to the widget under the press.
  void RefreshHover();

  // Input entries of the game window. The game's routing runs when it is
  // installed (gui/manager/input_routing.h); otherwise keys go to the focused widget
  // and presses to the widget under the mouse.
  void KeyDown(uint16_t &key, TShiftState shift);
  void KeyUp(uint16_t &key, TShiftState shift);
  void KeyPress(uint8_t c);
  void MouseDown(int32_t button, TShiftState shift, int32_t x, int32_t y);
  void MouseUp(int32_t button, TShiftState shift, int32_t x, int32_t y);
  void MouseMove(TShiftState shift, int32_t x, int32_t y);
  void DblClick();
  // Presses on windows handed back by the mini-game host.
  void LeftButtonDown(int32_t button, TShiftState shift, int32_t x, int32_t y);
  // A press while the cursor is in a command mode; true when taken.
  bool HandleCommandCursorClick(int32_t button, TShiftState shift, int32_t x, int32_t y);
  void TextInputPopupClick(int32_t button, TShiftState shift, int32_t x, int32_t y);
  // A press while a pop-up or pop-up list is open: a press on one of its
  // controls goes to that control (stop set), any other closes it.
  void ClosePopupOnPress(int32_t button, TShiftState shift, int32_t x, int32_t y, bool &stop);
  // Hides the open pop-up for a press; true when the press was on it (a left
  // press is then handed to it).
  bool DismissPopup(int32_t button, TShiftState shift, int32_t x, int32_t y);
  // A press while a W select list is the open pop-up: a press on the list
  // selects and closes it, one on a button or W picture presses it and
  // leaves the list open, any other closes the list. True when the press
  // was handed to a control.
  bool PopupPress(int32_t button, TShiftState shift, int32_t x, int32_t y);

  // The registered window (searched from the top) that contains a control.
  Tzu_GrBasic *WindowOf(const TObject *control) const;
  bool IsRegistered(const Tzu_GrBasic *window) const { return Forms.IndexOf(window) >= 0; }

private:
  void WalkQueue(std::vector<Tzu_GrBasic *> &queue, void (Tzu_MenuHandler::*step)(Tzu_GrBasic *));
  void ApplyHide(Tzu_GrBasic *w);
  void ApplyShow(Tzu_GrBasic *w);
  void ApplyFree(Tzu_GrBasic *w);
  void ClearReferencesInto(const Tzu_GrBasic *window);
  // `window` came up modal: what lies under it stops showing its tooltip.
  void StandClearOf(Tzu_GrBasic *window);
  // Clears each single reference (focus, hover, previous hover, modal
  // window, pop-ups, drag source) that `matches` accepts.
  template <class Matches> void ClearReferencesWhere(Matches matches);

  // The entries of the queue being walked; an entry freed meanwhile is set
  // to nullptr here so that the walk never touches it.
  std::vector<Tzu_GrBasic *> walking_;
  // The previous hover was told it was left while the mouse still lay on it
  // (a modal window came up over the screen): it is not told again when the
  // mouse moves off.
  bool prevHoverLeft_ = false;
};

// The single window manager.
extern std::unique_ptr<Tzu_MenuHandler> zu_MenuHandler;

// While it lives, the scene's cover (ScenePictureCover) is what the
// registered visible windows will paint opaque over the frame whose pixels
// start at `frame` (the four largest of their opaque areas), so that the
// stage composed there beneath them leaves out what nobody will see: none
// unless the windows paint through the default canvas onto that frame.
// The windows must be painted over the composition in the same frame.
class TWindowCoverScope {
public:
  explicit TWindowCoverScope(const uint16_t *frame);
  ~TWindowCoverScope();
  TWindowCoverScope(const TWindowCoverScope &) = delete;
  TWindowCoverScope &operator=(const TWindowCoverScope &) = delete;

private:
  TSceneCover cover_;
  const TSceneCover *saved_;
};

// A widget starts being dragged: it becomes the window manager's drag source
// and the cursor shows the drag.
void BeginWidgetDrag(Tzu_GrBasic *source);
// The drag of `source` ends: it stops being the drag source and the cursor
// its drag; the result is what the mouse is over, the drop target.
TObject *EndWidgetDrag(const Tzu_GrBasic *source);

} // namespace zu
