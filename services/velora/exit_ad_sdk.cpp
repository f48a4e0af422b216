/*
 * Plays the exit-ad SDK from a script: calls are recorded, and preparing or showing an
 * interstitial also queues the messages the script asks for. MoveFrame takes the due messages and
 * Send delivers them by object name to that object's EventHandler. The handler name given to the
 * last prepare call is kept in handler_ and is used for the show messages too, so prepare comes
 * before show.
 */
#include "services/velora/exit_ad_sdk.h"

#include "engine/base/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "services/ads_sdk_stand_in.h"
#include "services/due_entries.h"
#include "services/velora/event_handler.h"

namespace Velora {

void ExitAdSdkStandIn::Record(std::string name, std::string arguments) {
    calls_.push_back({PJ::Helper::CurrentFrame(), std::move(name), std::move(arguments)});
}

void ExitAdSdkStandIn::setCOPPA(bool is_coppa) { Record("setCOPPA", is_coppa ? "true" : "false"); }
void ExitAdSdkStandIn::setGDPR(bool is_gdpr) { Record("setGDPR", is_gdpr ? "true" : "false"); }

void ExitAdSdkStandIn::prepareInterstitialAd(std::string_view placement_id) {
    prepareInterstitialAd(placement_id, handler_);
}

void ExitAdSdkStandIn::prepareInterstitialAd(std::string_view placement_id, std::string_view handler_name) {
    Record("prepareInterstitialAd", std::string(placement_id) + "," + std::string(handler_name));
    // The name may be a view of handler_ itself, from the overload above, so it is copied to a new
    // string before handler_ is overwritten.
    handler_ = std::string(handler_name);
    if (script_.load == Load::Never) return;
    if (script_.load == Load::Ok) {
        queue_.push_back({script_.frames, handler_, "onLoadBinding", std::string(placement_id)});
    } else {
        // The failure message carries the scripted error text where the success message carries
        // the placement id.
        queue_.push_back({script_.frames, handler_, "onFailureBinding", script_.error});
    }
}

void ExitAdSdkStandIn::showInterstitialAd(std::string_view placement_id) {
    Record("showInterstitialAd", std::string(placement_id));
    // `at` grows by script_.frames for each further message, so the messages fall due in order.
    // With 3 frames, a click and a video text, show comes at 3, click at 6, video at 9 and close
    // at 12; without click and video, close comes at 6.
    int at = script_.frames;
    queue_.push_back({at, handler_, "onShowBinding", ""});
    if (script_.click) queue_.push_back({at += script_.frames, handler_, "onClickBinding", ""});
    if (!script_.video.empty()) queue_.push_back({at += script_.frames, handler_, "onVideoCompletedBinding", script_.video});
    if (!script_.close_never) queue_.push_back({at += script_.frames, handler_, "onCloseBinding", script_.close});
}

// Banner calls are recorded and queue no message, even when a handler name is given.
void ExitAdSdkStandIn::showBannerAd(std::string_view placement_id, int position) {
    Record("showBannerAd", std::string(placement_id) + "," + std::to_string(position));
}
void ExitAdSdkStandIn::showBannerAd(std::string_view placement_id, int position, std::string_view handler_name) {
    Record("showBannerAd", std::string(placement_id) + "," + std::to_string(position) + "," + std::string(handler_name));
}
void ExitAdSdkStandIn::removeBannerAd(std::string_view placement_id) { Record("removeBannerAd", std::string(placement_id)); }
// Records the key alone and leaves the value out of the call list.
void ExitAdSdkStandIn::setCustomData(std::string_view key, std::string_view) { Record("setCustomData", std::string(key)); }
void ExitAdSdkStandIn::deleteCustomData(std::string_view key) { Record("deleteCustomData", std::string(key)); }
void ExitAdSdkStandIn::clearCustomData() { Record("clearCustomData", ""); }

void ExitAdSdkStandIn::MoveFrame() {
    const std::vector<Message> due = PJ::Helper::TakeDue(queue_);
    // Messages are sent from a separate list, so a handler that prepares or shows another ad while
    // it is being called can add to queue_ without upsetting the loop.
    for (const Message& m : due) Send(m.object, m.method, m.argument);
}

void ExitAdSdkStandIn::Send(const std::string& object_name, const std::string& method, const std::string& argument) {
    engine::World* world = engine::World::Current();
    // The object is looked up at delivery, not when the message was queued, so it has to bear the
    // handler's name by then. A missing world, object or component ends in the same warning, and
    // the message is not kept for another try.
    engine::Object* object = world ? world->Find(object_name) : nullptr;
    EventHandler* handler = object ? object->GetComponent<EventHandler>() : nullptr;
    if (!handler) {
        engine::Log::Warn("exit_ad", "message for an unknown object dropped");
        return;
    }
    if (!handler->ReceiveMessage(method, argument)) engine::Log::Warn("exit_ad", "unknown message " + method + " dropped");
}

}  // namespace Velora
