// The dotted aiming guide: while the pointer is held it draws where the shot will go and writes the
// predictions (bubble hit, wall bounce, wall point, top-border landing cell) into the controller.
#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Scene;
struct RaycastHit2D;
}  // namespace engine

namespace bobblimo {

class Square;
class mainscript;

class DrawLine final : public engine::Behaviour {
public:
    static constexpr int kLines = 3;
    static constexpr int kFirstDots = 15;
    static constexpr int kSecondDots = 25;
    /// Second-segment dots without and with the aim boost.
    static constexpr int kShortAim = 3;
    static constexpr int kLongAim = 25;
    /// The side guides of a triple shot aim this far right (line 1) and left (line 2).
    static constexpr float kTripleSpread = 1.5F;

    /// 0 the launcher, 1 the end of the first segment, 2 the end of the second segment (or, when
    /// a reflected ray meets no bubble, its direction). Shared by the three lines.
    static inline std::array<engine::Vec2, 3> waypoints{};

    bool draw = false;
    engine::Color col = engine::Color::White();
    float addAngle = 185.0F;
    /// Template name of a dot.
    std::string pointer;
    std::array<std::array<engine::Ref<engine::GameObject>, kFirstDots>, kLines> pointers{};
    std::array<std::array<engine::Ref<engine::GameObject>, kSecondDots>, kLines> pointers2{};
    engine::Vec3 lastMousePos{};
    bool startAnim = false;
    bool pointsHidden = false;
    /// A faint copy of the launcher bubble in the cell where the shot will settle.
    engine::Ref<engine::GameObject> landingGhost;
    static constexpr float kGhostAlpha = 0.4F;

    /// The cell the shot of line 0 will settle in, as the shot itself will pick it: the free cells
    /// nearest the point where it meets the field, the highest of them; null without a prediction.
    [[nodiscard]] Square* PredictLanding(const std::array<engine::Vec2, 3>& waypoints_) const;

    /// Computes line `num` (0, 1, 2) from the pointer: its predictions and, when the aim moved, its dots.
    void Draw(std::array<engine::Vec2, 3>& waypoints_, int num);
    /// Stores in the controller's `reverseMesh[num]` the first free cell met from `firstPos` to `endPos`.
    void GetReversSquare(engine::Vec2 firstPos, engine::Vec2 endPos, int num);
    /// Creates the dots of line `num` once; they are only moved, shown and hidden afterwards.
    void GeneratePoints(int num);
    /// Places and shows the dots of line `num` along the waypoints.
    void GeneratePositionsPoints(const std::array<engine::Vec2, 3>& waypoints_, int num);
    void HidePoints(int num);
    /// Second-segment dots: 25 while the aim boost is active, else 3.
    [[nodiscard]] static int GetAimPoints();

    /// A dot with its glow: the factory of the dot template that scene builders register.
    static engine::GameObject& MakePointer(engine::Scene& scene);

    void Start() override;
    void Update() override;

private:
    /// The dots of every line, shown on the launcher for one frame. Made only while the guide is
    /// shown: the simulator's guide predicts without them.
    void MakeDots();
    bool dotsMade_ = false;
    void HideAll();
    void WallHit(mainscript& controller, const engine::RaycastHit2D& hit, std::array<engine::Vec2, 3>& w, int num);
    void ShowDot(engine::GameObject& dot, engine::Vec2 at, bool glow);
    void UpdateColour();
    void ShowLanding(const std::array<engine::Vec2, 3>& waypoints_);
    void HideLanding();
};

}  // namespace bobblimo
