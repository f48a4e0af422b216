#pragma once

#include <cstdint>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/base/math.h"

namespace engine {

// An RGBA8 picture that frames are drawn into. Rows are stored top row first; At() takes the
// engine's bottom-left pixel coordinates.
class Framebuffer {
public:
    // The largest side of a framebuffer: 8192 x 8192 RGBA8 is 256 MiB. Larger sizes are clamped.
    static constexpr int kMaxSide = 8192;

    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    Framebuffer() = default;
    Framebuffer(int width, int height) { Resize(width, height); }

    int width() const { return width_; }
    int height() const { return height_; }
    // Each side is clamped to 0..kMaxSide; throws std::bad_alloc when the memory cannot be had.
    void Resize(int width, int height);
    void Clear(Color color);

    uint8_t* data() { return bytes_.data(); }
    const uint8_t* data() const { return bytes_.data(); }
    int pitch() const { return width_ * 4; }

    // Bottom-left origin; out of range gives a transparent pixel.
    Pixel At(int x, int y) const;

private:
    // Takes its blocks with the non-throwing operator new and throws std::bad_alloc itself, so a
    // refused block surfaces the same way under every allocator (a sanitizer aborts on a failed
    // throwing new instead).
    template <typename T>
    struct CheckedAllocator {
        using value_type = T;
        CheckedAllocator() = default;
        template <typename U>
        CheckedAllocator(const CheckedAllocator<U>&) {}
        T* allocate(size_t n) {
            void* block = ::operator new(n * sizeof(T), std::nothrow);
            if (!block) throw std::bad_alloc();
            return static_cast<T*>(block);
        }
        void deallocate(T* block, size_t) { ::operator delete(block); }
        bool operator==(const CheckedAllocator&) const = default;
    };

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t, CheckedAllocator<uint8_t>> bytes_;
};

// Writes the framebuffer as PNG; false with an error line when it cannot.
bool SavePng(const Framebuffer& framebuffer, const std::filesystem::path& file);

}  // namespace engine
