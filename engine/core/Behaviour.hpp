// A component that can run routines: what game scripts derive from.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

/// Write routines as member functions returning Routine. A lambda coroutine that captures must
/// outlive the routine: its captures live in the lambda object, not in the coroutine frame.
class Behaviour : public Component {
public:
    /// Starts a routine owned by this component; its first stretch runs inside this call.
    /// It keeps running while the component is disabled and stops when the object is destroyed
    /// or deactivated. Returns an empty handle (and logs) on an inactive object.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(const RoutineHandle& handle);
    void StopAllCoroutines();
};

}  // namespace engine
