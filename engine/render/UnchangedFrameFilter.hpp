// A backend in front of another that holds back a frame identical to the one shown last, so an
// idle screen costs no drawing and no flip.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/render/RenderBackend.hpp"

namespace engine {

class UnchangedFrameFilter final : public RenderBackend {
public:
    explicit UnchangedFrameFilter(std::shared_ptr<RenderBackend> inner);

    [[nodiscard]] Vec2 outputSize() const override { return inner_->outputSize(); }
    void BeginFrame(Color clear) override;
    void DrawImage(const ImageDraw& draw) override;
    void DrawRect(const RectDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    [[nodiscard]] Vec2 MeasureText(std::string_view text, float fontSize, bool bold) override {
        return inner_->MeasureText(text, fontSize, bold);
    }
    void SetClip(std::optional<Rect> clip) override;
    /// Draws the recorded frame on the inner backend unless it is the one shown last.
    void EndFrame() override;
    /// Flips only a frame that was drawn.
    void Present() override;
    /// The last frame; one that was held back is drawn first, since a flip may have spoilt it.
    bool ReadPixels(Image& out) override;

    /// The next frame is drawn whatever it holds (the window was exposed, resized or restored).
    void Invalidate() { valid_ = false; }
    /// Whether the frame that just ended was held back.
    [[nodiscard]] bool heldBack() const { return heldBack_; }
    /// Frames drawn and held back so far.
    [[nodiscard]] std::uint64_t drawnFrames() const { return drawn_; }
    [[nodiscard]] std::uint64_t heldBackFrames() const { return held_; }

private:
    struct Image_ {
        ImageDraw draw;
        std::uint64_t uid = 0;  // a picture re-registered at the same address differs
    };
    struct Clip_ {
        std::optional<Rect> clip;
    };
    using Command = std::variant<Image_, RectDraw, TextDraw, Clip_>;
    struct Frame {
        Color clear;
        Vec2 size;
        std::vector<Command> commands;
    };
    static bool Same(const Frame& a, const Frame& b);
    void Replay(const Frame& frame);

    std::shared_ptr<RenderBackend> inner_;
    Frame recording_;
    Frame shown_;
    bool valid_ = false;  // shown_ is what the inner backend shows
    bool heldBack_ = false;
    bool replayBeforeRead_ = false;
    std::uint64_t drawn_ = 0;
    std::uint64_t held_ = 0;
};

}  // namespace engine
