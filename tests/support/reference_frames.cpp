/*
 * Compares a dumped frame with a stored reference picture, pixel by pixel, and answers with an
 * empty string on success or a message saying what went wrong. CompareWithReference turns a name
 * into a path in the source tree and hands both paths to CompareFrameFiles; in refresh mode it
 * stores the frame as the new reference and compares nothing. A frame with too many differing
 * pixels also gets a picture of the differences written beside it.
 */
#include "support/reference_frames.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/png_read.h"
#include "support/process.h"

namespace zu::test {

namespace {

bool Refreshing() {
  const char *v = std::getenv("LANYU_REFRESH_REFERENCES");
  return v && std::string(v) == "1";
}

// "a/shot.png" gives "a/shot.diff.png"; a path without the suffix keeps its whole name, so the
// frame itself is not overwritten.
std::string DiffPath(const std::string &framePath) {
  const std::string suffix = ".png";
  if (framePath.size() > suffix.size() &&
      framePath.compare(framePath.size() - suffix.size(), suffix.size(), suffix) == 0)
    return framePath.substr(0, framePath.size() - suffix.size()) + ".diff.png";
  return framePath + ".diff.png";
}

} // namespace

std::string ReferencePath(const std::string &name) {
  return std::string(LANYU_SOURCE_DIR) + "/tests/e2e/reference/" + name + ".png";
}

std::string CompareFrameFiles(const std::string &framePath, const std::string &referencePath, double tolerance) {
  RgbPicture frame;
  if (!DecodeDumpedPng(ReadFileText(framePath), frame))
    return "the frame " + framePath + " is missing or not a dumped picture";
  RgbPicture reference;
  if (!DecodeDumpedPng(ReadFileText(referencePath), reference))
    return "no reference " + referencePath + " (scripts/refresh-references makes it)";
  if (frame.width != reference.width || frame.height != reference.height)
    return "the frame is " + std::to_string(frame.width) + "x" + std::to_string(frame.height) + ", the reference " +
           std::to_string(reference.width) + "x" + std::to_string(reference.height);
  RgbPicture diff = reference;
  int64_t differing = 0;
  // The box starts inside out, so the first differing pixel sets all four edges, which are
  // inclusive.
  int left = frame.width, top = frame.height, right = -1, bottom = -1;
  for (int32_t y = 0; y < frame.height; ++y)
    for (int32_t x = 0; x < frame.width; ++x) {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 3;
      int far = 0;
      for (size_t k = 0; k < 3; ++k)
        far = std::max(far, std::abs(int(frame.rgb[i + k]) - int(reference.rgb[i + k])));
      // The worst channel decides, not the sum: 100 against 124 still matches, 125 does not.
      if (far > 24) {
        ++differing;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
        diff.rgb[i] = 255;
        diff.rgb[i + 1] = diff.rgb[i + 2] = 0;
      } else {
        // Matching pixels keep the reference at a third of its brightness, at most 85, so the red
        // ones stand out.
        for (size_t k = 0; k < 3; ++k)
          diff.rgb[i + k] = static_cast<uint8_t>(diff.rgb[i + k] / 3);
      }
    }
  const int64_t all = static_cast<int64_t>(frame.width) * frame.height;
  // The allowance is rounded down: 0.00001 of 800x600 is 4.8, so four pixels pass and five fail.
  if (differing <= static_cast<int64_t>(tolerance * static_cast<double>(all)))
    return {};
  const std::string diffPath = DiffPath(framePath);
  WriteFileText(diffPath, EncodeRgbPng(diff));
  std::ostringstream out;
  out << differing << " of " << all << " pixels differ from " << referencePath << " within (" << left << ", " << top
      << ")-(" << right << ", " << bottom << "); the differences are painted in " << diffPath;
  return out.str();
}

std::string CompareWithReference(const std::string &framePath, const std::string &name, double tolerance) {
  const std::string referencePath = ReferencePath(name);
  if (!Refreshing())
    return CompareFrameFiles(framePath, referencePath, tolerance);
  RgbPicture frame;
  // Decoded before anything is written, so an unreadable frame leaves the old reference in place.
  if (!DecodeDumpedPng(ReadFileText(framePath), frame))
    return "the frame " + framePath + " is missing or not a dumped picture";
  std::filesystem::create_directories(std::filesystem::path(referencePath).parent_path());
  return WriteFileText(referencePath, EncodeRgbPng(frame)) ? std::string() : "could not write " + referencePath;
}

} // namespace zu::test
