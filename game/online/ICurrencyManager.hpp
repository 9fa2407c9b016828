// The back-end's gem balance. Every call returns at once; a failed request never calls back.
#pragma once

#include <functional>

namespace bobblimo {

class ICurrencyManager {
public:
    virtual ~ICurrencyManager() = default;
    virtual void IncBalance(int amount) = 0;
    virtual void DecBalance(int amount) = 0;
    virtual void SetBalance(int newbalance) = 0;
    virtual void GetBalance(std::function<void(int)> callback) = 0;
};

}  // namespace bobblimo
