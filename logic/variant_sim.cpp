/*
 * Matches a variant name to its kind and runs that variant's simulator on the game held by the
 * context's logic manager. InitSim must succeed first, since it sets up the game that Game() then
 * returns. The cast in each case relies on that game being of the kind in the options. Results
 * gather in info, and the bool from Play decides the outcome.
 */
#include "logic/variant_sim.h"

#include <algorithm>
#include <cctype>

#include "logic/engine_context.h"
#include "logic/game_blitz.h"
#include "logic/game_freecell.h"
#include "logic/game_klonedike.h"
#include "logic/game_nines.h"
#include "logic/game_spider2.h"
#include "logic/logic_manager.h"

namespace PJ::Logic {
GAME_KIND VariantSim::ParseKind(const std::string& name) {
    std::string upper = name;
    // toupper is undefined for negative values, so the character is taken as unsigned.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "KLONDIKE") return GAME_KIND::KLONDIKE;
    if (upper == "FREECELL") return GAME_KIND::FREECELL;
    if (upper == "SPIDER2") return GAME_KIND::SPIDER2;
    if (upper == "BLITZ") return GAME_KIND::BLITZ;
    if (upper == "NINES") return GAME_KIND::NINES;
    return GAME_KIND::NONE;
}

VariantSim::Outcome VariantSim::Run(EngineContext& ctx, const Options& o, Data::DataStageInfo& info,
                                    const std::function<void(int)>& onProgress) {
    // A count of 0 or less is refused before InitSim is called, so the context's game is not
    // touched.
    if (o.count <= 0 || !ctx.Logic().InitSim(o.kind, o.mode, o.stage)) {
        ctx.Log().Error("logic", "simulator refused: no game for that kind and mode, or no count");
        return Outcome::Refused;
    }
    GameBase* game = ctx.Logic().Game();
    info.m_stage = o.stage;
    bool ok = false;
    // A false from Klondike, the one kind with a budget, means Incomplete; from the other kinds it
    // means Refused, as does a kind with no case.
    switch (o.kind) {
        case GAME_KIND::KLONDIKE: {
            const GradeBudget budget{o.max_seeds, o.max_seconds};
            ok = static_cast<GameKlonedike*>(game)->Play(o.count, 0, o.seed_init, info, onProgress, budget);
            return ok ? Outcome::Complete : Outcome::Incomplete;
        }
        case GAME_KIND::FREECELL: ok = static_cast<GameFreecell*>(game)->Play(o.count, 0, 0, info, onProgress); break;
        case GAME_KIND::SPIDER2: ok = static_cast<GameSpider2*>(game)->Play(o.count, 0, 0, info, onProgress); break;
        case GAME_KIND::BLITZ: ok = static_cast<GameBlitz*>(game)->Play(o.count, 0, 0, info, onProgress); break;
        case GAME_KIND::NINES: ok = static_cast<GameNines*>(game)->Play(o.count, 0, 0, info, onProgress); break;
        default: break;
    }
    return ok ? Outcome::Complete : Outcome::Refused;
}

}  // namespace PJ::Logic
