#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/RectTransform.h"
#include "engine/SpriteTexture.h"

namespace engine {

// A rectangle of a texture in pixels, measured from the top-left corner of the picture.
struct SpriteRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const SpriteRect&) const = default;
};

// A picture to draw: a rectangle of a shared texture, a pivot (0..1 of the rectangle, (0.5,
// 0.5) the centre) and a name (the sub-picture's name in a sheet, else the file's name).
// Whoever shows a sprite keeps its shared_ptr: that is what keeps it from being unloaded.
class Sprite {
public:
    Sprite(std::shared_ptr<SpriteTexture> texture, SpriteRect rect, Vec2 pivot, std::string name);

    // A sprite over the whole texture with its pivot at the centre.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<SpriteTexture> texture, std::string name);
    // A sprite made at run time from pixels (RGBA8, rows top down); null when the size is wrong.
    static std::shared_ptr<Sprite> FromPixels(std::string name, int width, int height,
                                              std::vector<std::uint8_t> rgba);

    const std::string& name() const { return _name; }
    const std::shared_ptr<SpriteTexture>& texture() const { return _texture; }
    SpriteRect rect() const { return _rect; }
    Vec2 pivot() const { return _pivot; }
    int width() const { return _rect.width; }
    int height() const { return _rect.height; }
    std::uint64_t textureId() const { return _texture ? _texture->id() : 0; }
    std::uint64_t textureVersion() const { return _texture ? _texture->version() : 0; }

    // Texture coordinates (0..1, from the top-left) of the rectangle's corners.
    Vec2 uvMin() const;
    Vec2 uvMax() const;

private:
    std::shared_ptr<SpriteTexture> _texture;
    SpriteRect _rect;
    Vec2 _pivot;
    std::string _name;
};

}  // namespace engine
