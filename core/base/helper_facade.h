#pragma once

#include <string_view>

namespace Client::Base {

// The helper facade as the game scene uses it: the terms consent, the start-up reports and the
// support mail.
class HelperFacade {
public:
    virtual ~HelperFacade() = default;
    // Both consent preferences are set.
    virtual bool IsPolicyAgree() const = 0;
    virtual void PolicyAgree() = 0;
    virtual void LoadGameDataComplete() = 0;
    virtual void InitAds() = 0;
    virtual void InitDone() = 0;
    // The analytics catalogue's terms events.
    virtual void TermsCheck() = 0;
    virtual void TermsAccept() = 0;
    // Composes the support mail for the game and the user, with the app's version.
    virtual void Send_MailCS(std::string_view game_title, std::string_view uid) = 0;

    static HelperFacade* Current() { return current_; }
    static void SetCurrent(HelperFacade* facade) { current_ = facade; }

private:
    static inline HelperFacade* current_ = nullptr;
};

}  // namespace Client::Base
