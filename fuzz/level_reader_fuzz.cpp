// libFuzzer target for the level reader: any text either loads into a sound record or fails with a
// message; it never crashes, hangs or leaves cells the rest of the game cannot read.
#include "game/levels/LevelData.hpp"
#include "game/common/LevelEditorBase.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

using namespace bobblimo;

namespace {

struct FuzzWorld {
    engine::Log log;
    std::vector<ItemKind> items;
};

std::unique_ptr<FuzzWorld>& World() {
    static std::unique_ptr<FuzzWorld> world;
    return world;
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "level reader invariant broken: %s\n", what);
    std::abort();
}

void CheckRecord(const LevelLoadResult& result, const std::vector<ItemKind>& items) {
    if (!result.ok) {
        if (result.message.empty()) Fail("a failed load without a message");
        return;
    }
    if (LevelData::maxCols < 0 || LevelData::maxCols > LevelData::kColumns) Fail("maxCols outside 0..11");
    if (LevelData::maxRows < 0 || LevelData::maxRows > LevelData::kRows) Fail("maxRows outside 0..70");
    if (result.gridRows < 0 || result.gridRows > LevelData::kRows) Fail("gridRows outside 0..70");
    for (const int code : LevelData::map)
        if (code < 0 || static_cast<std::size_t>(code) >= items.size()) Fail("a cell code outside the item table");
    if (LevelData::LimitAmount() < 0.0F) Fail("negative moves");
    if (LevelData::GetTotalTargetCount() < 0) Fail("negative goal total");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    auto world = std::make_unique<FuzzWorld>();
    world->log.SetEchoToStderr(false);  // every rejected input logs a line; keep the fuzzer's output readable
    std::ifstream in(std::string(BOBBLIMO_ASSETS_DIR) + "/LevelEditorBase.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
    std::string error;
    const auto settings = doc.is_discarded() ? std::nullopt : LevelEditorBase::FromJson(doc, error);
    if (!settings) {
        std::fprintf(stderr, "cannot read the settings file: %s\n", error.c_str());
        std::abort();
    }
    world->items = settings->items;
    World() = std::move(world);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& world = *World();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The level number only picks the Top goal's total; vary it with the input so every branch is seen.
    const int level = 1 + static_cast<int>(size % 450);
    LevelData::Reset();
    engine::Random random(1);
    const LevelLoadResult full = LevelData::ProcessGameDataFromString(text, level, world.items, random);
    CheckRecord(full, world.items);
    // The map's short reader on the same text.
    LevelData::Reset();
    const LevelLoadResult brief = LevelData::ProcesDataFromString(text, level);
    if (!brief.ok && brief.message.empty()) Fail("a failed short load without a message");
    return 0;
}
