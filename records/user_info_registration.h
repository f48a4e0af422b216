#pragma once

namespace Client::Info::User {

// Registers every player-record manager with the player-records registry, once, before its Init.
void RegisterUserInfos();

}  // namespace Client::Info::User
