// Objects that others may point at, and Ref<T>, the reference that reads empty once its target is
// destroyed. Every cross-object field of the game is a Ref, so a scene change never leaves a
// dangling pointer behind.
#pragma once

#include <memory>

namespace ws {

class Object;

// Shared between an object and every Ref to it; the object clears it when it goes away.
struct Anchor {
    Object* target = nullptr;
};

class Object {
public:
    Object() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
    virtual ~Object() { anchor_->target = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Anchor>& anchor() const { return anchor_; }

    // From here on every Ref to this object reads empty, even before its memory is released.
    void detachRefs() { anchor_->target = nullptr; }

private:
    std::shared_ptr<Anchor> anchor_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : anchor_(target ? static_cast<const Object*>(target)->anchor() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return get() == nullptr; }
    // Which object it was set to, still telling it apart once the object is gone, read without a
    // look at the object: two Refs set to the same object agree.
    const void* identity() const { return anchor_.get(); }
    void reset() { anchor_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<Anchor> anchor_;
};

}  // namespace ws
