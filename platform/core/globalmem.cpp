/*
 * Emulates global memory blocks with a heap record holding the requested size, a lock count and
 * the data; a handle is a pointer to that record.
 */
#include "platform/core/globalmem.h"

#include <cstdlib>
#include <cstring>
#include <new>

struct GlobalBlock
{
    std::size_t size;
    UINT lockCount;
    unsigned char* data;
};

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes)
{
    // size keeps the requested count, so GlobalSize of a zero-byte block is 0 even though one byte
    // is allocated.
    auto* block = new (std::nothrow) GlobalBlock{bytes, 0, nullptr};
    if (!block)
        return nullptr;
    // A zero-byte block still has an address to lock.
    block->data =
        static_cast<unsigned char*>((flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1)
                                                            : std::malloc(bytes ? bytes : 1));
    if (!block->data) {
        delete block;
        return nullptr;
    }
    return block;
}

void* GlobalLock(HGLOBAL block)
{
    if (!block)
        return nullptr;
    ++block->lockCount;
    return block->data;
}

bool GlobalUnlock(HGLOBAL block)
{
    if (!block || block->lockCount == 0)
        return false;
    // Returns false once the count reaches 0, as also for a null or unlocked block.
    return --block->lockCount > 0;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (block) {
        std::free(block->data);
        delete block;
    }
    return nullptr;
}

std::size_t GlobalSize(HGLOBAL block)
{
    return block ? block->size : 0;
}

UINT GlobalFlags(HGLOBAL block)
{
    // Only the lock count is reported; the flags given to GlobalAlloc are not kept.
    return block ? block->lockCount : 0;
}
