#include "recorder/aside_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "forms/backend.h"

namespace {

// The folder a path names its file in, with the separator, or nothing.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The permissions a newly created file gets: everyone may read and write,
// less what the user's umask takes away (the aside file starts private).
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

AsideFile::AsideFile(std::string target) : target_(std::move(target)) {
  struct stat status {};
  if (target_.empty() || target_.back() == '/' ||
      (stat(target_.c_str(), &status) == 0 && S_ISDIR(status.st_mode))) {
    Fail(EISDIR);
  }
  const std::string name = target_.substr(FolderOf(target_).size());
  aside_ = FolderOf(target_) + "." + name + ".XXXXXX";
  descriptor_ = mkstemp(aside_.data());
  if (descriptor_ < 0) {
    const int error = errno;
    aside_.clear();
    Fail(error);
  }
}

AsideFile::~AsideFile() {
  if (descriptor_ >= 0) close(descriptor_);
  if (!aside_.empty()) unlink(aside_.c_str());
}

void AsideFile::Commit(const std::vector<std::uint8_t>& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(descriptor_, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    written += static_cast<std::size_t>(n);
  }
  // A full disk or a failing device may only show when the data reaches it.
  if (fchmod(descriptor_, NewFileMode()) != 0 || fsync(descriptor_) != 0) Fail(errno);
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (close(descriptor) != 0) Fail(errno);
  if (std::rename(aside_.c_str(), target_.c_str()) != 0) Fail(errno);
  aside_.clear();
}

void AsideFile::Fail(int error) const {
  throw backend::RecordFailed(backend::RecordFailed::Kind::Write, target_, error);
}
