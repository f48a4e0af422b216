/*
 * Turns each avatar definition row into an AvatarDataImpl and stores it under its avatar ID.
 */
#include "core/data/avatar_data_manager.h"

namespace Client::Data::Definition {

AvatarDataImpl::AvatarDataImpl(const DefinitionRowReader& row) {
    avatar_id_ = row.GetInt("avatar_id");
    first_review_clear_count_ = row.GetInt("first_review_clear_count");
    review_play_count_ = row.GetInt("review_play_count");
    name_ = row.GetString("name");
    description_ = row.GetString("description");
}

void AvatarDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void AvatarDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<AvatarDataImpl>(row);
    const int id = data->avatarID();
    // Add returns false for an ID that is already taken, and the log then names the column and the
    // ID.
    if (!rows_.Add(std::move(data), id)) LogDuplicate("avatar_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
