#pragma once
// Tables of the editor scene read from the assets: the design categories of the theme window
// (assets/editor-designs.json) and the fan-made ID map (assets/fanmade-map.json). Both throw
// CatalogueError naming the file and the entry when a value has the wrong form.
#include <vector>

#include "content/EditorWindowsBuild.h"
#include "editor/FanmadeImporter.h"

namespace velvane {

std::vector<DesignCategory> LoadDesignCategories();
std::vector<TileIDSet> LoadFanmadeMap();

}  // namespace velvane
