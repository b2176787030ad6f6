#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The program run as a user runs it from a shell, with what it printed on the
// standard error stream and how it ended.
struct ProgramResult {
  int Status = -1;
  std::string Errors;
};

// How the program is started beside its arguments.
struct ProgramLimits {
  // The largest file it may write, in bytes, as on a disk that is nearly full.
  std::optional<long long> FileSize;
  // Run as the unprivileged user nobody when the test runs as root, so that a
  // folder's permissions apply to it.
  bool Unprivileged = false;
  // Variables set for it: name and value.
  std::vector<std::pair<std::string, std::string>> Environment;
};

ProgramResult RunProgram(const std::vector<std::string>& arguments,
                         const ProgramLimits& limits = {});

// A frame's pixels as 0x00BBGGRR colours, row by row.
struct DecodedPicture {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint32_t> Pixels;
  std::uint32_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y * Width + x)]; }
};

// What a test looks at of an animated picture: how long each frame is shown,
// and the first and the last frame (a run's frames are too many to keep).
struct DecodedAnimation {
  std::vector<int> Milliseconds;
  DecodedPicture First;
  DecodedPicture Last;
};

// Decodes an animated WebP file with libwebp's demuxer and decoder, showing
// each frame in turn to `eachFrame` when there is one; no frames when the file
// is missing or not one.
DecodedAnimation DecodeWebp(const std::string& path,
                            const std::function<void(const DecodedPicture&)>& eachFrame = {});

std::vector<std::uint8_t> ReadBytes(const std::string& path);
// The names in a folder, "." and ".." left out.
std::vector<std::string> FolderEntries(const std::string& folder);
