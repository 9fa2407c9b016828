// The shipped settings object (with its item table), read from the assets the way the game reads it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.hpp"
#include "game/common/LevelEditorBase.hpp"

namespace bobblimo::testing {

inline ::testing::AssertionResult LoadShippedSettings(const engine::Resources& resources, LevelEditorBase& out) {
    const auto doc = resources.LoadJson("LevelEditorBase");
    if (!doc.has_value()) return ::testing::AssertionFailure() << "no LevelEditorBase in the assets";
    std::string error;
    auto parsed = LevelEditorBase::FromJson(*doc, error);
    if (!parsed.has_value()) return ::testing::AssertionFailure() << error;
    out = std::move(*parsed);
    return ::testing::AssertionSuccess();
}

}  // namespace bobblimo::testing
