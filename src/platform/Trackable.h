#pragma once
// Base of everything a Ref can point at (scene objects and components). It owns a small
// token that Refs watch: when the object is really destroyed the token dies and every Ref to
// it reads as empty. The token is made when the first Ref asks for it: most objects of a
// cloned tree are never referenced, and cloning should not pay for them.
#include <memory>

#include "platform/ObjectPool.h"

namespace velvane {

class Trackable {
public:
    Trackable() = default;
    // A copy (a clone) is a new thing with its own token: Refs to the original stay with it.
    Trackable(const Trackable&) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<char> Token() const {
        if (!token) token = std::allocate_shared<char>(ObjectPool::Allocator<char>(), 0);
        return token;
    }

private:
    mutable std::shared_ptr<char> token;
};

}  // namespace velvane
