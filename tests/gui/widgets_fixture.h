// Small windows and widgets for the toolkit tests.
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"

namespace zu::test {

// A feature window as the client writes them: its own rectangle is hovered,
// then its children.
class TestWindow : public Tzu_Form {
public:
  explicit TestWindow(int32_t left = 0, int32_t top = 0, int32_t width = 100, int32_t height = 100) {
    SetBounds(left, top, width, height);
  }
  void Render(Tzu_MenuHandler &handler) override { RenderWindow(handler); }
  void ModalCancel() override { ++cancels; }
  int cancels = 0;
};

// A rectangle widget that records what reaches it.
class Probe : public Tzu_Label {
public:
  Probe(Tzu_GrBasic *owner, int32_t left, int32_t top, int32_t width, int32_t height, std::vector<std::string> *log,
        std::string name)
      : Tzu_Label(owner), log_(log), name_(std::move(name)) {
    AutoSize = false;
    Visible = true;
    SetBounds(left, top, width, height);
  }
  ~Probe() override {
    if (log_)
      log_->push_back("free " + name_);
  }
  void LeftDown(TShiftState, int32_t, int32_t) override { Note("down"); }
  void LeftUp(TShiftState, int32_t, int32_t) override { Note("up"); }
  void RightDown(TShiftState, int32_t, int32_t) override { Note("rdown"); }
  void MouseMove(TShiftState, int32_t, int32_t) override { Note("move"); }
  void KeyDown(uint16_t &, TShiftState) override { Note("key"); }
  void MouseEnter() override { Note("enter"); }
  void MouseLeave() override { Note("leave"); }
  void DblClick() override { Note("dbl"); }
  void ShowHint() override { Note("hint"); }

private:
  void Note(const std::string &what) {
    if (log_)
      log_->push_back(what + " " + name_);
  }
  std::vector<std::string> *log_;
  std::string name_;
};

} // namespace zu::test
