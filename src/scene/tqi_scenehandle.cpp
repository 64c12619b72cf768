// The 20-pixel scene loader: creation, the scene data packages and the
// reading of a scene record.
#include "scene/tqi_scenehandle.h"

#include <algorithm>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/swallowed.h"
#include "data/tfilelog.h"
#include "res/tgroundhandle.h"
#include "res/zu_file.h"
#include "scene/scene_links.h"
#include "scene/scene_tables.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "world/map/scene_package.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The running fight's war kind and battle map; false without a fight.
bool InFight(int32_t &warKind, int32_t &battleMap) {
  // An unset function counts as no fight, and the out values then stay as the caller set them.
  return BattleLinks().fight && BattleLinks().fight(warKind, battleMap);
}

void ApplyForcedSnow(Tzu_SceneCtrl &sc) {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  // The own man's scene is preferred to the controller's number. The name being loaded plays no
  // part here.
  const uint16_t scene = own ? own->Scene : sc.SceneNo;
  if (scene >= 10804 && scene <= 10852 && zu_Role && zu_Role->CompareItemCount(60547, 0, 1)) {
    sc.BattleWeather = sc.WeatherOn == 1 ? 1 : 2;
    if (!W_WeatherManager)
      W_WeatherManager = std::make_unique<TW_WeatherManager>();
    sc.WeatherOn = 1;
    W_WeatherManager->Start(1, 3);
  } else if (sc.BattleWeather != 0) {
    // A saved 1 turns the switch on again, another value turns it off. BattleWeather goes back to
    // 0 last, so later loads leave the switch alone until snow is forced anew.
    sc.WeatherOn = sc.BattleWeather == 1 ? 1 : 0;
    ApplySceneWeather(scene);
    sc.BattleWeather = 0;
  }
}

} // namespace

std::unique_ptr<TQI_SceneHandle> QI_SceneHandle;

namespace {

// A bounded little-endian cursor over one record: reading past its end
// clears ok and yields zeros.
class RecordCursor {
public:
  // Keeps a reference, so the record must outlive the cursor.
  explicit RecordCursor(const std::vector<uint8_t> &bytes) : b_(bytes) {}
  bool ok = true;

  // Compares with what is left instead of adding n to at_, which could wrap for a huge n; the
  // first test keeps the subtraction from wrapping.
  bool Has(size_t n) const { return at_ <= b_.size() && b_.size() - at_ >= n; }
  void Skip(size_t n) {
    if (!Has(n)) {
      ok = false;
      // Parking at the end makes later reads fail too, instead of taking bytes from the wrong
      // field.
      at_ = b_.size();
      return;
    }
    at_ += n;
  }
  uint8_t U8() {
    if (!Has(1)) {
      ok = false;
      return 0;
    }
    return b_[at_++];
  }
  uint16_t U16() {
    // Two statements fix the order, low byte first: 0x34, 0x12 gives 0x1234. Inside one expression
    // the two calls could run in either order.
    const uint8_t lo = U8();
    const uint8_t hi = U8();
    return static_cast<uint16_t>(lo | hi << 8);
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  // A length byte and a field of `capacity` characters; a length beyond
  // the field is cut to it.
  std::string Short(size_t capacity) {
    if (!Has(capacity + 1)) {
      ok = false;
      at_ = b_.size();
      return {};
    }
    const size_t len = std::min<size_t>(b_[at_], capacity);
    std::string s(reinterpret_cast<const char *>(b_.data() + at_ + 1), len);
    // Moves past the whole field whatever the length byte says: a 50-character field takes 51
    // bytes even for a 4-character name.
    at_ += capacity + 1;
    return s;
  }
  // Makes no check itself; call Has first for as many bytes as will be looked at.
  const uint8_t *Here() const { return b_.data() + at_; }

private:
  const std::vector<uint8_t> &b_;
  size_t at_ = 0;
};

constexpr size_t kNameField = 50;
// 2 bytes of interval, 51 of name, six 16-bit values and four single bytes: 2 + 51 + 12 + 4 = 69.
// The mask bytes follow and are not counted here.
constexpr size_t kElementRecord = 69;

bool IsDigits(const std::string &s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::array<std::string, TQI_SceneHandle::kDataPackages> TQI_SceneHandle::DataPackagePaths() {
  std::array<std::string, kDataPackages> paths;
  paths[0] = "dat\\WSG.dat";
  for (int i = 2; i <= 11; ++i)
    paths[static_cast<size_t>(i - 1)] = "dat\\WSG" + IntToStr(i) + ".dat";
  // LoadScene searches from the last slot down, so an entry here hides the same name in the other
  // packages.
  paths[11] = "dat\\WSG99.dat";
  return paths;
}

TQI_SceneHandle::TQI_SceneHandle() {
  OpenElementPackages();
  Ground = std::make_unique<TGroundHandle>();
  const auto paths = DataPackagePaths();
  for (int i = 0; i < kDataPackages; ++i)
    DataPackages[static_cast<size_t>(i)] = OpenScenePackage(paths[static_cast<size_t>(i)], "TQI_SceneHandle");
  Build();
}

TQI_SceneHandle::TQI_SceneHandle(std::vector<std::unique_ptr<Tzu_MrgFile>> dataPackages,
                                 std::unique_ptr<TGroundHandle> ground)
    : Ground(std::move(ground)) {
  // Packages beyond the twelfth are dropped; slots not supplied stay null, and LoadScene skips
  // those.
  for (size_t i = 0; i < dataPackages.size() && i < DataPackages.size(); ++i)
    DataPackages[i] = std::move(dataPackages[i]);
  Build();
}

TQI_SceneHandle::~TQI_SceneHandle() {
  if (QI_SceneHandle.get() == this)
    CloseElementPackages();
}

void TQI_SceneHandle::Build() {
  // A row is kMaxRows wide, not kMaxCols, to match the stride used by BlockedAt and BlockedRef.
  Blocked.assign(static_cast<size_t>(kMaxRows) * kMaxRows, 0);
  BlockedBits.assign(static_cast<size_t>(kMaxRows) * kBitBytes, 0);
  for (TArea &a : Areas)
    a.Cells = std::vector<std::array<uint8_t, 4>, ZeroPagesAllocator<std::array<uint8_t, 4>>>(
        static_cast<size_t>(kMaxSide) * kMaxSide);
  Loaded = 0;
  ElementCounts.fill(0);
  // The 800 elements are made once and refilled by each load, so Element can dereference its slot
  // without a null test.
  for (auto &group : Elements)
    for (auto &e : group)
      e = std::make_unique<TElmHandle>();
}

TElmHandle &TQI_SceneHandle::Element(int32_t group, int32_t index) {
  // The index is checked against the group's capacity, not its current count: index 150 in a group
  // of 20 gives an element the scene does not use, not an error.
  if (group < 2 || group > 5 || index < 0 || index >= kGroupSize)
    throw ERangeError("scene element (" + IntToStr(group) + ", " + IntToStr(index) + ")");
  return *Elements[static_cast<size_t>(group - 2)][static_cast<size_t>(index)];
}

uint16_t TQI_SceneHandle::ElementCount(int32_t group) const {
  if (group < 2 || group > 5)
    throw ERangeError("scene element group " + IntToStr(group));
  return ElementCounts[static_cast<size_t>(group - 2)];
}

// Covers the full capacity, not just the counted elements. LoadPicture leaves the picture alone
// when no package has the name, so without this an element could keep the former scene's picture.
void TQI_SceneHandle::ResetElements() {
  for (auto &group : Elements)
    for (auto &e : group) {
      e->State = 0;
      e->ClearPicture();
    }
}

// Clears just the Side x Side cells an area used, so it must run before new sides are read. A side
// of 30 means 900 cells instead of 63001, and the untouched rest stays unwritten.
void TQI_SceneHandle::ResetAreas() {
  AreaCount = 0;
  for (TArea &a : Areas) {
    a.X1 = a.Y1 = a.X2 = a.Y2 = 0;
    const int32_t n = std::clamp(a.Side, 0, kMaxSide);
    for (int32_t r = 0; r < n; ++r)
      for (int32_t c = 0; c < n; ++c)
        a.Cell(r, c) = {0, 0, 0, 1};
  }
}

// The lowest bit of a byte is its leftmost column: column 19 is bit 3 of byte 2. Cells outside
// Rows x Columns are not written.
void TQI_SceneHandle::ExpandBlockedBits() {
  const int32_t rows = std::min<int32_t>(Rows, kMaxRows), cols = std::min<int32_t>(Columns, kMaxCols);
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < cols; ++c)
      BlockedRef(r, c) =
          (BlockedBits.at(static_cast<size_t>(r) * kBitBytes + static_cast<size_t>(c / 8)) >> (c % 8)) & 1;
}

bool TQI_SceneHandle::LoadScene(const std::string &nameIn) {
  std::string name = nameIn;
  if (name.empty())
    return false;
  // 1. Name resolution.
  if (name[0] != 'g') {
    int32_t n = 0;
    if (TryStrToInt(name, n) && n >= 0)
      name = IntToStr(ResolveSceneAlias(n));
  } else {
    // Battle backgrounds belong to a running battle.
    int32_t warKind = 0, battleMap = 0;
    if (!InFight(warKind, battleMap))
      return false;
    // Outside this war kind and map range the two backgrounds trade places. The else matters: with
    // two separate tests "g11314" would be turned into "g11311" and straight back.
    const bool keep = warKind == 3 && battleMap >= 5609 && battleMap <= 5708;
    if (!keep) {
      if (name == "g11314")
        name = "g11311";
      else if (name == "g11311")
        name = "g11314";
    }
  }
  // 2. The forced snow of scenes 10804..10852 while the own role holds item
  // 60547; elsewhere the saved weather switch comes back.
  int32_t warKind = 0, battleMap = 0;
  if (!InFight(warKind, battleMap) && zu_SceneCtrl)
    ApplyForcedSnow(*zu_SceneCtrl);
  // 3. The contest flags.
  if (SceneLinks().clearContestFlags)
    SceneLinks().clearContestFlags();
  // 4. Numbers take leading zeros to four digits; "g" names stay as they are.
  if (IsDigits(name) && name.size() < 4)
    name = std::string(4 - name.size(), '0') + name;
  // The scene already held is not read again, so its elements keep their present state. The
  // weather and contest steps above have run by now, also for a name that is found nowhere.
  if (name == CurrentName)
    return true;
  // 6. Newest package first.
  for (int k = kDataPackages - 1; k >= 0; --k) {
    Tzu_MrgFile *package = DataPackages[static_cast<size_t>(k)].get();
    if (!package)
      continue;
    // The first package that lists the name decides. If its entry cannot be read or fails the
    // checks, the load ends there and older packages are not tried.
    const int32_t entry = package->IndexOf(name);
    if (entry < 0)
      continue;
    std::vector<uint8_t> record;
    try {
      record = package->ReadEntry(entry);
    } catch (const Exception &e) {
      NoteSwallowed("TQI_SceneHandle record package", e);
      return false;
    }
    // A record that fails its checks leaves the scene as it was; the log
    // names the package, or the player would only see the map not change.
    if (ReadRecord(record, name))
      return true;
    WriteErrorLog("TQI_SceneHandle: scene " + name + " in " + package->FileName() + " is damaged and left out");
    return false;
  }
  return false;
}

// Walks the record twice, first to check and then to store. The second walk no longer tests the
// cursor, so both must follow the same layout: a field added to one belongs in the other, and in
// kElementRecord if it is part of an element.
bool TQI_SceneHandle::ReadRecord(const std::vector<uint8_t> &record, const std::string &name) {
  // A first walk checks the limits and the length, so that a record the
  // scene cannot hold changes nothing.
  {
    RecordCursor c(record);
    c.Skip(kNameField + 1);
    c.Skip(4);
    const uint16_t rows = c.U16(), cols = c.U16();
    if (!c.ok || rows > kMaxRows || cols > kMaxCols)
      return false;
    c.Skip(static_cast<size_t>(rows) * (cols / 8 + 1));
    std::array<uint16_t, 4> counts{};
    for (uint16_t &n : counts) {
      n = c.U16();
      if (n > kGroupSize)
        return false;
    }
    for (uint16_t n : counts)
      for (uint16_t j = 0; j < n && c.ok; ++j) {
        // Has comes before the peek at offsets 67 and 68, the mask size, which sets the element's
        // full length: a 3 x 2 mask makes it 69 + 6 = 75 bytes.
        if (!c.Has(kElementRecord))
          return false;
        const uint8_t maskCols = c.Here()[67], maskRows = c.Here()[68];
        c.Skip(kElementRecord + static_cast<size_t>(maskCols) * maskRows);
      }
    c.Skip(1);
    const uint8_t areas = c.U8();
    if (!c.ok || areas > kMaxAreas)
      return false;
    for (uint8_t i = 0; i < areas && c.ok; ++i) {
      c.Skip(8);
      const uint8_t side = c.U8();
      if (side > kMaxSide)
        return false;
      // Four bytes per cell, so a side of 20 takes 1600 bytes.
      c.Skip(static_cast<size_t>(side) * side * 4);
    }
    // Catches a record that ended inside the loops, which just stop when ok is cleared. Bytes left
    // over after the last area are accepted.
    if (!c.ok)
      return false;
  }
  // 5. Only now that the record is known good do the elements go.
  ResetElements();
  // 7. The record in file order.
  RecordCursor c(record);
  // Set only after the checks, so a rejected record leaves the repeat test in LoadScene matching
  // the scene still held.
  CurrentName = name;
  GroundName = c.Short(kNameField);
  SceneWidth = c.U16();
  SceneHeight = c.U16();
  Rows = c.U16();
  Columns = c.U16();
  // The file packs rows to this width while BlockedBits keeps 43 bytes per row: 100 columns take
  // 13 bytes, and 80 take 11, one more than the bits need. At 343 columns the two widths meet,
  // which is why kMaxCols cannot grow alone.
  const size_t rowBytes = static_cast<size_t>(Columns / 8 + 1);
  for (int32_t r = 0; r < Rows; ++r) {
    for (size_t b = 0; b < rowBytes; ++b)
      BlockedBits.at(static_cast<size_t>(r) * kBitBytes + b) = c.U8();
  }
  ExpandBlockedBits();
  for (uint16_t &n : ElementCounts)
    n = c.U16();
  for (int32_t g = 2; g <= 5; ++g)
    for (int32_t j = 0; j < ElementCounts[static_cast<size_t>(g - 2)]; ++j) {
      TElmHandle &e = Element(g, j);
      e.FrameInterval = c.U16();
      e.PictureName = c.Short(kNameField);
      e.Width = c.U16();
      e.FrameHeight = c.U16();
      e.X = c.U16();
      e.Y = c.U16();
      c.U16(); // not used by the client
      e.DepthRow = c.I16();
      e.Kind = c.U8();
      e.FrameCount = c.U8();
      e.MaskColumns = c.U8();
      e.MaskRows = c.U8();
      // Elements are reused, and the layout corrections set this for a few grounds only; without
      // the reset a value from such a scene would carry over.
      e.PartHeight = 0;
      e.LoadPicture(e.PictureName);
      // The mask bytes are not kept, but must be passed over to reach the next element.
      c.Skip(static_cast<size_t>(e.MaskColumns) * e.MaskRows);
    }
  c.U8(); // not used
  // 8. Areas.
  ResetAreas();
  AreaCount = c.U8();
  for (int32_t i = 0; i < AreaCount; ++i) {
    TArea &a = Areas[static_cast<size_t>(i)];
    a.X1 = c.I16();
    a.Y1 = c.I16();
    a.X2 = c.I16();
    a.Y2 = c.I16();
    a.Side = c.U8();
    for (int32_t r = 0; r < a.Side; ++r)
      for (int32_t col = 0; col < a.Side; ++col) {
        auto &cell = a.Cell(r, col);
        for (uint8_t &b : cell)
          b = c.U8();
      }
  }
  // 9. The ground picture.
  if (Ground)
    Ground->OpenGround(GroundName);
  Loaded = 1;
  // 10.
  ApplyLayoutCorrections();
  return true;
}

// Goes by the ground's name, not the scene's, and matches on picture names, so it runs after the
// elements are read. The shifts change the stored positions and may be applied once per load only.
void TQI_SceneHandle::ApplyLayoutCorrections() {
  if (GroundName.empty() || GroundName[0] == 'g')
    return;
  int32_t g = 0;
  if (!TryStrToInt(GroundName, g))
    return;
  if (g >= 9900 && g <= 9904) {
    for (int32_t group = 2; group <= 5; ++group)
      for (int32_t j = 0; j < ElementCount(group); ++j) {
        TElmHandle &e = Element(group, j);
        // The bound at 0 matters because Y is unsigned: 12 - 20 would otherwise be stored as
        // 65528.
        if (g == 9900 && e.PictureName == "990009")
          e.Y = static_cast<uint16_t>(std::max(0, e.Y - 20));
        e.PartHeight = e.FrameHeight;
        // Names starting with "9901" get a quarter of the frame height and "990107" half: of 120
        // pixels, 30 and 60. Other pictures keep the full height set above.
        if (e.PictureName.compare(0, 4, "9901") == 0) {
          if (e.PictureName == "990107")
            e.PartHeight = static_cast<uint16_t>(e.PartHeight / 2);
          else
            e.PartHeight = static_cast<uint16_t>(e.PartHeight >> 2);
        }
      }
    return;
  }
  // Homes: two furniture pieces sit a little off their stored place. Each
  // standing element is moved once.
  if ((g >= 21000 && g <= 21009) || (g >= 22000 && g <= 22006))
    for (int32_t j = 0; j < ElementCount(3); ++j) {
      TElmHandle &e = Element(3, j);
      if (e.PictureName == "2100008") {
        // Held at 0 for the same reason as Y above: an X of 45 becomes 0, not a huge unsigned
        // value.
        e.X = static_cast<uint16_t>(std::max(0, e.X - 60));
        e.Y = static_cast<uint16_t>(e.Y + 20);
      } else if (e.PictureName == "2100602") {
        e.X = static_cast<uint16_t>(e.X + 7);
        e.Y = static_cast<uint16_t>(e.Y + 2);
      }
    }
}

} // namespace zu
