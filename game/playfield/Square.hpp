// One cell of the bubble grid (or one of the three launcher slots): holds at most one bubble.
#pragma once

#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine

namespace bobblimo {

class Ball;

class Square final : public engine::Behaviour {
public:
    /// The bubble in this cell, or null.
    [[nodiscard]] Ball* Busy() const { return busy.get(); }
    /// Binds a bubble to the cell: the launcher slot hands it to the controller; a field cell
    /// re-sorts its decorations, becomes its `square`, shapes its collider. Null empties the cell.
    void SetBusy(Ball* value);

    /// Switches on the colliders of the radius-1 neighbourhood of this cell.
    void EnableMeshesAround();
    /// Tags `obj` "Fixed" when its name names a warm colour.
    static void setColorTag(engine::GameObject& obj);
    /// Launcher slot only: shows the aim-boost glow while that boost is on.
    void CheckAimBoost();

    void Awake() override;
    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

    engine::Ref<Ball> busy;  // written directly where the slot logic "takes" a bubble
    float offset = 0.0F;
    int row = 0;
    int col = 0;
    engine::Ref<engine::BoxCollider2D> boxCollider;
    std::string thisName;

    /// Raised while the launcher animates a swap; no slot changes anything meanwhile.
    static inline bool waitForAnim = false;

    // Launcher slots only (the other two slots, the aim-boost glow, the third slot's wheel).
    engine::Ref<engine::GameObject> boxFirst;
    engine::Ref<engine::GameObject> boxSecond;
    engine::Ref<engine::GameObject> aim_boost_effect;
    bool enabledWheel = false;

private:
    // Read once from the name: the grid's cells, by far the most, skip the slot logic cheaply.
    bool isSlot_ = false;
    void TakeContact(engine::GameObject& other);
    void SlotLogic();
    void CatapultSlot();
    void SecondSlot();
    void FirstSlot();
    [[nodiscard]] Square* SlotCell(const engine::Ref<engine::GameObject>& slot) const;
};

}  // namespace bobblimo
