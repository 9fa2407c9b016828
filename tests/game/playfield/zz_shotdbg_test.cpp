/*
 * Fires a yellow shot at the one green bubble hanging under two full rows and prints its flight to
 * the error stream, for reading by eye. The loop steps the engine itself, up to 200 times, and
 * ends as soon as the game is back in play.
 */
#include "game/playfield/ShotFixture.hpp"
#include "game/playfield/ColorManager.hpp"
#include <iostream>
namespace bobblimo::testing {
TEST_F(ShotFixture, DebugShot) {
    PlayLevel(LevelText(0, {std::vector<int>(11, 1), std::vector<int>(11, 3), {0, 0, 0, 0, 0, 2}}));
    Guide();
    Ball* green = nullptr;
    for (Ball* b : FieldBubbles()) if (b->itemKind().color == ItemColor::GREEN) green = b;
    Ball& shot = *Controller().lauchingBall;
    shot.gameObject().GetComponent<ColorManager>()->SetColor(ItemColor::YELLOW);
    const engine::Vec2 at = green->transform().position().xy();
    std::cerr << "green " << at.x << "," << at.y << " top " << Controller().TopBorder->transform().position().y << "\n";
    Press(at); Hold(at); Release(at);
    for (int i = 0; i < 200; ++i) {
        engine_->Step();
        auto p = shot.transform().position();
        // Prints every fifth step, plus each step in which `findMesh` is set, so the search for a
        // cell is traced without gaps. A row of -1 means that the shot has no cell yet.
        if (i % 5 == 0 || shot.findMesh) std::cerr << i << " shot " << p.x << "," << p.y << " set " << shot.setTarget << " find " << shot.findMesh << " layer " << shot.gameObject().layer() << " fall " << shot.falling << " sq " << (shot.square ? shot.square->row : -1) << " state " << int(GameEvent::GameStatus()) << " near " << shot.nearBalls.size() << "\n";
        if (GameEvent::GameStatus() == GameState::Playing) break;
    }
}
}
