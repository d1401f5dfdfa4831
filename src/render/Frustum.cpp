// Planes from the rows of the view-projection matrix: a point is inside when -w <= x, y, z <= w in
// clip space, which gives one plane for each side.
#include "render/Frustum.h"

namespace ws {

Frustum::Frustum(const glm::mat4& m) {
    glm::vec4 row[4];
    for (int i = 0; i < 4; ++i)
        row[i] = glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[axis * 2] = row[3] + row[axis];
        planes_[axis * 2 + 1] = row[3] - row[axis];
    }
    for (glm::vec4& p : planes_)
        p /= glm::length(glm::vec3(p));
}

bool Frustum::sees(glm::vec3 centre, float radius) const {
    for (const glm::vec4& p : planes_)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace ws
