#include "scenes/game/question.h"

#include "core/base/trace.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/localization.h"

namespace Client::Scene::Game {

namespace {
std::string Translate(const std::string& key) {
    const engine::Localization* localization = engine::Localization::Current();
    return localization ? localization->Text(key) : key;
}
}  // namespace

void Question::SetBox(Box box) { box_ = std::move(box); }

bool Question::IsShow() { return box_.is_show && box_.is_show(); }

void Question::Cancel() {
    if (box_.cancel) box_.cancel();
}

void Question::AskWithKey(const std::string& key, Action on_confirm, Action on_cancel) {
    Base::Trace::Write("question " + key);
    if (!box_.show) {
        engine::Log::Once("Question.no-box", engine::LogLevel::Warn, "game", "no message box; question " + key + " not shown");
        return;
    }
    box_.show(Translate(key), Translate("KEY_CODE_BUTTON_YES"), Translate("KEY_CODE_BUTTON_NO"), true,
              std::move(on_confirm), std::move(on_cancel));
}

void Question::AskLiteral(const std::string& message, Action on_confirm, Action on_cancel) {
    Base::Trace::Write("question " + message);
    if (!box_.show) return;
    box_.show(message, std::string(), std::string(), true, std::move(on_confirm), std::move(on_cancel));
}

void Question::AskQuit() {
    AskWithKey("KEY_CODE_QUIT_GAME_MESSAGE", [] {
        Base::Trace::Write("quit confirmed");
        if (engine::Application* application = engine::Application::Current()) application->Quit();
    });
}

void Question::Warn(const std::string& key) {
    Base::Trace::Write("warning " + key);
    if (!box_.show) return;
    box_.show(Translate(key), Translate("KEY_CODE_BUTTON_YES"), std::string(), false, {}, {});
}

}  // namespace Client::Scene::Game
