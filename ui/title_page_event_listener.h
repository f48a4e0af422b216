#pragma once

#include <string>

#include "core/base/screen_ui.h"

namespace Client::UI {

// What the title page reports to the title state: nothing yet.
class TitlePageEventListener : public Base::UI::PageEventListener {};

// The title page as the title state drives it.
class TitlePage {
public:
    virtual ~TitlePage() = default;
    virtual void SetStateText(const std::string& text) = 0;
    // 0 to 1.
    virtual void SetStateProgressRate(float rate) = 0;
};

}  // namespace Client::UI
