#pragma once
// Base of everything the world owns (game objects and components) and the weak handle to it.
//
// Every object carries a shared anchor. Handles hold the anchor, never the object, so a handle to
// a destroyed object reads as none instead of dangling. The anchor is cleared the moment the
// object is destroyed; the memory itself is released at the end of the frame, so raw pointers on
// the current call stack stay valid until then.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hideout {

class Object;

struct Anchor {
    Object* Target = nullptr;
};

class Object {
public:
    Object();
    // Copying an object (template cloning) gives the copy a fresh identity and anchor; see CloneContext.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the process, stable for the object's life, never -1.
    int64_t GetInstanceID() const { return instanceId; }
    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }
    bool IsDestroyed() const { return anchor->Target == nullptr; }

    const std::shared_ptr<Anchor>& GetAnchor() const { return anchor; }

protected:
    // Called by the world when the object is destroyed: handles read as none from here on.
    void ReleaseAnchor() { anchor->Target = nullptr; }
    std::string name;

private:
    friend class World;
    std::shared_ptr<Anchor> anchor;
    int64_t instanceId;
};

// Weak reference to an Object-derived type. Reads as none once the target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target);
    Handle(const Handle& other);
    Handle& operator=(const Handle& other);
    Handle(Handle&&) noexcept = default;
    Handle& operator=(Handle&&) noexcept = default;
    template <class U>
    requires std::is_base_of_v<T, U> Handle(const Handle<U>& other) : anchor(other.RawAnchor()) {}

    T* Get() const { return anchor && anchor->Target ? static_cast<T*>(anchor->Target) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { anchor.reset(); }
    const std::shared_ptr<Anchor>& RawAnchor() const { return anchor; }

private:
    std::shared_ptr<Anchor> anchor;
};

// While a template tree is cloned, maps the template's anchors to the clone's anchors so that
// copied handles pointing inside the tree are re-pointed to the matching object of the clone.
class CloneContext {
public:
    static CloneContext* Current();
    std::shared_ptr<Anchor> Remap(const std::shared_ptr<Anchor>& from) const;
    void Add(const std::shared_ptr<Anchor>& from, std::shared_ptr<Anchor> to);
    // The anchor the copy of `from` must adopt (pre-allocated before copying starts).
    std::shared_ptr<Anchor> TakeOwn(const Object& from) const;

    struct Scope {
        explicit Scope(CloneContext& ctx);
        ~Scope();
        CloneContext* previous;
    };

private:
    struct Pair {
        Anchor* From;
        std::shared_ptr<Anchor> To;
    };
    std::vector<Pair> pairs;  // small trees: linear search beats hashing
};

template <class T>
Handle<T>::Handle(T* target) : anchor(target ? target->GetAnchor() : nullptr) {}

template <class T>
Handle<T>::Handle(const Handle& other) : anchor(other.anchor) {
    if (auto* ctx = CloneContext::Current()) anchor = ctx->Remap(anchor);
}

template <class T>
Handle<T>& Handle<T>::operator=(const Handle& other) {
    anchor = other.anchor;
    return *this;
}

}  // namespace hideout
