/*
 * Defines the option records in pairs: an interface with getters, setters and events, and a final
 * class that holds the values and converts them to JSON. Each class derives from GameOptionInfo of
 * its interface, so once InitInstance has run, instance() hands out the interface alone, without
 * the save and load calls. Loading and DefaultSetting bypass the setters and raise nothing, so
 * whoever shows an option must read the getters again after them.
 */
#pragma once

#include <string>

#include "core/data/definition_enums.h"
#include "core/info/game_option_info.h"
#include "core/info/scoring_type.h"
#include "engine/base/event.h"

// The five option records. Setters raise their event only when the value changes; the Klondike setters
// raise none.
namespace Client::Info {

// What users of the general switches see. Each event passes the new value, so a handler need not
// ask the getter.
class BaseGameOptionInfo {
public:
    virtual ~BaseGameOptionInfo() = default;
    virtual engine::Event<bool>& onChangeBgm() = 0;
    virtual engine::Event<bool>& onChangeFx() = 0;
    virtual engine::Event<bool>& onChangeVibration() = 0;
    virtual engine::Event<bool>& onChangeNotification() = 0;
    virtual engine::Event<bool>& onChangeLefthand() = 0;
    virtual bool isBgm() const = 0;
    virtual bool isFx() const = 0;
    virtual bool isVibration() const = 0;
    virtual bool isNotification() const = 0;
    virtual bool isLeftHand() const = 0;
    virtual void SetBgm(bool value) = 0;
    virtual void SetFx(bool value) = 0;
    virtual void SetViaration(bool value) = 0;
    virtual void SetNotification(bool value) = 0;
    virtual void SetLeftHand(bool value) = 0;
};

// Holds five independent switches, saved together under the name of GameOptionType::Base.
class BaseGameOptionInfoImpl final : public GameOptionInfo<BaseGameOptionInfo> {
public:
    // Fixes both the record's place in the manager's dictionary and its key in the saved text, so
    // no two records may return the same type.
    GameOptionType gameOptionType() const override { return GameOptionType::Base; }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    // Writes the fields without Change, so handlers are not told.
    void DefaultSetting() override;

    // The events are members, so the references are good for as long as the record lives. UnInit
    // of the manager does not destroy them.
    engine::Event<bool>& onChangeBgm() override { return on_change_bgm_; }
    engine::Event<bool>& onChangeFx() override { return on_change_fx_; }
    engine::Event<bool>& onChangeVibration() override { return on_change_vibration_; }
    engine::Event<bool>& onChangeNotification() override { return on_change_notification_; }
    engine::Event<bool>& onChangeLefthand() override { return on_change_lefthand_; }
    bool isBgm() const override { return bgm_; }
    bool isFx() const override { return fx_; }
    bool isVibration() const override { return vibration_; }
    bool isNotification() const override { return notification_; }
    bool isLeftHand() const override { return left_hand_; }
    // The setters share Change and differ only in the field and event they pair; a wrong pairing
    // would compile, since all have the same types.
    void SetBgm(bool value) override { Change(bgm_, value, on_change_bgm_); }
    void SetFx(bool value) override { Change(fx_, value, on_change_fx_); }
    void SetViaration(bool value) override { Change(vibration_, value, on_change_vibration_); }
    void SetNotification(bool value) override { Change(notification_, value, on_change_notification_); }
    void SetLeftHand(bool value) override { Change(left_hand_, value, on_change_lefthand_); }

private:
    // Stores first and raises second, so a handler that reads the getter sees the new value.
    // Setting true on a field that is true raises nothing, which also ends a cycle in which a
    // handler sets the same value back.
    static void Change(bool& field, bool value, const engine::Event<bool>& event) {
        if (field == value) return;
        field = value;
        event.Raise(value);
    }

    bool bgm_ = true;
    bool fx_ = true;
    bool vibration_ = true;
    bool notification_ = false;
    bool left_hand_ = false;
    engine::Event<bool> on_change_bgm_;
    engine::Event<bool> on_change_fx_;
    engine::Event<bool> on_change_vibration_;
    engine::Event<bool> on_change_notification_;
    engine::Event<bool> on_change_lefthand_;
};

// The language travels as plain text, so the interface puts no limit on what may be set.
class LocalizationGameOptionInfo {
public:
    virtual ~LocalizationGameOptionInfo() = default;
    virtual engine::Event<const std::string&>& onChangeLanguage() = 0;
    virtual const std::string& language() const = 0;
    virtual void SetLanguage(const std::string& language) = 0;
};

// Keeps the chosen language only. Applying it to the screens is left to whoever handles the event.
class LocalizationGameOptionInfoImpl final : public GameOptionInfo<LocalizationGameOptionInfo> {
public:
    GameOptionType gameOptionType() const override { return GameOptionType::Localization; }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    // The localisation service's current language.
    void DefaultSetting() override;

    engine::Event<const std::string&>& onChangeLanguage() override { return on_change_language_; }
    // Refers to the live member, so the text changes with the next SetLanguage. Copy it to keep
    // the old one.
    const std::string& language() const override { return language_; }
    void SetLanguage(const std::string& language) override;

private:
    // Empty in a new record until a load, DefaultSetting or SetLanguage fills it.
    std::string language_;
    engine::Event<const std::string&> on_change_language_;
};

// The suit choice as its users see it; the event passes the new type.
class SpiderOptionInfo {
public:
    virtual ~SpiderOptionInfo() = default;
    virtual engine::Event<Data::Definition::SpiderSuitType>& onChangeSuitType() = 0;
    virtual Data::Definition::SpiderSuitType spiderSuitType() const = 0;
    virtual void SetSpirderSuitType(Data::Definition::SpiderSuitType type) = 0;
};

// Holds one enum value, written by name and checked against a list when loaded.
class SpiderOptionInfoImpl final : public GameOptionInfo<SpiderOptionInfo> {
public:
    using SpiderSuitType = Data::Definition::SpiderSuitType;

    GameOptionType gameOptionType() const override { return GameOptionType::Spider; }
    std::optional<SavedJson> SaveToJsonData() const override;
    // Only Suit_1, Suit_2 and Suit_4 load; any other text keeps the current value, with an error line.
    bool LoadFromJsonData(const LoadedJson* json) override;
    // Matches the initializer of the field, so a reset equals a new record. Raises nothing.
    void DefaultSetting() override { spider_suit_type_ = SpiderSuitType::Suit_1; }

    engine::Event<SpiderSuitType>& onChangeSuitType() override { return on_change_suit_type_; }
    SpiderSuitType spiderSuitType() const override { return spider_suit_type_; }
    // Stores the type before raising, and does neither when it is unchanged.
    void SetSpirderSuitType(SpiderSuitType type) override;

private:
    SpiderSuitType spider_suit_type_ = SpiderSuitType::Suit_1;
    engine::Event<SpiderSuitType> on_change_suit_type_;
};

// A single switch with its event, which passes the new value.
class FreeCellOptionInfo {
public:
    virtual ~FreeCellOptionInfo() = default;
    virtual engine::Event<bool>& onChangeAutomovable() = 0;
    virtual bool isAutoMovable() const = 0;
    virtual void SetAutomovable(bool value) = 0;
};

// Follows the pattern of the other records with one boolean, on by default both here and in
// DefaultSetting.
class FreeCellOptionInfoImpl final : public GameOptionInfo<FreeCellOptionInfo> {
public:
    GameOptionType gameOptionType() const override { return GameOptionType::FreeCell; }
    std::optional<SavedJson> SaveToJsonData() const override;
    bool LoadFromJsonData(const LoadedJson* json) override;
    void DefaultSetting() override { auto_movable_ = true; }

    engine::Event<bool>& onChangeAutomovable() override { return on_change_automovable_; }
    bool isAutoMovable() const override { return auto_movable_; }
    // Setting the current value again does nothing and raises nothing.
    void SetAutomovable(bool value) override;

private:
    bool auto_movable_ = true;
    engine::Event<bool> on_change_automovable_;
};

// Its setters are silent, so a change is noticed only by reading the getters when the value is
// needed.
class KlondikeOptionInfo {
public:
    virtual ~KlondikeOptionInfo() = default;
    // Never raised.
    virtual engine::Event<bool>& onChangeAutomovable() = 0;
    virtual ScoringType scoringType() const = 0;
    virtual bool isThreeDrawMode() const = 0;
    virtual bool isAutoHint() const = 0;
    virtual void SetScoringType(ScoringType type) = 0;
    virtual void SetThreeDrawMode(bool value) = 0;
    virtual void SetAutoHint(bool value) = 0;
};

// Holds the scoring type by name and two switches. Each is loaded on its own, so a bad one leaves
// the other two unaffected.
class KlondikeOptionInfoImpl final : public GameOptionInfo<KlondikeOptionInfo> {
public:
    GameOptionType gameOptionType() const override { return GameOptionType::Klondike; }
    std::optional<SavedJson> SaveToJsonData() const override;
    // Only Normal, Vegas and VegasAcc load as the scoring type; anything else keeps the current value.
    bool LoadFromJsonData(const LoadedJson* json) override;
    // Normal scoring with both switches off, as in a new record.
    void DefaultSetting() override;

    engine::Event<bool>& onChangeAutomovable() override { return on_change_automovable_; }
    ScoringType scoringType() const override { return scoring_type_; }
    bool isThreeDrawMode() const override { return three_draw_mode_; }
    bool isAutoHint() const override { return auto_hint_; }
    // Plain assignments: no comparison and no event, unlike the setters of the other records.
    void SetScoringType(ScoringType type) override { scoring_type_ = type; }
    void SetThreeDrawMode(bool value) override { three_draw_mode_ = value; }
    void SetAutoHint(bool value) override { auto_hint_ = value; }

private:
    ScoringType scoring_type_ = ScoringType::Normal;
    bool three_draw_mode_ = false;
    bool auto_hint_ = false;
    // Exists to satisfy the interface; subscribing is possible but brings no calls.
    engine::Event<bool> on_change_automovable_;
};

}  // namespace Client::Info
