// Draws one picture from the SpriteLibrary at its object's world position, rotation and scale.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Rect.hpp"

namespace engine {

struct Sprite;
class Renderer;

/// Size in world units = picture size ÷ pixels per unit × the object's world scale; a negative
/// scale mirrors like the flip flags. Drawing order, back to front: sorting layer (its index in
/// SortingLayers), then sortingOrder, then larger z first (further from the camera), then the
/// renderer woken first (creation order, for objects that start active). Only renderers that
/// are enabled on active objects, with a picture that exists and a tint that is not fully
/// transparent, are drawn; an object destroyed this frame is no longer drawn.
class SpriteRenderer final : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spriteName) : sprite(std::move(spriteName)) {}
    ~SpriteRenderer() override;

    /// Name of the picture in the SpriteLibrary; empty draws nothing.
    std::string sprite;
    /// Multiplies the picture's colour and alpha.
    Color color = Color::White();
    /// A name from SortingLayers; an unknown name draws on "Default".
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;

    /// The sorting layer's index (its id) for the current name.
    [[nodiscard]] int sortingLayerID() const;
    /// Picks the layer by index; an index out of range picks "Default".
    void SetSortingLayerID(int id);

    /// The picture now named by `sprite`, or nullptr.
    [[nodiscard]] const Sprite* FindSprite() const;
    /// The world-space box around the drawn picture (empty without a picture).
    [[nodiscard]] Rect bounds() const;
    /// Increases with every renderer woken (Awake); the last tie-breaker of the drawing order.
    [[nodiscard]] std::uint64_t creationIndex() const { return creationIndex_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Renderer;
    std::uint64_t creationIndex_ = 0;
    Renderer* registeredIn_ = nullptr;
    std::size_t registryIndex_ = 0;
    // Lookup cache: valid while the name and the library generation are unchanged.
    mutable const Sprite* cachedSprite_ = nullptr;
    mutable std::string cachedName_;
    mutable std::uint64_t cachedGeneration_ = 0;
};

}  // namespace engine
