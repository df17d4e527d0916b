#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hy {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

enum class TextureFilter { Nearest, Bilinear, Trilinear };
enum class TextureWrap { Repeat, Clamp };

/// An RGBA image with 8 bits a channel (or an opaque one in 16 bits a texel, see sixteenBit), kept in memory
/// and copied to the GPU when drawn. Row 0 is the bottom row (texture coordinate v = 0). Textures are made once
/// and shared; after changing pixels call apply() so that drawing uploads them again.
class Texture {
public:
    std::string name;
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    /// Mip-map level bias asked for by the content (negative: sharper). OpenGL ES 3 has no per-texture bias,
    /// so drawing keeps it for back ends that have one.
    float mipMapBias = 0;
    /// For large pictures that nothing reads back (the map): drawing frees the pixels once the GPU holds
    /// them, keeping the size. Reading texels then gives transparent black; resize() or setPixels() fills
    /// them again for a new upload. Such a texture should be drawn by one path only (3D or UI).
    bool drawOnly = false;
    Texture(int width, int height, std::string name = "");

    /// A texture of one colour.
    static TexturePtr create(int width, int height, Color fill = {1, 1, 1, 1}, std::string name = "");
    /// From tightly packed RGBA bytes, bottom row first.
    static TexturePtr fromPixels(int width, int height, const uint8_t* rgba, std::string name = "");
    /// Loads a PNG file; logs an error and returns nullptr when it cannot be read.
    static TexturePtr fromPng(const std::string& path);
    /// Fills each texel from `fn(x, y)`.
    static TexturePtr procedural(int width, int height, const std::function<Color(int x, int y)>& fn,
                                 std::string name = "");
    /// For an opaque picture of flat shades drawn by the UI (the map): its texels are kept in 16 bits, red and
    /// blue in 5 bits and green in 6 (see texels565), here and on the GPU, in a quarter of the memory an RGBA
    /// picture takes here and half of what it takes there; alpha reads 1. Its rgba() stays empty.
    static TexturePtr sixteenBit(int width, int height, std::string name = "");
    /// A target that a camera draws into (see Camera::targetTexture); readPixels() fetches the image.
    static TexturePtr renderTarget(int width, int height, std::string name = "");

    int width() const { return width_; }
    int height() const { return height_; }
    bool isRenderTarget() const { return renderTarget_; }

    /// Texel access; coordinates are clamped into the image.
    Color getPixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    /// Bilinear sample at a texture coordinate, wrapped or clamped as `wrap` says.
    Color sample(Vec2 uv) const;
    /// Replaces all texels; the list must hold width × height colours.
    void setPixels(const std::vector<Color>& colors);
    const std::vector<uint8_t>& rgba() const { return rgba_; }
    std::vector<uint8_t>& rgba() { return rgba_; }
    /// The texels of a sixteenBit() texture, red in the top 5 bits, green in the middle 6, blue in the low 5.
    const std::vector<uint16_t>& texels565() const { return texels565_; }
    std::vector<uint16_t>& texels565() { return texels565_; }
    bool sixteenBits() const { return sixteenBits_; }
    /// Changes the size; the texels are cleared to transparent black (black, for a sixteenBit() texture).
    void resize(int width, int height);

    /// True once drawing has freed the pixels of a drawOnly texture.
    bool released() const { return rgba_.empty() && texels565_.empty(); }
    /// Frees the pixels and keeps the size (drawing calls it after uploading a drawOnly texture).
    void releasePixels() {
        std::vector<uint8_t>().swap(rgba_);
        std::vector<uint16_t>().swap(texels565_);
    }

    /// Marks the pixels as changed so that the GPU copy is refreshed.
    void apply() { ++version_; }
    uint64_t version() const { return version_; }

    /// Copies the last image drawn into a render target into the pixels. False when there is none.
    bool readPixels();
    /// Writes the pixels as a PNG file (top row first, as image viewers expect).
    bool savePng(const std::string& path) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
    std::vector<uint16_t> texels565_;
    uint64_t version_ = 1;
    bool renderTarget_ = false;
    bool sixteenBits_ = false;
};

}  // namespace hy
