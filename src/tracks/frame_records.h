// A track's records in one block. Growing the block leaves the new records unset, so that a
// file is read straight into them instead of into a block zeroed first.
#pragma once
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "tracks/track_format.h"

template <typename T>
struct UnsetOnGrowthAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetOnGrowthAllocator<U>;
    };
    UnsetOnGrowthAllocator() = default;
    template <typename U>
    UnsetOnGrowthAllocator(const UnsetOnGrowthAllocator<U> &) noexcept {}

    template <typename U>
    void construct(U *p) noexcept {
        ::new (static_cast<void *>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U *p, Args &&...args) {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};

using FrameRecords = std::vector<FrameRecord, UnsetOnGrowthAllocator<FrameRecord>>;
