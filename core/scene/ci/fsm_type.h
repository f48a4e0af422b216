/*
 * Numbers the intro's states; the machine receives these values as plain ints.
 */
#pragma once

namespace Client::Scene::CI {

enum class FSMType : int { Ready = 0, Play = 1 };

}  // namespace Client::Scene::CI
