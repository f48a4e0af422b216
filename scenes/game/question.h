#pragma once

#include <functional>
#include <string>

namespace Client::Scene::Game {

// The questions the game states put to the player through the message box: "ask with a key"
// (the translated YES and NO texts, Ok and Cancel, the action as a one-shot confirm), the quit
// question and the plain warning. Without a message box each is logged once and nothing shows.
class Question {
public:
    using Action = std::function<void()>;

    static bool IsShow();
    // The box's cancel: it closes and its cancel callbacks run.
    static void Cancel();
    // The translation of `key` with YES and NO; `on_confirm` runs once on Yes, `on_cancel` on No.
    static void AskWithKey(const std::string& key, Action on_confirm, Action on_cancel = {});
    // A message already translated, with YES and NO.
    static void AskText(const std::string& message, Action on_confirm, Action on_cancel = {});
    // A literal message (the developer shortcuts) with the box's own button texts.
    static void AskLiteral(const std::string& message, Action on_confirm, Action on_cancel = {});
    // The quit question: confirm quits the application.
    static void AskQuit();
    // A translated warning with one button.
    static void Warn(const std::string& key);
};

}  // namespace Client::Scene::Game
