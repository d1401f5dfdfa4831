// The one live instance of a game class in a runtime: the scene's quest manager, the main menu, the
// sound manager. A class sets itself when it wakes; its slot reads empty once the owner is destroyed,
// and a runtime never sees another runtime's instances.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace ws {

class LiveInstances {
public:
    // The instance of T, or null when none was set or its owner is gone.
    template <class T>
    T* get() const {
        auto it = slots_.find(typeid(T));
        return it != slots_.end() && it->second.owner ? static_cast<T*>(it->second.instance) : nullptr;
    }
    // A behaviour that is its own instance.
    template <class T>
    void set(T* instance) {
        set<T>(instance, instance);
    }
    // An interface held by a behaviour (the mission as the kit sees it): it lives as long as the owner.
    template <class T>
    void set(Behaviour* owner, T* instance) {
        slots_[typeid(T)] = {owner, instance};
    }

private:
    struct Slot {
        Ref<Behaviour> owner;
        void* instance = nullptr;
    };
    std::unordered_map<std::type_index, Slot> slots_;
};

}  // namespace ws
