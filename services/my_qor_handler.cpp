#include "services/my_qor_handler.h"

#include "engine/application.h"
#include "engine/base/log.h"
#include "engine/world.h"
#include "services/service_environment.h"
#include "services/velora/plugin.h"

namespace {

double Unscaled() {
    auto* world = engine::World::Current();
    return world ? world->time().unscaledTime() : 0.0;
}

}  // namespace

void MyQorHandler::onLoad(std::string_view placement_id) {
    PJ::Helper::MuteMusic(true);
    muted_ = true;
    muted_since_ = Unscaled();
    Velora::Plugin::Instance().showInterstitialAd(placement_id);
}

void MyQorHandler::Unmute() {
    if (!muted_) return;
    muted_ = false;
    PJ::Helper::MuteMusic(false);
}

void MyQorHandler::onClose(int type) {
    if (type == CLOSE_EXIT) {
        muted_ = false;
        if (auto* application = engine::Application::Current()) application->Quit();
        return;
    }
    if (type != CLOSE_SIMPLE && type != CLOSE_CLICK) engine::Log::Warn("exit_ad", "unknown close type; music back on");
    Unmute();
}

void MyQorHandler::Update() {
    if (muted_ && Unscaled() - muted_since_ >= kSilenceSeconds) {
        engine::Log::Warn("exit_ad", "the exit ad did not close in time; music back on");
        Unmute();
    }
}
