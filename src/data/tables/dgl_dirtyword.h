// The forbidden-word list: role names, nicknames, chat lines and self-made
// martial-art names are refused when they contain one of these words.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zu {

// Every byte of every line of Dat\DirtyWord.Dat is stored combined with this
// value by exclusive or; the same value restores it. The sample-data
// generator writes the file with it. A value below 0x20 keeps every text byte
// of a word away from the line-end bytes, so a scrambled line never splits.
constexpr uint8_t kDirtyWordMask = 0x17;

struct DirtyWordRecord {
  std::string word; // GBK bytes
};

class TDGL_DirtyWord {
public:
  TDGL_DirtyWord() = default;

  // Reads the file when it exists; a missing file leaves the list unchanged.
  void Load(const std::string &path);
  // The same from the file's bytes: one scrambled word per line (CR, LF or
  // CR LF ends a line), lines restored and appended in file order.
  void LoadFromBytes(std::string_view bytes);

  // True when some word occurs in the text as a contiguous byte sequence.
  // Plain byte search: no case folding, and a word may match across the
  // boundary of two double-byte characters. Empty words never match.
  bool Contains(std::string_view text) const;

  void Add(std::string word) { words_.push_back({std::move(word)}); }
  void Clear() { words_.clear(); }
  std::size_t Count() const { return words_.size(); }
  const std::vector<DirtyWordRecord> &Words() const { return words_; }

  // Scrambles or restores one line (the operation is its own inverse).
  static std::string Unmask(std::string_view line);

private:
  std::vector<DirtyWordRecord> words_;
};

// The one list of the process, created before the game window and freed at
// the end of the run.
extern std::unique_ptr<TDGL_DirtyWord> DGL_DirtyWord;

} // namespace zu
