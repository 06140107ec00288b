// PNG decoding and encoding through libpng's simplified API.
#include "gfx/gfx.h"

#include <png.h>

#include <bit>

namespace {

// Larger pictures are refused as damaged rather than allocated.
constexpr uint64_t kMaxPngPixels = uint64_t{1} << 26;

// libpng's BGRA byte order is our 0xAARRGGBB word only on little-endian machines.
static_assert(std::endian::native == std::endian::little);

} // namespace

bool DecodePng(const uint8_t* Data, size_t Size, TBitmap32& Bmp) {
    if (!Data || Size == 0)
        return false;
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&Image, Data, Size))
        return false;
    if (Image.width == 0 || Image.height == 0 || uint64_t{Image.width} * Image.height > kMaxPngPixels) {
        png_image_free(&Image);
        return false;
    }
    // BGRA bytes are 0xAARRGGBB words on a little-endian machine; 8-bit
    // output keeps straight (not premultiplied) alpha.
    Image.format = PNG_FORMAT_BGRA;
    std::vector<TColor32> Pixels(static_cast<size_t>(Image.width) * Image.height);
    if (!png_image_finish_read(&Image, nullptr, Pixels.data(), 0, nullptr)) {
        png_image_free(&Image);
        return false;
    }
    Bmp.Width = static_cast<int>(Image.width);
    Bmp.Height = static_cast<int>(Image.height);
    Bmp.Pixels = std::move(Pixels);
    return true;
}

std::vector<uint8_t> EncodePng(const TBitmap32& Bmp, bool Opaque) {
    if (Bmp.Width <= 0 || Bmp.Height <= 0 ||
        Bmp.Pixels.size() < static_cast<size_t>(Bmp.Width) * static_cast<size_t>(Bmp.Height))
        return {};
    std::vector<TColor32> Forced;
    const TColor32* Pixels = Bmp.Pixels.data();
    if (Opaque) {
        Forced.assign(Bmp.Pixels.begin(), Bmp.Pixels.begin() + static_cast<ptrdiff_t>(Bmp.Width) * Bmp.Height);
        for (TColor32& P : Forced)
            P |= 0xFF000000;
        Pixels = Forced.data();
    }
    png_image Image{};
    Image.version = PNG_IMAGE_VERSION;
    Image.width = static_cast<png_uint_32>(Bmp.Width);
    Image.height = static_cast<png_uint_32>(Bmp.Height);
    Image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t Bytes = 0;
    if (!png_image_write_get_memory_size(Image, Bytes, 0, Pixels, 0, nullptr))
        return {};
    std::vector<uint8_t> Out(Bytes);
    if (!png_image_write_to_memory(&Image, Out.data(), &Bytes, 0, Pixels, 0, nullptr))
        return {};
    Out.resize(Bytes);
    return Out;
}
