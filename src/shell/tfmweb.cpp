/*
 * Builds an 800 by 600 window with a read-only address line above a close button; Navigate keeps
 * the address and shows it in that line.
 */
#include "shell/tfmweb.h"

namespace zu {

TFmWeb::TFmWeb() {
  window.width = 800;
  window.height = 600;
  window.centred = true;
  TConvControl &address = window.Add(ConvKind::Edit, "Address");
  address.left = 16;
  address.top = 16;
  address.width = 768;
  address.height = 24;
  address.readOnly = true;
  TConvControl &close = window.Add(ConvKind::Button, "Close");
  // (800 - 80) / 2 = 360 centres the button.
  close.left = 360;
  close.top = 56;
  close.width = 80;
  close.height = 24;
  close.caption = "关闭";
  close.modalResult = mrOk;
}

void TFmWeb::Navigate(const std::string &url) {
  url_ = url;
  window.Find("Address")->text = url;
}

} // namespace zu
