/*
 * Keeps an image in one of two stores, RGBA bytes or packed 16-bit texels, and converts to and
 * from float colours at the edges. The factories go through the constructor and resize(), which
 * sizes the store that sixteenBits_ selects. Both stores being empty means that the pixels were
 * released, which the texel functions check before they index. Writing texels does not raise the
 * version; resize() does. PNG rows are flipped on the way in and out, since row 0 is the bottom
 * here.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace hy {

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 127.5 and so 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
// The same for a channel whose largest value is `top`: 0.5 with a top of 31 gives 16.
unsigned toBits(float v, unsigned top) { return unsigned(std::lround(std::clamp(v, 0.f, 1.f) * float(top))); }
}  // namespace

Texture::Texture(int w, int h, std::string n) : name(std::move(n)) { resize(w, h); }

void Texture::resize(int w, int h) {
    // Sizes below 1 become 1, so that a resized texture has at least one texel and getPixel's
    // clamp a valid range.
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
    const size_t texels = size_t(width_) * size_t(height_);
    if (sixteenBits_)
        texels565_.assign(texels, 0);
    else
        rgba_.assign(texels * 4, 0);
    ++version_;
}

// The constructor makes a small RGBA store, so the flag must be set and that store emptied before
// resize() allocates the 16-bit one. Otherwise both would hold data.
TexturePtr Texture::sixteenBit(int w, int h, std::string n) {
    auto t = std::make_shared<Texture>(1, 1, std::move(n));
    t->sixteenBits_ = true;
    t->rgba_.clear();
    t->resize(w, h);
    return t;
}

TexturePtr Texture::create(int w, int h, Color fill, std::string n) {
    auto t = std::make_shared<Texture>(w, h, std::move(n));
    uint8_t px[4] = {toByte(fill.r), toByte(fill.g), toByte(fill.b), toByte(fill.a)};
    for (size_t i = 0; i < t->rgba_.size(); i += 4) std::copy(px, px + 4, t->rgba_.begin() + long(i));
    return t;
}

TexturePtr Texture::fromPixels(int w, int h, const uint8_t* rgba, std::string n) {
    auto t = std::make_shared<Texture>(w, h, std::move(n));
    // With null pixels or a size below 1 the texture stays transparent black. `rgba` must hold w *
    // h * 4 bytes.
    if (rgba && w > 0 && h > 0) std::copy(rgba, rgba + size_t(w) * size_t(h) * 4, t->rgba_.begin());
    return t;
}

TexturePtr Texture::fromPng(const std::string& path) {
    int w = 0, h = 0, ch = 0;
    // This setting is global to stb_image, so it is set before each load here. It puts the bottom
    // row first.
    stbi_set_flip_vertically_on_load(1);
    // The last argument asks for four channels whatever the file holds, which is the layout
    // fromPixels() copies.
    uint8_t* px = stbi_load(path.c_str(), &w, &h, &ch, 4);
    if (!px) {
        log::error("Texture: cannot read PNG '{}' ({})", path, stbi_failure_reason());
        return nullptr;
    }
    auto slash = path.find_last_of('/');
    // The texture is named after the file alone: "maps/a.png" gives "a.png".
    auto t = fromPixels(w, h, px, slash == std::string::npos ? path : path.substr(slash + 1));
    stbi_image_free(px);
    return t;
}

TexturePtr Texture::procedural(int w, int h, const std::function<Color(int, int)>& fn, std::string n) {
    auto t = std::make_shared<Texture>(w, h, std::move(n));
    for (int y = 0; y < t->height_; ++y)
        for (int x = 0; x < t->width_; ++x) t->setPixel(x, y, fn(x, y));
    return t;
}

TexturePtr Texture::renderTarget(int w, int h, std::string n) {
    auto t = std::make_shared<Texture>(w, h, std::move(n));
    t->renderTarget_ = true;
    t->wrap = TextureWrap::Clamp;
    return t;
}

Color Texture::getPixel(int x, int y) const {
    if (released()) return {0, 0, 0, 0};
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    if (sixteenBits_) {
        unsigned v = texels565_[size_t(y) * size_t(width_) + size_t(x)];
        // Red is the top 5 bits, green the middle 6 and blue the low 5: 0xF800 reads as pure red.
        return {float(v >> 11) / 31.f, float((v >> 5) & 63) / 63.f, float(v & 31) / 31.f, 1.f};
    }
    const uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture::setPixel(int x, int y, Color c) {
    // Writes outside the image are dropped, while getPixel() clamps its coordinates to the edge.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || released()) return;
    if (sixteenBits_) {
        texels565_[size_t(y) * size_t(width_) + size_t(x)] =
            uint16_t(toBits(c.r, 31) << 11 | toBits(c.g, 63) << 5 | toBits(c.b, 31));
        return;
    }
    uint8_t* p = &rgba_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
    p[0] = toByte(c.r);
    p[1] = toByte(c.g);
    p[2] = toByte(c.b);
    p[3] = toByte(c.a);
}

Color Texture::sample(Vec2 uv) const {
    auto wrapCoord = [this](float v) {
        // Repeat keeps the fraction: -0.25 becomes 0.75.
        if (wrap == TextureWrap::Repeat) return v - std::floor(v);
        return std::clamp(v, 0.f, 1.f);
    };
    // Texel centres lie at half steps, hence the 0.5. With a width of 4, u = 0.5 gives 1.5, an
    // even mix of texels 1 and 2.
    float fx = wrapCoord(uv.x) * float(width_) - 0.5f, fy = wrapCoord(uv.y) * float(height_) - 0.5f;
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float tx = fx - float(x0), ty = fy - float(y0);
    auto at = [&](int x, int y) {
        if (wrap == TextureWrap::Repeat) {
            // The remainder of a negative number is negative in C++, so the width is added: -1 in
            // a width of 4 becomes 3. When clamping, getPixel() holds the edge instead.
            x = ((x % width_) + width_) % width_;
            y = ((y % height_) + height_) % height_;
        }
        return getPixel(x, y);
    };
    Color a = lerp(at(x0, y0), at(x0 + 1, y0), tx), b = lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return lerp(a, b, ty);
}

void Texture::setPixels(const std::vector<Color>& colors) {
    if (colors.size() != size_t(width_) * size_t(height_)) {
        log::error("Texture '{}': {} colours given for {} texels", name, colors.size(), width_ * height_);
        return;
    }
    // Gives a released texture its store back; without this setPixel() would drop each write.
    if (sixteenBits_)
        texels565_.resize(size_t(width_) * size_t(height_));
    else
        rgba_.resize(size_t(width_) * size_t(height_) * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) setPixel(x, y, colors[size_t(y) * size_t(width_) + size_t(x)]);
}

bool Texture::savePng(const std::string& path) const {
    if (released()) {
        log::error("Texture '{}': its pixels were freed once drawn, so it cannot be saved", name);
        return false;
    }
    std::vector<uint8_t> expanded;
    // The PNG writer takes 8 bits a channel, so packed texels are widened into a temporary copy
    // with full alpha.
    if (sixteenBits_) {
        expanded.resize(texels565_.size() * 4);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                Color c = getPixel(x, y);
                uint8_t* p = &expanded[(size_t(y) * size_t(width_) + size_t(x)) * 4];
                p[0] = toByte(c.r);
                p[1] = toByte(c.g);
                p[2] = toByte(c.b);
                p[3] = 255;
            }
    }
    stbi_flip_vertically_on_write(1);
    int ok =
        stbi_write_png(path.c_str(), width_, height_, 4, sixteenBits_ ? expanded.data() : rgba_.data(), width_ * 4);
    if (!ok) log::error("Texture '{}': cannot write '{}'", name, path);
    return ok != 0;
}

}  // namespace hy
