#include "game/scenes/GameSceneBuilder.hpp"

#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Templates.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIRect.hpp"
#include "game/playfield/GameEvent.hpp"
#include "game/levels/LevelData.hpp"
#include "game/monetisation/MonetisationBuilder.hpp"
#include "game/online/OnlineBuilder.hpp"
#include "game/online/ui/OnlineUiBuilder.hpp"
#include "game/playfield/Ball.hpp"
#include "game/playfield/ColorManager.hpp"
#include "game/playfield/DrawLine.hpp"
#include "game/common/FieldGeometry.hpp"
#include "game/playfield/Square.hpp"
#include "game/playfield/bouncer.hpp"
#include "game/playfield/creatorBall.hpp"
#include "game/playfield/mainscript.hpp"
#include "game/hud/HudBuilder.hpp"
#include "game/powerups/BuildPowerupHud.hpp"
#include "game/playfield/PowerupTemplates.hpp"
#include "game/progress/InitScript.hpp"
#include "game/progress/menus/MenuManager.hpp"
#include "game/progress/menus/MenuPanels.hpp"
#include "game/content/ArtNames.hpp"
#include "game/presentation/Background.hpp"
#include "game/presentation/CameraSize.hpp"
#include "game/presentation/CharacterRig.hpp"
#include "game/presentation/EffectTemplates.hpp"
#include "game/presentation/MultiresolutionObject.hpp"
#include "game/presentation/ResolutionAdjuster.hpp"
#include "game/common/SoundBase.hpp"
#include "game/common/LevelEditorBase.hpp"
#include "game/scenes/SceneMusic.hpp"

namespace bobblimo {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Vec2;
using engine::Vec3;

constexpr const char* kBallTemplate = "Prefabs/Ball";
constexpr const char* kCellTemplate = "Prefabs/Square";
constexpr const char* kPopupTemplate = "Prefabs/PopupScore";
constexpr const char* kPointerTemplate = "Prefabs/pointer";

void SetLayers(engine::PhysicsWorld& physics) {
    physics.SetLayerName(FieldLayers::kBorder, "Border");
    physics.SetLayerName(FieldLayers::kBall, "Ball");
    physics.SetLayerName(FieldLayers::kMesh, "Mesh");
    physics.SetLayerName(FieldLayers::kFalling, "FallingBall");
    physics.SetLayerName(FieldLayers::kNewBall, "NewBall");
    // Who touches whom. A flying shot (NewBall) meets the field's bubbles and the top border (on
    // Border; it reflects at the side walls by its own rule, and its colliders are triggers, so
    // touching a wall does nothing). A falling bubble meets the pots and walls but not the field.
    // Neither ever meets a grid cell: a cell would take it as its bubble and the shot would find
    // its own cell taken. Cells are found by queries, which ignore this table.
    constexpr int kDefaultLayer = 0;
    const int cells = FieldLayers::kMesh;
    for (const int layer : {FieldLayers::kNewBall, FieldLayers::kFalling, kDefaultLayer})
        physics.IgnoreLayerCollision(layer, cells);
    physics.IgnoreLayerCollision(FieldLayers::kFalling, FieldLayers::kBall);
    physics.IgnoreLayerCollision(FieldLayers::kFalling, FieldLayers::kNewBall);
    physics.IgnoreLayerCollision(FieldLayers::kFalling, FieldLayers::kFalling);
    physics.IgnoreLayerCollision(FieldLayers::kNewBall, FieldLayers::kNewBall);
    physics.IgnoreLayerCollision(FieldLayers::kBall, FieldLayers::kBall);
    physics.IgnoreLayerCollision(FieldLayers::kNewBall, FieldLayers::kBorder, false);
}

engine::SpriteRenderer& AddSprite(GameObject& obj, const std::string& picture, int order) {
    auto& sprite = obj.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = picture;
    sprite.sortingOrder = order;
    return sprite;
}

GameObject& BallTemplate(Scene& scene) {
    GameObject& obj = scene.CreateObject("ball");
    obj.SetTag("Ball");
    obj.SetLayer(FieldLayers::kBall);
    obj.transform().SetPosition({0.0F, 0.0F, -1.0F});
    AddSprite(obj, "", 1);
    auto& circle = obj.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(FieldGeometry::kBubbleRadius);
    circle.SetIsTrigger(true);
    circle.SetEnabled(false);
    auto& box = obj.AddComponent<engine::BoxCollider2D>();
    box.SetSize({FieldGeometry::kBubbleBox, FieldGeometry::kBubbleBox});
    box.SetIsTrigger(true);
    obj.AddComponent<Ball>();
    obj.AddComponent<bouncer>();
    obj.AddComponent<ColorManager>();
    return obj;
}

GameObject& CellTemplate(Scene& scene) {
    GameObject& obj = scene.CreateObject("Mesh");
    obj.SetLayer(FieldLayers::kMesh);
    obj.AddComponent<engine::BoxCollider2D>(Vec2{1.0F, 1.0F}, true);
    obj.AddComponent<Square>();
    return obj;
}

GameObject& TargetStarTemplate(Scene& scene) {
    GameObject& obj = scene.CreateObject("TargetStar");
    AddSprite(obj, "target_star", 5);
    return obj;
}

/// A score over a popped bubble; it goes under "CanvasScore", which lies in the world.
GameObject& PopupScoreTemplate(Scene& scene) {
    GameObject& obj = scene.CreateObject("PopupScore");
    obj.AddComponent<engine::UIRect>().sizeDelta = {160.0F, 70.0F};
    GameObject& label = scene.CreateObject("Text", &obj.transform());
    label.AddComponent<engine::UIRect>().Stretch();
    auto& text = label.AddComponent<engine::Text>();
    text.fontSize = 40.0F;
    text.bold = true;
    return obj;
}

GameObject& EffectTemplate(Scene& scene, const char* name) {
    GameObject& obj = scene.CreateObject(name);
    AddSprite(obj, name, 30);
    scene.engine().Destroy(obj, 1.0F);
    return obj;
}

void RegisterTemplates(engine::Templates& templates) {
    templates.Register(kBallTemplate, BallTemplate);
    templates.Register(kCellTemplate, CellTemplate);
    templates.Register("Prefabs/TargetStar", TargetStarTemplate);
    templates.Register(kPopupTemplate, PopupScoreTemplate);
    templates.Register(kPointerTemplate, DrawLine::MakePointer);
}

// Until the game's art comes, every decoration and effect of the item table is a named picture;
// effects go after a second. The fire bubble's decoration trails a flame.
void RegisterKindTemplates(engine::Templates& templates) {
    const LevelEditorBase* settings = LevelEditorBase::THIS;
    if (settings == nullptr) return;
    for (const ItemKind& kind : settings->items) {
        if (kind.itemType == ItemTypes::Extra && kind.powerUp == Powerups::FIRE && kind.tag.empty()) {
            PowerupTemplates::RegisterFireDecoration(templates, kind.prefab);
        } else if (!kind.prefab.empty() && !templates.Has(kind.prefab)) {
            templates.Register(kind.prefab, [name = kind.prefab](Scene& scene) -> GameObject& {
                GameObject& obj = scene.CreateObject(name);
                AddSprite(obj, name, 0);
                return obj;
            });
        }
        if (!kind.onDestroyEffect.empty() && !templates.Has(kind.onDestroyEffect)) {
            templates.Register(kind.onDestroyEffect, [name = kind.onDestroyEffect](Scene& scene) -> GameObject& {
                return EffectTemplate(scene, name.c_str());
            });
        }
    }
}

GameObject& Wall(Scene& scene, const char* name, Vec3 at, Vec2 size) {
    GameObject& wall = scene.CreateObject(name);
    wall.SetLayer(FieldLayers::kBorder);
    wall.transform().SetPosition(at);
    wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    return wall;
}

GameObject& Hidden(Scene& scene, const char* name, engine::Transform* parent = nullptr) {
    GameObject& obj = scene.CreateObject(name, parent);
    obj.SetActive(false);
    return obj;
}

Square& Slot(Scene& scene, const char* name, Vec3 at) {
    GameObject& obj = scene.CreateObject(name);
    obj.transform().SetPosition(at);
    auto& box = obj.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.6F, 0.6F});
    box.SetIsTrigger(true);
    box.SetEnabled(false);
    return obj.AddComponent<Square>();
}

}  // namespace

void GameSceneBuilder::Register(engine::Engine& engine) {
    engine.scenes().Register("game", [](Scene& scene) { Build(scene); });
}

void GameSceneBuilder::Build(Scene& scene) {
    engine::Engine& engine = scene.engine();
    OnlineBuilder::Build(scene);
    SetLayers(engine.physics());
    RegisterTemplates(engine.templates());

    // The sound bank lives for the run; a later copy removes itself.
    GameObject& sounds = scene.CreateObject("SoundBase");
    sounds.AddComponent<engine::AudioSource>().mixerGroup = "soundVolume";
    sounds.AddComponent<SoundBase>();

    // Before the controller, whose profile sets its volume.
    SceneMusic::Add(scene);

    GameObject& phase = scene.CreateObject("GameEvent");
    phase.AddComponent<GameEvent>();

    // The field: "-Meshes" moves it, "-Ball" holds the bubbles and moves with it.
    GameObject& meshes = scene.CreateObject("-Meshes");
    GameObject& balls = scene.CreateObject("-Ball", &meshes.transform());
    GameObject& top = scene.CreateObject("TopBorder", &meshes.transform());
    top.transform().SetPosition({0.0F, FieldGeometry::kTopBorderY, 0.0F});
    top.SetLayer(FieldLayers::kBorder);
    top.AddComponent<engine::BoxCollider2D>().SetSize({7.7F, 0.3F});
    AddSprite(top, "top_border", 2);

    Wall(scene, "LeftBorder", {FieldGeometry::kLeftBorder - FieldGeometry::kWallOutside, 0.0F, 0.0F}, {0.3F, 16.0F});
    Wall(scene, "RightBorder", {FieldGeometry::kRightBorder + FieldGeometry::kWallOutside, 0.0F, 0.0F}, {0.3F, 16.0F});
    Wall(scene, "GameOverBorder", {0.0F, FieldGeometry::kBottomBorder, 0.0F}, {7.7F, 0.1F})
        .GetComponent<engine::BoxCollider2D>()
        ->SetIsTrigger(true);
    // A line, not a shelf: falling bubbles of a Round field pass it on their way to the pots.
    GameObject& rounded = Wall(scene, "borderForRoundedLevels", {0.0F, 0.0F, 0.0F}, {7.7F, 0.1F});
    rounded.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    rounded.SetActive(LevelData::GetTarget() == TargetType::Round);

    // The launcher at x 0, the next bubble beside it, the third slot behind.
    Square& catapult = Slot(scene, "boxCatapult", {0.0F, kLauncherY, -1.0F});
    Square& second = Slot(scene, "boxSecond", {-1.3F, kLauncherY - 0.6F, -1.0F});
    Square& first = Slot(scene, "boxFirst", {-2.3F, kLauncherY - 0.9F, -1.0F});
    catapult.aim_boost_effect = &Hidden(scene, "AimBoostEffect", &catapult.transform());
    // The cradle the launcher bubble sits in, and a smaller one under the next bubble.
    AddSprite(scene.CreateObject("LauncherBase", &catapult.transform()), "launcher", 0);
    GameObject& nextBase = scene.CreateObject("NextBase", &second.transform());
    nextBase.transform().SetLocalScale({0.7F, 0.7F, 1.0F});
    AddSprite(nextBase, "launcher", 0);
    Hidden(scene, "wheel", &first.transform());
    catapult.boxSecond = &second.gameObject();
    catapult.boxFirst = &first.gameObject();
    second.boxSecond = &catapult.gameObject();
    second.boxFirst = &first.gameObject();
    first.boxSecond = &second.gameObject();
    first.boxFirst = &catapult.gameObject();

    GameObject& creator = scene.CreateObject("Creator");
    creator.transform().SetPosition({FieldGeometry::kFirstCellX, FieldGeometry::kFirstCellY, 0.0F});

    // Score pop-ups sit where their bubble was: a canvas in the world, a hundredth of a unit per
    // canvas unit, over the field.
    GameObject& scores = scene.CreateObject("CanvasScore");
    scores.transform().SetLocalScale({0.01F, 0.01F, 1.0F});
    auto& scoreCanvas = scores.AddComponent<engine::Canvas>();
    scoreCanvas.worldSpace = true;
    scoreCanvas.sortOrder = 2;
    GameObject& character = scene.CreateObject("Character");
    character.transform().SetPosition({1.4F, kLauncherY - 0.4F, -1.0F});
    CharacterRig::Attach(character);

    // The level's backdrop changes every 20 levels.
    GameObject& background = scene.CreateObject("Background");
    background.transform().SetPosition({0.0F, kCameraY, 50.0F});
    auto& backdrop = background.AddComponent<engine::SpriteRenderer>();
    backdrop.sprite = std::string(art::kBackgrounds[0]);
    backdrop.sortingOrder = -100;
    background.AddComponent<Background>().pictures.assign(art::kBackgrounds.begin(), art::kBackgrounds.end());
    // Whatever zoom the screen's proportions give, the backdrop stays centred on the view.
    auto& backdropPlace = background.AddComponent<ResolutionAdjuster>();
    for (const float size : {7.5F, 7.68F, 8.0F, 8.4F}) backdropPlace.ratioList.push_back({size, {0.0F, kCameraY, 50.0F}});
    for (int i = 0; i < 4; ++i) {
        GameObject& pot = scene.CreateObject("Pot" + std::to_string(i + 1));
        pot.transform().SetPosition({-2.7F + 1.8F * static_cast<float>(i), -6.6F, 0.0F});
        auto& box = pot.AddComponent<engine::BoxCollider2D>();
        box.SetSize({1.6F, 0.4F});
        box.SetIsTrigger(true);
        AddSprite(pot, "pot", 0);
    }

    GameObject& camera = scene.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    // Centred a little above the field's middle: the interface's top bar (an eighth of the screen)
    // covers the view above the top border, and the pots sit on the bottom edge. A 15-unit-high
    // view is a power-of-two number of pixels per unit on 960 or 1920 pixels, so pointer and
    // world points convert back and forth without rounding.
    camera.transform().SetPosition({0.0F, kCameraY, -10.0F});
    camera.AddComponent<engine::Camera>().orthographicSize = 7.5F;
    // Zoom by the screen's proportions, never cutting off the field, the bar or the pots; on 9:16
    // this area needs no more than the scene's own size.
    camera.AddComponent<CameraSize>(engine::Rect{-4.2F, kCameraY - 7.5F, 8.4F, 15.0F});
    camera.AddComponent<engine::AudioSource>();

    // The controller's profile, unless the scene has one already.
    if (engine.FindObjectOfType<InitScriptName::InitScript>() == nullptr) {
        auto& profile = camera.AddComponent<InitScriptName::InitScript>();
        profile.levelChoiceBlocked = [] { return MenuManager::Instance && MenuManager::Instance->LevelChoiceBlocked(); };
    }
    auto& controller = camera.AddComponent<mainscript>();
    controller.backKeyTaken = [] { return MenuManager::Instance && MenuManager::Instance->BackKeyTaken(); };
    controller.leftBorder = FieldGeometry::kLeftBorder;
    controller.rightBorder = FieldGeometry::kRightBorder;
    controller.bottomBorder = FieldGeometry::kBottomBorder;
    controller.boxCatapult = &catapult.gameObject();
    controller.boxSecond = &second.gameObject();
    controller.boxFirst = &first.gameObject();
    controller.Balls = &balls;
    controller.TopBorder = &top;
    controller.FireEffect = &Hidden(scene, "FireEffect");
    EffectTemplates::AddComboFire(*controller.FireEffect);
    controller.popupScore = kPopupTemplate;
    controller.perfect = &Hidden(scene, "perfect");
    controller.arrows = &Hidden(scene, "arrows");
    for (std::size_t i = 0; i < controller.starsObject.size(); ++i)
        controller.starsObject[i] = &Hidden(scene, ("Star" + std::to_string(i + 1)).c_str());
    controller.lowerLineAngle = -2.5F;
    controller.collidingPoints = {Vec2{0.0F, 0.0F}, Vec2{0.0F, 0.0F}, Vec2{0.0F, 0.0F}};
    controller.cubPrefab = "Prefabs/Cub";
    controller.fireEffect = "Particles/FireEffect";

    // The controller's profile has loaded the settings by now.
    RegisterKindTemplates(engine.templates());

    // The aiming guide, its dots drawn in the launcher bubble's colour.
    GameObject& guide = scene.CreateObject("DrawLine");
    guide.AddComponent<DrawLine>().pointer = kPointerTemplate;

    // Added after the controller, so the controller's level start runs first.
    auto& builder = creator.AddComponent<creatorBall>();
    builder.ball_hd = kBallTemplate;
    builder.thePrefab = kCellTemplate;
    controller.creatorBall = &builder;

    // Goal counters, score bar and banners; after the templates above, whose target star it replaces.
    HudBuilder::Build(scene);
    MenuManager& menus = MenuPanels::BuildGameMenus(scene);
    MonetisationBuilder::BuildGame(scene, menus);
    OnlineUiBuilder::BuildGame(scene, menus);
    // Lamps, boost buttons and the shop; after the menus, whose shop panel it uses.
    BuildPowerupHud(scene);
    // Tall notched screens: the field moves and the level's bar takes its tall-screen picture.
    GameObject& layouts = scene.CreateObject("Multiresolution");
    auto& tall = layouts.AddComponent<MultiresolutionObject>();
    tall.Meshes = &meshes;
    tall.CanvasX = engine.FindIncludingInactive("HudBarTall");
}

}  // namespace bobblimo
