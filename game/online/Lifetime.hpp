// A token that callbacks of requests in flight hold weakly, so a reply that comes back after its
// receiver went away is dropped instead of reaching freed memory.
#pragma once

#include <memory>
#include <utility>

namespace bobblimo {

class Lifetime {
public:
    /// `f` wrapped so that it does nothing once this Lifetime is gone.
    template <class F>
    [[nodiscard]] auto Guard(F f) const {
        return [alive = std::weak_ptr<const int>(token_), f = std::move(f)](auto&&... args) {
            if (!alive.expired()) f(std::forward<decltype(args)>(args)...);
        };
    }

    [[nodiscard]] std::weak_ptr<const int> Token() const { return token_; }

private:
    std::shared_ptr<const int> token_ = std::make_shared<const int>(0);
};

}  // namespace bobblimo
