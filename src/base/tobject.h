// The root of the client's polymorphic objects. Places that keep "any object"
// (the window manager's hover, which may be a widget or a character on the
// map) hold a TObject and ask its kind with dynamic_cast.
#pragma once

namespace zu {

class TObject {
public:
  TObject() = default;
  TObject(const TObject &) = delete;
  TObject &operator=(const TObject &) = delete;
  virtual ~TObject() = default;
};

} // namespace zu
