// Conventional windows: the few ordinary dialog windows of the client (the
// agreement, the assistant, the batch recharge) that are not drawn by the
// in-game toolkit. A window is a caption, a size and a list of controls with
// absolute positions; ShowModal opens it in a system window of its own and
// runs until a button gives a modal result or the window is closed.
// Headless (LANYU_HEADLESS=1 or no display) no window opens: the answer hook
// decides the result, and without a hook the window is closed at once.
// A modeless window (Show / Hide) lives beside the game window: the main
// loop draws it and feeds it its own input every turn. It is registered by a
// name, so that input scripts can work its controls (also headless) and
// dump a picture of it.
// Texts are GBK.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace zu {

// Page: one tab of the window's page control (its caption is the tab's);
// controls name it as their parent. MenuItem: an item of the window's menu.
// Tree: `lines` are the nodes in depth-first order, `levels` their depths.
enum class ConvKind { Panel, Memo, Label, Button, CheckBox, Edit, ComboBox, Tree, Page, MenuItem };
enum class ConvAlign { None, Top, Bottom, Client };

// The modal results of the window framework.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;

struct TConvControl {
  ConvKind kind = ConvKind::Label;
  std::string name;
  std::string parent; // the name of the panel holding it; empty: the window
  int left = 0, top = 0, width = 0, height = 0;
  ConvAlign align = ConvAlign::None;
  std::string caption;            // GBK
  std::vector<std::string> lines; // memo lines, GBK
  std::string text;               // edit text, GBK
  bool readOnly = false;
  bool checked = false;
  bool visible = true;
  bool enabled = true;
  int modalResult = mrNone;      // a button's result when pressed
  std::function<void()> onClick; // called on a press, before the result applies
  int itemIndex = -1;            // the chosen entry of a list, the selected tree node
  std::vector<int> levels;       // tree node depths (0 = top level)
  uint32_t color = 0;            // text colour 0xRRGGBB of a label
  bool tabVisible = true;        // a page whose tab button shows
  bool bold = false;
  // The user changed the text of an edit or memo, or the choice of a list.
  std::function<void()> onChange;
  // A double click on the selected tree node.
  std::function<void()> onDoubleClick;
  // A typed character before it reaches the edit; setting it to 0 drops it.
  std::function<void(char &)> onKeyPress;
  // Key down and up in an edit, with Windows key codes and the shift set
  // (1 Shift, 2 Alt, 4 Ctrl).
  std::function<void(uint16_t key, uint8_t shift)> onKeyDown;
  std::function<void(uint16_t key, uint8_t shift)> onKeyUp;

  void SetBounds(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
  }
};

class TConvWindow {
public:
  TConvWindow();
  ~TConvWindow();
  TConvWindow(const TConvWindow &) = delete;
  TConvWindow &operator=(const TConvWindow &) = delete;

  std::string caption;   // GBK
  int left = 0, top = 0; // a modeless window's place on the desktop
  int width = 400, height = 300;
  bool topmost = false;
  std::string activePage; // the name of the page shown
  // Texts the window will show later (results, counts), so that the
  // window's font holds their characters from the start. GBK.
  std::string laterTexts;
  // A modeless window: shown, and closed with its close box (after onClose).
  std::function<void()> onShow;
  std::function<void()> onClose;
  bool maximised = false;
  bool centred = true;
  // A modeless window shown over the game window: a place that would run
  // past the game window's edges is moved inside them when it is shown.
  bool withinGameWindow = false;
  // Keys (Windows key codes) that go on to the game while this window has
  // the focus, such as the key that opens and hides it.
  std::vector<uint16_t> gameKeys;
  bool LeavesKeyToGame(uint16_t vk) const;
  // Set by a button (or by the caller) to end ShowModal.
  int modalResult = mrNone;

  TConvControl &Add(ConvKind kind, const std::string &name);
  TConvControl *Find(const std::string &name);
  const TConvControl *Find(const std::string &name) const;
  std::vector<TConvControl> &Controls() { return controls_; }
  const std::vector<TConvControl> &Controls() const { return controls_; }

  // Presses a button, check box or menu item: runs its event, then takes
  // its modal result.
  void Press(const std::string &name);
  // The user's actions on the other controls, as the drawn window and the
  // input scripts perform them; a disabled or missing control ignores them.
  // Types GBK text into an edit or memo character by character through its
  // key filter ('\n' starts a new memo line); with `replace` the control is
  // emptied first.
  void Type(const std::string &name, const std::string &text, bool replace);
  // Chooses entry `index` of a list (-1 none).
  void Choose(const std::string &name, int index);
  // Selects tree node `index` and double-clicks it.
  void DoubleClickNode(const std::string &name, int index);
  // A key goes down and up in an edit.
  void KeyDownUp(const std::string &name, uint16_t key, uint8_t shift);
  // Whether a control shows: itself and its page (when it is on one).
  bool Shows(const TConvControl &c) const;

  // ---- modeless use ----
  bool Visible() const { return visible_; }
  void Show();
  void Hide();
  // The close box: onClose, then hidden.
  void Close();
  // Registers the window under a name for input scripts (one name, one
  // window; the destructor unregisters it).
  void RegisterAs(const std::string &name);
  static TConvWindow *Registered(const std::string &name);
  // Draws the window once, as it stands, into a PNG picture (UTF-8 path);
  // works headless. False when it cannot be drawn or written.
  bool DumpPng(const std::string &utf8Path);
  // Draws the window once, as it stands, into `out` (resized to the window).
  bool DrawPicture(TDirectDrawSurface &out);

  // Shows the window modally and returns its modal result (mrNone when the
  // window was closed by the system).
  int ShowModal();

  // The headless answer: it may read the window, change controls and press
  // buttons; its return value becomes the modal result when no button set
  // one. Tests set it; the default closes the window (mrNone).
  static std::function<int(TConvWindow &)> HeadlessAnswer;

  // The client area's width for a given window width (the panel widths the
  // callers place buttons by).
  int ClientWidth() const { return width; }

  // The system window of a shown modeless window (platform-internal).
  struct Native;
  std::unique_ptr<Native> native_;

private:
  std::vector<TConvControl> controls_;
  bool visible_ = false;
  std::string registeredName_;
  friend void PumpConvWindows();
  friend void DrawShownConvWindowsOver(TDirectDrawSurface &frame);
};

// Where a window `size` long placed at `at` starts once moved within the
// span [from, from + span): unchanged when it fits, else against the edge it
// runs past; one longer than the span starts at the span's start.
int PlaceWithin(int at, int size, int from, int span);

// The characters beyond ASCII that the window's texts hold as they stand
// (its caption, later texts, and its controls' captions, texts and lines,
// what the player typed among them), as code points.
std::set<uint32_t> ConvWindowCharacters(const TConvWindow &w);

// The characters a shown window's font was built with. The font holds only
// the window's own characters (a full CJK font takes seconds to build), so
// it grows whenever the window's texts come to hold others.
class TConvFontGlyphs {
public:
  // True when the font must be built (again) for the window's texts as they
  // stand: the first time, and whenever they hold a character it lacks;
  // those characters are held from then on. Texts unchanged since the last
  // look are not read again.
  bool Take(const TConvWindow &w);
  const std::set<uint32_t> &Held() const { return held_; }

private:
  std::set<uint32_t> held_;
  uint64_t print_ = 0; // the texts' fingerprint at the last look
  bool built_ = false;
};

// True when conventional windows are answered by the hook instead of shown.
bool ConvWindowsHeadless();

// Draws the shown modeless windows; the main loop calls it every turn.
void PumpConvWindows();

// Draws the modeless windows shown over the game window onto a copy of its
// frame, where the player sees them (in a window only: headless none shows).
void DrawShownConvWindowsOver(TDirectDrawSurface &frame);

} // namespace zu
