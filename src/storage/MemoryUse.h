#pragma once
// How the process takes memory from the system.

namespace mirevo {

// Blocks of a megabyte or more are mapped on their own and given back to the
// system as soon as they are freed. By default the allocator raises that
// limit each time such a block is freed (up to 32 MiB), so the growing
// buffers of a page of a few megabytes would land in the main heap, whose
// freed holes stay resident.
void returnLargeBlocksToSystem();

} // namespace mirevo
