// Files and folders. The client writes paths the Windows way: backslashes,
// any letter case, names in GBK. These functions take such paths and find
// the real file: separators become '/', each name is matched without regard
// to ASCII letter case against the folder's real entries (listed once and
// cached per folder; the cache is refreshed on a miss and whenever these
// functions create, delete or rename something), and GBK names are UTF-8 on
// disk. A relative path is taken from the client folder.
//
// Paths in and out are GBK strings; only ResolvePath returns the UTF-8 path
// the operating system uses.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

// The client's folder: the executable's folder unless LANYU_HOME names
// another. Absolute, GBK, ending in '/'.
std::string ClientFolder();
// Replaces the client folder (tests, tools); an empty text restores the
// default.
void SetClientFolder(std::string_view folder);

// The real path on disk (UTF-8) of a client path. Names that do not exist
// keep the spelling given, so the result also serves for creating.
std::string ResolvePath(std::string_view path);

bool FileExists(std::string_view path);      // a regular file
bool DirectoryExists(std::string_view path); // a folder
int64_t FileSize(std::string_view path);     // -1 when it is not a readable file

// The whole file into `out`; false (out empty) when it cannot be read.
bool ReadWholeFile(std::string_view path, std::string &out);
std::optional<std::string> ReadWholeFile(std::string_view path);
// Replaces the file's contents. The data goes to a temporary file in the same
// folder, is flushed to the disk and then renamed over the old one, so a
// crash never leaves a half-written or a missing file. The folder must exist.
bool WriteWholeFile(std::string_view path, std::string_view data);
// The temporary file WriteWholeFile writes first, beside the resolved path.
std::string TemporaryFileFor(std::string_view realPath);
// Appends to the file, creating it when missing.
bool AppendToFile(std::string_view path, std::string_view data);
// Writes (or with append adds to) a file that only its owner may read or
// write (mode 0600, also for a file that existed before); created when
// missing. For files that hold other people's data.
bool WriteOwnerOnlyFile(std::string_view path, std::string_view data, bool append);
// Copies a file; with failIfExists an existing target is left alone and the
// copy fails.
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists);
bool DeleteFile(std::string_view path);
// Renames or moves; an existing target file is replaced atomically.
bool RenameFile(std::string_view from, std::string_view to);
// One folder (its parent must exist) / every missing folder on the way.
bool CreateDir(std::string_view path);
bool ForceDirectories(std::string_view path);
// Removes an empty folder.
bool RemoveDir(std::string_view path);

struct FolderEntry {
  std::string name; // GBK when the on-disk name converts, else the raw bytes
  bool isFolder = false;
  int64_t size = 0;
};
// The folder's entries without "." and "..", sorted by name; empty when the
// folder cannot be read.
std::vector<FolderEntry> ListFolder(std::string_view path);

// Forgets every cached folder listing.
void FlushPathCache();

// Outside input: true when `name` is a relative path that stays inside the
// folder it is joined to: not empty, no absolute path ("/x", "\x"), no drive
// letter ("c:"), no ".." component, no NUL or other control byte. Separators
// inside GBK characters (trail byte 0x5C) are not separators.
bool IsSafeRelativeName(std::string_view name);
// folder + name when the name is safe, else nothing.
std::optional<std::string> SafeJoin(std::string_view folder, std::string_view name);

// Pascal-style path pieces on GBK text, for either separator.
std::string ExtractFilePath(std::string_view path); // up to and with the last separator
std::string ExtractFileName(std::string_view path); // after the last separator
std::string ExtractFileExt(std::string_view path);  // from the last '.' of the name, with the dot
std::string IncludeTrailingPathDelimiter(std::string_view path);
// The conversions of file names at the edge (GB18030 <-> UTF-8); a name that
// does not convert keeps its bytes.
std::string GbkNameToUtf8(std::string_view name);
std::string Utf8NameToGbk(std::string_view name);

} // namespace zu
