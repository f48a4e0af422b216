/*
 * Checks what the back key does during play on each platform. The first test walks a table of rows
 * within one boot: it opens what the row names, sets the switch, notes the current counts and open
 * windows, presses the key and compares the changes with the expected answer, then clears the
 * table for the next row. The second forces a result and checks that the key is ignored until the
 * Result popup is open.
 */
#include "tests/app/game_flow_fixture.h"

#include <memory>
#include <string>

#include "core/base/wait_request_ui.h"
#include "scenes/game/fsm/game_play_state.h"
#include "ui/message_box_ui.h"

namespace app::testing {
namespace {

using Client::Scene::Game::FSM::GamePlayState;
using Client::UI::MessageBoxUI;
using Client::UI::PopupUIType;
using engine::PlatformKind;

enum class Shown { WaitIndicator, MessageBox, OnePopup, TwoPopups, Nothing };
// The one reaction a row expects. The test checks every kind after each press, so naming one also
// states that the others did not happen.
enum class Answer { Nothing, BoxCancel, PopupClosed, QuitQuestion, ExitAd };

// One case: what is open, whether the key is switched off, and the answer per platform, from which
// Expected picks by the test parameter.
struct BackKeyRow {
    Shown shown;
    bool disabled;
    Answer android;
    Answer ios;
    Answer other;
};

// The back key in play, by platform, what is shown, and the result sequence's switch.
constexpr BackKeyRow kRows[] = {
    {Shown::WaitIndicator, false, Answer::ExitAd, Answer::Nothing, Answer::Nothing},
    {Shown::MessageBox, false, Answer::ExitAd, Answer::BoxCancel, Answer::BoxCancel},
    {Shown::OnePopup, false, Answer::ExitAd, Answer::PopupClosed, Answer::PopupClosed},
    {Shown::TwoPopups, false, Answer::ExitAd, Answer::PopupClosed, Answer::PopupClosed},
    {Shown::Nothing, false, Answer::ExitAd, Answer::QuitQuestion, Answer::QuitQuestion},
    {Shown::WaitIndicator, true, Answer::Nothing, Answer::Nothing, Answer::Nothing},
    {Shown::MessageBox, true, Answer::Nothing, Answer::Nothing, Answer::Nothing},
    {Shown::OnePopup, true, Answer::Nothing, Answer::Nothing, Answer::Nothing},
    {Shown::TwoPopups, true, Answer::Nothing, Answer::Nothing, Answer::Nothing},
    {Shown::Nothing, true, Answer::Nothing, Answer::Nothing, Answer::Nothing},
};

const char* ShownName(Shown shown) {
    switch (shown) {
        case Shown::WaitIndicator: return "wait indicator";
        case Shown::MessageBox: return "message box";
        case Shown::OnePopup: return "one popup";
        case Shown::TwoPopups: return "two popups";
        case Shown::Nothing: return "nothing";
    }
    // Reached only by a value outside the enum; with no default case, compilers can warn when a
    // new enumerator is not handled.
    return "?";
}

// The parameter is the platform, so each TEST_P below runs once per platform with its own boot.
class BackKeyInPlay : public GameFlow, public ::testing::WithParamInterface<PlatformKind> {
protected:
    Answer Expected(const BackKeyRow& row) const {
        switch (GetParam()) {
            case PlatformKind::Android: return row.android;
            case PlatformKind::IOS: return row.ios;
            case PlatformKind::Other: return row.other;
        }
        return Answer::Nothing;
    }

    void Show(Shown shown, const std::shared_ptr<int>& cancels) {
        switch (shown) {
            case Shown::WaitIndicator: Client::Base::UI::WaitRequestUI::Instance()->Show(true); break;
            case Shown::MessageBox:
                // The handler holds its own share of the counter, so it stays valid even if it is
                // still registered after the row has ended.
                box()->AddCancelOnce([cancels] { ++*cancels; });
                box()->Show("back key row", Client::UI::MessageBox::MenuType::Ok_Cancel);
                break;
            case Shown::OnePopup: GamePlayState::instance()->OnGames(); break;
            case Shown::TwoPopups:
                // Only this row opens the option popup, and the test asserts that before it
                // presses the key.
                GamePlayState::instance()->OnGames();
                GamePlayState::instance()->OnOption();
                break;
            case Shown::Nothing: break;
        }
        Step();
    }
    // Puts the table back to plain play.
    void Clear() {
        // Hiding is repeated until the indicator reports itself gone, so that no show carries over
        // into the next row.
        auto* wait = Client::Base::UI::WaitRequestUI::Instance();
        while (wait->IsShow()) wait->Show(false);
        // The box may be the row's own or the quit question that the key brought up.
        if (box()->IsShow()) box()->OnCloseClick();
        Client::UI::PopupUIManager::instance()->ClosePopupUIAll();
        GamePlayState::instance()->SetIsDiableBackkey(false);
        Step();
    }
    static MessageBoxUI* box() { return MessageBoxUI::instance(); }
    // Counts trace lines since the boot, so a caller compares it with an earlier count.
    size_t QuitQuestions() const { return FramesOf("question KEY_CODE_QUIT_GAME_MESSAGE").size(); }
};

TEST_P(BackKeyInPlay, AnswersByPlatformWhatIsShownAndTheSwitch) {
    ProgramOptions options = Options();
    options.platform = GetParam();
    Boot(options);
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    ASSERT_NE(Client::Base::UI::WaitRequestUI::Instance(), nullptr);
    ASSERT_NE(box(), nullptr);

    for (const BackKeyRow& row : kRows) {
        SCOPED_TRACE(std::string(ShownName(row.shown)) + (row.disabled ? ", back key off" : ", back key on"));
        auto cancels = std::make_shared<int>(0);
        Show(row.shown, cancels);
        GamePlayState::instance()->SetIsDiableBackkey(row.disabled);
        // The question and exit ad totals run on across the rows, so each row measures only its
        // own change.
        const size_t questions = QuitQuestions();
        const int exit_ads = program_->services().exitAdRequests();
        const bool popup_open = IsOpen(PopupUIType::Games);
        const bool option_open = IsOpen(PopupUIType::Option);
        ASSERT_EQ(option_open, row.shown == Shown::TwoPopups);
        const bool box_shown = box()->IsShow();
        const bool waiting = Client::Base::UI::WaitRequestUI::Instance()->IsShow();

        Back();
        Step();
        const Answer answer = Expected(row);
        // Example: on Android with one popup open the answer is ExitAd, so this total rises by
        // one, the question count stays and the popup remains open.
        EXPECT_EQ(program_->services().exitAdRequests(), exit_ads + (answer == Answer::ExitAd ? 1 : 0));
        EXPECT_EQ(QuitQuestions(), questions + (answer == Answer::QuitQuestion ? 1 : 0));
        EXPECT_EQ(*cancels, answer == Answer::BoxCancel ? 1 : 0);
        // A box is up afterwards in two cases: the quit question has just opened one, or the row's
        // box was there and the key did not cancel it.
        EXPECT_EQ(box()->IsShow(), answer == Answer::QuitQuestion || (box_shown && answer != Answer::BoxCancel));
        // Every open popup is asked to close.
        EXPECT_EQ(IsOpen(PopupUIType::Games), popup_open && answer != Answer::PopupClosed);
        EXPECT_EQ(IsOpen(PopupUIType::Option), option_open && answer != Answer::PopupClosed);
        // No answer touches the wait indicator; it must be as it was before the press.
        EXPECT_EQ(Client::Base::UI::WaitRequestUI::Instance()->IsShow(), waiting);
        // Asking the question must not count as agreeing to it.
        EXPECT_FALSE(Has("quit confirmed"));
        Clear();
    }
    // Play goes on after every row.
    EXPECT_TRUE(AtRest());
}

// During the result sequence the back key does nothing until the Result popup opens; then the
// iPhone and the desktop close it through its close path (no deal, the games menu), Android asks for
// the exit ad and the popup stays.
TEST_P(BackKeyInPlay, IsOffDuringTheResultSequenceUntilTheResultPopupOpens) {
    ProgramOptions options = Options();
    options.platform = GetParam();
    // Set for the ForceResult call below, which the test needs to reach the result sequence
    // without playing a game out.
    options.dev.allow_force_result = true;
    Boot(options);
    AgreeToPlay();
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(rule()->ForceResult());
    ASSERT_TRUE(StepUntilLine("Result all-clear shown", 120));
    Back();
    EXPECT_TRUE(IsOpen(PopupUIType::AllClear));
    EXPECT_EQ(program_->services().exitAdRequests(), 0);
    EXPECT_EQ(QuitQuestions(), 0u);
    // The press must not even leave the play state's own trace line.
    EXPECT_FALSE(Has("GamePlay back key"));

    ASSERT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Result); }, 1500));
    Back();
    Step();
    if (GetParam() == PlatformKind::Android) {
        EXPECT_EQ(program_->services().exitAdRequests(), 1);
        EXPECT_TRUE(IsOpen(PopupUIType::Result));
        EXPECT_FALSE(Has("Result close"));
    } else {
        EXPECT_EQ(program_->services().exitAdRequests(), 0);
        EXPECT_TRUE(Has("Result close"));
        EXPECT_FALSE(IsOpen(PopupUIType::Result));
        // The games menu may take a few steps to open after the popup has closed, hence the wait
        // of up to 5.
        EXPECT_TRUE(StepUntil([this] { return IsOpen(PopupUIType::Games); }, 5));
        EXPECT_FALSE(Has("Result confirm"));
        // The one line comes from the first deal; a second would mean that closing had started a
        // new one.
        EXPECT_EQ(FramesOf("Play enter Play").size(), 1u) << "a closed result asks for no deal";
    }
    EXPECT_EQ(QuitQuestions(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Platforms, BackKeyInPlay,
                         ::testing::Values(PlatformKind::Android, PlatformKind::IOS, PlatformKind::Other),
                         [](const ::testing::TestParamInfo<PlatformKind>& info) {
                             // GoogleTest adds this to the test name, so it has to be unique per
                             // platform and free of spaces and punctuation.
                             return std::string(engine::PlatformKindName(info.param));
                         });

}  // namespace
}  // namespace app::testing
