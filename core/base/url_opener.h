#pragma once

#include <string>

namespace Client::Base {

// Opens a web address in the system browser.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False when the address is refused or nothing could open it.
    virtual bool OpenURL(const std::string& url) = 0;

    static UrlOpener* Current() { return current_; }
    static void SetCurrent(UrlOpener* opener) { current_ = opener; }

private:
    static inline UrlOpener* current_ = nullptr;
};

}  // namespace Client::Base
