// The view volume as six planes taken from a view-projection matrix, and the test that keeps an
// object's bounding sphere when any part of it may be seen.
#pragma once

#include <array>
#include <glm/glm.hpp>

namespace ws {

class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere lies wholly outside one of the planes.
    bool sees(glm::vec3 centre, float radius) const;

private:
    std::array<glm::vec4, 6> planes_;  // xyz the inward normal, w the offset; normalized
};

}  // namespace ws
