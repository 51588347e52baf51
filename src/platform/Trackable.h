#pragma once
// Base of everything a Ref can point at (scene objects and components). It owns a small
// token that Refs watch: when the object is really destroyed the token dies and every Ref to
// it reads as empty.
#include <memory>

namespace velvane {

class Trackable {
public:
    Trackable() : token(std::make_shared<char>(0)) {}
    // A copy (a clone) is a new thing with its own token: Refs to the original stay with it.
    Trackable(const Trackable&) : token(std::make_shared<char>(0)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    std::weak_ptr<char> Token() const { return token; }

private:
    std::shared_ptr<char> token;
};

}  // namespace velvane
