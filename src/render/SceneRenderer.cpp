// The world's passes, in the order a frame runs them:
//   1. the shadow map: the depth of every lit opaque mesh near the player, seen from the sun;
//   2. opaque meshes, instanced, lit by the sun (shadowed), the sky and the ground, fogged;
//   3. the sky's gradient where no mesh stands;
//   4. water, translucent and rippling;
//   5. transparent meshes far to near (night vision's glowing animals among them);
//   6. the glow of a muzzle flash.
#include "render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "engine/Render.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "render/GlProgram.h"
#include "render/ShaderSources.h"

namespace ws {
namespace {

// The sun stands where it does in every world; its colour, the sky and the fog are the world's.
constexpr glm::vec3 kTowardSun = SceneRenderer::kTowardSun;
constexpr int kShadowMapSize = SceneRenderer::kShadowMapSize;
constexpr int kMostFlashes = 4;  // as many as world_frag.glsl takes

// Vertex attributes: the mesh's own, then the instance's model matrix (four columns) and colour.
constexpr unsigned kInstanceModel = 3, kInstanceColor = 7;

void setVec3(unsigned program, const char* name, glm::vec3 v) {
    glUniform3fv(uniformAt(program, name), 1, glm::value_ptr(v));
}

void setMat4(unsigned program, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(uniformAt(program, name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    release();
}

bool SceneRenderer::start(std::string& why) {
    worldProgram_ = linkProgram(kShader_world_vert, "world_vert", kShader_world_frag, "world_frag", why);
    if (worldProgram_)
        skyProgram_ =
            linkProgram(kShader_fullscreen_vert, "fullscreen_vert", kShader_sky_frag, "sky_frag", why);
    if (skyProgram_)
        shadowProgram_ =
            linkProgram(kShader_shadow_vert, "shadow_vert", kShader_shadow_frag, "shadow_frag", why);
    if (shadowProgram_)
        flashProgram_ = linkProgram(kShader_flash_vert, "flash_vert", kShader_flash_frag, "flash_frag", why);
    if (!flashProgram_) return false;
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);

    // The shadow map compares depths as it samples, and filters the four nearest results (PCF).
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete)
        why = "expected a " + std::to_string(kShadowMapSize) +
              "-texel depth texture for the sun's shadows, found the driver refusing it";
    return complete;
}

void SceneRenderer::release() {
    for (auto& [mesh, gpu] : meshes_) {
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteVertexArrays(1, &gpu.vao);
    }
    meshes_.clear();
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
    for (unsigned p : {worldProgram_, skyProgram_, shadowProgram_, flashProgram_})
        if (p) glDeleteProgram(p);
    worldProgram_ = skyProgram_ = shadowProgram_ = flashProgram_ = 0;
    shadowFbo_ = shadowMap_ = instanceVbo_ = emptyVao_ = 0;
}

// Each triangle gets its own three vertices carrying its face normal, so every face is flat-shaded.
// A triangle wound against the mesh's own normals is turned round, so that its front faces the way
// they do and back faces can be culled.
const SceneRenderer::GpuMesh& SceneRenderer::upload(const std::shared_ptr<Mesh>& mesh) {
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
    // Where each triangle's vertices begin, for the parts' runs of triangles.
    std::vector<int> vertexAt;
    vertexAt.reserve(m.indices.size() / 3 + 1);
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        vertexAt.push_back(static_cast<int>(vertices.size()));
        std::uint32_t idx[3] = {m.indices[i], m.indices[i + 1], m.indices[i + 2]};
        if (idx[0] >= n || idx[1] >= n || idx[2] >= n) continue;
        glm::vec3 a = m.positions[idx[0]], b = m.positions[idx[1]], c = m.positions[idx[2]];
        glm::vec3 face = glm::cross(b - a, c - a);
        float len = glm::length(face);
        face = len > 0.0f ? face / len : glm::vec3(0, 1, 0);
        if (m.normals.size() == n) {
            glm::vec3 given = m.normals[idx[0]] + m.normals[idx[1]] + m.normals[idx[2]];
            if (glm::dot(face, given) < 0.0f) {
                face = -face;
                std::swap(idx[1], idx[2]);
            }
        }
        for (std::uint32_t k : idx)
            vertices.push_back({m.positions[k], face, m.colors.size() == n ? m.colors[k] : glm::vec4(1.0f)});
    }
    vertexAt.push_back(static_cast<int>(vertices.size()));
    auto run = [&vertexAt](std::uint32_t firstIndex, std::uint32_t count) {
        size_t first = std::min<size_t>(firstIndex / 3, vertexAt.size() - 1);
        size_t end = std::min<size_t>((firstIndex + count) / 3, vertexAt.size() - 1);
        return VertexRun{vertexAt[first], vertexAt[end] - vertexAt[first]};
    };
    GpuMesh gpu;
    for (const Mesh::Part& p : m.parts)
        gpu.parts.push_back({run(p.firstIndex, p.indexCount), run(p.coarseFirstIndex, p.coarseIndexCount)});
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
    for (unsigned a = kInstanceModel; a <= kInstanceColor; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    return meshes_.emplace(mesh.get(), std::move(gpu)).first->second;
}

// Every instance of the frame goes up in one buffer, in the order the passes draw them.
void SceneRenderer::uploadInstances(const DrawList& list) {
    instances_.clear();
    for (const std::vector<DrawBatch>* batches :
         {&list.casters, &list.opaque, &list.water, &list.transparent})
        for (const DrawBatch& b : *batches)
            instances_.insert(instances_.end(), b.instances.begin(), b.instances.end());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(DrawInstance)),
                 instances_.data(), GL_STREAM_DRAW);
}

// One draw call a batch; `next` is the batch's first instance in the frame's buffer.
void SceneRenderer::drawBatches(const std::vector<DrawBatch>& batches, unsigned program, size_t& next) {
    for (const DrawBatch& b : batches) {
        const GpuMesh& gpu = upload(b.mesh);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        size_t base = next * sizeof(DrawInstance);
        for (unsigned column = 0; column < 4; ++column)
            glVertexAttribPointer(
                kInstanceModel + column, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                reinterpret_cast<void*>(base + offsetof(DrawInstance, model) + column * sizeof(glm::vec4)));
        glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(DrawInstance),
                              reinterpret_cast<void*>(base + offsetof(DrawInstance, color)));
        glUniform1i(uniformAt(program, "uLit"), b.lit ? 1 : 0);
        // The view turns the engine's x right, y up, z ahead into GL's x right, y up, z behind, a
        // mirror: a front face, counter-clockwise about its normal, reaches the screen clockwise.
        // A mirrored model mirrors it back.
        glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        if (b.parts.empty()) {
            glDrawArraysInstanced(GL_TRIANGLES, 0, gpu.vertices, static_cast<int>(b.instances.size()));
            ++drawCalls_;
        } else {
            drawParts(gpu, b);
        }
        next += b.instances.size();
    }
    glFrontFace(GL_CCW);
}

// Runs of vertices that follow each other in the mesh go in one call.
void SceneRenderer::drawParts(const GpuMesh& gpu, const DrawBatch& batch) {
    const auto instances = static_cast<int>(batch.instances.size());
    VertexRun drawing;
    for (const PartSeen& seen : batch.parts) {
        if (seen.part >= gpu.parts.size()) continue;
        const GpuPart& part = gpu.parts[seen.part];
        const VertexRun next = seen.coarse && part.coarse.count > 0 ? part.coarse : part.fine;
        if (drawing.count > 0 && next.first != drawing.first + drawing.count) {
            glDrawArraysInstanced(GL_TRIANGLES, drawing.first, drawing.count, instances);
            ++drawCalls_;
            drawing.count = 0;
        }
        if (drawing.count == 0) drawing.first = next.first;
        drawing.count += next.count;
    }
    if (drawing.count > 0) {
        glDrawArraysInstanced(GL_TRIANGLES, drawing.first, drawing.count, instances);
        ++drawCalls_;
    }
}

void SceneRenderer::read(const Scene& scene, int width, int height, bool shadows) {
    float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    list_ = collectDrawList(scene, aspect, kTowardSun, kShadowMapSize);
    if (!shadows) list_.casters.clear();
    shadows_ = shadows;
    time_ = static_cast<float>(scene.runtime().time().time());
}

void SceneRenderer::draw(unsigned framebuffer, int width, int height) {
    const DrawList& list = list_;
    drawCalls_ = 0;
    glm::mat4 sun = shadowViewProjection(list.eye, list.forward, kTowardSun, kShadowMapSize);
    uploadInstances(list);
    size_t next = 0;
    if (list.hasCamera && shadows_) drawShadowMap(list, sun, next);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(list.sky.horizon.x, list.sky.horizon.y, list.sky.horizon.z, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!list.hasCamera) return;  // a menu without a camera shows only its UI over the clear colour

    // What is opaque leaves the target's alpha at 0; only the transparent pass writes it, which marks
    // where night vision's glowing animals are for the filter that follows.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    useWorldProgram(list, sun, time_);
    glUniform1i(uniformAt(worldProgram_, "uWater"), 0);
    drawBatches(list.opaque, worldProgram_, next);
    drawSky(list);  // after the opaque world, so only the pixels it left open are shaded

    glUseProgram(worldProgram_);  // its uniforms are as set above
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUniform1i(uniformAt(worldProgram_, "uWater"), 1);
    drawBatches(list.water, worldProgram_, next);

    // Seen from both sides: a glass pane or a glowing animal has no inside to hide.
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUniform1i(uniformAt(worldProgram_, "uWater"), 0);
    drawBatches(list.transparent, worldProgram_, next);

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    drawFlashes(list, height);
    // Left as the passes after it expect: the image filter and the UI draw flat, unculled.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
}

void SceneRenderer::drawShadowMap(const DrawList& list, const glm::mat4& sunViewProjection, size_t& next) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_CULL_FACE);  // both sides: a thin leaf or a roof casts its shadow either way up
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);  // keeps a lit face from shadowing itself
    glUseProgram(shadowProgram_);
    setMat4(shadowProgram_, "uViewProjection", sunViewProjection);
    drawBatches(list.casters, shadowProgram_, next);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// The sky lies on the far plane: the depth test passes only where nothing stands in front of it.
void SceneRenderer::drawSky(const DrawList& list) {
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    setMat4(skyProgram_, "uInverseViewProjection", glm::inverse(list.viewProjection));
    setVec3(skyProgram_, "uEye", list.eye);
    setVec3(skyProgram_, "uZenith", list.sky.zenith);
    setVec3(skyProgram_, "uHorizon", list.sky.horizon);
    setVec3(skyProgram_, "uGround", list.sky.ground);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++drawCalls_;
}

void SceneRenderer::useWorldProgram(const DrawList& list, const glm::mat4& sunViewProjection, float time) {
    unsigned p = worldProgram_;
    glUseProgram(p);
    setMat4(p, "uViewProjection", list.viewProjection);
    setMat4(p, "uShadowViewProjection", sunViewProjection);
    setVec3(p, "uTowardSun", glm::normalize(kTowardSun));
    setVec3(p, "uSunColor", list.sky.sunColor);
    setVec3(p, "uSkyAmbient", list.sky.skyAmbient);
    setVec3(p, "uGroundAmbient", list.sky.groundAmbient);
    setVec3(p, "uFogColor", list.sky.horizon);
    glUniform1f(uniformAt(p, "uFogDensity"), list.sky.fogDensity);
    setVec3(p, "uEye", list.eye);
    glUniform1f(uniformAt(p, "uTime"), time);
    glUniform1i(uniformAt(p, "uShadows"), shadows_ ? 1 : 0);
    glUniform1i(uniformAt(p, "uShadowMap"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    int flashes = std::min(static_cast<int>(list.flashes.size()), kMostFlashes);
    glUniform1i(uniformAt(p, "uFlashes"), flashes);
    if (flashes > 0)
        glUniform3fv(uniformAt(p, "uFlashPositions"), flashes, glm::value_ptr(list.flashes.front()));
}

// A bright round glow over each flash, added to what is behind it, as a point sprite that keeps
// its size in metres.
void SceneRenderer::drawFlashes(const DrawList& list, int height) {
    int flashes = std::min(static_cast<int>(list.flashes.size()), kMostFlashes);
    if (flashes == 0) return;
    glEnable(GL_PROGRAM_POINT_SIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(flashProgram_);
    setMat4(flashProgram_, "uViewProjection", list.viewProjection);
    glUniform1f(uniformAt(flashProgram_, "uPixelsPerMetre"), list.projection[1][1] * 0.5f * height);
    glUniform3fv(uniformAt(flashProgram_, "uFlashPositions"), flashes, glm::value_ptr(list.flashes.front()));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_POINTS, 0, flashes);
    ++drawCalls_;
    glDisable(GL_PROGRAM_POINT_SIZE);
}

}  // namespace ws
