#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace PJ::Helper {

// The analytics catalogue: one operation per event, each building its key and value array in the
// catalogue's order and handing it on through the facade (analytics) or the app helper (attribution).
class AnalyticManager {
public:
    static AnalyticManager& Instance();
    void Init() {}

    // Start-up.
    void InitAppHelperComplete();
    void SignUp(std::string_view method);
    void ClickLocalPush();
    void LoadGameData();
    void AccountCheck(std::string_view user_type);
    void TermsCheck();
    void TermsAccept();
    void LoadingComplete();

    // Play.
    void PlayStart(std::string_view start_type, std::string_view play_key, std::string_view play_mode,
                   std::string_view play_theme, std::string_view play_seed);
    void PlayEnd(std::string_view end_type, int64_t play_time, std::string_view play_key, int64_t result_score,
                 int64_t result_time, int64_t result_move, std::string_view new_record_flag, int64_t stat_plays,
                 int64_t stat_wins, std::string_view use_item, std::string_view play_mode, std::string_view play_theme,
                 std::string_view play_seed);
    void ItemInout(std::string_view item_type, std::string_view item_sub_type, std::string_view trans_type,
                   std::string_view log_type, std::string_view log_sub_type, std::string_view play_mode,
                   std::string_view play_theme, std::string_view play_seed);
    void AdsImps(std::string_view ad_type, int ad_key, std::string_view log_type, std::string_view play_mode);
    void AdsStart(std::string_view ad_type, int ad_key, std::string_view log_type, std::string_view play_mode);
    void AdsEnd(std::string_view ad_type, int ad_key, std::string_view log_type, std::string_view play_mode);
    void OtherGame(std::string_view play_mode, std::string_view banner_position, std::string_view recommened_game,
                   std::string_view landing_URL);
    void MenuMove(std::string_view menu_status);
    void ModeChange(std::string_view past_mode, std::string_view cur_mode);

    // Attribution.
    void AF_FirstPlayOpen();
    void AF_Tutorial();
    void AF_AD_Imp_Interstitial();

    // The attribution SDK's start (Android only).
    void AdjustInit();
};

}  // namespace PJ::Helper
