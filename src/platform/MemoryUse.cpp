#include "platform/MemoryUse.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace mirevo {

void returnLargeBlocksToSystem() {
#if defined(__GLIBC__)
    // A fixed threshold also turns off the allocator's own raising of it.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

} // namespace mirevo
