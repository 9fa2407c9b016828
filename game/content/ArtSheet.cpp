/*
 * Turns a finished canvas into a sprite and appends it in call order, without checking whether the
 * name is taken.
 */
#include "game/content/ArtSheet.hpp"

namespace bobblimo {

void ArtSheet::Add(std::string name, const Canvas& canvas, float pixelsPerUnit, engine::Vec2 pivot) {
    engine::Sprite sprite;
    sprite.name = std::move(name);
    sprite.image = canvas.ToImage();
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprite.pivot = pivot;
    sprites_.push_back(std::move(sprite));
}

}  // namespace bobblimo
