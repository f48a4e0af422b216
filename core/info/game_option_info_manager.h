/*
 * Declares the owner of the option records, which creates them from a fixed table, drives their
 * setup and teardown, and saves or loads them as one text. Two flags carry its state: Init and
 * UnInit switch inited_, while loaded_ tells whether the records hold loaded or default values.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/info/game_option_info.h"

namespace Client::Info {

// Registry of the option records and the options text. The single instance registers itself on
// construction.
class GameOptionInfoManager {
public:
    using Factory = std::function<std::unique_ptr<GameOptionInfo<>>()>;

    GameOptionInfoManager();
    ~GameOptionInfoManager();
    GameOptionInfoManager(const GameOptionInfoManager&) = delete;
    GameOptionInfoManager& operator=(const GameOptionInfoManager&) = delete;

    static GameOptionInfoManager* instance() { return instance_; }
    // The records by type.
    static const std::map<GameOptionType, Factory>& Registry();

    void Init();
    void UnInit();
    void ReInit();
    std::string SaveToJsonText() const;
    bool LoadFromJsonText(std::string_view text);
    void DefaultSetting();

    // T may be the record's interface or its class, as dynamic_cast can cross between its bases.
    // The result is null before the first Init, for a type without a record and for a T that does
    // not match. The manager keeps ownership.
    template <class T>
    T* GetGameInfoByGameOptionType(GameOptionType type) const {
        auto it = info_dict_.find(type);
        return it == info_dict_.end() ? nullptr : dynamic_cast<T*>(it->second);
    }

    bool isInited() const { return inited_; }
    bool isLoaded() const { return loaded_; }

private:
    static inline GameOptionInfoManager* instance_ = nullptr;

    bool inited_ = false;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameOptionInfo<>>> info_list_;
    // Points into info_list_, so entries stay valid as long as no record is removed there.
    std::map<GameOptionType, GameOptionInfo<>*> info_dict_;
};

}  // namespace Client::Info
