#include "res/tijl_jpgtobmp.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "base/errors.h"
#include "res/bgr_rows.h"
#include "res/zu_file.h"

namespace zu {

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  int code;
};

void OnError(j_common_ptr cinfo) {
  auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
  err->code = cinfo->err->msg_code;
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings are not shown, but those of damaged data (a level below zero:
// corrupt or missing bytes the library fills in) are counted.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0)
    ++cinfo->err->num_warnings;
}

// Sends the library's errors to OnError; the caller sets the jump target
// (setjmp has to stay in the frame that the jump returns to).
void RouteErrors(jpeg_decompress_struct &cinfo, ErrorManager &err) {
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  err.message[0] = 0;
}

// After the jump: the library's message with its code, and the state freed.
// A message that fills the buffer is cut so that the code still shows.
bool Failed(jpeg_decompress_struct &cinfo, const ErrorManager &err, char *message) {
  constexpr int kCodeRoom = 14; // "(-2147483648)" and the terminator
  std::snprintf(message, JMSG_LENGTH_MAX, "%.*s(%d)", JMSG_LENGTH_MAX - kCodeRoom, err.message, -err.code);
  jpeg_destroy_decompress(&cinfo);
  return false;
}

// Starts decompressing the bytes and reads their header; an error jumps back
// to the caller.
void ReadHeaderOf(jpeg_decompress_struct &cinfo, const uint8_t *data, size_t size) {
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
}

// Reads the header; fills width, height and channels. Only plain C objects
// live in this frame, so the error jump skips no destructor.
bool ReadHeader(const uint8_t *data, size_t size, int32_t &w, int32_t &h, int32_t &c, char *message) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  RouteErrors(cinfo, err);
  if (setjmp(err.jump))
    return Failed(cinfo, err, message);
  ReadHeaderOf(cinfo, data, size);
  w = static_cast<int32_t>(cinfo.image_width);
  h = static_cast<int32_t>(cinfo.image_height);
  c = cinfo.num_components;
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// Decodes rows top .. bottom - 1, columns left .. right - 1 (already inside
// the picture) and hands each to put(y, bgr) in order: bgr is the row's
// first pixel, or null for a row a short picture does not give.
template <typename Put>
bool DecodeRowsTo(const uint8_t *data, size_t size, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  uint8_t *line, char *message, int64_t &warnings, const Put &put) {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  RouteErrors(cinfo, err);
  if (setjmp(err.jump))
    return Failed(cinfo, err, message);
  ReadHeaderOf(cinfo, data, size);
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  JDIMENSION xoff = static_cast<JDIMENSION>(left);
  JDIMENSION width = static_cast<JDIMENSION>(right - left);
  if (width < cinfo.output_width)
    jpeg_crop_scanline(&cinfo, &xoff, &width);
  else
    xoff = 0;
  if (top > 0)
    jpeg_skip_scanlines(&cinfo, static_cast<JDIMENSION>(top));
  const size_t skip = 3 * (static_cast<size_t>(left) - xoff);
  bool ended = false;
  for (int32_t y = top; y < bottom; ++y) {
    JSAMPROW row = line;
    ended = ended || jpeg_read_scanlines(&cinfo, &row, 1) != 1;
    put(y, ended ? nullptr : line + skip);
  }
  warnings += cinfo.err->num_warnings;
  jpeg_abort_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

// The same into out at (outX, outY) of rows of rowBytes. Rows a short
// picture does not give read as black (the buffer is not cleared
// beforehand).
bool DecodeRows(const uint8_t *data, size_t size, int32_t left, int32_t top, int32_t right, int32_t bottom,
                uint8_t *out, int32_t outX, int32_t outY, int32_t rowBytes, uint8_t *line, char *message,
                int64_t &warnings) {
  const size_t copy = 3 * static_cast<size_t>(right - left);
  return DecodeRowsTo(data, size, left, top, right, bottom, line, message, warnings,
                      [&](int32_t y, const uint8_t *bgr) {
                        uint8_t *to = out + static_cast<size_t>(outY + y - top) * static_cast<size_t>(rowBytes) +
                                      3 * static_cast<size_t>(outX);
                        if (bgr)
                          std::memcpy(to, bgr, copy);
                        else
                          std::memset(to, 0, copy);
                      });
}

} // namespace

bool TIJL_JpgToBmp::Open(int32_t index, Tzu_MrgFile &package) {
  open_ = false;
  if (package.GetSize(index) < 0)
    return false;
  return OpenBytes(package.ReadEntry(index));
}

bool TIJL_JpgToBmp::OpenBytes(std::vector<uint8_t> bytes) {
  open_ = false;
  rows_.clear();
  rowsTop_ = rowsBottom_ = 0;
  damageWarnings_ = 0;
  entry_ = std::move(bytes);
  int32_t w = 0, h = 0, c = 0;
  char message[JMSG_LENGTH_MAX];
  if (entry_.empty() || !ReadHeader(entry_.data(), entry_.size(), w, h, c, message)) {
    lastError_ = entry_.empty() ? "empty entry" : message;
    return false;
  }
  if ((c != 1 && c != 3) || w <= 0 || h <= 0 || w > 16384 || h > 16384) {
    lastError_ = "unsupported picture";
    return false;
  }
  width_ = w;
  height_ = h;
  channels_ = c;
  open_ = true;
  return true;
}

bool TIJL_JpgToBmp::FillRows(int32_t top, int32_t bottom, std::string &error) {
  // Every fresh pass must first read all the rows above its start, so one
  // pass decodes as many rows as the budget holds: the whole picture when it
  // fits, else a window around the rows asked for (a little more below, as
  // views mostly enter a picture from its top).
  const int64_t rowBytes = 3LL * width_;
  const int32_t fit = static_cast<int32_t>(std::max<int64_t>(bottom - top, rowCacheBytes_ / rowBytes));
  int32_t from = top, to = bottom;
  if (fit >= height_) {
    from = 0;
    to = height_;
  } else {
    from = std::max<int32_t>(0, top - (fit - (bottom - top)) / 3);
    to = std::min<int32_t>(height_, from + fit);
    from = std::max<int32_t>(0, to - fit);
  }
  rowsTop_ = rowsBottom_ = 0;
  // The rows are written whole by the decode: a buffer kept from the last
  // pass is not cleared again.
  const size_t need = static_cast<size_t>(rowBytes) * static_cast<size_t>(to - from);
  if (rows_.size() < need)
    rows_.resize(need);
  std::vector<uint8_t> line(static_cast<size_t>(rowBytes) + 64);
  char message[JMSG_LENGTH_MAX];
  if (!DecodeRows(entry_.data(), entry_.size(), 0, from, width_, to, rows_.data(), 0, 0, static_cast<int32_t>(rowBytes),
                  line.data(), message, damageWarnings_)) {
    rows_.clear();
    error = message;
    return false;
  }
  rowsTop_ = from;
  rowsBottom_ = to;
  return true;
}

bool TIJL_JpgToBmp::DecodeRegion(uint8_t *buffer, const TRect &rect) {
  if (rect.Right < rect.Left)
    throw ERangeError("region right edge left of its left edge");
  if (!open_ || !buffer || rect.Bottom <= rect.Top || rect.Right == rect.Left)
    return false;
  const int32_t rowBytes = RowBytes(rect.Width());
  const size_t total = static_cast<size_t>(rowBytes) * static_cast<size_t>(rect.Height());
  std::memset(buffer, 0, total);
  const TRect inside = IntersectRect(rect, TRect{0, 0, width_, height_});
  if (inside.IsEmpty())
    return true;
  std::string error;
  if (inside.Width() < width_) {
    // A tile: cut it from the decoded full-width rows.
    const bool held = inside.Top >= rowsTop_ && inside.Bottom <= rowsBottom_;
    if (held || FillRows(inside.Top, inside.Bottom, error)) {
      for (int32_t y = inside.Top; y < inside.Bottom; ++y)
        std::memcpy(buffer + static_cast<size_t>(y - rect.Top) * static_cast<size_t>(rowBytes) +
                        3 * static_cast<size_t>(inside.Left - rect.Left),
                    rows_.data() + 3 * (static_cast<size_t>(width_) * static_cast<size_t>(y - rowsTop_) +
                                        static_cast<size_t>(inside.Left)),
                    3 * static_cast<size_t>(inside.Width()));
      return true;
    }
  } else {
    std::vector<uint8_t> line(3 * static_cast<size_t>(width_) + 64);
    char message[JMSG_LENGTH_MAX];
    if (DecodeRows(entry_.data(), entry_.size(), inside.Left, inside.Top, inside.Right, inside.Bottom, buffer,
                   inside.Left - rect.Left, inside.Top - rect.Top, rowBytes, line.data(), message, damageWarnings_))
      return true;
    error = message;
  }
  std::memset(buffer, 0, total);
  lastError_ = error;
  open_ = false;
  rows_.clear();
  rowsTop_ = rowsBottom_ = 0;
  return false;
}

bool TIJL_JpgToBmp::DecodeTo565(uint16_t *pixels, int32_t pitch) {
  if (!open_ || !pixels)
    return false;
  std::vector<uint8_t> line(3 * static_cast<size_t>(width_) + 64);
  char message[JMSG_LENGTH_MAX];
  const int32_t w = width_;
  if (DecodeRowsTo(entry_.data(), entry_.size(), 0, 0, width_, height_, line.data(), message, damageWarnings_,
                   [&](int32_t y, const uint8_t *bgr) {
                     auto *to = reinterpret_cast<uint16_t *>(reinterpret_cast<uint8_t *>(pixels) +
                                                             static_cast<std::ptrdiff_t>(y) * pitch);
                     if (bgr)
                       Bgr24RowTo565(bgr, to, w);
                     else
                       std::memset(to, 0, 2 * static_cast<size_t>(w));
                   }))
    return true;
  lastError_ = message;
  open_ = false;
  rows_.clear();
  rowsTop_ = rowsBottom_ = 0;
  return false;
}

std::string TIJL_JpgToBmp::ErrorText(int32_t code) {
  jpeg_error_mgr err;
  jpeg_std_error(&err);
  std::string text = "JPEG error";
  const int n = -code;
  if (n >= 0 && n <= err.last_jpeg_message && err.jpeg_message_table[n])
    text = err.jpeg_message_table[n];
  return text + "(" + std::to_string(code) + ")";
}

void TIJL_JpgToBmp::BitmapToRgb565(const uint8_t *bitmap, int32_t width, int32_t height, int32_t rowBytes,
                                   uint16_t *buffer) {
  if (!buffer || !bitmap)
    return;
  for (int32_t y = 0; y < height; ++y, buffer += width)
    Bgr24RowTo565(bitmap + static_cast<size_t>(rowBytes) * y, buffer, width);
}

} // namespace zu
