#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/info/save_slot.h"

namespace Client::Info {

// The save store: every slot in one preferences entry, "_data_". The single instance registers itself on
// construction. Unreadable stored text is never overwritten silently: it is copied under
// "_data_.unreadable" (or a numbered variant) before anything replaces it.
class SaveSlotManager {
public:
    static constexpr std::string_view kDataKey = "_data_";
    static constexpr std::string_view kUnreadableKey = "_data_.unreadable";

    SaveSlotManager();
    ~SaveSlotManager();
    SaveSlotManager(const SaveSlotManager&) = delete;
    SaveSlotManager& operator=(const SaveSlotManager&) = delete;

    static SaveSlotManager* instance() { return instance_; }

    void Init() { inited_ = true; }
    void UnInit();
    // Reads "_data_" from engine::Preferences::Current().
    void Load();
    // Writes "_data_" and flushes the preferences; false when nothing was written (not loaded, no
    // preferences) or the flush failed.
    bool Save();

    SaveSlot& CreateSaveSlot();
    int GenerateID() { return ++id_count_; }
    void DestroySaveSlot(int unique_id);
    void SelectSaveSlot(int unique_id);

    int GetCountOfSaveSlot() const { return static_cast<int>(slot_list_.size()); }
    SaveSlot* GetSaveSlotByIndex(int index) const;
    SaveSlot* GetSaveSlotByUniqueID(int unique_id) const;

    bool isInited() const { return inited_; }
    bool isLoaded() const { return loaded_; }
    bool hasSaveSlot() const { return !slot_list_.empty(); }
    SaveSlot* selectedSaveSlot() const { return selected_slot_; }
    int idCount() const { return id_count_; }

    std::string gameInfoTextOfSelectSlot() const;
    void SetGameInfoTextOfSelectSlot(std::string text);
    std::string userInfoTextOfSelectSlot() const;
    void SetUserInfoTextOfSelectSlot(std::string text);

    // Keeps `text` under kUnreadableKey + suffix (a free numbered key when that one holds other text), logged.
    // Used for stored texts that a loader had to give up on.
    static void KeepUnreadable(std::string_view suffix, std::string_view text);

private:
    static inline SaveSlotManager* instance_ = nullptr;

    int id_count_ = 0;
    bool inited_ = false;
    bool loaded_ = false;
    std::vector<std::unique_ptr<SaveSlotImpl>> slot_list_;
    std::unordered_map<int, SaveSlotImpl*> slot_dict_;
    SaveSlotImpl* selected_slot_ = nullptr;
};

}  // namespace Client::Info
