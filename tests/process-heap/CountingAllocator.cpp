/*
 * Replaces the process's malloc family with wrappers that forward to glibc's internal __libc_
 * entry points. Each call made on a thread while that thread holds a HeapCallCounter is counted.
 * The depth is per thread, so only the holder's own calls count and counters can nest. The total
 * is one process-wide atomic that only grows.
 */
#include "CountingAllocator.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// glibc's own entry points: this file replaces the public names for the whole
// program, the modules it loads included (operator new ends in malloc).
extern "C"
{
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}

namespace
{
    // A depth rather than a flag lets counters nest: counting stops only when the outermost one is
    // destroyed.
    thread_local int countingDepth = 0;
    std::atomic<long> counted { 0 };

    void note() noexcept
    {
        if (countingDepth > 0)
            counted.fetch_add (1, std::memory_order_relaxed);
    }
}

HeapCallCounter::HeapCallCounter() { ++countingDepth; }
HeapCallCounter::~HeapCallCounter() { --countingDepth; }
long HeapCallCounter::total() { return counted.load(); }

extern "C"
{
    void* malloc (size_t size) noexcept { note(); return __libc_malloc (size); }
    void* calloc (size_t count, size_t size) noexcept { note(); return __libc_calloc (count, size); }
    void* realloc (void* block, size_t size) noexcept { note(); return __libc_realloc (block, size); }
    void* memalign (size_t alignment, size_t size) noexcept { note(); return __libc_memalign (alignment, size); }
    void* aligned_alloc (size_t alignment, size_t size) noexcept { note(); return __libc_memalign (alignment, size); }

    int posix_memalign (void** result, size_t alignment, size_t size) noexcept
    {
        note();
        *result = __libc_memalign (alignment, size);
        // Failure is reported through the return value, 0 or ENOMEM, as posix_memalign requires,
        // rather than through errno.
        return *result != nullptr ? 0 : ENOMEM;
    }

    void free (void* block) noexcept
    {
        // Freeing null is a no-op, so it is still passed on but not counted.
        if (block != nullptr)
            note();
        __libc_free (block);
    }
}
