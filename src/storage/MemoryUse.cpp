#include "storage/MemoryUse.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace mirevo {

void returnLargeBlocksToSystem() {
#if defined(M_MMAP_THRESHOLD)
    // A fixed threshold also turns off the allocator's own raising of it.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

} // namespace mirevo
