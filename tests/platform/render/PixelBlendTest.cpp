#include "platform/render/PixelBlend.h"

#include <SDL.h>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace
{
uint32_t Argb(int a, int r, int g, int b)
{
    return static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 |
           static_cast<uint32_t>(b);
}

// A surface of one colour in the renderer's format, freed with the fixture.
struct Surface
{
    Surface(int w, int h, uint32_t colour)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888))
    {
        SDL_FillRect(surface, nullptr, colour);
    }
    ~Surface() { SDL_FreeSurface(surface); }
    uint32_t At(int x, int y) const
    {
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    SDL_Surface* surface;
};
} // namespace

TEST(PixelBlend, PutsAPremultipliedImageOverEveryPixelOfARowWhateverItsLength)
{
    struct Case
    {
        const char* what;
        uint32_t below;
        uint32_t image;
        uint32_t expected;
    };
    const Case cases[] = {
        {"transparent leaves the surface", Argb(255, 10, 20, 30), Argb(0, 0, 0, 0), Argb(255, 10, 20, 30)},
        {"opaque replaces it", Argb(255, 10, 20, 30), Argb(255, 91, 249, 111), Argb(255, 91, 249, 111)},
        // 200 * 166 / 255 = 130.2, 100 * 166 / 255 = 65.1, 50 * 166 / 255 = 32.5 (rounded up).
        {"a dark shade keeps 166/255", Argb(255, 200, 100, 50), Argb(89, 0, 0, 0), Argb(255, 130, 65, 33)},
        {"white at half", Argb(255, 0, 0, 255), Argb(128, 128, 128, 128), Argb(255, 128, 128, 255)},
        {"onto a see-through surface", Argb(0, 0, 0, 0), Argb(89, 20, 30, 40), Argb(89, 20, 30, 40)},
        // A channel above its alpha (rounding in the image) is capped: 250 * 245 / 255 + 20 = 260.
        {"a sum over 255 is capped", Argb(255, 250, 250, 250), Argb(10, 20, 0, 0), Argb(255, 255, 240, 240)},
    };
    for (const Case& c : cases)
        // Long enough for every path: eight, four and one pixel at a time.
        for (int width = 1; width <= 19; ++width)
        {
            SCOPED_TRACE(testing::Message() << c.what << ", " << width << " pixels wide");
            Surface target(22, 3, c.below);
            const std::vector<uint32_t> image(static_cast<size_t>(width) * 2, c.image);
            platform::PixelBlend::Premultiplied(*target.surface, image.data(), {1, 1, width, 2}, nullptr);
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 22; ++x)
                {
                    const bool inside = y >= 1 && x >= 1 && x <= width;
                    EXPECT_EQ(target.At(x, y), inside ? c.expected : c.below) << "at " << x << "," << y;
                }
        }
}

TEST(PixelBlend, TouchesOnlyThePartInsideTheSurfaceAndTheClip)
{
    const uint32_t below = Argb(255, 0, 0, 255);
    const uint32_t white = Argb(255, 255, 255, 255);
    std::vector<uint32_t> image(10 * 10);
    // Each image pixel names its own place, so a shifted row shows.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            image[static_cast<size_t>(y * 10 + x)] = Argb(255, x, y, 0);

    Surface target(8, 8, below);
    // Hangs over the left and top edges by three pixels.
    platform::PixelBlend::Premultiplied(*target.surface, image.data(), {-3, -3, 10, 10}, nullptr);
    EXPECT_EQ(target.At(0, 0), Argb(255, 3, 3, 0));
    EXPECT_EQ(target.At(6, 5), Argb(255, 9, 8, 0));
    EXPECT_EQ(target.At(7, 7), below);

    Surface clipped(8, 8, below);
    const SDL_Rect clip{2, 2, 3, 3};
    const std::vector<uint32_t> opaque(64, white);
    platform::PixelBlend::Premultiplied(*clipped.surface, opaque.data(), {0, 0, 8, 8}, &clip);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
        {
            const bool inside = x >= 2 && x < 5 && y >= 2 && y < 5;
            EXPECT_EQ(clipped.At(x, y), inside ? white : below) << "at " << x << "," << y;
        }

    // A clip that misses the surface touches nothing.
    const SDL_Rect away{20, 20, 4, 4};
    platform::PixelBlend::Premultiplied(*target.surface, opaque.data(), {0, 0, 8, 8}, &away);
    EXPECT_EQ(target.At(7, 7), below);
}
