/*
 * Each method picks one clip from the shared SoundBase and plays it through a common helper.
 */
#include "game/progress/menus/MenuSounds.hpp"

#include "game/common/SoundBase.hpp"

namespace bobblimo {

namespace {

// The pick runs only once a bank is found, so the lambdas can use it unchecked.
template <class Pick>
void PlayFromBank(Pick pick) {
    SoundBase* bank = SoundBase::Instance.get();
    if (bank != nullptr) bank->PlaySound(pick(*bank));
}

}  // namespace

void MenuSounds::Click() {
    PlayFromBank([](SoundBase& b) { return b.click; });
}

void MenuSounds::Swish(int index) {
    PlayFromBank([index](SoundBase& b) {
        // A negative index turns into a huge unsigned value, fails the range check and yields a
        // default clip.
        const auto i = static_cast<std::size_t>(index);
        return i < b.swish.size() ? b.swish[i] : SoundBase::Clip{};
    });
}

void MenuSounds::Coins() {
    PlayFromBank([](SoundBase& b) { return b.coins; });
}

void MenuSounds::GameOver() {
    PlayFromBank([](SoundBase& b) { return b.gameOver; });
}

void MenuSounds::Hit() {
    PlayFromBank([](SoundBase& b) { return b.hit; });
}

}  // namespace bobblimo
