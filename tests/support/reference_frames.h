// Frames of the end-to-end tests compared with reference pictures kept in
// the repository (tests/e2e/reference), so that a change of what a player
// sees is noticed, looked at and taken on purpose.
#pragma once

#include <string>

namespace zu::test {

// Compares the dumped frame at `framePath` with the picture at
// `referencePath`: see CompareWithReference.
std::string CompareFrameFiles(const std::string &framePath, const std::string &referencePath, double tolerance);

// The reference picture of `name`.
std::string ReferencePath(const std::string &name);

// Compares the frame the client dumped at `framePath` with the reference
// `name`; an empty string when they match, else what differs. A pixel
// differs when one of its channels lies more than 24 away; the frame
// matches while at most `tolerance` of its pixels differ. On a mismatch the
// differing pixels are painted red over a dimmed copy of the reference into
// `framePath` with ".diff.png" in place of ".png".
// With LANYU_REFRESH_REFERENCES=1 in the environment the frame becomes the
// reference instead (scripts/refresh-references).
std::string CompareWithReference(const std::string &framePath, const std::string &name, double tolerance = 0.001);

} // namespace zu::test
