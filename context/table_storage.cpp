#include "context/table_storage.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace context {
namespace {

#if defined(__linux__)
// Tables from 2 MiB up are mapped on their own; smaller ones come from the
// heap.
bool mapped(std::size_t bytes) {
  return bytes >= (std::size_t{2} << 20);
}
#endif

}  // namespace

void* allocate_table_storage(std::size_t bytes) {
#if defined(__linux__)
  if (mapped(bytes)) {
    void* area = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
      throw std::bad_alloc();
    return area;
  }
#endif
  void* data = std::calloc(bytes > 0 ? bytes : 1, 1);
  if (data == nullptr)
    throw std::bad_alloc();
  return data;
}

void release_table_storage(void* data, [[maybe_unused]] std::size_t bytes) noexcept {
  if (data == nullptr)
    return;
#if defined(__linux__)
  if (mapped(bytes)) {
    munmap(data, bytes);
    return;
  }
#endif
  std::free(data);
}

}  // namespace context
