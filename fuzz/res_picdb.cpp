// Arbitrary bytes as a 16-bit picture (width, height, byte size, pixels) fed
// to the picture database through its QR picture stream: the database loads
// it into the pool or refuses it, draws it onto a small surface and into a
// memory picture, answers hit tests, and gives its pool back.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "own_data_folder.h"
#include "res/tzu_cachepicdb.h"

namespace {

zu::Tzu_CachePicDB &Database() {
  static zu::Tzu_CachePicDB *db = [] {
    std::filesystem::create_directories(zu::DataRoot + "pic");
    zu::PicturePoolPixels = 1 << 20;
    auto *d = new zu::Tzu_CachePicDB(zu::DataRoot + "pic\\menu.mrg");
    d->SurfaceBudget = 1 << 20;
    return d;
  }();
  return *db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  zu::Tzu_CachePicDB &db = Database();
  const std::string stream(reinterpret_cast<const char *>(data), size);
  db.QRStreams[0] = &stream;
  static zu::TDirectDrawSurface target(40, 30);
  static zu::Tzu_PlainPic picture;
  if (!picture.Loaded)
    picture.SetSize(20, 20);
  const int32_t qr = db.QRPicture1;
  db.Draw(qr, target, -5, -5, true);
  db.StretchDraw(qr, target, zu::TRect{0, 0, 37, 23}, zu::TRect{0, 0, 7, 9}, true);
  db.DrawToPicture(qr, picture, 3, -2, false);
  (void)db.HitTest(qr, 2, 3);
  (void)db.GetPixel(qr, 1, 1);
  for (int i = 0; i < 8; ++i) // three uses give age 4: eight frames expire it
    db.AgeFrame();
  db.CompactPool();
  if (db.IsLoaded(qr) || db.PoolBytesUsed() != 0)
    __builtin_trap();
  db.QRStreams[0] = nullptr;
  return 0;
}
