// The payment QR codes: the player's account becomes two payment web
// addresses (one per mobile payment service), each rendered as a QR picture
// and kept in memory as a 16-bit pixel stream that the picture database
// draws as its two QR pictures. One instance for the whole run.
//
// The pictures never pass through a file: the account must not become part
// of a path, so rendering keeps them in memory until they are loaded.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/settings/config.h"

namespace zu {

// The payment service's web address is a setting: PaymentAddress
// (data/settings/config.h, setting\Setting.ini [Payment] Address).

// Percent-encodes every byte except the unreserved characters of a URL
// (letters, digits, "-", ".", "_", "~").
std::string PercentEncode(std::string_view text);

// The pixel stream of a picture: width (u32), height (u32), byte size (u32)
// and width x height RGB565 pixels, rows from the top.
std::string PixelStreamOf(int32_t width, int32_t height, const std::string &pixels);

// A QR code of the text as RGB565 pixels: `margin` light modules on every
// side and `moduleSize` pixels per module; dark modules 0, light 0xFFFF.
// Nothing when the text cannot be encoded.
struct TQRPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::string pixels; // width x height x 2 bytes
};
std::optional<TQRPicture> RenderQRPicture(const std::string &utf8Text, int32_t margin, int32_t moduleSize);

struct TQRcodeData {
  std::string fileName; // the picture's name ("_Ali" or "_WeChat"), never a path
  std::string address;
  int32_t width = 0;
  int32_t height = 0;
  std::string pixelStream; // see PixelStreamOf; empty until loaded
  int32_t picture = 0;     // the picture database's number, 0 until loaded
  // The rendered picture waiting for Load (stands in for the file between
  // rendering and loading).
  std::optional<TQRPicture> rendered;
};

class TQRcodeManager {
public:
  TQRcodeManager();
  ~TQRcodeManager();
  TQRcodeManager(const TQRcodeManager &) = delete;
  TQRcodeManager &operator=(const TQRcodeManager &) = delete;

  // Margin, module size and the further encoder options; the last 0 means
  // the address is converted to UTF-8 before encoding.
  std::array<int32_t, 7> settings{2, 4, 0, 1, 0, 0, 0};
  uint8_t loaded = 0;
  std::string userText;
  std::array<TQRcodeData, 2> pictures; // 0 "_Ali", 1 "_WeChat"

  // Only in the world stage (else 0): the user text and both addresses by
  // the server number's bracket.
  int32_t BuildAddresses();
  // Only in the world stage (else 0): renders both addresses; a failure of
  // either is swallowed and the result is still 1.
  int32_t Render();
  // When either rendered picture is missing: the loaded flag, nothing
  // changes. Otherwise both become pixel streams for the picture database,
  // the rendered pictures go, and 1.
  int32_t Load();

  // The picture number of a window mode (2 the first service, 4 the second);
  // 0 while not loaded.
  int32_t PictureOfMode(uint8_t mode) const;
};

extern std::unique_ptr<TQRcodeManager> QRcodeManager;

// The refresh after the own role's data arrived: with payment flags the
// addresses are built, rendered and loaded.
void RefreshPaymentPictures(uint16_t paymentFlags);

} // namespace zu
