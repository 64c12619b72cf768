// The payment QR codes: the addresses by server bracket with the account
// percent-encoded, pictures rendered in memory and decoded back, and the
// steps that wait for both pictures.
#include <gtest/gtest.h>
#include <zbar.h>

#include <string>
#include <vector>

#include "base/le.h"
#include "shell/recharge/tqrcodemanager.h"
#include "shell/stage/zu_stage.h"
#include "support/stage_harness.h"

namespace zu::test {
namespace {

// The texts zbar finds in an RGB565 picture.
std::vector<std::string> Decode(int32_t width, int32_t height, const std::string &pixels) {
  // The Y800 image handed to zbar holds one brightness byte per pixel, so the 16-bit pixels are
  // first reduced to one grey byte each. Casting the width first makes the product a size_t
  // instead of a 32-bit int.
  std::vector<uint8_t> grey(static_cast<std::size_t>(width) * height);
  // Pixel i takes bytes 2i and 2i+1. Value 0 becomes black and any other value white, so pixels
  // must hold at least twice as many bytes as there are pixels.
  for (std::size_t i = 0; i < grey.size(); ++i)
    grey[i] = GetU16LE(pixels.data() + 2 * i) == 0 ? 0 : 255;
  zbar::ImageScanner scanner;
  scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
  zbar::Image image(static_cast<unsigned>(width), static_cast<unsigned>(height), "Y800", grey.data(), grey.size());
  scanner.scan(image);
  std::vector<std::string> found;
  for (auto s = image.symbol_begin(); s != image.symbol_end(); ++s)
    found.push_back(s->get_data());
  // The image borrows grey's memory, so it is detached before both go out of scope. The texts in
  // found are copies by then.
  image.set_data(nullptr, 0);
  return found;
}

// The texts of a loaded pixel stream.
std::vector<std::string> DecodeStream(const std::string &stream) {
  // A stream starts with twelve bytes: width, height and the byte count of the pixels, each a
  // little-endian 32-bit value. The pixels follow from byte 12.
  const auto w = static_cast<int32_t>(GetU32LE(stream.data()));
  const auto h = static_cast<int32_t>(GetU32LE(stream.data() + 4));
  return Decode(w, h, stream.substr(12));
}

// Server 150 and an account with a space give known addresses in the Pay family with %20 in them.
// PaymentAddress is a global that one test changes, so it is put back both before and after each
// test.
class PaymentQr : public ::testing::Test {
protected:
  void SetUp() override {
    zu_StageCtrl->currentStage = stWorld;
    zu_StageCtrl->account = "ab c";
    zu_StageCtrl->serverNumber = 150;
    PaymentAddress = DefaultPaymentAddress;
  }
  void TearDown() override { PaymentAddress = DefaultPaymentAddress; }
  StageHarness harness;
  TQRcodeManager qr;
};

TEST_F(PaymentQr, PicturesDecodeBackToTheirAddresses) {
  ASSERT_EQ(qr.BuildAddresses(), 1);
  EXPECT_EQ(qr.pictures[0].address, "https://pay.example.com/Pay/index/index/gsid/150/user/ab%20c");
  EXPECT_EQ(qr.pictures[1].address, "https://pay.example.com/Pay/Index/windex/gsid/150/user/ab%20c");
  ASSERT_EQ(qr.Render(), 1);
  ASSERT_EQ(qr.Load(), 1);
  EXPECT_EQ(qr.loaded, 1);
  for (const TQRcodeData &d : qr.pictures) {
    const std::string &s = d.pixelStream;
    ASSERT_GE(s.size(), 12u);
    EXPECT_EQ(d.width, d.height);
    // With four pixels per module the two margin modules cover rows 0 to 7, so row 7, read below,
    // is the last light row before the code begins.
    EXPECT_EQ(d.width % 4, 0); // four pixels per module
    EXPECT_EQ(GetU32LE(s.data()), static_cast<uint32_t>(d.width));
    EXPECT_EQ(GetU32LE(s.data() + 8), static_cast<uint32_t>(d.width * d.height * 2));
    EXPECT_EQ(s.size(), 12u + static_cast<std::size_t>(d.width * d.height * 2));
    // The margin of two modules is light.
    for (int32_t x = 0; x < d.width; ++x)
      ASSERT_EQ(GetU16LE(s.data() + 12 + 2 * (7 * d.width + x)), 0xFFFF);
    EXPECT_EQ(DecodeStream(s), std::vector<std::string>{d.address});
    EXPECT_FALSE(d.rendered); // nothing waits after loading
  }
}

TEST_F(PaymentQr, TheServerBracketChoosesThePathFamily) {
  // Both sides of an edge are listed: 100 still gives JsPay and 101 already gives Pay. Zero,
  // negative numbers and 401 fall back to Pay.
  const struct {
    int32_t server;
    const char *first;
  } cases[] = {{50, "/JsPay/index/index/gsid/50/"},   {100, "/JsPay/index/index/gsid/100/"},
               {101, "/Pay/index/index/gsid/101/"},   {150, "/Pay/index/index/gsid/150/"},
               {250, "/Jxpay/index/index/gsid/250/"}, {0, "/Pay/index/index/gsid/0/"},
               {401, "/Pay/index/index/gsid/401/"},   {-5, "/Pay/index/index/gsid/-5/"}};
  for (const auto &c : cases) {
    zu_StageCtrl->serverNumber = c.server;
    qr.BuildAddresses();
    EXPECT_NE(qr.pictures[0].address.find(c.first), std::string::npos) << c.server;
  }
}

TEST_F(PaymentQr, TheFourthBracketKeepsTheAddresses) {
  zu_StageCtrl->serverNumber = 350;
  ASSERT_EQ(qr.BuildAddresses(), 1);
  EXPECT_EQ(qr.pictures[0].address, ""); // nothing before the first run
  // A server of another bracket fills in real addresses first; otherwise the comparison at the end
  // would only match one empty text with another.
  zu_StageCtrl->serverNumber = 250;
  qr.BuildAddresses();
  const std::string before = qr.pictures[1].address;
  zu_StageCtrl->serverNumber = 350;
  qr.BuildAddresses();
  EXPECT_EQ(qr.pictures[1].address, before);
}

TEST_F(PaymentQr, TheAccountStaysOneEncodedPathSegment) {
  const struct {
    const char *account;
    const char *user;
  } cases[] = {{"../../etc", "..%2F..%2Fetc"},
               {"a\\b?c#d&e", "a%5Cb%3Fc%23d%26e"},
               {"张三", "%E5%BC%A0%E4%B8%89"}, // GBK in, UTF-8 bytes out
               {"Ok_1-2.3~", "Ok_1-2.3~"}};
  for (const auto &c : cases) {
    zu_StageCtrl->account = c.account;
    qr.BuildAddresses();
    EXPECT_EQ(qr.pictures[0].address, std::string("https://pay.example.com/Pay/index/index/gsid/150/user/") + c.user)
        << c.account;
  }
}

TEST_F(PaymentQr, AnAddressThatIsNotHttpsBuildsNothing) {
  for (const char *setting : {"http://pay.example.com", "", "ftp://x"}) {
    PaymentAddress = setting;
    // The old text shows that a refused setting empties the address, while a server of the fourth
    // bracket leaves it alone.
    qr.pictures[0].address = "stale";
    qr.BuildAddresses();
    EXPECT_EQ(qr.pictures[0].address, "") << setting;
    qr.Render();
    EXPECT_EQ(qr.Load(), 0) << setting;
    EXPECT_EQ(qr.loaded, 0);
  }
}

TEST_F(PaymentQr, CrLfPairsAreNotEncoded) {
  qr.BuildAddresses();
  // The address is replaced after BuildAddresses so that Render gets the line breaks unencoded.
  // Both pairs vanish, the one in the middle and the one at the end, which leaves "ab".
  qr.pictures[0].address = "https://pay.example.com/a\r\nb\r\n";
  qr.Render();
  ASSERT_TRUE(qr.pictures[0].rendered);
  // The picture is read before Load, which would take it away. Its pixels carry no twelve-byte
  // head, so Decode is used directly.
  const TQRPicture &p = *qr.pictures[0].rendered;
  EXPECT_EQ(Decode(p.width, p.height, p.pixels), std::vector<std::string>{"https://pay.example.com/ab"});
}

TEST_F(PaymentQr, LoadWaitsForBothPictures) {
  qr.BuildAddresses();
  qr.pictures[1].address.clear(); // the second picture cannot be rendered
  qr.Render();
  EXPECT_EQ(qr.Load(), 0);
  EXPECT_TRUE(qr.pictures[0].rendered); // the first one is kept for later
  EXPECT_TRUE(qr.pictures[0].pixelStream.empty());
  // Building again restores the cleared second address. Load then finds two pictures and consumes
  // both.
  qr.BuildAddresses();
  qr.Render();
  EXPECT_EQ(qr.Load(), 1);
  EXPECT_FALSE(qr.pictures[0].rendered);
  EXPECT_FALSE(qr.pictures[1].rendered);
}

TEST_F(PaymentQr, OutsideTheWorldNothingIsBuilt) {
  zu_StageCtrl->currentStage = stLogin;
  EXPECT_EQ(qr.BuildAddresses(), 0);
  EXPECT_EQ(qr.Render(), 0);
  EXPECT_EQ(qr.pictures[0].address, "");
  EXPECT_EQ(qr.Load(), 0);
}

} // namespace
} // namespace zu::test
