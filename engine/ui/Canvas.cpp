/*
 * Lays out, draws and hit-tests one tree of interface objects, either over the screen or placed in
 * the world. scaleFactor and screenOrigin define the mapping between canvas units and screen
 * pixels, and drawing and raycasts both use it. Both also descend through VisitBelow, so the
 * topmost hit is the graphic drawn last. While enabled, the canvas is registered with UIInput and
 * holds one Renderer overlay whose callback runs Draw.
 */
#include "engine/ui/Canvas.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/UIDrawContext.hpp"
#include "engine/ui/UIInput.hpp"
#include "engine/ui/UIRect.hpp"

namespace engine {

float Canvas::scaleFactor() const {
    if (worldSpace) {
        const Camera* camera = Camera::main(engine());
        // Only the x scale counts, so a world canvas is drawn with one uniform scale. A missing
        // camera or zero scale ends as 1, which keeps the division in ScreenToCanvas finite.
        const float s = camera != nullptr ? camera->pixelsPerUnit() * std::abs(transform().lossyScale().x) : 0.0F;
        return s > 0.0F ? s : 1.0F;
    }
    const Vec2 screen = engine().screenSize();
    if (screen.x <= 0.0F || screen.y <= 0.0F || referenceResolution.x <= 0.0F || referenceResolution.y <= 0.0F)
        return 1.0F;
    const float match = math::Clamp01(matchWidthOrHeight);
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms makes doubling one axis and halving the other cancel out at match 0.5. A
    // 1080x960 screen with a 540x960 reference has logW 1 and logH 0: match 0 gives 2, match 1
    // gives 1, and 0.5 gives about 1.41.
    return std::exp2(logW + (logH - logW) * match);
}

Vec2 Canvas::screenOrigin() const {
    if (!worldSpace) return {0.0F, 0.0F};
    const Camera* camera = Camera::main(engine());
    return camera != nullptr ? camera->WorldToScreenPoint(transform().position()).xy() : Vec2{};
}

// An overlay canvas keeps the screen's shape, so its size equals the reference on both axes only
// when the aspects agree. At scale 2 a 1080x1920 screen is 540x960 units.
Vec2 Canvas::size() const { return worldSpace ? referenceResolution : engine().screenSize() / scaleFactor(); }

UIFrame Canvas::rootFrame() const {
    UIFrame f;
    const Vec2 s = size();
    // The world frame is centred on zero because screenOrigin is the transform's own position; the
    // overlay frame starts at the screen's origin corner.
    f.rect = worldSpace ? Rect::FromCenter({0.0F, 0.0F}, s) : Rect{0.0F, 0.0F, s.x, s.y};
    return f;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const { return (screen - screenOrigin()) / scaleFactor(); }
Vec2 Canvas::CanvasToScreen(Vec2 canvas) const { return screenOrigin() + canvas * scaleFactor(); }
Rect Canvas::CanvasToScreen(const Rect& canvas) const {
    const float s = scaleFactor();
    const Vec2 o = screenOrigin();
    return {o.x + canvas.x * s, o.y + canvas.y * s, canvas.width * s, canvas.height * s};
}

namespace {

/// Visits the subtree below `parent` in drawing order: active children not being destroyed, each
/// with its frame; a nested canvas is left to itself. `copyLists`: each child list is walked as a
/// copy, for visits that may change the tree.
template <class Visit>
void VisitBelow(GameObject& parent, const UIFrame& frame, bool copyLists, Visit& visit) {
    const std::vector<Transform*>& children = parent.transform().children();
    std::vector<Transform*> copy;
    if (copyLists) copy = children;
    // Without `copyLists` the live child list is iterated, so a visit that adds, removes or
    // re-parents children would invalidate the loop.
    for (Transform* t : copyLists ? copy : children) {
        GameObject& child = t->gameObject();
        if (!child.activeInHierarchy() || child.destroyPending()) continue;
        // Skips the nested canvas and everything below it, since it draws through its own overlay
        // while enabled.
        if (child.GetComponent<Canvas>() != nullptr) continue;
        const UIFrame childFrame = UIRect::ChildFrame(frame, child);
        // Parent before children, and siblings in list order: later visits paint over earlier
        // ones, and HitWalk relies on that.
        visit(child, childFrame);
        VisitBelow(child, childFrame, copyLists, visit);
    }
}

}  // namespace

void Canvas::Walk(const std::function<void(GameObject&, const UIFrame&)>& visit) const {
    if (!gameObject().activeInHierarchy()) return;
    const UIFrame root = rootFrame();
    visit(gameObject(), root);
    // Copies: a visit may re-parent (a button click is not run from here, but drawing code may grow).
    VisitBelow(gameObject(), root, true, visit);
}

namespace {

/// One hit test's walk: the last hit in drawing order is the one on top. Whether a class is a
/// Graphic is asked of the type system once per class, in the canvas's table.
class HitWalk {
public:
    HitWalk(Vec2 point, std::vector<std::pair<ComponentTypeKey, bool>>& kinds) : point_(point), kinds_(kinds) {}

    void Note(const GameObject& obj, const UIFrame& frame) {
        for (const auto& c : obj.components())
            if (Graphic* g = AsGraphic(*c); g != nullptr && g->raycastTarget && g->enabled() && g->HitTest(frame, point_))
                hit_ = g;
    }
    // The drawing walk, without its copies: nothing a hit test does changes the tree.
    void NoteBelow(GameObject& parent, const UIFrame& frame) {
        const auto note = [this](const GameObject& obj, const UIFrame& f) { Note(obj, f); };
        VisitBelow(parent, frame, false, note);
    }
    [[nodiscard]] Graphic* hit() const { return hit_; }

private:
    Graphic* AsGraphic(Component& c) {
        // A linear search by class key. Equal keys mean the same class, so the static_cast repeats
        // what dynamic_cast once proved; non-graphics are remembered too, as false.
        for (const auto& [key, isGraphic] : kinds_)
            if (key == c.typeKey()) return isGraphic ? static_cast<Graphic*>(&c) : nullptr;
        Graphic* g = dynamic_cast<Graphic*>(&c);
        kinds_.emplace_back(c.typeKey(), g != nullptr);
        return g;
    }

    Vec2 point_;
    Graphic* hit_ = nullptr;
    // Refers to the canvas's own table, so what one raycast learns serves the next.
    std::vector<std::pair<ComponentTypeKey, bool>>& kinds_;
};

}  // namespace

Graphic* Canvas::Raycast(Vec2 screen) const {
    if (!gameObject().activeInHierarchy()) return nullptr;
    HitWalk walk(ScreenToCanvas(screen), graphicKinds_);
    const UIFrame root = rootFrame();
    walk.Note(gameObject(), root);
    walk.NoteBelow(gameObject(), root);
    return walk.hit();
}

void Canvas::Draw(RenderBackend& backend) const {
    SpriteLibrary* sprites = engine().HasService<SpriteLibrary>() ? &engine().Service<SpriteLibrary>() : nullptr;
    // Scale and origin are read once, so every graphic in this pass shares the same mapping.
    const float scale = scaleFactor();
    const Vec2 origin = screenOrigin();
    Walk([&](GameObject& obj, const UIFrame& frame) {
        for (Graphic* g : obj.GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            // `sprites` is null when the engine has no SpriteLibrary service, so a graphic's Draw
            // has to allow for that.
            const UIDrawContext ctx{backend, sprites, frame, scale, origin};
            engine().Guard(*g, "Draw", [&] { g->Draw(ctx); });
        }
    });
}

void Canvas::Awake() { (void)engine().Service<UIInput>(); }

void Canvas::OnEnable() {
    engine().Service<UIInput>().Register(*this);
    ApplySortOrder();
}

// The order is handed over when the overlay is added, so a changed `sortOrder` takes effect only
// when this runs again. Id 0 stands for no overlay, and removing the old one first keeps the
// canvas from being drawn twice.
void Canvas::ApplySortOrder() {
    Renderer& renderer = engine().Service<Renderer>();
    if (overlayId_ != 0) renderer.RemoveOverlay(overlayId_);
    overlayId_ = 0;
    if (!isActiveAndEnabled()) return;
    overlayId_ = renderer.AddOverlay([this](RenderBackend& backend) { Draw(backend); }, sortOrder);
}

void Canvas::OnDisable() {
    // The overlay's callback holds a bare `this`, so it must be gone before the canvas is.
    if (overlayId_ != 0) engine().Service<Renderer>().RemoveOverlay(overlayId_);
    overlayId_ = 0;
    engine().Service<UIInput>().Unregister(*this);
}

void Canvas::Update() { engine().Service<UIInput>().ProcessFrame(); }

}  // namespace engine
