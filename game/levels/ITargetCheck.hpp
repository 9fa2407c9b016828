// Anything that can say whether a level goal is reached.
#pragma once

namespace bobblimo {

class ITargetCheck {
public:
    virtual ~ITargetCheck() = default;
    [[nodiscard]] virtual bool CheckTargetComplete() const = 0;

protected:
    ITargetCheck() = default;
    ITargetCheck(const ITargetCheck&) = default;
    ITargetCheck& operator=(const ITargetCheck&) = default;
};

}  // namespace bobblimo
