#pragma once
// Runtime state of a navigation component that must not travel with a template clone: a copy
// starts from the default value (a clone is a new agent or obstacle, not a second handle on the
// original's crowd slot or carved hole).
namespace hideout {

template <class T>
struct NavFreshOnCopy {
    T V{};
    NavFreshOnCopy() = default;
    NavFreshOnCopy(const NavFreshOnCopy&) {}
    NavFreshOnCopy& operator=(const NavFreshOnCopy&) {
        V = T{};
        return *this;
    }
};

}  // namespace hideout
