#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A file written beside the place it is meant for and moved there only once
// it is whole, so that a failed or interrupted write never leaves a partial
// file under that name, nor harms a file that was there before. Failures
// throw backend::RecordFailed with the system's reason.
class AsideFile {
 public:
  // Makes the aside file now, in the target's folder, so that a path that
  // cannot be written is known before any work is done. A target that is a
  // folder is refused.
  explicit AsideFile(std::string target);
  // Removes the aside file unless it was committed.
  ~AsideFile();
  AsideFile(const AsideFile&) = delete;
  AsideFile& operator=(const AsideFile&) = delete;

  // Writes `bytes` as the whole file and moves it to the target.
  void Commit(const std::vector<std::uint8_t>& bytes);

 private:
  [[noreturn]] void Fail(int error) const;

  std::string target_;
  std::string aside_;
  int descriptor_ = -1;
};
