// The web window of the recharge and the operator's pages. There is no web
// browser control here: the window shows the page's address, which the
// player can copy into a browser of their own; nothing is opened or run.
#pragma once

#include <string>

#include "platform/convwin.h"

namespace zu {

class TFmWeb {
public:
  TFmWeb();
  void SetCaption(const std::string &caption) { window.caption = caption; }
  // Keeps the address the window shows.
  void Navigate(const std::string &url);
  int ShowModal() { return window.ShowModal(); }
  const std::string &Url() const { return url_; }

  TConvWindow window;

private:
  std::string url_;
};

} // namespace zu
