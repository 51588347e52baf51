#pragma once
// The reactions of track objects that the ball sets off: a pad's spring (JumpPad, SmallJump),
// a pickup vanishing (PickUpActivator, Daoju, RandomPickUpActivator), a fragile tile falling
// (FragileTile), a button press (ButtonPlate). Each object class brings its reaction with its
// own behaviour; a class that does not offer it yet is skipped, the way missing objects are.
// A class that names the reaction with other parameters stops the build instead of being
// skipped silently.
namespace velvane::TrackObjectCalls {

/// object->Trigger(), if the object exists and its class offers Trigger().
template <typename T>
void Trigger(T* object) {
    if constexpr (requires(T& t) { t.Trigger(); }) {
        if (object) object->Trigger();
    } else {
        static_assert(!requires { &T::Trigger; }, "Trigger is expected to take no arguments");
    }
}

/// object->Activate(), if the object exists and its class offers Activate().
template <typename T>
void Activate(T* object) {
    if constexpr (requires(T& t) { t.Activate(); }) {
        if (object) object->Activate();
    } else {
        static_assert(!requires { &T::Activate; }, "Activate is expected to take no arguments");
    }
}

/// Whether T offers Trigger() already (tests of the reactions wait for it).
template <typename T>
inline constexpr bool offersTrigger = requires(T& t) { t.Trigger(); };
template <typename T>
inline constexpr bool offersActivate = requires(T& t) { t.Activate(); };

}  // namespace velvane::TrackObjectCalls
