#pragma once

#include <string>
#include <vector>

#include "engine/url_opener.h"

namespace engine::sdl {

// The desktop's opener: http, https and mailto go to the system's handler (SDL_OpenURL, no shell);
// store links (market:) have no desktop handler and are only recorded.
class SdlUrlOpener final : public UrlOpener {
public:
    const std::vector<std::string>& storeLinks() const { return store_links_; }

protected:
    bool OpenAllowed(const std::string& url) override;

private:
    std::vector<std::string> store_links_;
};

}  // namespace engine::sdl
