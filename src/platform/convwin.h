// Conventional windows: the few ordinary dialog windows of the client (the
// agreement, the assistant, the batch recharge) that are not drawn by the
// in-game toolkit. A window is a caption, a size and a list of controls with
// absolute positions; ShowModal opens it in a system window of its own and
// runs until a button gives a modal result or the window is closed.
// Headless (LANYU_HEADLESS=1 or no display) no window opens: the answer hook
// decides the result, and without a hook the window is closed at once.
// Texts are GBK.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zu {

enum class ConvKind { Panel, Memo, Label, Button, CheckBox, Edit };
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

  void SetBounds(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
  }
};

class TConvWindow {
public:
  std::string caption; // GBK
  int width = 400, height = 300;
  bool maximised = false;
  bool centred = true;
  // Set by a button (or by the caller) to end ShowModal.
  int modalResult = mrNone;

  TConvControl &Add(ConvKind kind, const std::string &name);
  TConvControl *Find(const std::string &name);
  const TConvControl *Find(const std::string &name) const;
  std::vector<TConvControl> &Controls() { return controls_; }
  const std::vector<TConvControl> &Controls() const { return controls_; }

  // Presses a button: runs its event, then takes its modal result.
  void Press(const std::string &name);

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

private:
  std::vector<TConvControl> controls_;
};

// True when conventional windows are answered by the hook instead of shown.
bool ConvWindowsHeadless();

} // namespace zu
