// The alive flags behind handles, made in blocks: one allocation serves many objects.
#pragma once

#include <array>
#include <cstddef>
#include <memory>

namespace engine {

/// Each flag is used by one object only. A block stays while any handle to one of its flags does,
/// so a handle may outlive the engine that made its object.
class AliveFlags {
public:
    [[nodiscard]] std::shared_ptr<bool> Make(bool alive) {
        if (block_ == nullptr || used_ == kBlock) {
            block_ = std::make_shared<Block>();
            used_ = 0;
        }
        bool* flag = &block_->flags[used_++];
        *flag = alive;
        return {block_, flag};
    }

private:
    static constexpr std::size_t kBlock = 64;
    struct Block {
        std::array<bool, kBlock> flags{};
    };
    std::shared_ptr<Block> block_;
    std::size_t used_ = 0;
};

}  // namespace engine
