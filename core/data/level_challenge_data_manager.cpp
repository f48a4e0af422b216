/*
 * Builds level chapters from table rows and stores them by chapter_id, with the first and last
 * level taken as written, without checking their order.
 */
#include "core/data/level_challenge_data_manager.h"

namespace Client::Data::Definition {

LevelChallengeDataImpl::LevelChallengeDataImpl(const DefinitionRowReader& row) {
    chapter_id_ = row.GetInt("chapter_id");
    name_ = row.GetString("name");
    begin_level_ = row.GetInt("begin_level");
    end_level_ = row.GetInt("end_level");
}

// Frees the chapters, which ends the life of the pointers handed out.
void LevelChallengeDataManagerImpl::UnInit() {
    rows_.Clear();
    DefinitionData::UnInit();
}

void LevelChallengeDataManagerImpl::ParseItem(const DefinitionRowReader& row) {
    auto data = std::make_unique<LevelChallengeDataImpl>(row);
    // Must be read before the move below empties data.
    const int id = data->chapterID();
    if (!rows_.Add(std::move(data), id)) LogDuplicate("chapter_id", std::to_string(id));
}

}  // namespace Client::Data::Definition
