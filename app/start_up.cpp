/*
 * Brings the game up once and saves it on pause and quit, driven by hooks that the constructor
 * hands to MainManager. Run builds the definition tables, then the save slot, then the option,
 * user and game registries, and reads the options out of the selected slot's text. Option handlers
 * are attached after that load; from then on a changed option travels through its handler to the
 * sound manager, the agents, the localisation or the table layout. The registries live as long as
 * this object, and the hooks point back into it, so it must outlive their use.
 */
#include "app/start_up.h"

#include <string>

#include "core/base/game_sound_manager.h"
#include "core/base/program_settings.h"
#include "core/base/trace.h"
#include "core/data/definition_data.h"
#include "core/data/definition_data_manager.h"
#include "core/info/game_option_info_manager.h"
#include "core/info/option_infos.h"
#include "core/info/save_slot_manager.h"
#include "core/info/user_info_manager.h"
#include "core/scene/main/main_manager.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "engine/world.h"
#include "records/game_manager.h"
#include "records/user_info_registration.h"
#include "rule/event_agent.h"
#include "rule/logic_agent.h"
#include "table/records/game_info_manager.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"

namespace app {

namespace {

constexpr std::string_view kCategory = "startup";
constexpr int kFrameRate = 60;

// Searches the enum's entries for the value and falls back to its number, so a type without an
// entry still gets a usable trace line, such as "table 250".
std::string TableName(Client::Data::DefinitionDataKindType type) {
    for (const auto& [kind, name] : EnumEntries(type)) {
        if (kind == type) return std::string(name);
    }
    return std::to_string(static_cast<int>(type));
}

// With no event agent the status is dropped, not queued for later.
void SendAppStatus(std::string_view status) {
    if (auto* agent = Client::Rule::EventAgent::instance()) agent->SendAppStatus(status);
}

// May return null, so callers test the result at the moment of use.
Client::Base::GameSoundManager* Sound() { return Client::Base::GameSoundManager::instance(); }

void ApplyLanguage(const std::string& language) {
    auto* localization = engine::Localization::Current();
    if (!localization) {
        engine::Log::Warn(kCategory, "no localisation service; language \"" + language + "\" is not applied");
        return;
    }
    localization->SetCurrentLanguage(language);  // an unknown one is logged and the current one stays
}

}  // namespace

// Only stores the hooks; no table or slot is loaded until MainManager calls start_up. The lambdas
// capture this, which is why the class is not copyable and why the destructor has to replace them.
StartUp::StartUp() {
    using Client::Scene::Main::MainManager;
    MainManager::SetLifecycle({
        .start_up = [this](MainManager& manager) {
            // Set here because Run has no world to reach the time settings through.
            manager.object().world().time().SetTargetFrameRate(kFrameRate);
            Run();
            // A game manager that already exists is kept. The call after this block dereferences
            // Instance() without a test, so CreateObject must have registered the new one by the
            // time it returns.
            if (!Halvane::Common::GameManager::Instance()) {
                Halvane::Common::GameManager::CreateObject(manager.object().world());
            }
            Halvane::Common::GameManager::Instance()->SetDevMode(Client::Base::ProgramSettings::Current().dev.mode);
        },
        .pause = [this](MainManager&, bool paused) { OnPause(paused); },
        .quit = [this](MainManager&) { OnQuit(); },
    });
}

// The hooks go first, so no pause or quit can reach members that are being torn down. The managers
// then go in the reverse of the order Run created them; if Run never ran, the pointers are null
// and the resets do nothing.
StartUp::~StartUp() {
    Client::Scene::Main::MainManager::SetLifecycle({});
    game_infos_.reset();
    user_infos_.reset();
    options_.reset();
    save_slots_.reset();
    definition_data_.reset();
}

void StartUp::Run() {
    // The flag is set before any work, so a repeated call keeps the existing managers and does not
    // add the option handlers a second time.
    if (started_) return;
    started_ = true;
    if (auto* application = engine::Application::Current()) application->SetScreenNeverSleeps(true);
    if (auto* input = engine::Input::Current()) input->SetMultiTouchEnabled(false);

    definition_data_ = std::make_unique<Client::Data::DefinitionDataManager>();
    definition_data_->Init();
    definition_data_->Load();
    for (const auto& table : definition_data_->definitionDataList()) {
        Client::Base::Trace::Write("table " + TableName(table->type()) + ": " +
                                   std::to_string(table->GetCountOfRows()) + " rows");
    }
    // Runs after the row counts are traced, so the trace holds them whatever the check finds.
    definition_data_->CheckRequiredTables();

    save_slots_ = std::make_unique<Client::Info::SaveSlotManager>();
    save_slots_->Init();
    save_slots_->Load();
    if (!save_slots_->hasSaveSlot()) {
        save_slots_->CreateSaveSlot();
        Client::Base::Trace::Write("slot created");
    } else {
        Client::Base::Trace::Write("slot loaded");
    }
    // Having a slot does not imply that one is selected, so this is tested separately, after both
    // the create and the load path.
    if (!save_slots_->selectedSaveSlot()) {
        engine::Log::Error(kCategory, "no save slot is selected; creating one");
        save_slots_->CreateSaveSlot();
    }

    options_ = std::make_unique<Client::Info::GameOptionInfoManager>();
    options_->Init();
    Client::Info::User::RegisterUserInfos();
    user_infos_ = std::make_unique<Client::Info::UserInfoManager>();
    user_infos_->Init();
    game_infos_ = std::make_unique<Client::Info::GameInfoManager>();
    game_infos_->Init();

    // Loading comes before subscribing, so none of the handlers below can fire for values set
    // during the load. ApplyOptions then pushes the loaded values itself.
    LoadOptions();
    SubscribeOptionHandlers();
    ApplyOptions();
}

// A missing slot is treated like an empty text. When the text is refused the defaults are used,
// and only a non-empty text is first handed to KeepUnreadable, since an empty one holds nothing to
// keep.
void StartUp::LoadOptions() {
    Client::Info::SaveSlot* slot = save_slots_->selectedSaveSlot();
    const std::string text = slot ? slot->optionInfoText() : std::string();
    if (!options_->LoadFromJsonText(text)) {
        if (!text.empty()) Client::Info::SaveSlotManager::KeepUnreadable(".option_info", text);
        options_->DefaultSetting();
        Client::Base::Trace::Write("default options: " + options_->SaveToJsonText());
    } else {
        Client::Base::Trace::Write("options: " + options_->SaveToJsonText());
    }
}

// The handlers capture nothing and look their target up on each change, so a sound manager or
// agent created after start-up is still found, and one that is absent is skipped.
void StartUp::SubscribeOptionHandlers() {
    using Client::Info::GameOptionType;
    if (auto* base = options_->GetGameInfoByGameOptionType<Client::Info::BaseGameOptionInfo>(GameOptionType::Base)) {
        base->onChangeBgm().Add([](bool enable) {
            if (auto* sound = Sound()) sound->PlayBgm(enable);
        });
        base->onChangeFx().Add([](bool enable) {
            if (auto* sound = Sound()) sound->EnableFxSound(enable);
        });
        base->onChangeVibration().Add([](bool) {});  // read where a vibration happens
        base->onChangeNotification().Add([](bool enable) {
            if (auto* agent = Client::Rule::LogicAgent::instance()) agent->UseLocalPush(enable);
        });
        base->onChangeLefthand().Add([](bool enable) { ChangeLeftHandLayout(enable); });
    } else {
        engine::Log::Error(kCategory, "no base option record; option changes are not applied");
    }
    if (auto* local = options_->GetGameInfoByGameOptionType<Client::Info::LocalizationGameOptionInfo>(
            GameOptionType::Localization)) {
        local->onChangeLanguage().Add([](const std::string& language) { ApplyLanguage(language); });
    }
}

// Pushes sound and language only; vibration, notification and left-hand values are not sent
// anywhere at start-up.
void StartUp::ApplyOptions() {
    using Client::Info::GameOptionType;
    if (auto* base = options_->GetGameInfoByGameOptionType<Client::Info::BaseGameOptionInfo>(GameOptionType::Base)) {
        if (auto* sound = Sound()) {
            sound->PlayBgm(base->isBgm());
            sound->EnableFxSound(base->isFx());
        }
    }
    if (auto* local = options_->GetGameInfoByGameOptionType<Client::Info::LocalizationGameOptionInfo>(
            GameOptionType::Localization)) {
        ApplyLanguage(local->language());
    }
}

void StartUp::ChangeLeftHandLayout(bool enable) {
    // The table's registries exist only while the game scene is loaded; without them there is nothing to mirror.
    auto* groups = Client::Object::SlotGroupManager::instance();
    auto* slots = Client::Object::SlotManager::instance();
    // Both are tested before either is changed, so the groups cannot be mirrored while the piles
    // keep the old layout.
    if (!groups || !slots) return;
    groups->ChangeLeftMode(enable);
    slots->ChangeLeftMode(enable);
}

// Saves on the way to the background because a mobile system may end a paused app without a quit
// call. Notifications are registered after the save, whatever it returned.
void StartUp::OnPause(bool paused) {
    if (!paused) {
        SendAppStatus("foreground");
        return;
    }
    SendAppStatus("background");
    SaveSelectedSlot();
    if (auto* agent = Client::Rule::LogicAgent::instance()) agent->RegistLocalPush();
}

void StartUp::OnQuit() {
    SendAppStatus("exit_back");
    SaveSelectedSlot();
}

// Uses no member of this class: the work and the result are those of the game manager's static
// Save.
bool StartUp::SaveSelectedSlot() {
    return Halvane::Common::GameManager::Save(Halvane::Common::GameManager::SaveScope::TextsAndGameInProfile);
}

}  // namespace app
