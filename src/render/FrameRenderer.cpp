// The scene pass (sky, opaque then transparent meshes, culled by their bounds), then the UI over it.
#include "render/FrameRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/Render.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "render/ShaderSources.h"
#include "render/UiRenderer.h"

namespace ws {
namespace {

// The light and air of every world until scenes carry their own.
constexpr glm::vec3 kSunDirection{0.35f, 0.8f, 0.25f};
constexpr glm::vec3 kSunColor{0.95f, 0.9f, 0.8f};
constexpr glm::vec3 kSkyAmbient{0.45f, 0.5f, 0.6f};
constexpr glm::vec3 kGroundAmbient{0.25f, 0.22f, 0.18f};
constexpr glm::vec3 kZenith{0.25f, 0.45f, 0.8f};
constexpr glm::vec3 kHorizon{0.7f, 0.8f, 0.9f};
constexpr glm::vec3 kGround{0.35f, 0.33f, 0.3f};
constexpr float kFogDensity = 0.004f;

unsigned compile(GLenum kind, const char* source, const char* name, std::string& why) {
    unsigned s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    int ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::string first(log);
        first = first.substr(0, first.find('\n'));
        why = "expected the shader src/render/shaders/" + std::string(name) +
              ".glsl to compile, found: " + first;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned program(const char* vert, const char* vertName, const char* frag, const char* fragName,
                 std::string& why) {
    unsigned v = compile(GL_VERTEX_SHADER, vert, vertName, why);
    if (!v) return 0;
    unsigned f = compile(GL_FRAGMENT_SHADER, frag, fragName, why);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    unsigned p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    int ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        std::string first(log);
        why = "expected the shaders " + std::string(vertName) + " and " + fragName +
              " to link, found: " + first.substr(0, first.find('\n'));
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

int at(unsigned p, const char* name) {
    return glGetUniformLocation(p, name);
}

// The camera's view: x right, y up, looking along its forward (+z of its object).
glm::mat4 viewOf(const Transform& t) {
    glm::vec3 r = t.right(), u = t.up(), f = t.forward(), e = t.position();
    glm::mat4 v(1.0f);
    v[0][0] = r.x, v[1][0] = r.y, v[2][0] = r.z;
    v[0][1] = u.x, v[1][1] = u.y, v[2][1] = u.z;
    v[0][2] = -f.x, v[1][2] = -f.y, v[2][2] = -f.z;
    v[3][0] = -glm::dot(r, e), v[3][1] = -glm::dot(u, e), v[3][2] = glm::dot(f, e);
    return v;
}

// Outside the view when every corner of the box lies beyond one side of the clip volume.
bool culled(const Bounds& b, const glm::mat4& mvp) {
    std::array<glm::vec4, 8> c;
    for (int i = 0; i < 8; ++i)
        c[i] = mvp *
               glm::vec4(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z, 1);
    for (int axis = 0; axis < 3; ++axis) {
        bool allBelow = true, allAbove = true;
        for (const glm::vec4& p : c) {
            allBelow = allBelow && p[axis] < -p.w;
            allAbove = allAbove && p[axis] > p.w;
        }
        if (allBelow || allAbove) return true;
    }
    return false;
}

}  // namespace

FrameRenderer::~FrameRenderer() {
    release();
}

bool FrameRenderer::start(std::string& why) {
    sceneProgram_ = program(kShader_scene_vert, "scene_vert", kShader_scene_frag, "scene_frag", why);
    if (sceneProgram_) skyProgram_ = program(kShader_sky_vert, "sky_vert", kShader_sky_frag, "sky_frag", why);
    if (!skyProgram_) return false;
    unsigned uiProgram = program(kShader_ui_vert, "ui_vert", kShader_ui_frag, "ui_frag", why);
    if (!uiProgram || !ui_.start(uiProgram, why)) return false;
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

void FrameRenderer::release() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteVertexArrays(1, &gpu.vao);
    }
    meshes_.clear();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    for (unsigned p : {sceneProgram_, skyProgram_})
        if (p) glDeleteProgram(p);
    sceneProgram_ = skyProgram_ = 0;
    emptyVao_ = 0;
}

// Each triangle gets its own three vertices carrying its face normal, turned to the side the
// mesh's own normals face, so every face is flat-shaded.
const FrameRenderer::GpuMesh& FrameRenderer::upload(const std::shared_ptr<Mesh>& mesh) {
    auto found = meshes_.find(mesh.get());
    if (found != meshes_.end()) return found->second;
    struct Vertex {
        glm::vec3 position, normal;
        glm::vec4 color;
    };
    std::vector<Vertex> vertices;
    const Mesh& m = *mesh;
    size_t n = m.positions.size();
    vertices.reserve(m.indices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        std::uint32_t idx[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
        if (idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;
        glm::vec3 a = m.positions[idx[0]], b = m.positions[idx[1]], c = m.positions[idx[2]];
        glm::vec3 face = glm::cross(b - a, c - a);
        float len = glm::length(face);
        face = len > 0.0f ? face / len : glm::vec3(0, 1, 0);
        if (m.normals.size() == n) {
            glm::vec3 given = m.normals[idx[0]] + m.normals[idx[1]] + m.normals[idx[2]];
            if (glm::dot(face, given) < 0.0f) face = -face;
        }
        for (std::uint32_t k : idx)
            vertices.push_back({m.positions[k], face, m.colors.size() == n ? m.colors[k] : glm::vec4(1.0f)});
    }
    GpuMesh gpu;
    gpu.vertices = static_cast<int>(vertices.size());
    gpu.keep = mesh;
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    return meshes_.emplace(mesh.get(), std::move(gpu)).first->second;
}

void FrameRenderer::draw(const Scene& scene, int width, int height) {
    glViewport(0, 0, width, height);
    glClearColor(kHorizon.x, kHorizon.y, kHorizon.z, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCalls_ = 0;
    drawScene(scene, width, height);
    ui_.draw(scene, width, height);
}

void FrameRenderer::drawScene(const Scene& scene, int width, int height) {
    Camera* camera = Camera::main(scene);
    if (!camera) return;  // a menu without a camera shows only its UI over the clear colour
    const Transform& eye = camera->gameObject().transform();
    float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    glm::mat4 projection = glm::perspective(glm::radians(camera->fieldOfView), aspect, 0.1f, 3000.0f);
    glm::mat4 viewProjection = projection * viewOf(eye);
    glm::vec3 eyeAt = eye.position();

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(skyProgram_);
    glUniformMatrix4fv(at(skyProgram_, "uInverseViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(glm::inverse(viewProjection)));
    glUniform3fv(at(skyProgram_, "uEye"), 1, glm::value_ptr(eyeAt));
    glUniform3fv(at(skyProgram_, "uZenith"), 1, glm::value_ptr(kZenith));
    glUniform3fv(at(skyProgram_, "uHorizon"), 1, glm::value_ptr(kHorizon));
    glUniform3fv(at(skyProgram_, "uGround"), 1, glm::value_ptr(kGround));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // faces are seen from both sides until every mesh's winding is checked
    unsigned p = sceneProgram_;
    glUseProgram(p);
    glUniformMatrix4fv(at(p, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(at(p, "uSunDirection"), 1, glm::value_ptr(glm::normalize(kSunDirection)));
    glUniform3fv(at(p, "uSunColor"), 1, glm::value_ptr(kSunColor));
    glUniform3fv(at(p, "uSkyAmbient"), 1, glm::value_ptr(kSkyAmbient));
    glUniform3fv(at(p, "uGroundAmbient"), 1, glm::value_ptr(kGroundAmbient));
    glUniform3fv(at(p, "uFogColor"), 1, glm::value_ptr(kHorizon));
    glUniform1f(at(p, "uFogDensity"), kFogDensity);
    glUniform3fv(at(p, "uEye"), 1, glm::value_ptr(eyeAt));

    // Opaque first, then transparent ones blended over them without writing depth.
    struct Item {
        const MeshRenderer* renderer;
        glm::mat4 model;
        glm::vec4 color;
        bool lit;
    };
    std::vector<Item> opaque, transparent;
    for (MeshRenderer* r : scene.findObjectsOfType<MeshRenderer>()) {
        if (!r->isActiveAndEnabled() || !r->mesh || r->mesh->indices.empty()) continue;
        glm::mat4 model = r->gameObject().transform().localToWorld();
        if (culled(r->mesh->bounds, viewProjection * model)) continue;
        std::shared_ptr<Material> m = r->sharedMaterial();
        glm::vec4 color = m ? m->color : glm::vec4(1.0f);
        bool lit = m ? m->shader().lit : true;
        bool blended = m && m->shader().transparent;
        (blended ? transparent : opaque).push_back({r, model, color, lit});
    }
    auto drawItems = [&](const std::vector<Item>& items) {
        for (const Item& it : items) {
            const GpuMesh& gpu = upload(it.renderer->mesh);
            glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(it.model)));
            glUniformMatrix4fv(at(p, "uModel"), 1, GL_FALSE, glm::value_ptr(it.model));
            glUniformMatrix3fv(at(p, "uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
            glUniform4fv(at(p, "uColor"), 1, glm::value_ptr(it.color));
            glUniform1i(at(p, "uLit"), it.lit ? 1 : 0);
            glBindVertexArray(gpu.vao);
            glDrawArrays(GL_TRIANGLES, 0, gpu.vertices);
            ++drawCalls_;
        }
    };
    drawItems(opaque);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    drawItems(transparent);
    glDepthMask(GL_TRUE);
}

}  // namespace ws
