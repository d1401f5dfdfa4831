// Reads heightmaps and meshes from the catalogue and builds each mesh's triangles once. Every
// problem is one line naming the entry and its key: a size that is not above 0, segments out of
// range, a file that is missing or unreadable, heights that do not fill the grid.
#include "engine/MeshCatalogue.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/Content.h"
#include "engine/ContentFile.h"
#include "engine/Geometry.h"
#include "engine/Render.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

// Reads the keys of one object (a shape's settings, a heightmap) with the error pointing at
// prefix + key; the first problem stops the reading.
class Reader {
public:
    // Keeps references to the object and the context, so both must outlive the reader. The prefix
    // is either empty or ends in a dot ("sphere."), which at() relies on when it names the object
    // itself.
    Reader(const Json& object, std::string prefix, LoadContext& ctx)
        : object_(object), prefix_(std::move(prefix)), ctx_(ctx) {}

    // Only these keys may appear.
    bool keys(std::initializer_list<std::string_view> known, std::string_view what) {
        // Points the error at the object rather than at one of its keys, as neither problem below
        // belongs to a known key.
        at("");
        // Run this before the other readers: they look keys up in object_ and count on it being a
        // JSON object.
        if (!object_.is_object()) return ctx_.fail("an object describing " + std::string(what), object_);
        for (auto it = object_.begin(); it != object_.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
                // Built only once an unknown key turns up, so that the message lists the keys that
                // would have been accepted.
                std::string list;
                for (std::string_view k : known)
                    list += (list.empty() ? "" : ", ") + std::string(k);
                return ctx_.failText("a key of " + std::string(what) + " (" + list + ")",
                                     "\"" + it.key() + "\"");
            }
        return true;
    }

    // The readers test this before object_[key], since indexing a const JSON object by a key it
    // lacks is undefined.
    bool has(const char* key) const { return object_.contains(key); }

    // A length above 0 (or 0 and more when zeroAllowed); the default stays when the key is absent.
    bool length(const char* key, float& out, bool zeroAllowed = false) {
        if (!has(key)) return true;
        at(key);
        const Json& j = object_[key];
        if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0.0 ||
            (!zeroAllowed && j.get<double>() == 0.0))
            return ctx_.fail(zeroAllowed ? "a size of 0 or more" : "a size above 0", j);
        out = j.get<float>();
        return true;
    }

    // Reads a vector of N sizes. The codec reports a value of the wrong form itself; this then
    // checks each component. With zeroAllowedY, [100, 0, 100] passes while [0, 5, 100] is refused.
    // Since out is filled before the check, a caller must drop it when this returns false.
    template <int N>
    bool lengths(const char* key, glm::vec<N, float, glm::defaultp>& out, bool zeroAllowedY = false) {
        if (!has(key)) return true;
        at(key);
        const Json& j = object_[key];
        if (!Codec<glm::vec<N, float, glm::defaultp>>::read(out, j, ctx_)) return false;
        for (int i = 0; i < N; ++i) {
            bool zeroOk = zeroAllowedY && i == 1;
            if (!std::isfinite(out[i]) || out[i] < 0.0f || (!zeroOk && out[i] == 0.0f))
                return ctx_.fail(zeroAllowedY ? "sizes above 0 (the height 0 or more)" : "sizes above 0", j);
        }
        return true;
    }

    // A whole number from lo to hi, both included; an absent key leaves out as it was and counts
    // as success. A number written 12.0 is refused, because JSON holds it as a float.
    bool count(const char* key, int& out, int lo, int hi) {
        if (!has(key)) return true;
        at(key);
        const Json& j = object_[key];
        // Compared as 64-bit before narrowing to int, so 5000000000 is seen as past hi instead of
        // wrapping to some smaller number.
        if (!j.is_number_integer() || j.get<std::int64_t>() < lo || j.get<std::int64_t>() > hi)
            return ctx_.fail("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi), j);
        out = j.get<int>();
        return true;
    }

    bool counts(const char* key, glm::ivec2& out, int lo, int hi) {
        if (!has(key)) return true;
        at(key);
        const Json& j = object_[key];
        auto inRange = [&](const Json& n) {
            return n.is_number_integer() && n.get<std::int64_t>() >= lo && n.get<std::int64_t>() <= hi;
        };
        // The array and its size are tested before j[0] and j[1] are touched; the two numbers
        // share one range.
        if (!j.is_array() || j.size() != 2 || !inRange(j[0]) || !inRange(j[1]))
            return ctx_.fail("two whole numbers from " + std::to_string(lo) + " to " + std::to_string(hi), j);
        out = {j[0].get<int>(), j[1].get<int>()};
        return true;
    }

    bool text(const char* key, std::string& out) {
        at(key);
        // Unlike a size or a count, a name has no default: an absent key stands as null and fails
        // with "found null".
        const Json& j = has(key) ? object_[key] : Json();
        if (!j.is_string() || j.get<std::string>().empty()) return ctx_.fail("a name", j);
        out = j.get<std::string>();
        return true;
    }

    // A file below the content folder, named relative to it; it must exist and be readable. A
    // path that is absolute or climbs out with ".." is refused, so that content only reads its own
    // files.
    bool file(const char* key, fs::path& out) {
        std::string name;
        // text() goes first, so object_[key] surely exists and is a string that is not empty by
        // the time contentFile gets it.
        return text(key, name) && contentFile(object_[key], ctx_, out);
    }

    // For problems only the caller can see, such as an unknown heightmap name: it points the error
    // at the key, then records it. The key may be absent from the object, and "" names the object
    // itself.
    bool fail(std::string_view expected, const Json& found, const char* key) {
        at(key);
        return ctx_.fail(expected, found);
    }
    bool failText(std::string_view expected, std::string_view found, const char* key) {
        at(key);
        return ctx_.failText(expected, found);
    }

private:
    // The object itself is named without the dot that would lead to one of its keys.
    void at(std::string_view key) {
        // With the prefix "sphere.", the key "radius" gives "sphere.radius" and "" gives "sphere".
        // With no prefix, "" leaves the field empty.
        ctx_.field = key.empty() && !prefix_.empty() ? prefix_.substr(0, prefix_.size() - 1)
                                                     : prefix_ + std::string(key);
    }

    const Json& object_;
    std::string prefix_;
    LoadContext& ctx_;
};

// The field the error points at returns to what it was once an entry is read.
class KeepField {
public:
    // Takes a copy, as Reader overwrites ctx.field with each key it reads. The destructor puts it
    // back on every return path; problems already recorded hold their own copy of the field and
    // keep pointing at the key.
    explicit KeepField(LoadContext& ctx) : ctx_(ctx), field_(ctx.field) {}
    ~KeepField() { ctx_.field = field_; }

private:
    LoadContext& ctx_;
    std::string field_;
};

// "colors": [[height, [r, g, b, a]], ...], in rising heights.
bool readBands(const Json& j, std::vector<HeightBand>& bands, LoadContext& ctx, const std::string& field) {
    ctx.field = field;
    if (!j.is_array()) return ctx.fail("a list of [height, [r, g, b, a]] bands", j);
    for (size_t i = 0; i < j.size(); ++i) {
        // Set afresh for each band, so that the codec's own errors on the color also read
        // "terrain.colors[2]".
        ctx.field = field + "[" + std::to_string(i) + "]";
        const Json& b = j[i];
        HeightBand band;
        if (!b.is_array() || b.size() != 2 || !b[0].is_number() || !std::isfinite(b[0].get<double>()))
            return ctx.fail("a band [height, [r, g, b, a]]", b);
        band.height = b[0].get<float>();
        if (!Codec<glm::vec4>::read(band.color, b[1], ctx)) return false;
        // Equal heights pass, only a lower one is refused: 0, 5, 5 is accepted, 0, 5, 3 fails at
        // the third band.
        if (!bands.empty() && band.height < bands.back().height)
            return ctx.fail("bands in rising heights", b[0]);
        bands.push_back(band);
    }
    return true;
}

// Each branch sets the shape's defaults, lets the reader replace those the content gives, and only
// then builds the triangles. The checks are chained with ||, so the first failure ends the branch
// with one recorded problem and the mesh not yet built.
bool readShape(const std::string& shape, const Json& settings, Mesh& mesh, LoadContext& ctx) {
    Reader r(settings, shape + ".", ctx);
    if (shape == "box") {
        // An empty "box": {} is complete: the size stays 1 x 1 x 1.
        glm::vec3 size(1.0f);
        if (!r.keys({"size"}, "a box") || !r.lengths("size", size)) return false;
        makeBox(mesh, size);
    } else if (shape == "sphere") {
        float radius = 0.5f;
        int segments = 12, rings = 8;
        if (!r.keys({"radius", "segments", "rings"}, "a sphere") || !r.length("radius", radius) ||
            !r.count("segments", segments, kMinAround, kMaxSegments) ||
            !r.count("rings", rings, 2, kMaxSegments))
            return false;
        makeSphere(mesh, radius, segments, rings);
    } else if (shape == "cylinder" || shape == "cone") {
        float radius = 0.5f, height = 1.0f;
        int segments = 12;
        // Both shapes take the same settings and defaults; only the wording and the builder
        // differ.
        if (!r.keys({"radius", "height", "segments"}, shape == "cone" ? "a cone" : "a cylinder") ||
            !r.length("radius", radius) || !r.length("height", height) ||
            !r.count("segments", segments, kMinAround, kMaxSegments))
            return false;
        if (shape == "cone")
            makeCone(mesh, radius, height, segments);
        else
            makeCylinder(mesh, radius, height, segments);
    } else if (shape == "capsule") {
        float radius = 0.5f, height = 2.0f;
        int segments = 10, rings = 4;
        if (!r.keys({"radius", "height", "segments", "rings"}, "a capsule") || !r.length("radius", radius) ||
            !r.length("height", height) || !r.count("segments", segments, kMinAround, kMaxSegments) ||
            !r.count("rings", rings, 1, kMaxSegments))
            return false;
        makeCapsule(mesh, radius, height, segments, rings);
    } else if (shape == "plane") {
        glm::vec2 size(10.0f);
        glm::ivec2 segments(1);
        if (!r.keys({"size", "segments"}, "a plane") || !r.lengths("size", size) ||
            !r.counts("segments", segments, 1, kMaxSegments))
            return false;
        makePlane(mesh, size, segments);
    } else if (shape == "terrain") {
        std::string name;
        std::vector<HeightBand> bands;
        // The heightmap is the one required setting here, so settings["heightmap"] below is known
        // to exist.
        if (!r.keys({"heightmap", "colors"}, "a terrain") || !r.text("heightmap", name)) return false;
        // Looked up by name while the mesh is read, so the heightmap must already be among the
        // context's assets. A context without assets fails in the same way as an unknown name.
        auto map = ctx.assets ? ctx.assets->find<Heightmap>(name) : nullptr;
        if (!map)
            return r.fail("the name of a heightmap in the catalogue's heightmaps", settings["heightmap"],
                          "heightmap");
        // Without "colors" the terrain is built with an empty band list. The field is spelled out
        // in full because readBands works without the reader and its prefix.
        if (settings.contains("colors") && !readBands(settings["colors"], bands, ctx, "terrain.colors"))
            return false;
        makeTerrain(mesh, *map, bands);
    } else {
        // Records no problem of its own: parseMesh has already refused unknown shape names and
        // handles "file" itself.
        return false;
    }
    return true;
}

}  // namespace

// Builds a heightmap from either a list of heights or an image. Null means that a problem was
// recorded in ctx.
std::shared_ptr<Asset> parseHeightmap(const Json& entry, LoadContext& ctx) {
    KeepField keep(ctx);
    auto map = std::make_shared<Heightmap>();
    Reader r(entry, "", ctx);
    if (!r.keys({"rows", "columns", "size", "heights", "image"}, "a heightmap")) return nullptr;
    // Equal answers mean both or neither; past this point exactly one of the two is present.
    if (r.has("heights") == r.has("image")) {
        r.failText("either \"heights\" or \"image\"", r.has("image") ? "both" : "neither", "");
        return nullptr;
    }
    if (!r.lengths("size", map->size, true)) return nullptr;
    // lengths() accepts an absent key, so a missing size has to be caught separately.
    if (!r.has("size")) {
        r.fail("a size [x, y, z]", Json(), "size");
        return nullptr;
    }
    // 0 stands for "not given": count() accepts nothing below 2, so content cannot produce it.
    int rows = 0, columns = 0;
    if (!r.count("rows", rows, 2, kMaxGrid) || !r.count("columns", columns, 2, kMaxGrid)) return nullptr;
    if (r.has("image")) {
        fs::path file;
        std::string error;
        if (!r.file("image", file)) return nullptr;
        if (!loadHeightImage(*map, file, error)) {
            r.failText("a greyscale image from 2 x 2 to " + std::to_string(kMaxGrid) + " x " +
                           std::to_string(kMaxGrid) + " pixels",
                       error, "image");
            return nullptr;
        }
        // Rows and columns may be given; they must then be the image's.
        if ((rows && rows != map->rows) || (columns && columns != map->columns)) {
            r.failText("rows and columns matching the image",
                       std::to_string(rows) + " x " + std::to_string(columns) + " for an image of " +
                           std::to_string(map->rows) + " x " + std::to_string(map->columns) + " pixels",
                       "rows");
            return nullptr;
        }
        return map;
    }
    // Required with a list of heights, which does not tell its own shape. When both are missing,
    // the error names "rows".
    if (!rows || !columns) {
        r.fail("rows and columns from 2 to " + std::to_string(kMaxGrid), Json(), rows ? "columns" : "rows");
        return nullptr;
    }
    map->rows = rows;
    map->columns = columns;
    // Set by hand because the codec reports at ctx.field and is called here without going through
    // the reader.
    ctx.field = "heights";
    if (!Codec<std::vector<float>>::read(map->heights, entry["heights"], ctx)) return nullptr;
    // Widened before multiplying, so the product is not computed in int. 3 rows and 4 columns need
    // exactly 12 heights.
    size_t expected = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    if (map->heights.size() != expected) {
        r.failText(std::to_string(expected) + " heights (rows x columns)",
                   std::to_string(map->heights.size()), "heights");
        return nullptr;
    }
    for (float h : map->heights)
        if (!std::isfinite(h)) {
            r.failText("finite heights", "one that is not", "heights");
            return nullptr;
        }
    return map;
}

std::shared_ptr<Asset> parseTexture(const Json& entry, LoadContext& ctx) {
    KeepField keep(ctx);
    auto t = std::make_shared<Texture>();
    if (entry.empty()) return t;  // named only
    Reader r(entry, "", ctx);
    if (!r.keys({"width", "height", "file"}, "a texture")) return nullptr;
    if (r.has("file")) {
        // With a file, the width and height are read from the picture, so stating them as well is
        // refused even if they agree.
        if (r.has("width") || r.has("height")) {
            r.failText("a picture \"file\" or a \"width\" and \"height\"", "both", "file");
            return nullptr;
        }
        std::string error;
        if (!r.file("file", t->file)) return nullptr;
        if (!readImageSize(t->file, t->width, t->height, error)) {
            r.failText("a PNG, JPEG or other picture up to " + std::to_string(kMaxPicture) + " pixels a side",
                       error, "file");
            return nullptr;
        }
        return t;
    }
    // Either may be left out and then keeps the texture's default; 0 is accepted.
    if (!r.count("width", t->width, 0, kMaxPicture) || !r.count("height", t->height, 0, kMaxPicture))
        return nullptr;
    return t;
}

std::shared_ptr<Asset> parseMesh(const Json& entry, LoadContext& ctx) {
    KeepField keep(ctx);
    auto mesh = std::make_shared<Mesh>();
    Reader r(entry, "", ctx);
    if (!r.keys({"box", "sphere", "cylinder", "cone", "capsule", "plane", "terrain", "file"}, "a mesh"))
        return nullptr;
    // Tested after keys(), because empty() is also true of null and of an empty list, which keys()
    // refuses.
    if (entry.empty()) return mesh;  // named only: nothing to draw
    if (entry.size() > 1) {
        r.failText("one shape (box, sphere, cylinder, cone, capsule, plane, terrain or file)",
                   std::to_string(entry.size()) + " of them", "");
        return nullptr;
    }
    // Exactly one key is left by now, so begin() is the shape and its value the settings.
    const std::string shape = entry.begin().key();
    if (shape == "file") {
        fs::path file;
        std::string error;
        if (!r.file("file", file)) return nullptr;
        if (!loadModel(*mesh, file, error)) {
            r.failText("an OBJ model with at least one face", error, "file");
            return nullptr;
        }
        return mesh;
    }
    if (!readShape(shape, entry.begin().value(), *mesh, ctx)) return nullptr;
    return mesh;
}

}  // namespace ws
