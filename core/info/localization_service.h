#pragma once

#include <string>
#include <string_view>

namespace Client::Info {

// The language the screens show. Until the platform installs its own, an in-memory one on "English" serves.
class LocalizationService {
public:
    virtual ~LocalizationService() = default;
    virtual const std::string& currentLanguage() const = 0;
    virtual void SetCurrentLanguage(std::string_view language) = 0;
    virtual bool IsKnownLanguage(std::string_view language) const = 0;

    static LocalizationService& Current();
    static void SetCurrent(LocalizationService* service);  // null restores the in-memory one
};

class InMemoryLocalizationService final : public LocalizationService {
public:
    const std::string& currentLanguage() const override { return language_; }
    void SetCurrentLanguage(std::string_view language) override { language_ = language; }
    bool IsKnownLanguage(std::string_view language) const override { return !language.empty(); }

private:
    std::string language_ = "English";
};

}  // namespace Client::Info
