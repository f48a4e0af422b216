#pragma once

#include <string>

#include "tools/art/text.h"

namespace tools::art {

// What every generator needs: where the tables are read, where resources and previews go.
struct ArtContext {
    std::string tables_dir;   // DefinitionData folder
    std::string output_root;  // resources folder; files go under <output_root>/Art/...
    std::string preview_dir;  // composed previews for looking at, not shipped
    FontBook& fonts;
};

// Each returns false after a message on standard error.
bool MakeCardFronts(ArtContext& context);
bool MakeCardBacks(ArtContext& context);
bool MakeTablePictures(ArtContext& context);
bool MakeGameBackgrounds(ArtContext& context);
bool MakeAnimationThumbnails(ArtContext& context);
bool MakeMonthPictures(ArtContext& context);
bool MakePopupArt(ArtContext& context);
bool MakeUIPictures(ArtContext& context);
bool MakeThemeArt(ArtContext& context);

}  // namespace tools::art
