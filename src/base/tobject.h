// The root of the client's polymorphic objects. Places that keep "any object"
// (the window manager's hover, which may be a widget or a character on the
// map) hold a TObject and ask its kind with dynamic_cast.
#pragma once

#include <cstdint>

namespace zu {

class TObject {
public:
  TObject() = default;
  TObject(const TObject &) = delete;
  TObject &operator=(const TObject &) = delete;
  virtual ~TObject() = default;
  // Whether an object the scene's drawing found under the mouse still lies
  // under the window pixel (x, y) after the mouse moved. Objects that can
  // tell (a table game's button) say so; characters and map objects cannot
  // without drawing the scene again, and say yes.
  virtual bool HoverStaysAt(int32_t /*x*/, int32_t /*y*/) const { return true; }
};

} // namespace zu
