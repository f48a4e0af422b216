#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/program.h"
#include "app/stand_in_services.h"
#include "core/base/trace.h"
#include "core/info/save_slot_manager.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/headless/headless_platform.h"
#include "engine/platform.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "logic/engine_context.h"
#include "logic/logic_manager.h"
#include "logic/unseeded_random.h"
#include "records/avatar_info_manager.h"
#include "rule/card_action_system.h"
#include "rule/spider/game_rule_spider.h"
#include "rule/spider/ready_state.h"
#include "scenes/game/game_scene_builder.h"
#include "services/ads_sdk_stand_in.h"
#include "services/review.h"
#include "services/service_environment.h"
#include "table/card.h"
#include "table/card_manager.h"
#include "table/slot.h"
#include "table/slot_group.h"
#include "table/slot_group_manager.h"
#include "table/slot_manager.h"
#include "tests/engine/test_folder.h"
#include "scenes/game/fsm/game_play_state.h"
#include "ui/daily_challenge_popup_ui.h"
#include "ui/month_grid.h"
#include "ui/terms_popup_ui.h"
#include "ui/timed_popup_ui.h"
#include "ui/ui_manager.h"

namespace app::testing {

// One step of the engine's auto player: a deal, or the run headed by `key_card_uid` onto a pile.
struct AutoStep {
    bool deal = false;
    int key_card_uid = 0;
    int target_slot_uid = 0;
};

// The program as the window runs it, on the headless back end, with the application's trace lines
// kept per frame. Input goes in as pointer events through the platform, as a mouse would.
class GameFlow : public ::testing::Test {
protected:
    static constexpr uint64_t kLogicSeed = 20261227;
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    struct Line {
        uint64_t frame;
        std::string text;
    };

    // The logic engine draws deals and the auto player's choices from its unseeded generator; a fixed
    // seed makes every run play the same deals. Set once per process, so a restart draws on.
    GameFlow() { PJ::EngineContext::Default().SetUnseeded(std::make_unique<PJ::Base::UnseededRandomImpl>(kLogicSeed)); }
    ~GameFlow() override { Stop(); }

    ProgramOptions Options() const {
        ProgramOptions options;
        options.headless = true;
        options.width = kWidth;
        options.height = kHeight;
        options.data_dir = dir_;
        options.resource_dir = SPIDER_RESOURCE_DIR;
        return options;
    }

    // A new run on the same data folder.
    void Boot(ProgramOptions options) {
        Stop();
        lines_.clear();
        auto platform = std::make_unique<engine::headless::HeadlessPlatform>(kWidth, kHeight);
        platform_ = platform.get();
        program_ = std::make_unique<Program>(options, std::move(platform));
        ASSERT_TRUE(program_->ok());
        Client::Base::Trace::SetSink([this](std::string_view line) {
            lines_.push_back(Line{program_->engine().currentFrame(), std::string(line)});
        });
        ASSERT_TRUE(program_->Start());
    }
    void Boot() { Boot(Options()); }
    // Ends the run without the quit save, as a killed process would.
    void Stop() {
        Client::Base::Trace::SetSink(nullptr);
        program_.reset();
        platform_ = nullptr;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) program_->engine().Step();
    }
    uint64_t frame() const { return program_->engine().world().time().frameCount(); }
    bool StepUntilLine(const std::string& text, int max_frames) {
        for (int i = 0; i < max_frames; ++i) {
            if (Has(text)) return true;
            Step();
        }
        return Has(text);
    }
    template <class F>
    bool StepUntil(F done, int max_frames) {
        for (int i = 0; i < max_frames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    bool Has(const std::string& text) const { return !FramesOf(text).empty(); }
    std::vector<uint64_t> FramesOf(const std::string& text) const {
        std::vector<uint64_t> out;
        for (const Line& l : lines_)
            if (l.text == text) out.push_back(l.frame);
        return out;
    }
    // The frame of the first line, 0 when none.
    uint64_t First(const std::string& text) const {
        const auto frames = FramesOf(text);
        return frames.empty() ? 0 : frames.front();
    }
    uint64_t Last(const std::string& text) const {
        const auto frames = FramesOf(text);
        return frames.empty() ? 0 : frames.back();
    }
    // Lines that start with `prefix`, in order.
    std::vector<std::string> LinesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const Line& l : lines_)
            if (l.text.rfind(prefix, 0) == 0) out.push_back(l.text);
        return out;
    }
    size_t IndexOf(const std::string& text, size_t from = 0) const {
        for (size_t i = from; i < lines_.size(); ++i)
            if (lines_[i].text == text) return i;
        return lines_.size();
    }

    // Analytics events of that name in the run's JSON-lines file.
    int CountEvents(const std::string& name) const {
        std::ifstream in(dir_ / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (json.is_object() && (json.value("name", "") == name || json.value("event", "") == name)) ++count;
        }
        return count;
    }

    // Events of that name whose parameter `key` holds the text `value`.
    int CountEvents(const std::string& name, const std::string& key, const std::string& value) const {
        std::ifstream in(dir_ / "analytics.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            const auto json = nlohmann::json::parse(line, nullptr, false);
            if (!json.is_object() || json.value("name", "") != name || !json.contains("params")) continue;
            for (const auto& param : json["params"]) {
                if (param.is_array() && param.size() == 2 && param[0] == key && param[1] == value) ++count;
            }
        }
        return count;
    }

    // The player records as the selected slot holds them.
    static nlohmann::json SavedRecords() {
        const auto* slots = Client::Info::SaveSlotManager::instance();
        const auto* slot = slots ? slots->selectedSaveSlot() : nullptr;
        return slot ? nlohmann::json::parse(slot->userInfoText(), nullptr, false) : nlohmann::json();
    }
    // Quits as the window's close does (the quit save), then ends the run.
    void QuitAndStop() {
        Push(engine::PlatformEvent::QuitRequest(engine::QuitSource::WindowClose));
        Step(3);
        Stop();
    }

    // Opens the games menu through the game page's handler and presses its button `name`.
    void FromGamesMenu(const std::string& name) {
        auto* state = Client::Scene::Game::FSM::GamePlayState::instance();
        ASSERT_NE(state, nullptr);
        state->OnGames();
        Step();
        TapPopupNode(Client::UI::PopupUIType::Games, name);
        Step();
    }

    // The services' stand-ins of this run (none before Boot).
    static PJ::Helper::AdsSdkStandIn* AdsStandIn() {
        return dynamic_cast<PJ::Helper::AdsSdkStandIn*>(PJ::Helper::ServiceEnvironment::Current().ads.get());
    }
    static PJ::Helper::ReviewSdkStandIn* ReviewStandIn() {
        return dynamic_cast<PJ::Helper::ReviewSdkStandIn*>(PJ::Helper::ServiceEnvironment::Current().review.get());
    }

    // The next frame kept as a test artifact, artifacts/<name>.png.
    bool Shot(const std::string& name) {
        Step();
        const auto file = std::filesystem::current_path() / "artifacts" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        return program_->Screenshot(file);
    }

    // --- input ----------------------------------------------------------------------------------

    void Push(const engine::PlatformEvent& event) { platform_->Push(event); }
    void Tap(engine::Vector2 p) {
        Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Down, p));
        Step();
        Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Up, p));
        Step();
    }
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps) {
        Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Down, from));
        Step();
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Move, from + (to - from) * t));
            Step();
        }
        Push(engine::PlatformEvent::Pointer(engine::PointerEvent::Type::Up, to));
        Step();
    }
    void Back() {
        Push(engine::PlatformEvent::BackKey());
        Step();
    }

    template <class T = Client::UI::PopupUI>
    T* Popup(Client::UI::PopupUIType type) const {
        auto* popups = Client::UI::PopupUIManager::instance();
        return popups ? dynamic_cast<T*>(popups->GetPopupUIByType(type)) : nullptr;
    }
    bool IsOpen(Client::UI::PopupUIType type) const {
        auto* popups = Client::UI::PopupUIManager::instance();
        return popups && popups->IsOpenedPopupUIByType(type);
    }
    // The screen centre of a shown node named `name` under the popup.
    std::optional<engine::Vector2> NodeCentre(const engine::Object& root, const std::string& name) const {
        for (size_t i = 0; i < root.childCount(); ++i) {
            const engine::Object* child = root.child(i);
            if (!child->activeSelf()) continue;  // the other orientation's layout
            if (child->name() == name) {
                if (auto* rect = child->GetComponent<engine::RectTransform>()) return rect->screenRect().center();
            }
            if (auto found = NodeCentre(*child, name)) return found;
        }
        return std::nullopt;
    }
    // A click on the centre of `object`.
    void TapObject(const engine::Object* object) {
        ASSERT_NE(object, nullptr);
        const auto* rect = object->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        Tap(rect->screenRect().center());
    }
    // The terms popup: both toggles on, then the live agree button. Agree is raised half a second
    // after the press.
    void AgreeTerms() {
        auto* terms = Popup<Client::UI::TermsPopupUI>(Client::UI::PopupUIType::Terms);
        ASSERT_NE(terms, nullptr);
        TapObject(&terms->termsUI()->agreeCheck()->object());
        TapObject(&terms->privacyUI()->agreeCheck()->object());
        ASSERT_TRUE(terms->agreeButtonUI()->isLive());
        TapObject(terms->agreeButtonUI()->gameObject().FindChild("Live"));
        ASSERT_TRUE(StepUntilLine("Title terms agreed", 60));
    }

    // A click on the node named `name` under the popup.
    void TapPopupNode(Client::UI::PopupUIType type, const std::string& name) {
        auto* popup = Popup<Client::UI::PopupUI>(type);
        ASSERT_NE(popup, nullptr);
        const auto at = NodeCentre(popup->object(), name);
        ASSERT_TRUE(at.has_value());
        Tap(*at);
    }

    // The open daily calendar's cell of `day`, its month paged to with the arrows; none when the
    // calendar is not open or the day has no cell.
    Client::UI::DailyChallenge_CalendarDayUI* DailyCell(const Client::Info::DateTime& day) {
        using Client::UI::PopupUIType;
        auto* daily = Popup<Client::UI::DailyChallengePopupUI>(PopupUIType::DailyChallenge);
        if (!daily || !daily->activedUI()) return nullptr;
        const Client::UI::DailyChallenge_OrientationUI* layout = daily->activedUI();
        for (int i = 0; i < 240; ++i) {
            const Client::Info::DateTime shown = layout->selectMonthUI()->selectMonth();
            if (shown == day.FirstOfMonth()) break;
            const auto at = NodeCentre(daily->object(), shown < day ? "Next" : "Prev");
            if (!at) return nullptr;
            Tap(*at);
        }
        const auto cell = Client::UI::MonthGrid(day).CellOfDate(day);
        return cell ? layout->calendarUI()->Cell(static_cast<size_t>(*cell)) : nullptr;
    }
    // Picks `day` on the open daily calendar and presses its play or play-again button.
    void PlayDailyDay(const Client::Info::DateTime& day) {
        using Client::UI::PopupUIType;
        Client::UI::DailyChallenge_CalendarDayUI* cell = DailyCell(day);
        ASSERT_NE(cell, nullptr);
        TapObject(&cell->gameObject());
        auto* daily = Popup<Client::UI::DailyChallengePopupUI>(PopupUIType::DailyChallenge);
        ASSERT_EQ(daily->selectedDayTime(), day.Date());
        const auto play = NodeCentre(daily->object(), "Play");
        const auto replay = NodeCentre(daily->object(), "Replay");
        ASSERT_TRUE(play || replay) << "the day's deal is in progress";
        Tap(play ? *play : *replay);
    }

    // Through the start-up and the terms to the first deal's Play.
    void AgreeToPlay(int seed = 1) {
        ASSERT_TRUE(StepUntilLine("Title terms shown", 200));
        ASSERT_NE(rule(), nullptr);
        rule()->SelectGameSeed(seed);
        AgreeTerms();
        ASSERT_TRUE(StepUntilLine("Play enter Play", 20));
    }

    // --- the table ------------------------------------------------------------------------------

    static Client::Scene::Game::GameTable Table() {
        Client::Scene::Game::GameTable t;
        t.ready = Client::Rule::Spider::ReadyState::instance();
        t.actions = Client::Rule::CardActionSystem::instance();
        return t;
    }
    static PJ::Logic::LogicManager& logic() { return PJ::Logic::LogicManager::Instance(); }
    // The selected player profile, none before the records load.
    static Client::Info::User::AvatarInfo* Profile() {
        auto* avatars = Client::Info::UserInfo<Client::Info::User::AvatarInfoManager>::instance();
        return avatars ? avatars->selectedAvatarInfo() : nullptr;
    }
    // Found in the scene before game play registers it.
    static Client::Rule::Spider::GameRule_Spider* rule() {
        if (auto* r = Client::Rule::Spider::GameRule_Spider::instance()) return r;
        engine::World* world = engine::World::Current();
        return world ? world->FindObjectOfType<Client::Rule::Spider::GameRule_Spider>() : nullptr;
    }

    bool AtRest() const {
        const auto* r = rule();
        const auto* cards = Client::Object::CardManager::instance();
        return r && cards && r->IsCurrentState(Client::Rule::Spider::RuleStateType::WaitInput) && !r->HasNextState() &&
               cards->IsAllStateType(Client::Object::CardStateType::Idle);
    }
    bool Settle(int max_frames = 600) {
        return StepUntil([this] { return AtRest(); }, max_frames);
    }

    engine::Vector2 ScreenOf(engine::Vector3 world) const {
        const engine::Camera* camera = engine::Camera::Main(program_->engine().world());
        return camera->WorldToScreenPoint(world, {static_cast<float>(kWidth), static_cast<float>(kHeight)});
    }
    engine::Vector2 AimAt(const Client::Object::Card& card) const {
        const Client::Object::Slot* slot = card.slot();
        const engine::Vector2 size = slot ? slot->slotSize() : engine::Vector2{64.f, 89.f};
        const float half_height = size.y / 200.f;
        engine::Vector3 at = card.position();
        if (const Client::Object::Card* above = slot ? slot->GetCardOfNext(card) : nullptr) {
            at.y = (at.y + half_height + above->position().y + half_height) / 2.f;
        }
        return ScreenOf(at);
    }
    engine::Vector2 AimAt(const Client::Object::Slot& slot) const {
        if (const Client::Object::Card* top = slot.GetCardAtLast()) return AimAt(*top);
        return ScreenOf(slot.position());
    }
    // The share of near-white pixels (a card face) on a 9 x 9 grid over the box around `centre` in the
    // last frame, screen pixels from the bottom-left.
    float ShareOfLightPixels(engine::Vector2 centre, engine::Vector2 half) const {
        const engine::Framebuffer& frame = program_->engine().framebuffer();
        int light = 0;
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                const float x = centre.x + half.x * (static_cast<float>(i) / 4.f - 1.f);
                const float y = centre.y + half.y * (static_cast<float>(j) / 4.f - 1.f);
                const auto p = frame.At(static_cast<int>(x), static_cast<int>(y));
                light += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        }
        return static_cast<float>(light) / 81.f;
    }

    Client::Object::Slot* StockPile() const {
        const auto* groups = Client::Object::SlotGroupManager::instance();
        const Client::Object::SlotGroup* deck = groups->GetSlotGroupBySlotGroupType(Client::Object::SlotGroupType::Deck);
        for (int i = deck->GetCountOfSlot() - 1; i >= 0; --i) {
            if (!deck->GetSlotByIndex(i)->IsEmptySlot()) return deck->GetSlotByIndex(i);
        }
        return deck->GetSlotByIndex(0);
    }

    static std::optional<AutoStep> AutoPlayOnce(bool& won) {
        nlohmann::json answer;
        logic().RequestAIRun([&](const nlohmann::json& j) { answer = j; });
        if (answer.value("ret", -1) != 0) return std::nullopt;
        AutoStep step;
        if (answer.value("Command", 0) == 1) {
            step.deal = true;
        } else {
            const auto& move = answer.at("MoveCard").at(0);
            step.key_card_uid = move.at("Cards").at(0).at("CardID").get<int>();
            step.target_slot_uid = move.at("TargetSlotID").get<int>();
        }
        won = answer.contains("GameClear") && answer["GameClear"].value("Success", 0) == 1;
        return step;
    }
    // The auto player's win from the dealt position; the engine is put back to the deal after.
    static std::optional<std::vector<AutoStep>> WinScript() {
        const std::string opening = logic().ToInfo();
        for (int attempt = 0; attempt < 8; ++attempt) {
            std::vector<AutoStep> steps;
            bool won = false;
            for (int i = 0; i < 600 && !won; ++i) {
                const auto step = AutoPlayOnce(won);
                if (!step) break;
                steps.push_back(*step);
            }
            if (!logic().Init(opening)) return std::nullopt;
            if (won) return steps;
        }
        return std::nullopt;
    }
    // The auto player's next `count` moves from the position in play; the engine is put back after.
    static std::vector<AutoStep> Hints(size_t count) {
        const std::string position = logic().ToInfo();
        std::vector<AutoStep> steps;
        bool won = false;
        while (steps.size() < count && !won) {
            const auto step = AutoPlayOnce(won);
            if (!step) break;
            steps.push_back(*step);
        }
        if (!logic().Init(position)) steps.clear();
        return steps;
    }
    // Plays the script by drags and stock taps; false when a step was not taken.
    bool Replay(const std::vector<AutoStep>& steps, size_t count) {
        auto* cards = Client::Object::CardManager::instance();
        auto* slots = Client::Object::SlotManager::instance();
        for (size_t i = 0; i < count && i < steps.size(); ++i) {
            const AutoStep& step = steps[i];
            if (step.deal) {
                Tap(AimAt(*StockPile()));
            } else {
                Client::Object::Card* key = cards->GetCardByUniqueID(step.key_card_uid);
                Client::Object::Slot* target = slots->GetSlotByUniqueID(step.target_slot_uid);
                if (!key || !target) {
                    ADD_FAILURE() << "replay step " << i << ": card " << step.key_card_uid << " or pile "
                                  << step.target_slot_uid << " not found";
                    return false;
                }
                Drag(AimAt(*key), AimAt(*target), 2);
            }
            const bool last = i + 1 == steps.size();
            if (last) return true;
            if (!Settle()) {
                ADD_FAILURE() << "replay step " << i << (step.deal ? " (deal)" : " (move)") << ": the table did not settle";
                return false;
            }
            if (logic().UndoCount() != static_cast<int>(i) + 1) {
                ADD_FAILURE() << "replay step " << i << (step.deal ? " (deal)" : " (move) of card " + std::to_string(step.key_card_uid) +
                                                                        " to pile " + std::to_string(step.target_slot_uid))
                              << " of " << steps.size() << " was not taken";
                return false;
            }
        }
        return true;
    }

    engine::testing::TestFolder folder_;
    std::filesystem::path dir_ = folder_.path();
    engine::headless::HeadlessPlatform* platform_ = nullptr;
    std::unique_ptr<Program> program_;
    std::vector<Line> lines_;
};

}  // namespace app::testing
