#include "tests/app/game_flow_fixture.h"

#include <array>
#include <cmath>
#include <ctime>
#include <map>
#include <set>

#include "core/info/save_slot_manager.h"
#include "core/util/time_util.h"
#include "engine/preferences.h"
#include "records/game_manager.h"
#include "records/game_statistics_info_manager.h"
#include "records/theme_info_managers.h"
#include "records/theme_kind.h"
#include "records/theme_unlock_table.h"
#include "ui/game_page_ui.h"

namespace app::testing {
namespace {

using Halvane::Common::GameManager;
using Halvane::Common::ThemeKind;
using Client::UI::PopupUIType;

constexpr std::array<ThemeKind, 4> kKinds{ThemeKind::CardFront, ThemeKind::CardBack, ThemeKind::Background,
                                          ThemeKind::CardAnimation};
const char* const kMembers[] = {"CardFrontSkin", "CardBackSkin", "GameBgSkin", "CardAnimation"};

// The Clear rows of the unlock table up to ten wins: goal, kind, list indexes.
struct Goal {
    int wins;
    ThemeKind kind;
    std::vector<int> indexes;
};
const Goal kGoals[] = {
    {3, ThemeKind::Background, {14, 15}},
    {5, ThemeKind::Background, {16, 17, 18}},
    {5, ThemeKind::CardAnimation, {6}},
    {8, ThemeKind::Background, {19, 20, 21, 22}},
    {10, ThemeKind::CardFront, {8}},
    {10, ThemeKind::CardBack, {8}},
    {10, ThemeKind::CardAnimation, {7}},
};

using Collected = std::map<ThemeKind, std::set<int>>;

// The Clear themes a total of `wins` has earned.
Collected EarnedAt(int wins) {
    Collected out;
    for (ThemeKind kind : kKinds) out[kind];
    for (const Goal& g : kGoals) {
        if (wins >= g.wins) out[g.kind].insert(g.indexes.begin(), g.indexes.end());
    }
    return out;
}

// Won games unlock the Clear themes through the real program: forced wins (the developer setting on),
// the checks at each deal start, a tapped notice, a statistics reset, then a restart on the same data.
class ThemeNotices : public GameFlow {
protected:
    ThemeNotices() {
        clock_ = std::make_shared<FixedTimeSource>(1710072000000, LocalAt(2024, 3, 10, 21, 0, 0));
        TimeUtil::SetSource(clock_);
    }
    ~ThemeNotices() override {
        Stop();
        TimeUtil::SetSource(nullptr);
    }
    ProgramOptions ForcedWins() const {
        ProgramOptions options = Options();
        options.dev.allow_force_result = true;
        return options;
    }

    // The Clear themes each kind holds collected, by list index.
    static Collected CollectedClearThemes() {
        const GameManager* manager = GameManager::Instance();
        Collected out;
        for (ThemeKind kind : kKinds) {
            auto& set = out[kind];
            for (int i = 0; i < Halvane::Common::ThemeKinds::CountOfThemes(kind); ++i) {
                const auto* row = manager->unlockTable().Find(kind, i);
                if (row && row->UnlockType() == Halvane::Common::EUnlockType::Clear &&
                    Halvane::Common::ThemeKinds::IsCollected(kind, i))
                    set.insert(i);
            }
        }
        return out;
    }
    // Front, back, background, animation.
    static std::array<int, 4> Counts() {
        const GameManager* m = GameManager::Instance();
        return {m->NotiCardThemeCount, m->NotiCardBackThemeCount, m->NotiBgThemeCount, m->NotiAniThemeCount};
    }
    static int TotalClear() { return GameManager::TotalClear(); }
    bool NoticeMarkShown() const {
        const auto* page = Client::Scene::Game::FSM::GamePlayState::instance()->gamePage();
        const auto* layout = page ? page->activedUI() : nullptr;
        const engine::Object* mark = layout ? layout->themeNoticeIcon() : nullptr;
        return mark && mark->activeSelf();
    }

    void ForcedWin() {
        const size_t results = Count("Play enter Result");
        ASSERT_TRUE(rule()->ForceResult());
        ASSERT_TRUE(StepUntil([&] { return Count("Play enter Result") == results + 1; }, 60));
    }

    // The "skin_id_<id>" members of each theme kind's saved member.
    static std::map<std::string, std::set<std::string>> SavedThemeMembers() {
        const nlohmann::json saved = SavedRecords();
        std::map<std::string, std::set<std::string>> out;
        for (const char* member : kMembers) {
            auto& keys = out[member];
            if (!saved.contains(member)) continue;
            for (const auto& [key, value] : saved[member].items()) {
                if (key.rfind("skin_id_", 0) == 0 && value.value("collected", false)) keys.insert(key);
            }
        }
        return out;
    }
    nlohmann::json PreferencesFile() const {
        std::ifstream in(dir_ / "prefs.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::shared_ptr<FixedTimeSource> clock_;
};

TEST_F(ThemeNotices, ForcedWinsBringTheTotalTo3_5And10AndRaiseTheNotices) {
    Boot(ForcedWins());
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    Table().SetCardSeqTimeData({});
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(CollectedClearThemes(), EarnedAt(0));
    EXPECT_EQ(Counts(), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_FALSE(GameManager::Instance()->IsNotiTheme());

    // The counts of the new themes after the deal that follows the total: front, back, background,
    // animation.
    const std::map<int, std::array<int, 4>> counts_at{{3, {0, 0, 2, 0}}, {5, {0, 0, 5, 1}}, {10, {1, 1, 9, 2}}};
    for (int wins = 1; wins <= 10; ++wins) {
        SCOPED_TRACE("win " + std::to_string(wins));
        ForcedWin();
        ASSERT_EQ(TotalClear(), wins);
        // Earned, but collected only by the checks at the next deal start.
        EXPECT_EQ(CollectedClearThemes(), EarnedAt(wins - 1));
        const size_t starts = Count("GamePlay OnGameStart");
        ConfirmToNextDeal();
        ASSERT_EQ(Count("GamePlay OnGameStart"), starts + 1);
        EXPECT_EQ(CollectedClearThemes(), EarnedAt(wins));
        if (auto it = counts_at.find(wins); it != counts_at.end()) {
            EXPECT_EQ(Counts(), it->second);
            EXPECT_TRUE(GameManager::Instance()->IsNotiTheme());
        }
    }
    EXPECT_TRUE(NoticeMarkShown());

    // The player taps the earned card front (list index 8) in the theme popup, then cancels.
    Client::UI::ThemePopupUI* popup = OpenThemes();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(program_->preferences().GetInt("CardThemeNotiClicked_8"), 0);
    TapObject(&Cell<Client::UI::Theme_CardFrontPageUI>(popup, 0, 8)->object());
    EXPECT_EQ(program_->preferences().GetInt("CardThemeNotiClicked_8"), 1);
    EXPECT_EQ(Counts(), (std::array<int, 4>{0, 1, 9, 2}));
    TapPopupNode(PopupUIType::Theme, "Cancel");
    Step(2);
    ASSERT_FALSE(IsOpen(PopupUIType::Theme));

    // A statistics reset: the total falls to 0, the themes and their notices stay.
    Client::Info::UserInfo<Client::Info::User::GameStatisticsInfoManager>::instance()->ResetStatisticsAll();
    ASSERT_EQ(TotalClear(), 0);
    NewGameFromMenu();  // ends the deal in play, which saves
    EXPECT_EQ(CollectedClearThemes(), EarnedAt(10));
    EXPECT_EQ(Counts(), (std::array<int, 4>{0, 1, 9, 2}));
    const auto members = SavedThemeMembers();
    const std::map<std::string, std::set<std::string>> expected_members{
        {"CardFrontSkin", {"skin_id_1", "skin_id_9"}},
        {"CardBackSkin", {"skin_id_1", "skin_id_9"}},
        {"GameBgSkin",
         {"skin_id_1", "skin_id_15", "skin_id_16", "skin_id_17", "skin_id_18", "skin_id_19", "skin_id_20", "skin_id_21",
          "skin_id_22", "skin_id_23"}},
        {"CardAnimation", {"skin_id_1", "skin_id_7", "skin_id_8"}},
    };
    EXPECT_EQ(members, expected_members);
    Stop();

    // A restart on the same data folder: the records text and the preferences file give the same.
    const nlohmann::json prefs = PreferencesFile();
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs.value("CardThemeNotiClicked_8", 0), 1) << prefs.dump();
    Boot(ForcedWins());
    // Entering play runs the checks, before the deal in progress resumes.
    ASSERT_TRUE(StepUntilLine("Play enter Ready", 400));
    Step(2);
    EXPECT_EQ(TotalClear(), 0);
    EXPECT_EQ(SavedThemeMembers(), expected_members);
    EXPECT_EQ(CollectedClearThemes(), EarnedAt(10));
    EXPECT_EQ(Counts(), (std::array<int, 4>{0, 1, 9, 2}));
    EXPECT_EQ(program_->preferences().GetInt("CardThemeNotiClicked_8"), 1);
    EXPECT_EQ(program_->preferences().GetInt("CardBackThemeNotiClicked_8"), 0);
}

// The win flies the cards as the selected animation theme's template says: theme 3 starts four cards
// at a time from (0, -2) and ends at (-9, -3).
TEST_F(ThemeNotices, TheSelectedAnimationFliesTheCardsAlongItsTemplate) {
    Boot(ForcedWins());
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    auto* animations = Client::Info::UserInfo<Client::Info::User::CardAnimationInfoManager>::instance();
    ASSERT_TRUE(animations->SelectCardAniamtionInfo(3));
    ForcedWin();
    ASSERT_TRUE(StepUntilLine("Result flight 26 waves", 1500));
    const Client::Object::CardWinPath* win = Client::Object::CardManager::instance()->winPath();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->start, (engine::Vector3{0.f, -2.f, 0.f}));
    ASSERT_FALSE(win->path.waypoints.empty());
    EXPECT_EQ(win->path.waypoints.back(), (engine::Vector3{-9.f, -3.f, 0.f}));
    const Client::Object::Card* first = Client::Object::CardManager::instance()->GetCardByIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(StepUntil(
        [&] { return std::fabs(first->position().x + 9.f) < 0.01f && std::fabs(first->position().y + 3.f) < 0.01f; },
        180));
}

}  // namespace
}  // namespace app::testing
