#pragma once

namespace Client::Base {

// The helper facade as the title start-up uses it: the terms consent and the start-up reports.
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

    static HelperFacade* Current() { return current_; }
    static void SetCurrent(HelperFacade* facade) { current_ = facade; }

private:
    static inline HelperFacade* current_ = nullptr;
};

}  // namespace Client::Base
