/*
 * Puts questions and warnings to the player on the one shared message box. Each request traces its
 * text first, then looks the box up; with no box it returns and its callbacks are dropped without
 * running. The asking calls all end in Show, while Warn opens the box itself with a single button
 * and no callbacks.
 */
#include "scenes/game/question.h"

#include "core/base/trace.h"
#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/localization.h"
#include "ui/message_box_ui.h"

namespace Client::Scene::Game {

namespace {
using UI::MessageBoxUI;

// Without a current localization the key itself is returned, so the box shows the raw key instead
// of an empty text.
std::string Translate(const std::string& key) {
    const engine::Localization* localization = engine::Localization::Current();
    return localization ? localization->Text(key) : key;
}

// Returns null after the warning, so callers must test the result before using it.
MessageBoxUI* Box(const std::string& what) {
    MessageBoxUI* box = MessageBoxUI::instance();
    if (!box) engine::Log::Once("Question.no-box", engine::LogLevel::Warn, "game", "no message box; " + what + " not shown");
    return box;
}

void Show(MessageBoxUI& box, const std::string& message, Question::Action on_confirm, Question::Action on_cancel) {
    // Callbacks are registered before the box opens, so they are in place for the first click. An
    // empty action is not registered: AskQuit passes no cancel action and so adds only a confirm.
    if (on_confirm) box.AddConfirmOnce(std::move(on_confirm));
    if (on_cancel) box.AddCancelOnce(std::move(on_cancel));
    box.Show(message, MessageBoxUI::MenuType::Ok_Cancel);
}
}  // namespace

bool Question::IsShow() {
    const MessageBoxUI* box = MessageBoxUI::instance();
    return box && box->IsShow();
}

void Question::Cancel() {
    // IsShow is not tested first; the click is passed on whenever a box exists.
    if (MessageBoxUI* box = MessageBoxUI::instance()) box->OnCancelClick();
}

void Question::AskWithKey(const std::string& key, Action on_confirm, Action on_cancel) {
    Base::Trace::Write("question " + key);
    MessageBoxUI* box = Box(key);
    if (!box) return;
    box->SetConfirmText(Translate("KEY_CODE_BUTTON_YES"));
    box->SetCancelText(Translate("KEY_CODE_BUTTON_NO"));
    Show(*box, Translate(key), std::move(on_confirm), std::move(on_cancel));
}

void Question::AskText(const std::string& message, Action on_confirm, Action on_cancel) {
    Base::Trace::Write("question " + message);
    MessageBoxUI* box = Box(message);
    if (!box) return;
    box->SetConfirmText(Translate("KEY_CODE_BUTTON_YES"));
    box->SetCancelText(Translate("KEY_CODE_BUTTON_NO"));
    Show(*box, message, std::move(on_confirm), std::move(on_cancel));
}

void Question::AskLiteral(const std::string& message, Action on_confirm, Action on_cancel) {
    Base::Trace::Write("question " + message);
    if (MessageBoxUI* box = Box(message)) Show(*box, message, std::move(on_confirm), std::move(on_cancel));
}

void Question::AskQuit() {
    AskWithKey("KEY_CODE_QUIT_GAME_MESSAGE", [] {
        Base::Trace::Write("quit confirmed");
        // The application is looked up when the player confirms, not when the question is asked;
        // with none current, confirming only leaves the trace.
        if (engine::Application* application = engine::Application::Current()) application->Quit();
    });
}

void Question::Warn(const std::string& key) {
    Base::Trace::Write("warning " + key);
    MessageBoxUI* box = Box(key);
    if (!box) return;
    box->SetContentType(MessageBoxUI::ContentType::Warning);
    box->Show(Translate(key), MessageBoxUI::MenuType::Ok);
}

}  // namespace Client::Scene::Game
