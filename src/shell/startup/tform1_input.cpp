// Input forwarding to the stage controller's entries, the window messages
// and the application's activation.
#include "platform/display.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "shell/startup/tform1.h"

namespace zu {

void TForm1::FormKeyDown(uint16_t key, TShiftState shift) {
  // Tab reaches the game like any other key: no focus moves between
  // controls of the window itself.
  if (GameWindowHooks.keyDown)
    GameWindowHooks.keyDown(key, shift);
}

void TForm1::FormKeyUp(uint16_t key, TShiftState shift) {
  if (GameWindowHooks.keyUp)
    GameWindowHooks.keyUp(key, shift);
}

void TForm1::FormKeyPress(char key) {
  if (GameWindowHooks.keyPress)
    GameWindowHooks.keyPress(key);
}

void TForm1::DXDraw1MouseDown(int button, TShiftState shift, int x, int y) {
  if (GameWindowHooks.mouseDown)
    GameWindowHooks.mouseDown(button, shift, x, y);
}

void TForm1::DXDraw1MouseUp(int button, TShiftState shift, int x, int y) {
  if (GameWindowHooks.mouseUp)
    GameWindowHooks.mouseUp(button, shift, x, y);
}

void TForm1::DXDraw1MouseMove(TShiftState shift, int x, int y) {
  if (GameWindowHooks.mouseMove)
    GameWindowHooks.mouseMove(shift, x, y);
}

void TForm1::DXDraw1DblClick(TShiftState shift, int x, int y) {
  if (GameWindowHooks.dblClick)
    GameWindowHooks.dblClick(shift, x, y);
}

void TForm1::BindPlatform() {
  InputHandlers &in = Input();
  in.OnKeyDown = [this](uint16_t &key, TShiftState shift) { FormKeyDown(key, shift); };
  in.OnKeyUp = [this](uint16_t &key, TShiftState shift) { FormKeyUp(key, shift); };
  in.OnKeyPress = [this](char &key) { FormKeyPress(key); };
  in.OnMouseDown = [this](TMouseButton b, TShiftState shift, int32_t x, int32_t y) {
    DXDraw1MouseDown(b, shift, x, y);
  };
  in.OnMouseUp = [this](TMouseButton b, TShiftState shift, int32_t x, int32_t y) { DXDraw1MouseUp(b, shift, x, y); };
  in.OnMouseMove = [this](TShiftState shift, int32_t x, int32_t y) { DXDraw1MouseMove(shift, x, y); };
  // Only an active window with its device draws the frames a press could
  // wait for.
  in.PressWaitsForFrame = [this](int32_t x, int32_t y) {
    return appActive && DeviceInitialized() && GameWindowHooks.pressWaitsForFrame &&
           GameWindowHooks.pressWaitsForFrame(x, y);
  };
  in.OnDblClick = [this] {
    TPoint p = GetCursorPos();
    DXDraw1DblClick(CurrentShiftState(), p.X, p.Y);
  };
  // Exceptions that reach the loop are dropped silently.
  Application.OnException = [](const std::exception &) {};
  Application.OnActivate = [this] { AppActivate(); };
  Application.OnDeactivate = [this] { AppDeactivate(); };
}

void TForm1::AppActivate() {
  appActive = true;
  if (!DeviceInitialized() && !agreementShowing)
    StartDevice();
  if (GameWindowHooks.battleReactivate)
    GameWindowHooks.battleReactivate();
}

void TForm1::AppDeactivate() {
  appActive = false;
  FinishDevice();
}

void TForm1::WMDisplayChange(int depth) {
  if (depth == 16 || fullScreenMode || !DisplayWatch)
    return;
  if (!(GameWindowHooks.currentStage && GameWindowHooks.currentStage() == 3))
    return;
  if (MessageBox("澜屿逐风录Online无法在您所变更的显示模式下执行，按是回复成高彩(16位元)(可能会影向您其他程式的执行)"
                 "，按否离开游戏。",
                 "错误", TMsgButtons::YesNo) != idYes)
    Halt(0); // the player chose to leave
}

} // namespace zu
