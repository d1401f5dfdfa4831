// A call bound in content: a button's click, a slider's change, an animation event's arguments.
// Plain data: the values travel as JSON, which only the call machinery (engine/Calls.h) opens, so
// the widgets and clips that hold bound calls need neither the loader nor a JSON library.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Ref.h"

namespace ws {

class SceneObject;
struct CallValues;
struct OperationInfo;
struct TypeInfo;

// The arguments content gives a call, fixed once read. engine/Calls.h makes and reads them.
class CallArgs {
public:
    CallArgs() = default;
    explicit CallArgs(std::shared_ptr<const CallValues> values) : values_(std::move(values)) {}
    const CallValues* values() const { return values_.get(); }

private:
    std::shared_ptr<const CallValues> values_;
};

// A value an event hands to the calls bound to it (a slider's number, a field's text, a scroll
// position).
using EventValue = std::variant<bool, int, float, std::string, glm::vec2>;

// Besides the operations of components, "GameObject.SetActive" with true or false shows or hides
// the target.
struct Binding {
    Ref<SceneObject> target;
    const TypeInfo* type = nullptr;
    const OperationInfo* op = nullptr;
    CallArgs args;
    bool passesEventArgs = false;  // no args given: the event's own value is passed
    bool setsActive = false;       // GameObject.SetActive

    // Calls the operation on the target's first component of the type; false (and logs) when the
    // target or the component is gone.
    bool invoke(const std::vector<EventValue>& eventArgs = {}) const;
    std::string label() const;
    size_t arity() const;
};

}  // namespace ws
