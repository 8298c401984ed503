/*
 * Gives each object its id and anchor, and re-points anchors while a template tree is copied.
 * During a clone, a Scope publishes the context for the current thread; copied objects then adopt
 * their prepared anchor through TakeOwn, and copied handles go through Remap. Pairs must be added
 * before the copying starts, so that a handle can refer to an object not yet copied.
 */
#include "platform/core/Object.h"

#include <atomic>
#include <vector>

namespace hideout {

namespace {
std::atomic<int64_t> nextInstanceId{1};
thread_local CloneContext* currentClone = nullptr;
}  // namespace

Object::Object() : anchor(std::make_shared<Anchor>()), instanceId(nextInstanceId++) { anchor->Target = this; }

Object::Object(const Object& other) : name(other.name), instanceId(nextInstanceId++) {
    if (auto* ctx = CloneContext::Current()) anchor = ctx->TakeOwn(other);
    if (!anchor) anchor = std::make_shared<Anchor>();
    anchor->Target = this;
}

Object::~Object() {
    // The anchor may already have been cleared by ReleaseAnchor, or point at another object; only
    // this object's own link is cut.
    if (anchor && anchor->Target == this) anchor->Target = nullptr;
}

CloneContext* CloneContext::Current() { return currentClone; }

std::shared_ptr<Anchor> CloneContext::Remap(const std::shared_ptr<Anchor>& from) const {
    if (!from) return from;
    for (const auto& p : pairs)
        if (p.From == from.get()) return p.To;
    // A handle to something outside the cloned tree keeps its original target.
    return from;
}

void CloneContext::Add(const std::shared_ptr<Anchor>& from, std::shared_ptr<Anchor> to) {
    // Only the raw address of the source anchor is kept, so that anchor must outlive the lookups.
    pairs.push_back({from.get(), std::move(to)});
}

std::shared_ptr<Anchor> CloneContext::TakeOwn(const Object& from) const {
    for (const auto& p : pairs)
        if (p.From == from.GetAnchor().get()) return p.To;
    return nullptr;
}

CloneContext::Scope::Scope(CloneContext& ctx) : previous(currentClone) { currentClone = &ctx; }
// Restoring the previous context, not null, lets scopes nest.
CloneContext::Scope::~Scope() { currentClone = previous; }

}  // namespace hideout
