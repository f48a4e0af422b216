#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/localization.h"

namespace engine {

template <class T>
class ComponentTypeBuilder;
class Text;

// Drives the Text on its object from a localisation term with named ({NAME}) and positional
// ({0}) parameters; renders again on a term, parameter or language change. A term without text
// leaves the label empty, with one log line per term.
class LocalizedText : public Component {
public:
    static constexpr const char* kTypeName = "LocalizedText";
    static void DescribeFields(ComponentTypeBuilder<LocalizedText>& type);

    const std::string& term() const { return term_; }
    void SetTerm(std::string term);
    const TextParams& params() const { return params_; }
    void SetParam(const std::string& name, std::string value);
    void SetPositional(std::vector<std::string> values);
    // The string as rendered now.
    std::string Render() const;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnLanguageChanged(const std::string& language);

    std::string term_;
    TextParams params_;
    std::vector<std::string> positional_;
    Localization* subscribed_ = nullptr;
};

}  // namespace engine
