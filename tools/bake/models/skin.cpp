/*
 * Gives each corner up to four joints and weights, so that it moves with the bones near it.
 * BindToBones resolves the names through FindBone, which also enters new joints in the model's
 * list, and then Weigh shares out each corner. Positions are compared in the model's space, so the
 * triangles must already be there.
 */
#include "bake/models/skin.h"

#include "bake/models/statement.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace quellora::bake {
namespace {

/// How sharply a bone's pull falls with distance: a joint bends over about the limb's thickness.
constexpr float kFalloff = 6;
// With the falloff above, a bone more than about 1.6 times as far away as the nearest is left out.
constexpr float kLeastShare = 0.06f;

struct Bone {
    int joint;
    glm::vec3 from;
    glm::vec3 to;

    float Pull(glm::vec3 point) const {
        const glm::vec3 along = to - from;
        const float t = std::clamp(glm::dot(point - from, along) / std::max(glm::dot(along, along), 1e-8f), 0.0f, 1.0f);
        // The floor keeps the pull finite for a corner that lies on the bone.
        return std::pow(std::max(glm::distance(point, from + along * t), 1e-3f), -kFalloff);
    }
};

Bone FindBone(const std::string& name, Model& model) {
    const auto node = std::ranges::find(model.nodes, name, &ModelNode::name);
    if (node == model.nodes.end())
        throw std::invalid_argument(fmt::format("the bone '{}' is not an earlier node", name));
    const int index = static_cast<int>(node - model.nodes.begin());
    const auto child = std::ranges::find(model.nodes, index, &ModelNode::parent);
    const int joint = static_cast<int>(std::ranges::find(model.bones, index) - model.bones.begin());
    if (joint == std::ssize(model.bones)) model.bones.push_back(index);
    // A node without a child so far acts as a single point.
    return {joint, node->toModel[3], (child == model.nodes.end() ? node : child)->toModel[3]};
}

void Weigh(Corner& corner, const std::vector<Bone>& bones) {
    std::vector<std::pair<float, int>> pulls;
    for (const Bone& bone : bones) pulls.emplace_back(bone.Pull(corner.position), bone.joint);
    std::ranges::sort(pulls, std::greater());
    for (int i = 0; i < 4 && i < std::ssize(pulls) && pulls[i].first >= pulls[0].first * kLeastShare; ++i) {
        corner.weights[i] = pulls[i].first;
        corner.joints[i] = static_cast<std::uint8_t>(pulls[i].second);
    }
    // Makes the weights add up to 1. Unused slots are summed too, so corners must arrive with
    // weights of 0.
    corner.weights /= glm::dot(corner.weights, glm::vec4(1));
}

} // namespace

void BindToBones(Triangles& triangles, std::string_view bones, Model& model) {
    std::vector<Bone> found;
    for (const std::string& name : SplitWords(bones, '+')) found.push_back(FindBone(name, model));
    if (found.empty()) throw std::invalid_argument("'bone' needs a name");
    for (Triangle& triangle : triangles) {
        for (Corner& corner : triangle) Weigh(corner, found);
    }
}

} // namespace quellora::bake
