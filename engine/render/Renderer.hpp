// The engine's drawing service: sprite renderers in order, the backend, and overlays drawn on top.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/ImageDraw.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

class Engine;
class Camera;
class SpriteRenderer;

struct RenderStats {
    int registered = 0;  // enabled renderers on active objects
    int drawn = 0;
    int culled = 0;  // outside the view
    int overlays = 0;
};

/// Reach it with engine.Service<Renderer>(). Without a backend nothing is drawn (headless runs).
/// A frame: clear to the main camera's background, draw the visible sprites back to front, then
/// run the overlays (the interface canvas, debug drawing) in ascending `order`, then EndFrame.
/// Present is left to the window loop, so a screenshot can be read between the two. Cameras map
/// the world onto engine().screenSize(); the window keeps that equal to its backend's output.
class Renderer {
public:
    using Overlay = std::function<void(RenderBackend&)>;

    explicit Renderer(Engine& engine);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Sets the backend and makes the engine call DrawFrame at the drawing point of every frame.
    static Renderer& Install(Engine& engine, std::shared_ptr<RenderBackend> backend);

    void SetBackend(std::shared_ptr<RenderBackend> backend) { backend_ = std::move(backend); }
    [[nodiscard]] RenderBackend* backend() const { return backend_.get(); }

    /// Adds a drawer run after the sprites every frame; lower `order` draws first. Returns an id
    /// for RemoveOverlay. Adding or removing while overlays run takes effect next frame.
    int AddOverlay(Overlay overlay, int order = 0);
    bool RemoveOverlay(int id);

    /// Draws one whole frame to the backend (BeginFrame … EndFrame).
    void DrawFrame();
    /// The renderers the camera would draw this frame, back to front.
    [[nodiscard]] std::vector<SpriteRenderer*> VisibleSprites(const Camera& camera) const;
    /// What `renderer` draws through `camera`; false without a picture.
    [[nodiscard]] static bool MakeDraw(const SpriteRenderer& renderer, const Camera& camera, ImageDraw& out);
    [[nodiscard]] const RenderStats& lastFrame() const { return stats_; }

private:
    friend class SpriteRenderer;
    struct Entry {
        int layer;
        int order;
        float z;
        std::uint64_t serial;
        SpriteRenderer* renderer;
        ImageDraw draw;
    };
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };

    void Register(SpriteRenderer& renderer);
    void Unregister(SpriteRenderer& renderer);
    std::uint64_t NextCreationIndex() { return nextCreationIndex_++; }
    void Collect(const Camera& camera, std::vector<Entry>& out, RenderStats& stats) const;

    Engine* engine_;
    std::shared_ptr<RenderBackend> backend_;
    std::vector<SpriteRenderer*> renderers_;
    std::vector<OverlayEntry> overlays_;
    int nextOverlayId_ = 1;
    std::uint64_t nextCreationIndex_ = 1;
    RenderStats stats_;
    std::vector<Entry> scratch_;
};

}  // namespace engine
