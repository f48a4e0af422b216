// spider-art: draws the game's own pictures from the definition tables and writes them, with their
// atlas files, under <resources>/Art. Runs without a display.
//
// Card faces are composed from four sprites on a 200 x 280 card (pixels from the top left; each
// sprite's pivot is its centre, ppu 100 so a card is 2 x 2.8 units):
//   "<prefix>_bg"         200 x 280 at (0, 0)      the rounded face with its border
//   "<prefix>_num_B|Rnn"   40 x  18 at (12, 4)     rank, black (spades, clubs) or red; centre (32, 13)
//   "<prefix>_type_S|C|H|D" 18 x 18 at (162, 4)    suit symbol; centre (171, 13)
//   "<prefix>_main_Snn"   172 x 188 at (14, 82)    pips or court picture on clear; centre (100, 176)
// The index (rank and suit) keeps to rows 4-22, inside the smallest strip a fanned card shows.
// Large-print fronts (ids 9 and 10): main 110 x 120 drawn at 1.56 and type 12 x 12 drawn at 1.5,
// on the same centres. Card backs, slots and the hint outline are 200 x 280 too.
//
// Usage: spider-art --tables DIR --out RESOURCES [--preview DIR] [--fonts DIR] [--only NAME]
#include <cstdio>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "tools/art/art_context.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: spider-art --tables DIR --out RESOURCES [--preview DIR] [--fonts DIR] "
                 "[--only fronts|backs|table|backgrounds|animations|months|popups|ui|themes]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string tables, out, preview, only;
    std::string fonts_dir = "/usr/share/fonts/truetype/dejavu";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return Usage();
        if (arg == "--tables") tables = argv[++i];
        else if (arg == "--out") out = argv[++i];
        else if (arg == "--preview") preview = argv[++i];
        else if (arg == "--fonts") fonts_dir = argv[++i];
        else if (arg == "--only") only = argv[++i];
        else return Usage();
    }
    if (tables.empty() || out.empty()) return Usage();

    // Surfaces, fonts and PNG writing need no video or audio device.
    if (SDL_Init(0) != 0 || TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "spider-art: SDL start-up failed: %s\n", SDL_GetError());
        return 1;
    }
    bool ok = true;
    {
        tools::art::FontBook fonts(fonts_dir);
        tools::art::ArtContext context{tables, out, preview, fonts};
        struct Step {
            const char* name;
            bool (*make)(tools::art::ArtContext&);
        };
        const Step steps[] = {{"fronts", tools::art::MakeCardFronts},
                              {"backs", tools::art::MakeCardBacks},
                              {"table", tools::art::MakeTablePictures},
                              {"backgrounds", tools::art::MakeGameBackgrounds},
                              {"animations", tools::art::MakeAnimationThumbnails},
                              {"months", tools::art::MakeMonthPictures},
                              {"popups", tools::art::MakePopupArt},
                              {"ui", tools::art::MakeUIPictures},
                              {"themes", tools::art::MakeThemeArt}};
        for (const Step& step : steps) {
            if (!only.empty() && only != step.name) continue;
            if (!step.make(context)) {
                std::fprintf(stderr, "spider-art: %s failed\n", step.name);
                ok = false;
            }
        }
    }
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
