#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens an address with the system: a web page, a store page or a mail. Only the schemes http,
// https, mailto and market are opened, never through a shell; anything else is refused with a log
// line that names the scheme only (addresses are never logged).
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // True when the address was handed on.
    bool Open(std::string_view url);

    // The scheme in lower case ("https"), or "" when the text has none.
    static std::string SchemeOf(std::string_view url);
    static bool IsAllowed(std::string_view url);

    // The opener of the running program; a recording one until the back end sets its own.
    static UrlOpener& Current();
    static void SetCurrent(UrlOpener* opener);

protected:
    // Only allowed addresses reach this.
    virtual bool OpenAllowed(const std::string& url) = 0;
};

// Records each allowed address instead of opening it (headless runs and tests).
class RecordingUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& opened() const { return opened_; }
    int refusedCount() const { return refused_; }
    void Clear() { opened_.clear(); }

protected:
    bool OpenAllowed(const std::string& url) override;

private:
    friend class UrlOpener;
    std::vector<std::string> opened_;
    int refused_ = 0;
};

}  // namespace engine
