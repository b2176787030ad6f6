#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// A colour as the screen shows it.
struct Rgb {
  int r;
  int g;
  int b;
  bool operator==(const Rgb&) const = default;
};

// A picture of the whole X screen, taken with ImageMagick's import and kept as
// a PPM file.
class Screenshot {
 public:
  // Takes a screenshot into `path`; throws when none could be taken.
  static Screenshot Take(const std::string& path);
  // Reads a binary PPM file (P6, 8 or 16 bits a channel).
  static Screenshot Read(const std::string& path);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // The colour at (x, y); black outside the picture.
  Rgb At(int x, int y) const;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

std::string ToString(Rgb colour);
void PrintTo(const Rgb& colour, std::ostream* out);
