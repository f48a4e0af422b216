#pragma once

#include "services/velora/event_handler.h"

// The game's exit-ad handler ("interstitialhandler"): a loaded ad mutes the music and is shown; a
// close brings the music back, or quits the application (through its saving path) when the player
// chose to exit. Any other close, or no close within kSilenceSeconds of the load, brings the music
// back too.
class MyQorHandler : public Velora::EventHandler {
public:
    static constexpr double kSilenceSeconds = 60.0;

    bool musicMuted() const { return muted_; }

protected:
    void Update() override;
    void onLoad(std::string_view placement_id) override;
    void onClose(int type) override;

private:
    void Unmute();

    bool muted_ = false;
    double muted_since_ = 0.0;
};
