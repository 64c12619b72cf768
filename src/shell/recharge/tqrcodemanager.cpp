/*
 * Turns the player's account into two payment addresses and each address into a QR picture held in
 * memory. The steps run in the order BuildAddresses, Render, Load: each leaves its result in the
 * two picture records for the next one, and Load goes ahead only when both pictures were rendered.
 * The picture database then gets pointers to the pixel streams inside this manager, so the streams
 * must stay in place as long as the database may read them.
 */
#include "shell/recharge/tqrcodemanager.h"

#include <qrencode.h>

#include <limits>

#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_npctable.h"
#include "net/nettext.h"
#include "platform/codepage.h"
#include "res/tzu_cachepicdb.h"
#include "shell/stage/zu_stage.h"
#include "shell/startup/launcher.h"

namespace zu {

std::unique_ptr<TQRcodeManager> QRcodeManager;

namespace {

bool InWorldStage() { return zu_StageCtrl && zu_StageCtrl->currentStage == stWorld; }

// The path families of the server brackets: the first service, then the
// second; "%d" the server number, "%s" the user text.
struct PathPair {
  const char *first;
  const char *second;
};
constexpr PathPair kPaths[3] = {
    {"/JsPay/index/index/gsid/%d/user/%s", "/JsPay/Index/windex/gsid/%d/user/%s"},
    {"/Pay/index/index/gsid/%d/user/%s", "/Pay/Index/windex/gsid/%d/user/%s"},
    {"/Jxpay/index/index/gsid/%d/user/%s", "/Jxpay/Index/windex/gsid/%d/user/%s"},
};

// The search starts again from the front after each erase, so a pair that closes up is removed
// too: "\r\r\n\n" becomes "\r\n" and then empty.
std::string WithoutCrLf(std::string s) {
  for (std::size_t at; (at = s.find("\r\n")) != std::string::npos;)
    s.erase(at, 2);
  return s;
}

// The payment address must be a plain https address: the account travels
// in it.
bool UsableAddress(const std::string &a) { return a.rfind("https://", 0) == 0 && a.size() > 8; }

} // namespace

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : text) {
    // A plain char may be negative, which would break the table index below; as unsigned, byte
    // 0xE5 gives "%E5".
    const auto c = static_cast<unsigned char>(ch);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string PixelStreamOf(int32_t width, int32_t height, const std::string &pixels) {
  // Counted in 64 bits so that large sides cannot wrap before the range check; 100 x 100 gives
  // 20000, and the stream is 12 bytes longer.
  const int64_t size = int64_t{width} * height * 2;
  if (width < 0 || height < 0 || size > std::numeric_limits<uint32_t>::max() ||
      static_cast<std::size_t>(size) != pixels.size())
    throw ERangeError("QR picture of " + std::to_string(width) + " x " + std::to_string(height));
  std::string s;
  PutU32LE(s, static_cast<uint32_t>(width));
  PutU32LE(s, static_cast<uint32_t>(height));
  PutU32LE(s, static_cast<uint32_t>(size));
  return s + pixels;
}

std::optional<TQRPicture> RenderQRPicture(const std::string &utf8Text, int32_t margin, int32_t moduleSize) {
  if (utf8Text.empty() || margin < 0 || moduleSize < 1)
    return std::nullopt;
  // Version 0 lets the library choose the smallest code that holds the text, and the deleter frees
  // it on every way out.
  std::unique_ptr<QRcode, void (*)(QRcode *)> code(QRcode_encodeString8bit(utf8Text.c_str(), 0, QR_ECLEVEL_L),
                                                   &QRcode_free);
  if (!code)
    return std::nullopt;
  // A code 21 modules wide with margin 2 and module size 4 gives (21 + 4) * 4 = 100 pixels a side.
  const int32_t modules = code->width + 2 * margin;
  TQRPicture pic;
  pic.width = pic.height = modules * moduleSize;
  // The whole picture starts light, margin included, so the loops paint only the dark modules.
  pic.pixels.assign(static_cast<std::size_t>(pic.width) * pic.height * 2, '\xFF');
  for (int32_t my = 0; my < code->width; ++my)
    for (int32_t mx = 0; mx < code->width; ++mx) {
      // Only the lowest bit tells dark from light; the encoder uses the other bits for its own
      // marks.
      if (!(code->data[my * code->width + mx] & 1))
        continue;
      for (int32_t py = 0; py < moduleSize; ++py) {
        const std::size_t row = static_cast<std::size_t>((my + margin) * moduleSize + py) * pic.width;
        for (int32_t px = 0; px < moduleSize; ++px) {
          const std::size_t at = 2 * (row + static_cast<std::size_t>((mx + margin) * moduleSize + px));
          pic.pixels[at] = pic.pixels[at + 1] = '\0';
        }
      }
    }
  return pic;
}

TQRcodeManager::TQRcodeManager() = default;

TQRcodeManager::~TQRcodeManager() {
  // The database holds pointers into this object's strings, so they must be withdrawn before the
  // strings go.
  if (zu_CachePicDB)
    zu_CachePicDB->QRStreams = {nullptr, nullptr};
}

int32_t TQRcodeManager::BuildAddresses() {
  if (!InWorldStage())
    return 0;
  pictures[0].fileName = "_Ali";
  pictures[1].fileName = "_WeChat";
  userText = NormalizeAccount(zu_StageCtrl->account, Launcher.account);
  const int32_t server = zu_StageCtrl->serverNumber;
  const int bracket = LevelBracketOf(server);
  // The user text has already been renewed here, but both addresses stay as they were.
  if (bracket == 4)
    return 1; // this family keeps the addresses it had
  // Empty addresses make RenderQRPicture return nothing, so Load later changes nothing, though the
  // result here is still 1.
  if (!UsableAddress(PaymentAddress)) {
    pictures[0].address.clear();
    pictures[1].address.clear();
    return 1;
  }
  // Brackets 1 to 3 take rows 0 to 2, and bracket 0 shares row 1 with bracket 2.
  const PathPair &paths = kPaths[bracket == 0 ? 1 : bracket - 1];
  // The account is converted to UTF-8 and percent-encoded: whatever it
  // holds, it stays one path segment of the address.
  const std::string user = PercentEncode(GbkToUtf8(userText));
  pictures[0].address = PaymentAddress + Format(paths.first, server, user);
  pictures[1].address = PaymentAddress + Format(paths.second, server, user);
  return 1;
}

int32_t TQRcodeManager::Render() {
  if (!InWorldStage())
    return 0;
  for (TQRcodeData &d : pictures) {
    // Dropped first, so a failed rendering cannot leave an older picture for Load to take.
    d.rendered.reset();
    // A picture that cannot be encoded stays missing; Load then waits.
    try {
      d.rendered = RenderQRPicture(WithoutCrLf(d.address), settings[0], settings[1]);
    } catch (const std::exception &) {
    }
  }
  return 1;
}

int32_t TQRcodeManager::Load() {
  if (!pictures[0].rendered || !pictures[1].rendered)
    return loaded;
  for (TQRcodeData &d : pictures) {
    d.width = d.rendered->width;
    d.height = d.rendered->height;
    d.pixelStream = PixelStreamOf(d.width, d.height, d.rendered->pixels);
    // Once taken, a second Load without a new Render finds nothing and just returns the loaded
    // flag.
    d.rendered.reset();
  }
  if (zu_CachePicDB) {
    pictures[0].picture = zu_CachePicDB->QRPicture1;
    pictures[1].picture = zu_CachePicDB->QRPicture2;
    zu_CachePicDB->QRStreams = {&pictures[0].pixelStream, &pictures[1].pixelStream};
  }
  loaded = 1;
  return 1;
}

int32_t TQRcodeManager::PictureOfMode(uint8_t mode) const {
  if (mode == 2)
    return pictures[0].picture;
  if (mode == 4)
    return pictures[1].picture;
  return 0;
}

void RefreshPaymentPictures(uint16_t paymentFlags) {
  if (paymentFlags == 0 || !QRcodeManager)
    return;
  // The result is not needed: Render makes the same stage check, and its 1 does not promise
  // pictures, which Load checks itself.
  QRcodeManager->BuildAddresses();
  if (QRcodeManager->Render() == 1)
    QRcodeManager->Load();
}

} // namespace zu
