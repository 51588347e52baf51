#pragma once
// A value made from one asset (the theme table with its textures, the collision tables, the
// curves), made once per process and shared by every scene built after: the scene is built at
// each level start, reload and return from the menus, and these values are the same each time.
// It is made again only when the asset's text changed (AssetPath::SharedJson).
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/AssetPath.h"

namespace velvane {

template <class T>
class AssetCache {
public:
    /// `make` reads the asset's document; what it throws leaves the cache as it was.
    AssetCache(std::string asset, std::function<T(const nlohmann::json&)> make)
        : asset(std::move(asset)), make(std::move(make)) {}

    /// The value for the asset's current text. Throws as SharedJson and `make` do.
    const T& Get() {
        std::shared_ptr<const nlohmann::json> document = AssetPath::SharedJson(asset);
        if (document != source || !value) {
            value = std::make_unique<const T>(make(*document));
            source = std::move(document);
        }
        return *value;
    }

private:
    std::string asset;
    std::function<T(const nlohmann::json&)> make;
    std::shared_ptr<const nlohmann::json> source;  // held, so that its address names this text
    std::unique_ptr<const T> value;
};

}  // namespace velvane
