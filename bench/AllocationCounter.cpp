#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace orvanth::bench {

namespace {

// The one piece of mutable state that has to be global: the replaced
// operator new below has no other place to count into.
std::atomic<std::int64_t> allocations{0};
std::atomic<bool> frameLoopAllocated{false};

void* allocate(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    void* memory = std::malloc(size == 0 ? 1 : size);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

std::int64_t allocationCount() { return allocations.load(std::memory_order_relaxed); }

void reportAllocationInFrameLoop() { frameLoopAllocated.store(true); }

bool anyAllocationInFrameLoop() { return frameLoopAllocated.load(); }

}  // namespace orvanth::bench

// Every form of new and delete, plain and aligned, single and array; the
// library's nothrow forms call these.
void* operator new(std::size_t size) { return orvanth::bench::allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return orvanth::bench::allocateAligned(size, alignment);
}
void* operator new[](std::size_t size) { return orvanth::bench::allocate(size); }
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return orvanth::bench::allocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
