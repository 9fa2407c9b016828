// An engine with an off-screen backend, a main camera and helpers to make plain test pictures.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/OffscreenBackend.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine::testing {

class RenderFixture : public ::testing::Test {
protected:
    /// 100 × 200 screen pixels; the camera shows 10 world units high, so 20 px per unit.
    explicit RenderFixture(bool rasterize = false)
        : backend(std::make_shared<OffscreenBackend>(Vec2{100, 200}, rasterize)) {
        eng.SetScreenSize({100, 200});
        Renderer::Install(eng, backend);
        GameObject& camObj = eng.CreateObject("Main Camera");
        camObj.SetTag("MainCamera");
        camObj.transform().SetPosition({0, 0, -10});
        camera = &camObj.AddComponent<Camera>();
        camera->orthographicSize = 5.0F;
        camera->backgroundColor = Color::Black();
    }

    /// A picture of one colour; at 10 pixels per unit a 10 × 10 picture is one unit square.
    void AddSolid(const std::string& name, Rgba8 colour, int w = 10, int h = 10, float ppu = 10.0F,
                  Vec2 pivot = {0.5F, 0.5F}) {
        eng.Service<SpriteLibrary>().Register(name, Image(w, h, colour), ppu, pivot);
    }

    SpriteRenderer& AddSprite(const std::string& objectName, const std::string& sprite, Vec3 pos = {}) {
        GameObject& o = eng.CreateObject(objectName);
        o.transform().SetPosition(pos);
        return o.AddComponent<SpriteRenderer>(sprite);
    }

    Engine eng;
    std::shared_ptr<OffscreenBackend> backend;
    Camera* camera = nullptr;
};

}  // namespace engine::testing
