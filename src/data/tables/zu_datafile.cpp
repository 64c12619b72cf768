/*
 * Joins a root folder and a relative path, then passes the result to the platform's file routines;
 * callers report a missing table through the message box wrapper at the end.
 */
#include "data/tables/zu_datafile.h"

#include "platform/files.h"

namespace zu {

static std::string Join(const std::string &root, std::string_view relPath) {
  return IncludeTrailingPathDelimiter(root) + std::string(relPath);
}

std::optional<std::string> ReadDataFile(const std::string &root, std::string_view relPath) {
  return ReadWholeFile(Join(root, relPath));
}

bool DataFileExists(const std::string &root, std::string_view relPath) { return FileExists(Join(root, relPath)); }

} // namespace zu

#include "platform/msgbox.h"

namespace zu {

void ShowDataFileMessage(const std::string &text) { ShowMessage(text); }

} // namespace zu
