// The cross-promotion popup of the app helper: the list request, the picture cache and the choice.
#include <cctype>

#include "engine/base/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/texture.h"
#include "engine/url_opener.h"
#include "engine/world.h"
#include "services/http_transport.h"
#include "services/kv_app_helper.h"
#include "services/kv_image.h"
#include "services/service_environment.h"
#include "services/url_escape.h"

namespace PJ::Helper {
namespace {

constexpr std::string_view kCategory = "moregame";
// Neither the app id nor the locale is ever set.
constexpr std::string_view kAppId = "";
constexpr std::string_view kLocale = "GO";

bool IsWebAddress(std::string_view url) {
    auto starts = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        }
        return true;
    };
    return starts("http://") || starts("https://");
}

// One key serves two stores: the preference under it holds the picture's date, the binary file
// under it the pixels. App id 12 gives "MC_12".
std::string CacheKey(const MoreGameData& game) { return "MC_" + std::to_string(game.app_id); }

// Without a data folder there is no cache: nothing is read from it or written to it, and pictures
// are fetched each time.
std::optional<BinaryFiles> Files() {
    const auto& folder = ServiceEnvironment::Current().data_folder;
    if (!folder) return std::nullopt;
    return BinaryFiles(*folder);
}

}  // namespace

std::string KV_AppHelper::MoreGameRequestUrl() const {
    // The query is started here with "?", so the configured address must not carry one of its own.
    return settings_.url_moregame + "?app_id=" + EscapeUrlText(kAppId) + "&locale=" + EscapeUrlText(kLocale) +
           "&adset_type=MC";
}

// Can be called again: the popup is built once and kept, while the lists, the choice and the
// loading state start over. A later width takes effect at the next show, which passes it to the
// popup.
void KV_AppHelper::Init_MoreGame(float width) {
    width_more_game_ = width;
    if (!popup_more_game_) {
        popup_more_game_ = MoreGamePopup::Build(
            object(), [this] { ClickOpen_MoreGame(); }, [this] { Close_MoreGame(); });
        if (popup_more_game_) popup_more_game_->SetWidth(width);
    }
    list_more_game_.clear();
    list_image_more_game_.clear();
    // A routine of an earlier list stops at its next step; no old index can be opened.
    ++more_game_generation_;
    now_index_show_more_game_ = -1;
    loading_more_game_ = false;
    if (settings_.url_moregame.empty()) return;  // no address configured: no request
    // The answer may come after this component is gone, so liveness is checked before the member
    // call.
    NetRequestUrl(MoreGameRequestUrl(), std::nullopt, [this, alive = EventLiveness()](bool ok, const nlohmann::json& r) {
        if (alive()) OnMoreGameAnswer(ok, r);
    });
}

// A failure resumes the request queue after kMoreGameRetryDelay, up to kMaxMoreGameRetries times,
// and then calls NetRequestRetry(false). The count rises when the delayed call runs, not when it
// is planned.
void KV_AppHelper::OnMoreGameAnswer(bool ok, const nlohmann::json& reply) {
    if (!ok) {
        if (cnt_retry_more_game_ < kMaxMoreGameRetries) {
            // The failed request is not queued again; the queue goes on with what is left.
            Invoke(kMoreGameRetryDelay, [this] {
                ++cnt_retry_more_game_;
                NetRequestRetry(true);
            });
        } else {
            NetRequestRetry(false);
        }
        return;
    }
    std::vector<MoreGameData> games = MoreGameData::ReadList(reply);
    if (games.empty()) return;
    for (auto& game : games) list_more_game_.push_back(std::move(game));
    loading_more_game_ = true;
    // The routine gets the generation of this moment and compares it after each wait, so a later
    // Init_MoreGame makes it stop.
    StartRoutine(LoadImage_MoreGame(more_game_generation_));
}

// Returns a picture only if the stored date equals the game's update date and the pixels can be
// read; null tells the caller to fetch. An outdated picture is not deleted here, since a
// successful fetch saves under the same key.
std::shared_ptr<const engine::Texture> KV_AppHelper::CachedMoreGameImage(const MoreGameData& game) {
    const std::string key = CacheKey(game);
    engine::Preferences& prefs = ServicePreferences();
    const std::string cached = prefs.GetString(key);
    std::optional<BinaryFiles> files = Files();
    if (cached.empty() || !files || !files->ExistBinaryFile(key)) return nullptr;
    const auto date = MoreGameData::ReadDate(cached);
    if (!date || *date != game.update_date) return nullptr;
    if (std::optional<KvImage> image = files->LoadBinaryData(key)) {
        if (auto texture = engine::Texture::FromPixels(image->width, image->height, image->rgba)) return texture;
    }
    // A cache that no longer reads is dropped and fetched again.
    engine::Log::Warn(kCategory, "a cached picture cannot be read; it is fetched again");
    // File and date are removed together, so the next lookup finds neither half.
    files->DeleteBinaryFile(key);
    prefs.DeleteKey(key);
    return nullptr;
}

// Works through the games one after another, cache first, then the network. A picture that cannot
// be had only leaves its game out; the loop goes on with the next one.
engine::Routine KV_AppHelper::LoadImage_MoreGame(uint64_t generation) {
    co_await engine::NextFrame();
    for (size_t i = 0; i < list_more_game_.size(); ++i) {
        if (generation != more_game_generation_) co_return;
        // A copy, because the list can be cleared while the routine waits for a frame.
        const MoreGameData game = list_more_game_[i];
        std::shared_ptr<const engine::Texture> texture = CachedMoreGameImage(game);
        HttpTransport* transport = net_queue_.transport();
        if (!texture && IsWebAddress(game.material_link) && transport) {
            HttpRequest request;
            request.url = game.material_link;
            request.max_bytes = kMoreGameImageMaxBytes;
            const uint64_t transfer = transport->Start(request);
            double waited = 0.0;
            std::optional<HttpResult> result;
            // Asks for the result once per frame. It is taken before the time is tested, so a
            // transfer that finishes in the last frame still counts.
            while (!(result = transport->Take(transfer)) && waited < kMoreGameImageTimeout) {
                co_await engine::NextFrame();
                // Tested right after the wait, before more work is done for an old list; the
                // transfer is aborted so that it does not run on without a taker.
                if (generation != more_game_generation_) {
                    transport->Abort(transfer);
                    co_return;
                }
                waited += object().world().time().deltaTime();
            }
            if (!result) transport->Abort(transfer);
            if (result && !result->error) {
                const std::vector<uint8_t> bytes(result->body.begin(), result->body.end());
                texture = engine::Texture::Decode(bytes);
                // Only a picture that decodes is cached.
                if (texture) {
                    if (std::optional<BinaryFiles> files = Files()) {
                        KvImage image;
                        image.width = texture->width();
                        image.height = texture->height();
                        const uint8_t* data = texture->pixels().data();
                        // Four bytes per pixel: 64 by 32 gives 8192 bytes. The cast makes the
                        // product a size_t, which a large picture could otherwise overflow as an
                        // int.
                        image.rgba.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
                        if (files->SaveBinaryFile(image, CacheKey(game))) {
                            // The date is written only after the pixels were saved, so a failed
                            // save does not mark an old or absent file as current.
                            ServicePreferences().SetString(CacheKey(game), game.update_date.ToText());
                            ServicePreferences().Save();
                        }
                    }
                }
            }
        } else if (!texture) {
            engine::Log::Warn(kCategory, "a promoted game's picture address is not a web address; skipped");
        }
        // The game's index is stored with the picture, because the two lists drift apart: if game
        // 1 of 0, 1, 2 has no picture, the entries hold 0 and 2. Each picture can be shown as soon
        // as it is added.
        if (texture) list_image_more_game_.push_back({texture, static_cast<int>(i)});
    }
    loading_more_game_ = false;
}

void KV_AppHelper::ShowPopup_MoreGame() {
    if (!popup_more_game_ || list_image_more_game_.empty()) return;
    const int count = static_cast<int>(list_image_more_game_.size());
    // A set more_game_pick_ takes the place of the random choice; a result outside the list falls
    // back to the first picture.
    int pick = more_game_pick_ ? more_game_pick_(count) : engine::Random::Shared().Range(0, count);
    if (pick < 0 || pick >= count) pick = 0;
    now_index_show_more_game_ = pick;
    popup_more_game_->Show(list_image_more_game_[static_cast<size_t>(pick)].sprite, width_more_game_);
}

// Goes from the shown picture to its game: with entries for games 0 and 2, showing picture 1 opens
// the link of game 2. Before the first show the index is -1 and a click does nothing.
void KV_AppHelper::ClickOpen_MoreGame() {
    if (now_index_show_more_game_ < 0 ||
        now_index_show_more_game_ >= static_cast<int>(list_image_more_game_.size())) {
        return;
    }
    const int game_index = list_image_more_game_[static_cast<size_t>(now_index_show_more_game_)].idx_info;
    if (game_index < 0 || game_index >= static_cast<int>(list_more_game_.size())) return;
    const MoreGameData& game = list_more_game_[static_cast<size_t>(game_index)];
    const bool ios = ServiceEnvironment::Current().profile.IsIOS();
    engine::UrlOpener::Current().Open(ios ? game.link_url_ios : game.link_url_aos);
}

void KV_AppHelper::Close_MoreGame() {
    if (popup_more_game_) popup_more_game_->Hide();
}

}  // namespace PJ::Helper
