/*
 * Owns the results of won deals and hands them out by index or by id. The objects live in a vector
 * of unique pointers while a map of plain pointers serves the lookup by id, so each creation and
 * removal has to update both.
 */
#include "table/records/game_result.h"

#include <algorithm>

namespace Client::Object {

GameResultManager::GameResultManager() {
    if (instance_ == nullptr) instance_ = this;
}

GameResultManager::~GameResultManager() {
    if (instance_ == this) instance_ = nullptr;
}

void GameResultManager::Init() {
    // A repeated Init drops the results still held.
    if (inited_) UnInit();
    inited_ = true;
}

void GameResultManager::UnInit() {
    DestroyGameResultAll();
    inited_ = false;
}

void GameResultManager::MoveFrame() {
    if (!inited_) return;
    for (auto& result : result_list_) result->MoveFrame();
}

GameResult& GameResultManager::CreateGameResult() {
    auto result = std::make_unique<GameResultImpl>(GenerateID());
    GameResultImpl* raw = result.get();
    result_list_.push_back(std::move(result));
    // raw stays valid after the move, since moving a unique_ptr leaves the object where it is.
    result_dict_[raw->uniqueID()] = raw;
    return *raw;
}

void GameResultManager::DestoryGameResult(int unique_id) {
    auto it = result_dict_.find(unique_id);
    if (it == result_dict_.end()) return;
    GameResultImpl* result = it->second;
    // The map entry goes first, so it is gone before its result is deleted.
    result_dict_.erase(it);
    std::erase_if(result_list_, [result](const auto& r) { return r.get() == result; });
}

void GameResultManager::DestroyGameResultAll() {
    result_dict_.clear();
    result_list_.clear();
}

GameResult* GameResultManager::GetGameResultByIndex(int index) const {
    if (index < 0 || index >= GetCountOfGameResult()) return nullptr;
    return result_list_[static_cast<size_t>(index)].get();
}

GameResult* GameResultManager::GetGameResultByUniqueID(int unique_id) const {
    auto it = result_dict_.find(unique_id);
    return it == result_dict_.end() ? nullptr : it->second;
}

}  // namespace Client::Object
