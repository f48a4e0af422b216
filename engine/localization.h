#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/event.h"

namespace engine {

class Resources;

struct Language {
    std::string name;  // "Korean": how options and lists name it
    std::string code;  // "ko"
    bool enabled = true;
    bool operator==(const Language&) const = default;
};

// A localised picture: a sprite of an atlas (see engine/atlas.h).
struct LocalizedSprite {
    std::string atlas;
    std::string sprite;
    bool operator==(const LocalizedSprite&) const = default;
};

// Named parameters of a text: {NAME} is replaced by params["NAME"].
using TextParams = std::map<std::string, std::string, std::less<>>;

// Texts by key in the current language. The data format is described in localization.cpp.
// Languages are named by their name ("Korean") or their code ("ko") wherever one is asked for.
class Localization {
public:
    static constexpr std::string_view kDefaultPath = "Localization/localization";

    // Replaces the data with the file at `path` and the files it includes. False, with an error line,
    // when the file is missing or malformed; the old data then stays.
    bool Load(Resources& resources, std::string_view path = kDefaultPath);
    // The same from a JSON text; `origin` names it in log lines. Includes are not followed.
    bool LoadFromText(std::string_view text, std::string_view origin);

    // The device's locale, such as "ko_KR.UTF-8"; by default from LC_ALL, LC_MESSAGES or LANG.
    void SetSystemLocale(std::string_view locale);
    static std::string SystemLocaleFromEnvironment();
    // The name of the device's language: the data's name when offered, else a common English name
    // ("German"), else "Unknown".
    std::string SystemLanguage() const;

    // Chosen when data loads: the system language if it is offered, else the first enabled one.
    const std::string& CurrentLanguage() const { return current_; }
    // False, with a warning, for a language the data does not have; the current one then stays.
    // Handlers run only when the language really changes.
    bool SetCurrentLanguage(std::string_view language);

    // Enabled languages by name, in data order.
    std::vector<std::string> Languages() const;
    const std::vector<Language>& AllLanguages() const { return languages_; }
    const Language* FindLanguage(std::string_view name_or_code) const;

    // "" for a missing key or a key without text in that language.
    std::string Text(std::string_view key) const { return Text(key, current_); }
    std::string Text(std::string_view key, std::string_view language) const;
    std::string Text(std::string_view key, const TextParams& params) const {
        return Format(Text(key), params);
    }
    bool HasKey(std::string_view key) const { return terms_.contains(key); }

    // The sprite named by the key's text in the language ("KEY_COUNTRY_FLAG" → "flag_ko" → sprite).
    std::optional<LocalizedSprite> Sprite(std::string_view key) const { return Sprite(key, current_); }
    std::optional<LocalizedSprite> Sprite(std::string_view key, std::string_view language) const;

    // Raised with the new language's name when the current language really changes.
    Event<const std::string&> onLanguageChanged;

    // Replaces {NAME} by the named parameter and {0}, {1}, ... by the positional ones. A placeholder
    // without a parameter stays as written; "{{" and "}}" give literal braces. Values are not rescanned.
    static std::string Format(std::string_view text, const TextParams& params);
    static std::string Format(std::string_view text, const std::vector<std::string>& positional);

    // The instance the running program uses; set by the application or a test.
    static Localization* Current();
    static void SetCurrent(Localization* localization);

private:
    struct Data {
        std::vector<Language> languages;
        std::map<std::string, std::map<std::string, std::string>, std::less<>> terms;  // key → code → text
        std::map<std::string, LocalizedSprite, std::less<>> sprites;
        std::vector<std::string> includes;
    };
    static std::optional<Data> Parse(std::string_view text, std::string_view origin);
    static void Merge(Data& into, Data&& from, std::string_view origin);
    void Apply(Data&& data);
    void ChangeLanguage(std::string name);

    std::vector<Language> languages_;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> terms_;
    std::map<std::string, LocalizedSprite, std::less<>> sprites_;
    std::string current_;
    std::optional<std::string> system_locale_;
};

}  // namespace engine
