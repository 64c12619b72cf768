// The saved-mail file of the writing window: the last ten mails sent by the
// own character, under prlfile\ in the data root. A record is a 256-byte
// title block and a 256-byte body block, each a length byte and its text;
// bodies are kept scrambled.
#include <algorithm>

#include "base/pstring.h"
#include "data/settings/config.h"
#include "features/social/tdul_editmailform.h"
#include "platform/files.h"

namespace zu {

namespace {

// The key of the byte mask: v(p) = (p x M) mod D for the 1-based position p.
constexpr uint32_t kMaskMultiplier = 131;
constexpr uint32_t kMaskModulus = 251;
constexpr std::size_t kBlockBytes = 256;
constexpr std::size_t kRecordBytes = 2 * kBlockBytes;

std::string ReadBlock(const std::string &file, std::size_t at) {
  const std::size_t length = static_cast<uint8_t>(file[at]);
  return file.substr(at + 1, length);
}

void WriteBlock(std::string &out, const std::string &text) {
  const std::size_t length = std::min<std::size_t>(text.size(), kBlockBytes - 1);
  std::string block(kBlockBytes, '\0');
  block[0] = static_cast<char>(length);
  block.replace(1, length, text, 0, length);
  out += block;
}

} // namespace

std::string TDul_EditMailForm::ScrambleText(const std::string &text) {
  std::string out = text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const uint32_t p = static_cast<uint32_t>(i + 1);
    out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) ^ static_cast<uint8_t>(p * kMaskMultiplier % kMaskModulus));
  }
  return out;
}

std::string TDul_EditMailForm::SavedMailPath(int32_t roleId) {
  return DataRootFolder() + "prlfile\\rk" + Format("%.10d", roleId) + "_mail.lst";
}

std::string TDul_EditMailForm::OldSavedMailPath(int32_t roleId) {
  return DataRootFolder() + "prlfile\\rk" + Format("%.11d", roleId) + "_mail.lst";
}

std::vector<TDul_EditMailForm::TSavedMail> TDul_EditMailForm::DecodeSavedMails(const std::string &file) {
  std::vector<TSavedMail> mails;
  if (file.size() < 2)
    return mails;
  const std::size_t count = static_cast<uint8_t>(file[0]) | static_cast<std::size_t>(static_cast<uint8_t>(file[1]))
                                                                << 8;
  // The count is trusted only as far as the file holds whole records.
  const std::size_t whole = (file.size() - 2) / kRecordBytes;
  const std::size_t n = std::min({count, whole, static_cast<std::size_t>(kSavedMails)});
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t at = 2 + kRecordBytes * i;
    mails.push_back({ReadBlock(file, at), ReadBlock(file, at + kBlockBytes)});
  }
  return mails;
}

std::string TDul_EditMailForm::EncodeSavedMails(const std::vector<TSavedMail> &mails) {
  const std::size_t n = std::min(mails.size(), static_cast<std::size_t>(kSavedMails));
  std::string out;
  out += static_cast<char>(n & 0xFF);
  out += static_cast<char>(n >> 8);
  // The newest ten when more are given.
  for (std::size_t i = mails.size() - n; i < mails.size(); ++i) {
    WriteBlock(out, mails[i].Title);
    WriteBlock(out, mails[i].Body);
  }
  return out;
}

void TDul_EditMailForm::SaveMail(int32_t roleId, const std::string &title, const std::string &body) {
  const std::string old = OldSavedMailPath(roleId);
  if (FileExists(old))
    DeleteFile(old);
  const std::string path = SavedMailPath(roleId);
  std::vector<TSavedMail> mails;
  if (FileExists(path))
    if (std::optional<std::string> file = ReadWholeFile(path))
      mails = DecodeSavedMails(*file);
  mails.push_back({title, ScrambleText(body + " ")});
  if (mails.size() > static_cast<std::size_t>(kSavedMails))
    mails.erase(mails.begin());
  const std::string folder = DataRootFolder() + "prlfile";
  if (!DirectoryExists(folder))
    ForceDirectories(folder);
  WriteOwnerOnlyFile(path, EncodeSavedMails(mails), false);
}

void TDul_EditMailForm::LoadSavedMails(int32_t roleId) {
  const std::string path = SavedMailPath(roleId);
  if (!FileExists(path))
    return;
  std::optional<std::string> file = ReadWholeFile(path);
  if (!file)
    return;
  SavedTitles.clear();
  SavedBodies.clear();
  for (const TSavedMail &m : DecodeSavedMails(*file)) {
    SavedTitles.push_back(m.Title);
    SavedBodies.push_back(ScrambleText(m.Body));
  }
}

} // namespace zu
