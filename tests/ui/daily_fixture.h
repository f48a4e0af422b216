#pragma once

#include <ctime>
#include <memory>

#include "core/util/time_util.h"
#include "records/daily_challenge_info_manager.h"
#include "tests/records/records_fixture.h"
#include "tests/ui/popup_fixture.h"

namespace Client::UI::Testing {

// The popup scene on a clock standing at 2024-03-15 10:00 local (nine hours ahead of UTC), with
// the daily calendar's records: 03-01 and 03-03 won on their days, 03-05 won on 03-07; 2023-01 with
// 10 won days, 2023-02 with 20 and 2023-03 with all 31.
class DailyFixture : public PopupFixture {
protected:
    using DateTime = Info::DateTime;

    explicit DailyFixture(int width = 1080, int height = 1920) : PopupFixture(width, height) {
        clock_ = std::make_shared<FixedTimeSource>(1710464400000, Local(2024, 3, 15, 10));
        TimeUtil::SetSource(clock_);
        days_.InitInstance();
        WinOn({2024, 3, 1, 0, 0, 0}, {2024, 3, 1, 20, 0, 0});
        WinOn({2024, 3, 3, 0, 0, 0}, {2024, 3, 3, 8, 0, 0});
        WinOn({2024, 3, 5, 0, 0, 0}, {2024, 3, 7, 12, 0, 0});
        for (const auto& [month, won] : {std::pair{1, 10}, std::pair{2, 20}, std::pair{3, 31}}) {
            for (int d = 1; d <= won; ++d) WinOn({2023, month, d, 0, 0, 0}, {2023, month, d, 12, 0, 0});
        }
    }
    ~DailyFixture() override {
        days_.UnInitInstance();
        TimeUtil::SetSource(nullptr);
    }

    static std::tm Local(int y, int mo, int d, int h) { return Info::User::Testing::LocalAt(y, mo, d, h, 0, 0); }
    void WinOn(const DateTime& day, const DateTime& at) { days_.GetDailyChallengeDayInfoByDayTime(day)->SetClearTime(at); }
    // The local clock moved to that day at 10:00.
    void MoveClockTo(int y, int mo, int d) { clock_->Set(1710464400000, Local(y, mo, d, 10)); }

    std::shared_ptr<FixedTimeSource> clock_;
    Info::User::DailyChallengeInfoManagerImpl days_;
};

}  // namespace Client::UI::Testing
