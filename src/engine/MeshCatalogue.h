// Readers of the catalogue's heightmaps, meshes and textures: each mesh is built here once, from its
// primitive, its height field or its model file, and shared by every renderer that names it; a
// texture's picture file is checked here and read by the renderer.
#pragma once

#include <memory>

#include "engine/Registry.h"

namespace ws {

// heightmaps: {"rows": n, "columns": n, "size": [x, y, z], "heights": [...]} or with
// "image": "heightmaps/NAME.png" in place of the heights (white is size.y).
std::shared_ptr<Asset> parseHeightmap(const Json& entry, LoadContext& ctx);
// meshes: {} (an empty mesh), {"box": {...}}, {"sphere": {...}}, {"cylinder": {...}},
// {"cone": {...}}, {"capsule": {...}}, {"plane": {...}}, {"terrain": {...}} or
// {"file": "models/NAME.obj"}; docs/scene-format.md lists their keys.
std::shared_ptr<Asset> parseMesh(const Json& entry, LoadContext& ctx);
// textures: a name, {"width": pixels, "height": pixels}, or {"file": "images/NAME.png"}, whose
// size is the picture's.
std::shared_ptr<Asset> parseTexture(const Json& entry, LoadContext& ctx);

}  // namespace ws
