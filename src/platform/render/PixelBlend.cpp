#include "platform/render/PixelBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define PIXELBLEND_AVX2 1
#endif

namespace platform
{
namespace
{
constexpr int RowsAhead = 4;
constexpr size_t CacheLineBytes = 64;

// One pixel: both channel pairs at once in 16-bit lanes, rounded like x * a / 255 and capped
// at 255 where rounding in the image left a channel above its alpha.
uint32_t Over(uint32_t image, uint32_t below)
{
    const uint32_t keep = 255u - (image >> 24);
    uint32_t rb = (below & 0x00ff00ffu) * keep + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((below >> 8) & 0x00ff00ffu) * keep + 0x00800080u;
    ag = ((ag + ((ag >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    rb += image & 0x00ff00ffu;
    ag += (image >> 8) & 0x00ff00ffu;
    // A lane over 255 has its ninth bit set: fill the lane's low byte with ones.
    const uint32_t rbOver = rb & 0x01000100u;
    const uint32_t agOver = ag & 0x01000100u;
    rb = (rb | (rbOver - (rbOver >> 8))) & 0x00ff00ffu;
    ag = (ag | (agOver - (agOver >> 8))) & 0x00ff00ffu;
    return rb | (ag << 8);
}

#if defined(PIXELBLEND_AVX2)
// Eight pixels at a time where the processor has AVX2; the same sums as Over, each 128-bit half
// as the SSE2 loop does it. Returns how many pixels it did.
__attribute__((target("avx2"))) int RowAvx2(uint32_t* below, const uint32_t* image, int count)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i half = _mm256_set1_epi16(128);
    int x = 0;
    for (; x + 8 <= count; x += 8)
    {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(image + x));
        const __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(below + x));
        __m256i alpha = _mm256_srli_epi32(p, 24);
        alpha = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
        const __m256i keepLow = _mm256_sub_epi16(full, _mm256_unpacklo_epi32(alpha, alpha));
        const __m256i keepHigh = _mm256_sub_epi16(full, _mm256_unpackhi_epi32(alpha, alpha));
        __m256i low = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(q, zero), keepLow), half);
        __m256i high = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(q, zero), keepHigh), half);
        low = _mm256_srli_epi16(_mm256_add_epi16(low, _mm256_srli_epi16(low, 8)), 8);
        high = _mm256_srli_epi16(_mm256_add_epi16(high, _mm256_srli_epi16(high, 8)), 8);
        const __m256i sum = _mm256_adds_epu8(_mm256_packus_epi16(low, high), p);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(below + x), sum);
    }
    return x;
}

const bool HasAvx2 = __builtin_cpu_supports("avx2");
#endif

void Row(uint32_t* below, const uint32_t* image, int count)
{
    int x = 0;
#if defined(PIXELBLEND_AVX2)
    if (HasAvx2)
        x = RowAvx2(below, image, count);
#endif
#if defined(__SSE2__)
    // Four pixels at a time, the same sums as Over.
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(128);
    for (; x + 4 <= count; x += 4)
    {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(image + x));
        const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(below + x));
        // Each pixel's alpha in all four of its 16-bit lanes.
        __m128i alpha = _mm_srli_epi32(p, 24);
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i keepLow = _mm_sub_epi16(full, _mm_unpacklo_epi32(alpha, alpha));
        const __m128i keepHigh = _mm_sub_epi16(full, _mm_unpackhi_epi32(alpha, alpha));
        __m128i low = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(q, zero), keepLow), half);
        __m128i high = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(q, zero), keepHigh), half);
        low = _mm_srli_epi16(_mm_add_epi16(low, _mm_srli_epi16(low, 8)), 8);
        high = _mm_srli_epi16(_mm_add_epi16(high, _mm_srli_epi16(high, 8)), 8);
        const __m128i sum = _mm_adds_epu8(_mm_packus_epi16(low, high), p);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(below + x), sum);
    }
#endif
    for (; x < count; ++x)
        below[x] = Over(image[x], below[x]);
}
} // namespace

void PixelBlend::Premultiplied(SDL_Surface& surface, const uint32_t* image, SDL_Rect at, const SDL_Rect* clip)
{
    // The top byte is alpha, or unused (a window's surface without alpha) and written as it comes.
    const SDL_PixelFormat& format = *surface.format;
    const bool topByteFree =
        format.Amask == 0xff000000u ||
        (format.Amask == 0 && ((format.Rmask | format.Gmask | format.Bmask) & 0xff000000u) == 0);
    if (image == nullptr || at.w <= 0 || at.h <= 0 || format.BytesPerPixel != 4 || !topByteFree)
        return;
    SDL_Rect area{0, 0, surface.w, surface.h};
    if (clip != nullptr && !SDL_IntersectRect(&area, clip, &area))
        return;
    SDL_Rect shown;
    if (!SDL_IntersectRect(&area, &at, &shown))
        return;
    if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0)
        return;
    auto* pixels = static_cast<uint8_t*>(surface.pixels);
    // The surface is often just cleared with stores that bypass the cache: its rows are fetched
    // a few ahead, or the blend waits on memory for most of its time.
    const size_t pitch = static_cast<size_t>(surface.pitch);
    const size_t rowBytes = static_cast<size_t>(shown.w) * 4u;
    uint8_t* const first = pixels + static_cast<size_t>(shown.y) * pitch + static_cast<size_t>(shown.x) * 4u;
    for (int y = 0; y < std::min(RowsAhead, shown.h); ++y)
        for (size_t offset = 0; offset < rowBytes; offset += CacheLineBytes)
            __builtin_prefetch(first + static_cast<size_t>(y) * pitch + offset, 1);
    for (int y = shown.y; y < shown.y + shown.h; ++y)
    {
        if (y + RowsAhead < shown.y + shown.h)
            for (size_t offset = 0; offset < rowBytes; offset += CacheLineBytes)
                __builtin_prefetch(first + static_cast<size_t>(y - shown.y + RowsAhead) * pitch + offset, 1);
        auto* row =
            reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * static_cast<size_t>(surface.pitch));
        const uint32_t* from =
            image + static_cast<size_t>(y - at.y) * static_cast<size_t>(at.w) + (shown.x - at.x);
        Row(row + shown.x, from, shown.w);
    }
    if (SDL_MUSTLOCK(&surface))
        SDL_UnlockSurface(&surface);
}

} // namespace platform
