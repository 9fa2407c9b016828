/*
 * Records a frame's draw calls as commands and passes them to the inner backend in EndFrame only
 * if they differ from the last frame drawn. The calls must come as BeginFrame, drawing and clips,
 * EndFrame, then Present, because Present and ReadPixels act on what EndFrame decided. recording_
 * is the frame being built and shown_ the last one replayed.
 */
#include "engine/render/UnchangedFrameFilter.hpp"

#include <type_traits>
#include <utility>

#include "engine/render/Sprite.hpp"

namespace engine {

namespace {

bool SameImage(const ImageDraw& a, const ImageDraw& b) {
    return a.sprite == b.sprite && a.center == b.center && a.size == b.size && a.rotation == b.rotation &&
           a.tint == b.tint && a.uv == b.uv && a.flipX == b.flipX && a.flipY == b.flipY;
}

bool SameRect(const RectDraw& a, const RectDraw& b) {
    return a.center == b.center && a.size == b.size && a.rotation == b.rotation && a.color == b.color;
}

bool SameText(const TextDraw& a, const TextDraw& b) {
    return a.text == b.text && a.box == b.box && a.fontSize == b.fontSize && a.color == b.color &&
           a.alignX == b.alignX && a.alignY == b.alignY && a.bold == b.bold && a.wrap == b.wrap;
}

}  // namespace

UnchangedFrameFilter::UnchangedFrameFilter(std::shared_ptr<RenderBackend> inner) : inner_(std::move(inner)) {}

void UnchangedFrameFilter::BeginFrame(Color clear) {
    recording_.clear = clear;
    // The size is part of the comparison, so a resize alone makes the frame count as changed.
    recording_.size = inner_->outputSize();
    recording_.commands.clear();
}

void UnchangedFrameFilter::DrawImage(const ImageDraw& draw) {
    if (draw.sprite == nullptr) return;
    // The sprite stays a pointer, so it must live until EndFrame has replayed it; the uid is
    // copied now because Same compares it without following the pointer.
    recording_.commands.emplace_back(Image_{draw, draw.sprite->uid});
}

void UnchangedFrameFilter::DrawRect(const RectDraw& draw) { recording_.commands.emplace_back(draw); }

void UnchangedFrameFilter::DrawText(const TextDraw& draw) { recording_.commands.emplace_back(draw); }

void UnchangedFrameFilter::SetClip(std::optional<Rect> clip) { recording_.commands.emplace_back(Clip_{clip}); }

bool UnchangedFrameFilter::Same(const Frame& a, const Frame& b) {
    if (a.clear != b.clear || a.size != b.size || a.commands.size() != b.commands.size()) return false;
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const Command& x = a.commands[i];
        const Command& y = b.commands[i];
        // Commands are compared in order, and this test must come first since std::get throws when
        // y holds another type.
        if (x.index() != y.index()) return false;
        const bool same = std::visit(
            [&y](const auto& cx) {
                using T = std::decay_t<decltype(cx)>;
                const T& cy = std::get<T>(y);
                if constexpr (std::is_same_v<T, Image_>) return cx.uid == cy.uid && SameImage(cx.draw, cy.draw);
                else if constexpr (std::is_same_v<T, RectDraw>) return SameRect(cx, cy);
                else if constexpr (std::is_same_v<T, TextDraw>) return SameText(cx, cy);
                else return cx.clip == cy.clip;
            },
            x);
        if (!same) return false;
    }
    return true;
}

void UnchangedFrameFilter::Replay(const Frame& frame) {
    inner_->BeginFrame(frame.clear);
    for (const Command& c : frame.commands) {
        std::visit(
            [this](const auto& cmd) {
                using T = std::decay_t<decltype(cmd)>;
                if constexpr (std::is_same_v<T, Image_>) inner_->DrawImage(cmd.draw);
                else if constexpr (std::is_same_v<T, RectDraw>) inner_->DrawRect(cmd);
                else if constexpr (std::is_same_v<T, TextDraw>) inner_->DrawText(cmd);
                else inner_->SetClip(cmd.clip);
            },
            c);
    }
    inner_->EndFrame();
}

void UnchangedFrameFilter::EndFrame() {
    // valid_ starts false, so the first frame is drawn without being compared.
    heldBack_ = valid_ && Same(recording_, shown_);
    if (heldBack_) {
        ++held_;
        return;
    }
    Replay(recording_);
    // The swap makes the drawn frame the new reference and leaves the old command list for
    // BeginFrame to clear and refill.
    std::swap(shown_, recording_);
    valid_ = true;
    replayBeforeRead_ = false;
    ++drawn_;
}

void UnchangedFrameFilter::Present() {
    if (heldBack_) return;
    inner_->Present();
    replayBeforeRead_ = true;  // the back buffer holds nothing certain after a flip
}

bool UnchangedFrameFilter::ReadPixels(Image& out) {
    // After frame 1 is drawn and flipped, an equal frame 2 is held back; the first read then
    // replays it and a second read does not.
    if (heldBack_ && replayBeforeRead_) {
        Replay(shown_);
        replayBeforeRead_ = false;
    }
    return inner_->ReadPixels(out);
}

}  // namespace engine
