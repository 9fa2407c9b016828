// The short "perfect" banner: a random picture that hides itself after two seconds.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.hpp"

namespace bobblimo {

class Perfect final : public engine::Behaviour {
public:
    static constexpr float kShowSeconds = 2.0F;

    std::vector<std::string> images;

    void OnEnable() override;

private:
    engine::Routine HideLater();
};

}  // namespace bobblimo
