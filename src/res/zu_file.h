// Resource packages (.mrg) and the data root.
//
// A package is an indexed archive of named entries: a header (entry count N,
// names block length L), N 13-byte records (size, offset from the data area,
// initial read cursor, a spare byte), the names block and the data area. The
// k-th name in the package's sort order names record k, so writers must store
// records in the order MrgCompareNames gives.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

// The folder that prefixes every data path, and the folder resources are
// moved from when several clients share one set of data. Both end with a
// path separator.
extern std::string DataRoot;
extern std::string OldDataRoot;

// Sets both roots from the client's folder (a path ending in a separator).
void InitDataRoot(const std::string &clientFolder);
// Moves the eleven resource folders from OldDataRoot into DataRoot.
void MigrateResourceFolders();
// Moves the files of one folder; a file is deleted only after its copy was
// verified, so nothing is lost when a copy fails.
void MoveFolderFiles(const std::string &sourceFolder, const std::string &folderName);

// The case-insensitive order of entry names: punctuation before digits before
// letters (case ignored) before double-byte characters (by their bytes);
// hyphen and apostrophe count only when everything else is equal. Negative,
// zero or positive as a < b, a == b, a > b.
int MrgCompareNames(std::string_view a, std::string_view b);

class Tzu_MrgFile {
public:
  // Opens the package at path; the data root is put in front unless the path
  // already contains it. A missing package is created empty where its folder
  // allows it and read as empty otherwise. Raises EInOutError for an
  // unreadable or truncated file, ERangeError/EIntOverflow for a broken
  // header, EFormatError for duplicate names.
  explicit Tzu_MrgFile(const std::string &path);
  ~Tzu_MrgFile();
  Tzu_MrgFile(const Tzu_MrgFile &) = delete;
  Tzu_MrgFile &operator=(const Tzu_MrgFile &) = delete;

  // A package held in memory (tests, generated data, fuzzing).
  static std::unique_ptr<Tzu_MrgFile> FromBytes(std::string bytes, std::string name = "<memory>");

  int32_t Count = 0;

  const std::string &FileName() const { return path_; }

  // Entry index of a name (case ignored), -1 when absent or the entry is bad.
  int32_t IndexOf(std::string_view name) const;
  // The entry's size, -1 for a bad index.
  int32_t GetSize(int32_t index) const;
  // The entry's read cursor relative to its first byte, -1 for a bad index.
  int32_t GetPosition(int32_t index) const;
  void Seek(int32_t index, int32_t offset);
  // Reads count bytes at the entry's cursor, on past the entry's end into
  // the bytes that follow it in the file. Returns count (0 for a bad index);
  // a read past the end of the file throws EInOutError and leaves the cursor
  // where it was.
  int32_t Read(int32_t index, void *buffer, int32_t count);
  int32_t ReadAt(int32_t index, void *buffer, int32_t count, int32_t offset);
  // Reads the whole entry into a buffer of GetSize(index) bytes.
  int32_t ReadAll(int32_t index, void *buffer);
  // The whole entry; empty for a bad index.
  std::vector<uint8_t> ReadEntry(int32_t index);
  // Bytes between the cursor and the entry's end (0 for a bad index).
  int32_t Remaining(int32_t index) const;
  // The stored name of an entry ("" for a bad index).
  const std::string &NameOf(int32_t index) const;

private:
  Tzu_MrgFile() = default;
  struct Record {
    int64_t size = 0;
    int64_t offset = 0;
    int64_t cursor = 0;
    bool valid = false;
  };
  void Parse();
  bool ReadRaw(int64_t pos, void *buffer, size_t count);
  bool Good(int32_t index) const { return index >= 0 && index < Count && records_[index].valid; }

  std::string path_;
  // Owned, so that a package whose header is refused while it is being
  // constructed (the destructor then never runs) still closes its file.
  struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, FileCloser> file_;
  std::string memory_;
  bool inMemory_ = false;
  int64_t fileSize_ = 0;
  int32_t namesLength_ = 0;
  int64_t dataStart_ = 8;
  std::vector<Record> records_;
  std::vector<std::string> names_; // sorted; names_[k] names record k
};

} // namespace zu
