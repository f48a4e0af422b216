// Localisation data, JSON, under resources/Localization/ (the default file is
// "Localization/localization.json"):
//
//   {
//     "languages": [                                   in display order
//       {"name": "English", "code": "en", "enabled": true},
//       {"name": "Korean",  "code": "ko"}              "enabled" defaults to true
//     ],
//     "terms": {                                       key → language code → text
//       "KEY_BUTTON_OK": {"en": "OK", "ko": "확인"},
//       "KEY_COUNTRY_FLAG": {"en": "flag_en", "ko": "flag_ko"}
//     },
//     "sprites": {                                     sprite name → atlas sprite
//       "flag_en": {"atlas": "UI/flags", "sprite": "en"}
//     },
//     "include": ["Localization/screens"]              more files with "terms" and "sprites"
//   }
//
// Texts may carry {NAME} and {0} placeholders (see Localization::Format). A malformed entry is skipped
// with an error line; a malformed file leaves the loaded data as it was.

#include "engine/localization.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// Held without ownership, so it must be replaced or set to null before the object it points to
// goes away.
Localization* g_current = nullptr;

// Works byte by byte. The cast to unsigned char is needed because std::tolower is undefined for
// negative values, which UTF-8 bytes become where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

// "ko_KR.UTF-8@euro" → "ko-kr".
std::string NormalizeLocale(std::string_view locale) {
    // With neither '.' nor '@' present the search gives npos, and substr then keeps the whole
    // string.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::string out = Lower(locale);
    std::replace(out.begin(), out.end(), '_', '-');
    return out;
}

// Fallback names for a system language the data does not list, looked up by primary code. The
// array size must match the number of rows: with fewer rows the rest would be empty pairs.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kCommonLanguages{{
    {"ar", "Arabic"},     {"cs", "Czech"},   {"da", "Danish"},   {"de", "German"},     {"el", "Greek"},
    {"en", "English"},    {"es", "Spanish"}, {"fi", "Finnish"},  {"fr", "French"},     {"he", "Hebrew"},
    {"hu", "Hungarian"},  {"id", "Indonesian"}, {"it", "Italian"}, {"ja", "Japanese"}, {"ko", "Korean"},
    {"nl", "Dutch"},      {"no", "Norwegian"}, {"pl", "Polish"}, {"pt", "Portuguese"}, {"ru", "Russian"},
    {"sv", "Swedish"},    {"th", "Thai"},    {"tr", "Turkish"},  {"zh", "Chinese"},
}};

// Decides what Format may treat as a placeholder; "{}" and "{a b}" fail here and stay in the text
// as written.
bool IsPlaceholderName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char ch) {
        return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '.';
    });
}

}  // namespace

// Builds the result in a local Data and touches no member, which is why callers can drop a failed
// parse without undoing anything. Each section is optional, so a file may hold terms alone. A
// section of the wrong type rejects the file.
std::optional<Localization::Data> Localization::Parse(std::string_view text, std::string_view origin) {
    const std::string where(origin);
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value and is
    // tested below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("localization", where + ": not a JSON object");
        return std::nullopt;
    }
    Data data;
    if (auto it = json.find("languages"); it != json.end()) {
        if (!it->is_array()) {
            Log::Error("localization", where + ": \"languages\" must be a list");
            return std::nullopt;
        }
        for (const auto& entry : *it) {
            // The order of the tests matters: on a const object operator[] needs an existing key,
            // so contains comes before each access.
            const bool ok = entry.is_object() && entry.contains("name") && entry["name"].is_string() &&
                            !entry["name"].get<std::string>().empty() && entry.contains("code") &&
                            entry["code"].is_string() && !entry["code"].get<std::string>().empty() &&
                            (!entry.contains("enabled") || entry["enabled"].is_boolean());
            if (!ok) {
                Log::Error("localization", where + ": language entry " + entry.dump() + " needs a name and a code");
                continue;
            }
            // Codes are lowered here and in the terms below, so that "KO" in one section and "ko"
            // in another still meet in Text.
            Language language{entry["name"].get<std::string>(), Lower(entry["code"].get<std::string>()),
                              entry.value("enabled", true)};
            // The first entry wins. Sharing either the name or the code is enough to drop the
            // later one, since FindLanguage returns the first match.
            const bool duplicate = std::any_of(data.languages.begin(), data.languages.end(), [&](const Language& l) {
                return l.name == language.name || l.code == language.code;
            });
            if (duplicate) {
                Log::Error("localization", where + ": language \"" + language.name + "\" is listed twice");
                continue;
            }
            data.languages.push_back(std::move(language));
        }
    }
    if (auto it = json.find("terms"); it != json.end()) {
        if (!it->is_object()) {
            Log::Error("localization", where + ": \"terms\" must be an object");
            return std::nullopt;
        }
        for (const auto& [key, texts] : it->items()) {
            if (!texts.is_object()) {
                Log::Error("localization", where + ": term \"" + key + "\" must map language codes to texts");
                continue;
            }
            // Creates the key even when no text below is accepted, so HasKey is true for an empty
            // term while Text returns "".
            auto& term = data.terms[key];
            for (const auto& [code, value] : texts.items()) {
                if (!value.is_string()) {
                    Log::Error("localization", where + ": term \"" + key + "\" in \"" + code + "\" is not a text");
                    continue;
                }
                term[Lower(code)] = value.get<std::string>();
            }
        }
    }
    if (auto it = json.find("sprites"); it != json.end()) {
        if (!it->is_object()) {
            Log::Error("localization", where + ": \"sprites\" must be an object");
            return std::nullopt;
        }
        for (const auto& [name, value] : it->items()) {
            if (!value.is_object() || !value.contains("atlas") || !value["atlas"].is_string() ||
                !value.contains("sprite") || !value["sprite"].is_string()) {
                Log::Error("localization", where + ": sprite \"" + name + "\" needs an atlas and a sprite");
                continue;
            }
            data.sprites[name] = LocalizedSprite{value["atlas"].get<std::string>(), value["sprite"].get<std::string>()};
        }
    }
    if (auto it = json.find("include"); it != json.end()) {
        // An empty list passes, but one element that is not a string rejects the whole file,
        // unlike a bad term or sprite.
        if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_string(); })) {
            Log::Error("localization", where + ": \"include\" must be a list of resource paths");
            return std::nullopt;
        }
        for (const auto& path : *it) data.includes.push_back(path.get<std::string>());
    }
    return data;
}

// Merges by key and then by code, so an included file can add the "ko" text to a term that already
// has "en". For the same key and code, or the same sprite name, the file merged later wins.
void Localization::Merge(Data& into, Data&& from, std::string_view origin) {
    if (!from.languages.empty())
        Log::Warn("localization", std::string(origin) + ": languages in an included file are ignored");
    for (auto& [key, texts] : from.terms) {
        auto& term = into.terms[key];
        for (auto& [code, text] : texts) term[code] = std::move(text);
    }
    for (auto& [name, sprite] : from.sprites) into.sprites[name] = std::move(sprite);
}

// Collects the main file and its includes in a local Data and calls Apply last. A failure of the
// main file therefore changes nothing, while an included file that is missing or malformed is left
// out and the rest still loads.
bool Localization::Load(Resources& resources, std::string_view path) {
    const auto text = resources.LoadText(path);
    if (!text) {
        Log::Error("localization", "no localisation data at " + std::string(path));
        return false;
    }
    auto data = Parse(*text, path);
    // Released before the result is checked, so a failed parse gives the text back too.
    resources.Release(path);
    if (!data) return false;
    // Includes go one level deep: those listed inside an included file are parsed but not
    // followed, so files naming each other cannot loop.
    for (const auto& include : std::vector<std::string>(data->includes)) {
        const auto included_text = resources.LoadText(include);
        if (!included_text) {
            Log::Error("localization", std::string(path) + ": included file " + include + " is missing");
            continue;
        }
        auto included = Parse(*included_text, include);
        resources.Release(include);
        if (included) Merge(*data, std::move(*included), include);
    }
    Apply(std::move(*data));
    return true;
}

bool Localization::LoadFromText(std::string_view text, std::string_view origin) {
    auto data = Parse(text, origin);
    if (!data) return false;
    Apply(std::move(*data));
    return true;
}

// Replaces all three containers before settling the language, so handlers of the change event
// already read the new texts.
void Localization::Apply(Data&& data) {
    languages_ = std::move(data.languages);
    terms_ = std::move(data.terms);
    sprites_ = std::move(data.sprites);
    if (languages_.empty()) Log::Error("localization", "the localisation data offers no language");
    // A language that is still present stays current, even if the new data disables it. The event
    // is not raised here, as it marks a change of language and not of data.
    if (const Language* kept = FindLanguage(current_)) {
        current_ = kept->name;
        return;
    }
    // Start language: the system's if offered, else the first enabled one.
    const std::string system = SystemLanguage();
    // SystemLanguage may return a common name or "Unknown" that the data does not offer, so the
    // name is looked up again and may give null.
    const Language* start = FindLanguage(system);
    if (!start || !start->enabled) {
        auto first = std::find_if(languages_.begin(), languages_.end(), [](const Language& l) { return l.enabled; });
        start = first == languages_.end() ? nullptr : &*first;
    }
    // With no enabled language the name becomes empty; FindLanguage then gives null and Text
    // returns "".
    ChangeLanguage(start ? start->name : std::string());
}

void Localization::SetSystemLocale(std::string_view locale) { system_locale_ = std::string(locale); }

std::string Localization::SystemLocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, so the next one is tried.
        if (value && *value) return value;
    }
    return "";
}

// Tries the full locale, then its primary part, then the common names. "pt_BR.UTF-8" becomes
// "pt-br" with primary "pt", so data offering both codes gets the closer one. Codes in the data
// need a hyphen to match the full form, because Parse lowers them but keeps underscores.
std::string Localization::SystemLanguage() const {
    const std::string locale = NormalizeLocale(system_locale_ ? *system_locale_ : SystemLocaleFromEnvironment());
    // The default locales "C" and "POSIX" name no language; "C.UTF-8" is reduced to "c" and ends
    // here too.
    if (locale.empty() || locale == "c" || locale == "posix") return "Unknown";
    const std::string primary = locale.substr(0, locale.find('-'));
    for (const std::string& code : {locale, primary}) {
        // Disabled languages match as well; Apply makes the check for enabled ones.
        auto it = std::find_if(languages_.begin(), languages_.end(), [&](const Language& l) { return l.code == code; });
        if (it != languages_.end()) return it->name;
    }
    for (const auto& [code, name] : kCommonLanguages)
        if (code == primary) return std::string(name);
    return "Unknown";
}

// Names are compared exactly and first, codes second and in lower case: "KO" finds the code "ko",
// but "korean" does not find the name "Korean". Disabled languages are found too. The pointer
// leads into languages_ and must not be kept across a load.
const Language* Localization::FindLanguage(std::string_view name_or_code) const {
    if (name_or_code.empty()) return nullptr;
    for (const auto& language : languages_)
        if (language.name == name_or_code) return &language;
    const std::string code = Lower(name_or_code);
    for (const auto& language : languages_)
        if (language.code == code) return &language;
    return nullptr;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
    const Language* found = FindLanguage(language);
    if (!found) {
        Log::Warn("localization", "no language \"" + std::string(language) + "\"; staying with \"" + current_ + "\"");
        return false;
    }
    // Passes the data's name rather than the argument, so "ko" followed by "Korean" counts as the
    // same language and raises nothing.
    ChangeLanguage(found->name);
    return true;
}

void Localization::ChangeLanguage(std::string name) {
    if (name == current_) return;
    // Set before the raise, so a handler that calls Text(key) gets the new language.
    current_ = std::move(name);
    onLanguageChanged.Raise(current_);
}

std::vector<std::string> Localization::Languages() const {
    std::vector<std::string> names;
    for (const auto& language : languages_)
        if (language.enabled) names.push_back(language.name);
    return names;
}

std::string Localization::Text(std::string_view key, std::string_view language) const {
    const Language* found = FindLanguage(language);
    auto term = terms_.find(key);
    if (!found || term == terms_.end()) {
        // The log id holds both key and language, so each missing pair has its own. A known key
        // that merely lacks this language returns "" below without a log line.
        Log::Once("localization.missing." + std::string(key) + "." + std::string(language), LogLevel::Debug,
                  "localization", "no text for \"" + std::string(key) + "\" in \"" + std::string(language) + "\"");
        return "";
    }
    auto text = term->second.find(found->code);
    return text == term->second.end() ? std::string() : text->second;
}

// Looks up twice: the key's text is itself a name in sprites_. With the sample data at the top,
// KEY_COUNTRY_FLAG in "en" gives "flag_en", which leads to the sprite "en" of "UI/flags".
std::optional<LocalizedSprite> Localization::Sprite(std::string_view key, std::string_view language) const {
    const std::string name = Text(key, language);
    if (name.empty()) return std::nullopt;
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return std::nullopt;
    return it->second;
}

// Copies the text in one pass. With NAME set to "Ann", "Hi {NAME}, {{x}} {y}" becomes "Hi Ann, {x}
// {y}": the doubled braces collapse and the unknown y stays.
std::string Localization::Format(std::string_view text, const TextParams& params) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // Tested before placeholders, so a doubled brace never opens one. A brace at the very end
        // has no partner and is copied below.
        if ((ch == '{' || ch == '}') && i + 1 < text.size() && text[i + 1] == ch) {
            out.push_back(ch);
            ++i;
            continue;
        }
        if (ch == '{') {
            // Stops at either brace, so in "{a {NAME}" the first '{' is copied as text and {NAME}
            // is still replaced.
            const size_t close = text.find_first_of("{}", i + 1);
            if (close != std::string_view::npos && text[close] == '}') {
                const std::string_view name = text.substr(i + 1, close - i - 1);
                if (IsPlaceholderName(name)) {
                    if (auto it = params.find(name); it != params.end()) {
                        out += it->second;
                        // Moves to the closing brace; the loop's own increment then steps past it.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out.push_back(ch);
    }
    return out;
}

std::string Localization::Format(std::string_view text, const std::vector<std::string>& positional) {
    TextParams params;
    // Positions become the names "0", "1" and so on, so the named form does all the scanning.
    for (size_t i = 0; i < positional.size(); ++i) params[std::to_string(i)] = positional[i];
    return Format(text, params);
}

Localization* Localization::Current() { return g_current; }
void Localization::SetCurrent(Localization* localization) { g_current = localization; }

}  // namespace engine
