// Counts the heap through glibc's own entry points: every block is weighed by
// its usable size when it is handed out and when it comes back.
#include "heapcounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>

extern "C" {
// The replacements below must reach the allocator through these names: calling malloc or free from
// inside them would recurse without end.
void *__libc_malloc(size_t);
void __libc_free(void *);
void *__libc_realloc(void *, size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_memalign(size_t, size_t);
}

namespace
{
std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void *counted(void *block)
{
    if (!block)
        return block;
    const long long size = static_cast<long long>(malloc_usable_size(block));
    // fetch_add returns the value before the addition, so size is added again: with 100 bytes live
    // and a block of 24, now is 124.
    const long long now = liveBytes.fetch_add(size) + size;
    long long peak = peakBytes.load();
    // A failed exchange reloads peak, so the loop ends once this thread has stored now or another
    // has stored something at least as high.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return block;
}

void uncounted(void *block)
{
    if (block)
        liveBytes.fetch_sub(static_cast<long long>(malloc_usable_size(block)));
}
} // namespace

namespace heapcounter
{
long long live()
{
    return liveBytes.load();
}

long long peak()
{
    return peakBytes.load();
}

void resetPeak()
{
    peakBytes.store(liveBytes.load());
}
} // namespace heapcounter

extern "C" {
void *malloc(size_t size)
{
    return counted(__libc_malloc(size));
}

void free(void *block)
{
    // The size can be read only while the block is still allocated, so this comes before the
    // release.
    uncounted(block);
    __libc_free(block);
}

void *calloc(size_t count, size_t size)
{
    return counted(__libc_calloc(count, size));
}

void *realloc(void *block, size_t size)
{
    // Taken first, because a successful realloc may already have released the old block.
    const long long old = block ? static_cast<long long>(malloc_usable_size(block)) : 0;
    void *moved = __libc_realloc(block, size);
    if (!moved) {
        // Null with size 0 means the block was freed. Null with another size is a failure that
        // leaves the old block allocated, so it stays counted.
        if (block && size == 0)
            liveBytes.fetch_sub(old);
        return moved;
    }
    // Subtracting before counting keeps both sizes from entering the peak together: growing a sole
    // block from 100 to 150 bytes records 150, not 250.
    liveBytes.fetch_sub(old);
    return counted(moved);
}

void *memalign(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

void *aligned_alloc(size_t alignment, size_t size)
{
    return counted(__libc_memalign(alignment, size));
}

int posix_memalign(void **result, size_t alignment, size_t size)
{
    void *block = counted(__libc_memalign(alignment, size));
    if (!block)
        return ENOMEM;
    *result = block;
    return 0;
}
}
