/*
 * Describes a drawable piece of a shared texture and turns its pixel rectangle into texture
 * coordinates. FromPixels checks the buffer, wraps it in a new texture and hands that to Whole,
 * which covers it from corner to corner.
 */
#include "engine/Sprite.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<SpriteTexture> texture, SpriteRect rect, Vec2 pivot, std::string name)
    : _texture(std::move(texture)), _rect(rect), _pivot(pivot), _name(std::move(name)) {}

std::shared_ptr<Sprite> Sprite::Whole(std::shared_ptr<SpriteTexture> texture, std::string name) {
    // Measured before the texture pointer is moved away below; a null texture gives an empty
    // rectangle.
    SpriteRect rect{0, 0, texture ? texture->width() : 0, texture ? texture->height() : 0};
    return std::make_shared<Sprite>(std::move(texture), rect, Vec2{0.5f, 0.5f}, std::move(name));
}

std::shared_ptr<Sprite> Sprite::FromPixels(std::string name, int width, int height,
                                           std::vector<std::uint8_t> rgba) {
    // Negative sides are ruled out first, as the casts would turn them into huge counts. A 2 by 3
    // picture needs 24 bytes.
    if (width < 0 || height < 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        return nullptr;
    }
    auto texture = std::make_shared<SpriteTexture>(name, width, height, std::move(rgba));
    return Whole(std::move(texture), std::move(name));
}

Vec2 Sprite::uvMin() const {
    // Avoids dividing by zero; together with uvMax the fallback spans 0 to 1.
    if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return {0, 0};
    return {static_cast<float>(_rect.x) / _texture->width(), static_cast<float>(_rect.y) / _texture->height()};
}

Vec2 Sprite::uvMax() const {
    if (!_texture || _texture->width() <= 0 || _texture->height() <= 0) return {1, 1};
    // A rectangle at x 64, 32 wide, in a texture 256 wide ends at 96 / 256 = 0.375.
    return {static_cast<float>(_rect.x + _rect.width) / _texture->width(),
            static_cast<float>(_rect.y + _rect.height) / _texture->height()};
}

}  // namespace engine
