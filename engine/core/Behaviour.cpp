/*
 * Passes routine calls to the engine's scheduler, handing over this component and its object;
 * StopAllCoroutines later names the same component again.
 */
#include "engine/core/Behaviour.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return engine().routines().Start(std::move(routine), *this, this, &gameObject());
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) { engine().routines().Stop(handle); }

void Behaviour::StopAllCoroutines() { engine().routines().StopAll(this); }

}  // namespace engine
