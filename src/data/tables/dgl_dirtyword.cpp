/*
 * Keeps the forbidden words in clear form: loading cuts the bytes at their raw line ends first and
 * unmasks each piece after, so Contains can search a text directly.
 */
#include "data/tables/dgl_dirtyword.h"

#include "platform/files.h"

namespace zu {

std::unique_ptr<TDGL_DirtyWord> DGL_DirtyWord = std::make_unique<TDGL_DirtyWord>();

std::string TDGL_DirtyWord::Unmask(std::string_view line) {
  std::string out(line);
  for (char &c : out)
    c = static_cast<char>(static_cast<uint8_t>(c) ^ kDirtyWordMask);
  return out;
}

void TDGL_DirtyWord::Load(const std::string &path) {
  std::string bytes;
  if (ReadWholeFile(path, bytes))
    LoadFromBytes(bytes);
}

void TDGL_DirtyWord::LoadFromBytes(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t end = i;
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
      ++end;
    // A blank line is stored too, as an empty word that Count includes.
    words_.push_back({Unmask(bytes.substr(i, end - i))});
    if (end < bytes.size() && bytes[end] == '\r')
      ++end;
    if (end < bytes.size() && bytes[end] == '\n')
      ++end;
    i = end;
  }
}

bool TDGL_DirtyWord::Contains(std::string_view text) const {
  // Searching for an empty string succeeds at position 0, so without the empty test one blank line
  // would refuse every text.
  for (const auto &w : words_)
    if (!w.word.empty() && text.find(w.word) != std::string_view::npos)
      return true;
  return false;
}

} // namespace zu
