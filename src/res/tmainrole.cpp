// The sprite bank's construction: tint tables, work surface, role palettes,
// item look codes and the role packages.
#include "res/tmainrole.h"

#include <algorithm>

#include "base/errors.h"
#include "base/le.h"
#include "base/warnings.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "res/package_check.h"
#include "res/zu_file.h"

namespace zu {

std::unique_ptr<Tmainrole> mainrole;

namespace {

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return out;
}

LANYU_STRING_INSERT_BEGIN // GCC 12 false positive (base/warnings.h)
std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }
LANYU_STRING_INSERT_END
// The palette files in reading order; the first three must exist.
std::vector<std::string> PaletteFiles() {
  std::vector<std::string> files = {"role\\girl.pal", "role\\girl2.pal", "role\\girl3.pal"};
  for (int i = 4; i <= 8; ++i)
    files.push_back("role\\girl" + Two(i) + ".pal");
  files.push_back("role\\boy01.pal");
  files.push_back("role\\boy02.pal");
  for (int i = 3; i <= 15; ++i)
    files.push_back("role\\boy" + Two(i) + ".pal");
  for (int i = 9; i <= 14; ++i)
    files.push_back("role\\girl" + Two(i) + ".pal");
  return files;
}

bool MandatoryPalette(const std::string &f) {
  return f == "role\\girl.pal" || f == "role\\boy01.pal" || f == "role\\boy02.pal";
}

} // namespace

TRoleBankSource TRoleBankSource::DataFolder() {
  TRoleBankSource s;
  // One damaged package leaves its own figures out, not the whole bank.
  s.openPackage = [](const std::string &path) { return OpenPackageOrLog(path, "role sprites"); };
  s.readFile = [](const std::string &path) { return ReadWholeFile(DataRoot + path); };
  s.fileExists = [](const std::string &path) { return FileExists(DataRoot + path); };
  s.itemLooks = [] { return ResHooks().itemLooks ? ResHooks().itemLooks() : std::vector<ItemLookEntry>(); };
  return s;
}

const std::array<std::string, Tmainrole::kPackageCount> &Tmainrole::PackagePaths() {
  static const std::array<std::string, kPackageCount> paths = [] {
    std::array<std::string, kPackageCount> p;
    int k = 0;
    for (int i = 1; i <= 15; ++i)
      p[k++] = "role\\boy" + Two(i) + ".mrg";
    p[k++] = "role\\girl.mrg";
    for (int i = 2; i <= 14; ++i)
      p[k++] = "role\\girl" + Two(i) + ".mrg";
    const char *figures[kFigurePackages] = {
        "role\\NPC.mrg",   "role\\NPC02.mrg", "role\\NPC03.mrg",  "role\\NPC04.mrg",  "role\\NPC05.mrg",
        "role\\NPC06.mrg", "role\\npc07.mrg", "role\\NPC08.mrg",  "role\\npc09.mrg",  "role\\npc10.mrg",
        "role\\npc11.mrg", "role\\npc12.mrg", "role\\npc13.mrg",  "pic\\npc14.mrg",   "role\\npc15.mrg",
        "role\\npc16.mrg", "role\\npc17.mrg", "role\\npc18.mrg",  "role\\npc19.mrg",  "role\\npc20.mrg",
        "role\\npc21.mrg", "role\\npc22.mrg", "role\\npc101.mrg", "role\\npc102.mrg", "role\\npc23.mrg",
        "role\\npc24.mrg", "role\\npc25.mrg", "role\\npc26.mrg",  "role\\npc27.mrg",  "role\\npc28.mrg",
        "role\\npc29.mrg", "role\\npc30.mrg", "role\\npc31.mrg",  "role\\npc32.mrg",  "role\\npc33.mrg"};
    for (const char *f : figures)
      p[k++] = f;
    p[k++] = "role\\Horse.mrg";
    return p;
  }();
  return paths;
}

Tmainrole::Tmainrole() : Tmainrole(TRoleBankSource::DataFolder()) {}

Tmainrole::Tmainrole(const TRoleBankSource &source) { Build(source); }

// In tmainrole_sets.cpp: drops what was noted of a package's damaged entries.
void ForgetDamagedSpriteNotes(const Tzu_MrgFile *package);

Tmainrole::~Tmainrole() {
  for (const auto &p : Packages)
    if (p)
      ForgetDamagedSpriteNotes(p.get());
}

void Tmainrole::Build(const TRoleBankSource &source) {
  InitTintTables();
  WorkSurface.SetSize(kWorkSide, kWorkSide);
  LoadPalettes(source);
  itemLooks_ = source.itemLooks;
  fileExists_ = source.fileExists;
  LoadItemLookCodes();
  // Opening order: the girl packages 1..8, the boy packages, girl 9..14,
  // the figure packages, the mount package.
  std::vector<int> order;
  for (int k = 15; k <= 22; ++k)
    order.push_back(k);
  for (int k = 0; k <= 14; ++k)
    order.push_back(k);
  for (int k = 23; k < kPackageCount; ++k)
    order.push_back(k);
  for (int k : order)
    Packages[k] = source.openPackage(PackagePaths()[k]);
}

void Tmainrole::SetBudgets(int32_t bodySets, int32_t partSets, int32_t figureSets) {
  BodySetCache.Budget = bodySets;
  PartSetCache.Budget = partSets;
  FigureSetCache.Budget = figureSets;
}

void Tmainrole::LoadPalettes(const TRoleBankSource &source) {
  // The frames kept expanded went through the palettes read before.
  ExpandedFrames.Clear();
  int32_t next = 0;
  for (const std::string &file : PaletteFiles()) {
    std::optional<std::string> bytes = source.readFile(file);
    if (!bytes) {
      if (MandatoryPalette(file))
        throw EInOutError("File not found: " + file);
      continue;
    }
    // Records beyond the table are not read (the table holds 561), and a
    // trailing part smaller than a record is not a record.
    const size_t records = bytes->size() / RolePalette::kFileSize;
    for (size_t r = 0; r < records && next < kPaletteRecords; ++r, ++next) {
      const auto *p = reinterpret_cast<const uint8_t *>(bytes->data()) + r * RolePalette::kFileSize;
      if (static_cast<size_t>(next) >= RolePaletteTable.size())
        RolePaletteTable.emplace_back();
      RolePalette &pal = RolePaletteTable[static_cast<size_t>(next)];
      pal.name = Upper(std::string_view(reinterpret_cast<const char *>(p + 1), std::min<uint8_t>(p[0], 6)));
      for (int v = 0; v < 6; ++v)
        for (int i = 0; i < 256; ++i)
          pal.variants[v][i] = GetU16LE(p + 7 + 512 * v + 2 * i);
    }
  }
  PaletteCount = next;
  // The table keeps the records read and no more (record 0 always: a part
  // whose palette is not found reads it).
  RolePaletteTable.resize(static_cast<size_t>(std::max(next, 1)));
  RolePaletteTable.shrink_to_fit();
  if (next == 0)
    RolePaletteTable[0] = RolePalette{};
}

void Tmainrole::LoadItemLookCodes() {
  const bool exists = fileExists_ && fileExists_("dat\\item3.dat");
  if (!exists) {
    ShowMessage(DataRoot + "dat\\item3.dat" + " not found!");
    return;
  }
  LoadItemLookCodesFrom(itemLooks_ ? itemLooks_() : std::vector<ItemLookEntry>());
}

void Tmainrole::LoadItemLookCodesFrom(const std::vector<ItemLookEntry> &looks) {
  for (const ItemLookEntry &look : looks) {
    if (look.id == 0)
      continue;
    ItemLook &entry = ItemLookCodes.Entry(look.id);
    entry.female = Upper(look.female);
    entry.male = Upper(look.male);
  }
  ItemLook &last = ItemLookCodes.Entry(65535);
  last.female = last.male = "MA0101";
  // The parts' hints hold what the old codes gave.
  partSlotHints_.fill({});
}

} // namespace zu
