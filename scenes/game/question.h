#pragma once

#include <functional>
#include <string>

namespace Client::Scene::Game {

// The questions the game states put to the player through the message box: "ask with a key"
// (the translated YES and NO texts, Ok and Cancel, the action as a one-shot confirm) and the
// plain warning. Without a message box each is logged once and nothing is shown.
class Question {
public:
    using Action = std::function<void()>;

    // The message box the questions go through; tests and the screens set it.
    struct Box {
        std::function<bool()> is_show;
        std::function<void()> cancel;
        // message, confirm text, cancel text, two buttons, confirm, cancel
        std::function<void(const std::string&, const std::string&, const std::string&, bool, Action, Action)> show;
    };
    static void SetBox(Box box);

    static bool IsShow();
    // The box's cancel: it closes and its cancel callbacks run.
    static void Cancel();
    // The translation of `key` with YES and NO; `on_confirm` runs once on Yes, `on_cancel` on No.
    static void AskWithKey(const std::string& key, Action on_confirm, Action on_cancel = {});
    // A literal message (the developer shortcuts), the box's own button texts.
    static void AskLiteral(const std::string& message, Action on_confirm, Action on_cancel = {});
    // The quit question: confirm quits the application.
    static void AskQuit();
    // A translated warning with one button.
    static void Warn(const std::string& key);

private:
    static inline Box box_;
};

}  // namespace Client::Scene::Game
