#include <sys/mman.h>

#include <limits>
#include <new>

#include "core/pixel_memory.h"

// On the desktop: a block of a megabyte or more is taken in whole huge pages
// of 2 MiB, and the system is asked to back it with them. Fresh memory is
// faulted in page by page as it is first written, and a window's image in
// small pages of 4 KiB takes hundreds or thousands of faults, which on some
// virtual machines cost more than all the drawing into them; in huge pages it
// takes a few. Where the system has no huge pages the advice is ignored.
// Smaller blocks come from the heap as they are.

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLeastInHugePages = std::size_t{1} << 20;
// The pixels begin half a small page into their block. Large heap blocks,
// such as the window system's image the pixels are copied to, begin a few
// bytes past a page boundary; pixels right on one would lie just under a
// multiple of 4 KiB before their copies, and the processor would hold every
// load of such a copy back behind the store before it (4K aliasing): a tick
// took about a tenth longer.
constexpr std::size_t kLead = 2048 / sizeof(std::uint32_t);
// Beyond this many pixels the bytes, with the lead and rounded up to whole
// huge pages, no longer have a size.
constexpr std::size_t kMostPixels =
    (std::numeric_limits<std::size_t>::max() - 2 * kHugePage) / sizeof(std::uint32_t);

void ReleaseHugePages(std::uint32_t* pixels) {
  ::operator delete[](pixels - kLead, std::align_val_t{kHugePage});
}

void ReleaseSmall(std::uint32_t* pixels) {
  delete[] pixels;
}

}  // namespace

PixelMemory::PixelMemory(std::size_t count) {
  if (count > kMostPixels) throw std::bad_array_new_length();
  if (count * sizeof(std::uint32_t) < kLeastInHugePages) {
    pixels_ = {new std::uint32_t[count], ReleaseSmall};
    count_ = count;
    return;
  }
  const std::size_t bytes = (kLead + count) * sizeof(std::uint32_t);
  const std::size_t whole = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* block = ::operator new[](whole, std::align_val_t{kHugePage});
  madvise(block, whole, MADV_HUGEPAGE);
  pixels_ = {static_cast<std::uint32_t*>(block) + kLead, ReleaseHugePages};
  count_ = whole / sizeof(std::uint32_t) - kLead;
}
