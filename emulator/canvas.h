// A host Graphics object for the emulator (Windows only): a drawing surface
// of a size the caller picks, held as a 32-bit top-down DIB section selected
// into a memory device context. The canvas's address is the object handle
// a plug-in receives, and DCOf answers REALGraphicsDC for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "frame/host_abi.h"

namespace emu {

class Canvas {
 public:
  // Sides from 1 to kMaxSide pixels.
  static constexpr int kMaxSide = 16384;

  // A canvas of width x height pixels, all 0, or an error text.
  static std::variant<std::unique_ptr<Canvas>, std::string> Create(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // The memory device context (an HDC).
  void* dc() const { return dc_; }
  // The handle to pass to a plug-in as this Graphics object.
  host::Object object() { return this; }

  // The device context of a live canvas passed as a Graphics object; null
  // for any other object. Suits Host::graphicsDC.
  static void* DCOf(host::Object graphics);

  // A pixel as its 32-bit word: 0x00RRGGBB in the low 24 bits; the top byte
  // is unused by the format but kept, so a comparison sees every bit that
  // drawing changed. Coordinates must lie on the canvas.
  std::uint32_t Pixel(int x, int y) const;
  void SetPixel(int x, int y, std::uint32_t word);
  void Fill(std::uint32_t word);
  // Every pixel word, row by row from the top.
  std::vector<std::uint32_t> Pixels() const;

  // Writes the canvas as an 8-bit RGB PNG. Empty on success, else an error text.
  std::string WritePng(const std::string& path) const;

 private:
  Canvas(int width, int height, void* dc, void* bitmap, void* previous, std::uint32_t* bits);
  int width_;
  int height_;
  void* dc_;
  void* bitmap_;
  void* previous_;  // the bitmap the DC held before ours
  std::uint32_t* bits_;
};

}  // namespace emu
