/*
 * Compares the object's own flag before writing it, and re-parents without keeping world
 * placement, then resets the local position, rotation and scale.
 */
#include "core/base/mono_cache.h"

namespace Client::Base {

void MonoCache::SetActive(bool state) {
    if (object().activeSelf() != state) object().SetActive(state);
}

void MonoCache::SetParent(engine::Object* parent) {
    object().SetParent(parent, false);
    transform().SetLocalPosition({});
    transform().SetLocalRotation(engine::Quaternion::Identity());
    transform().SetLocalScale({1.f, 1.f, 1.f});
}

}  // namespace Client::Base
