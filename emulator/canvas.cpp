/*
 * Lets a plug-in's drawing be checked pixel by pixel: GDI draws through the device context, and
 * the pixel methods reach the same memory through bits_. Create obtains the context and the bitmap
 * and hands both to a Canvas, whose destructor releases them. The constructor and destructor also
 * keep the set of live canvases that DCOf consults. Code that touches bits_ must call GdiFlush
 * first, as each pixel method here does.
 */
#include "emulator/canvas.h"

#include <windows.h>

#include <cstddef>
#include <set>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#include "emulator/system_text.h"
#include "pe/source.h"

namespace emu {
namespace {

// The canvases alive now, so that DCOf never follows a handle that is not one.
std::set<const Canvas*>& LiveCanvases() {
  static std::set<const Canvas*> live;
  return live;
}

// Widened before the multiplication, so the product is not computed in int. Pixel (2, 1) of a
// canvas 10 wide is word 1 * 10 + 2 = 12.
std::size_t Index(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

// The system's text for an error code, without its full stop.
std::string SystemReason(DWORD code) {
  std::string s = SystemText(code);
  while (!s.empty() && (s.back() == '.' || s.back() == ' ' || s.back() == '\r' || s.back() == '\n')) s.pop_back();
  // A code without a text still gives a reason, such as "error 5".
  return s.empty() ? "error " + std::to_string(code) : s;
}

}  // namespace

std::variant<std::unique_ptr<Canvas>, std::string> Canvas::Create(int width, int height) {
  // The upper limit also keeps later sums in range: 16384 x 16384 pixels of 4 bytes are 1 GiB, and
  // a PNG row of 16384 * 3 bytes fits an int.
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
    return "canvas size " + std::to_string(width) + "x" + std::to_string(height) + " is not within 1 to " +
           std::to_string(kMaxSide) + " pixels a side";
  HDC dc = CreateCompatibleDC(nullptr);
  if (dc == nullptr) return std::string("cannot create a memory device context");
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows from the top
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    DeleteDC(dc);
    return "cannot create a " + std::to_string(width) + "x" + std::to_string(height) + " DIB section";
  }
  // The bitmap selected before is kept because the destructor must put it back: GDI does not
  // delete a bitmap that is still selected into a context.
  HGDIOBJ previous = SelectObject(dc, bitmap);
  // The constructor is private, out of std::make_unique's reach. From here the canvas owns the
  // context and the bitmap.
  std::unique_ptr<Canvas> canvas(new Canvas(width, height, dc, bitmap, previous, static_cast<std::uint32_t*>(bits)));
  canvas->Fill(0);
  return canvas;
}

Canvas::Canvas(int width, int height, void* dc, void* bitmap, void* previous, std::uint32_t* bits)
    : width_(width), height_(height), dc_(dc), bitmap_(bitmap), previous_(previous), bits_(bits) {
  LiveCanvases().insert(this);
}

Canvas::~Canvas() {
  // Leaves the set first, so DCOf no longer answers for this address once its context is being
  // torn down.
  LiveCanvases().erase(this);
  HDC dc = static_cast<HDC>(dc_);
  SelectObject(dc, static_cast<HGDIOBJ>(previous_));
  DeleteObject(static_cast<HGDIOBJ>(bitmap_));
  DeleteDC(dc);
}

void* Canvas::DCOf(host::Object graphics) {
  // The cast pointer is only compared with the set's entries; it is followed once it has been
  // found there.
  const auto* canvas = static_cast<const Canvas*>(graphics);
  return LiveCanvases().count(canvas) != 0 ? canvas->dc_ : nullptr;
}

// GDI may batch drawing; GdiFlush makes the bits current before they are
// read or written directly.
std::uint32_t Canvas::Pixel(int x, int y) const {
  GdiFlush();
  return bits_[Index(x, y, width_)];
}

void Canvas::SetPixel(int x, int y, std::uint32_t word) {
  GdiFlush();
  bits_[Index(x, y, width_)] = word;
}

void Canvas::Fill(std::uint32_t word) {
  GdiFlush();
  // The index of column 0 in the row below the last is the pixel count: 3 x 2 gives 2 * 3 + 0 = 6.
  const std::size_t count = Index(0, height_, width_);
  for (std::size_t i = 0; i < count; ++i) bits_[i] = word;
}

std::vector<std::uint32_t> Canvas::Pixels() const {
  GdiFlush();
  return std::vector<std::uint32_t>(bits_, bits_ + Index(0, height_, width_));
}

std::string Canvas::WritePng(const std::string& path) const {
  GdiFlush();
  std::vector<unsigned char> rgb;
  rgb.reserve(Index(0, height_, width_) * 3);
  for (std::size_t i = 0, n = Index(0, height_, width_); i < n; ++i) {
    const std::uint32_t word = bits_[i];
    // Shifts bring each colour to the low byte and the cast drops the rest: 0x00112233 gives 0x11,
    // 0x22, 0x33. The top byte does not reach the PNG.
    rgb.push_back(static_cast<unsigned char>(word >> 16));
    rgb.push_back(static_cast<unsigned char>(word >> 8));
    rgb.push_back(static_cast<unsigned char>(word));
  }
  // Encoded in memory, then written and closed with each step checked:
  // stb's own file output ignores a failed write (a full disk).
  std::vector<unsigned char> png;
  // The encoder hands its output to this function with &png as the context; appending keeps the
  // pieces in order.
  const auto append = [](void* context, void* data, int size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    static_cast<std::vector<unsigned char>*>(context)->insert(
        static_cast<std::vector<unsigned char>*>(context)->end(), bytes, bytes + size);
  };
  if (stbi_write_png_to_func(append, &png, width_, height_, 3, rgb.data(), width_ * 3) == 0)
    return "cannot encode the canvas as a PNG";
  // Built before the file is opened, so that making this text cannot disturb the error code read
  // after a failure.
  const std::string failed = "cannot write PNG file [" + path + "]: ";
  // CREATE_ALWAYS replaces an existing file, so a failure after this point leaves the old contents
  // lost.
  HANDLE file = CreateFileW(pe::WidePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return failed + SystemReason(GetLastError());
  DWORD written = 0;
  const BOOL wrote = WriteFile(file, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
  // Read before CloseHandle, which may set an error code of its own.
  const DWORD writeError = GetLastError();
  const BOOL closed = CloseHandle(file);
  if (!wrote) return failed + SystemReason(writeError);
  // A write can report success and still be short, so the count is compared too.
  if (written != png.size())
    return failed + "only " + std::to_string(written) + " of " + std::to_string(png.size()) + " bytes written";
  if (!closed) return failed + SystemReason(GetLastError());
  return std::string();
}

}  // namespace emu
