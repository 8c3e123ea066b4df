#pragma once

// Texture2D: a picture ready to draw. It keeps its decoded pixels as a cairo
// surface (made once, reused every frame) and remembers the file it came from, so
// the cache can reload it. One picture pixel is one design unit.
//
//   auto* texture = stage::TextureCache::getInstance()->addImage("popup-back.png");
//   if (texture)
//       sprite->setTexture(texture);

#include "stage/CairoForward.h"
#include "stage/Create.h"
#include "stage/Geometry.h"
#include "stage/Image.h"
#include "stage/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace stage {

class Texture2D : public Ref {
    STAGE_CREATABLE
public:
    static Texture2D* createWithImage(Image image, const std::string& path = {})
    {
        return stage::create<Texture2D>(std::move(image), path);
    }

    // Straight RGBA bytes (4 a pixel, rows top to bottom) kept as they are until
    // the texture is first drawn or read: a picture replaced before anyone draws it
    // (the dial, headless) costs no conversion. nullptr for a bad size.
    static Texture2D* createWithRGBA(std::vector<uint8_t> rgba, int width, int height)
    {
        return createWithRGBA(std::make_shared<const std::vector<uint8_t>>(std::move(rgba)), width, height);
    }
    // The same with bytes held by someone else too (a host's answer): read, never
    // changed, and let go once converted.
    static Texture2D* createWithRGBA(std::shared_ptr<const std::vector<uint8_t>> rgba, int width, int height)
    {
        return stage::create<Texture2D>(std::move(rgba), width, height);
    }

    // A PNG or JPEG file's bytes, decoded when the texture is first drawn or read:
    // a screen built but never drawn (headless) decodes nothing. Only the header is
    // checked here; a body that will not decode draws as transparent, with a log
    // line. nullptr, with the reason, for a picture whose header is bad.
    static Texture2D* createWithFileData(std::vector<uint8_t> bytes, const std::string& path,
                                         std::string* error = nullptr);

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    Size getContentSize() const { return {float(m_width), float(m_height)}; }
    // False while the pixels wait in their file's or the host's bytes.
    bool isDecoded() const { return !m_pendingRGBA && m_pendingFile.empty(); }
    // The file this texture was decoded from; empty for textures made from bytes.
    const std::string& getPath() const { return m_path; }
    const Image& getImage() const
    {
        realize();
        return m_image;
    }

    // Decodes the file again, keeping this object (sprites hold it). A texture made
    // from bytes keeps its pixels. False, with the old pixels kept, on failure.
    bool reload(std::string* error = nullptr);
    // Replaces the pixels, e.g. for a picture the host recomputes.
    void setImage(Image image);
    // Grows each time the pixels change, so derived pictures know to redo.
    uint32_t getGeneration() const { return m_generation; }

    // For the canvas: the picture, or a copy multiplied by a colour. Patterns are
    // owned by the texture; callers only set their matrix and filter.
    cairo_pattern_t* pattern(Color3B tint = Color3B::white());

    ~Texture2D() override;

protected:
    Texture2D() = default;
    bool init(Image image, const std::string& path);
    bool init(std::shared_ptr<const std::vector<uint8_t>> rgba, int width, int height);
    bool init(std::vector<uint8_t> encoded, int width, int height, const std::string& path);

private:
    struct Variant {
        Color3B tint;
        std::vector<uint32_t> pixels;
        cairo_surface_t* surface = nullptr;
        cairo_pattern_t* pattern = nullptr;
    };
    void releaseVariants();
    void makeBase();
    // Converts pending straight bytes into the drawable image.
    void realize() const;

    mutable Image m_image;
    mutable std::shared_ptr<const std::vector<uint8_t>> m_pendingRGBA;
    mutable std::vector<uint8_t> m_pendingFile;
    int m_width = 0;
    int m_height = 0;
    std::string m_path;
    uint32_t m_generation = 0;
    cairo_surface_t* m_surface = nullptr;
    cairo_pattern_t* m_pattern = nullptr;
    // A few tinted copies; buttons and labels use one or two tints each.
    std::vector<Variant> m_variants;
};

} // namespace stage
