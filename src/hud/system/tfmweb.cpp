/*
 * Shows a page's address in a read-only field, with a button that ends the window with mrOk.
 */
#include "hud/system/tfmweb.h"

namespace zu {

TFmWeb::TFmWeb() {
  window.width = 800;
  window.height = 600;
  window.centred = true;
  TConvControl &address = window.Add(ConvKind::Edit, "Address");
  address.SetBounds(16, 16, 768, 24);
  address.readOnly = true;
  TConvControl &close = window.Add(ConvKind::Button, "Close");
  close.SetBounds(360, 56, 80, 24);
  close.caption = "关闭";
  close.modalResult = mrOk;
}

void TFmWeb::Navigate(const std::string &url) {
  url_ = url;
  // The name must match the constructor's.
  window.Find("Address")->text = url;
}

} // namespace zu
