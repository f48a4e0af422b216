/*
 * Fills the Text component on its object with a localised term and its parameters. The setters
 * return early on an equal value and otherwise call Refresh, as do OnEnable and a language change.
 * Render builds the string from the current Localization.
 */
#include "engine/localized_text.h"

#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/image.h"
#include "engine/object.h"

namespace engine {

void LocalizedText::DescribeFields(ComponentTypeBuilder<LocalizedText>& type) {
    type.Field("term", &LocalizedText::term_)
        .Field("params", &LocalizedText::params_)
        .Field("positional", &LocalizedText::positional_);
}

void LocalizedText::SetTerm(std::string term) {
    if (term == term_) return;
    term_ = std::move(term);
    Refresh();
}

void LocalizedText::SetParam(const std::string& name, std::string value) {
    auto it = params_.find(name);
    if (it != params_.end() && it->second == value) return;
    params_[name] = std::move(value);
    Refresh();
}

void LocalizedText::SetPositional(std::vector<std::string> values) {
    if (values == positional_) return;
    positional_ = std::move(values);
    Refresh();
}

std::string LocalizedText::Render() const {
    const Localization* localization = Localization::Current();
    if (!localization || term_.empty()) return {};
    const std::string text = localization->Text(term_);
    if (text.empty()) {
        Log::Once("localized-text-" + term_, LogLevel::Warn, "text", "no text for the term \"" + term_ + "\"");
        return {};
    }
    // Named parameters go first; {0} stays as written unless params_ has a "0", and the positional
    // pass then fills it.
    return Localization::Format(Localization::Format(text, params_), positional_);
}

void LocalizedText::Refresh() {
    // Without a Text nothing happens; an empty result clears the shown string.
    if (Text* text = object().GetComponent<Text>()) text->SetText(Render());
}

void LocalizedText::OnEnable() {
    // Remembered because Current() may have changed by OnDisable, and the handler must be removed
    // where it was added.
    subscribed_ = Localization::Current();
    if (subscribed_) subscribed_->onLanguageChanged.Add(this, &LocalizedText::OnLanguageChanged);
    // Catches up with a language change missed while disabled.
    Refresh();
}

void LocalizedText::OnDisable() {
    if (subscribed_) subscribed_->onLanguageChanged.Remove(this, &LocalizedText::OnLanguageChanged);
    subscribed_ = nullptr;
}

void LocalizedText::OnLanguageChanged(const std::string& /*language*/) { Refresh(); }

}  // namespace engine
