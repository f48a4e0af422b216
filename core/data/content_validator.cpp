/*
 * Checks the game's data tables, card timings and referenced art, and returns each problem as a
 * line of text. Validate makes the given resources current, loads a new table manager under log
 * capture, and then runs raw XML checks on each table before the checks on parsed rows. The parsed
 * checks reach the tables through DefinitionData instances, so they must run after the load and
 * while that manager is alive. The check functions share one problem list and append to it; a
 * finding does not stop the later checks.
 */
#include "core/data/content_validator.h"

#include <cmath>
#include <map>
#include <set>

#include <pugixml.hpp>

#include "core/data/avatar_data_manager.h"
#include "core/data/card_animation_data_manager.h"
#include "core/data/card_back_skin_data_manager.h"
#include "core/data/card_data_manager.h"
#include "core/data/card_front_skin_data_manager.h"
#include "core/data/card_seq_time_data.h"
#include "core/data/daily_challenge_data_manager.h"
#include "core/data/definition_data_loader.h"
#include "core/data/definition_data_manager.h"
#include "core/data/game_bg_skin_data_manager.h"
#include "core/data/game_data_manager.h"
#include "core/data/level_challenge_data_manager.h"
#include "core/data/price_data.h"
#include "core/data/slot_data_manager.h"
#include "core/data/slot_group_data_manager.h"
#include "core/data/spider_level_data_manager.h"
#include "core/util/json_wrapper.h"
#include "engine/atlas.h"
#include "engine/base/log.h"
#include "engine/html_color.h"
#include "engine/resources.h"

namespace Client::Data {
namespace {

using namespace Definition;
using Problems = std::vector<std::string>;

// Collects the spellings a row may use for an enum. Unknown and Max are left out, so a row that
// spells either of them is reported. E{} only selects the EnumEntries overload.
template <class E>
std::set<std::string, std::less<>> MemberNames() {
    std::set<std::string, std::less<>> names;
    for (const auto& [value, name] : EnumEntries(E{})) {
        if (name != "Unknown" && name != "Max") names.emplace(name);
    }
    return names;
}

// Enumeration attributes of every table and the member names a row may use.
const std::map<std::string, std::map<std::string, std::set<std::string, std::less<>>>>& EnumAttributes() {
    // Built once, at the first call. quest_type is the exception to the rule in MemberNames: its
    // one accepted spelling is Unknown. A table missing from this map gets no enum spelling check.
    static const std::map<std::string, std::map<std::string, std::set<std::string, std::less<>>>> attributes{
        {"card", {{"card_type", MemberNames<CardType>()}, {"card_number", MemberNames<CardNumberType>()}}},
        {"card_front_skin", {{"price_type", MemberNames<PriceType>()}}},
        {"card_back_skin", {{"price_type", MemberNames<PriceType>()}}},
        {"game_bg_skin", {{"price_type", MemberNames<PriceType>()}, {"game_bg_skin_type", MemberNames<GameBgSkinType>()}}},
        {"card_animation", {{"price_type", MemberNames<PriceType>()}, {"game_type", MemberNames<GameType>()}}},
        {"game", {{"game_type", MemberNames<GameType>()}}},
        {"spider_level", {{"suit_type", MemberNames<SpiderSuitType>()}}},
        {"achievement",
         {{"achievement_type", MemberNames<AchievementType>()}, {"compare_type", MemberNames<AchievementCompareType>()}}},
        {"quest", {{"quest_type", {"Unknown"}}, {"compare_type", MemberNames<QuestCompareType>()}}},
        {"ranking", {{"ranking_type", MemberNames<RankingType>()}}},
    };
    return attributes;
}

// Attributes holding resource paths.
const std::set<std::string, std::less<>> kPathAttributes{
    "atlas_path", "bg_skin_path", "topbar_skin_path", "card_animation_path", "slot_object_path",
    "slot_group_object_path", "bg_path", "icon_path"};

// Raw XML checks: well-formed, attributes within the schema, enum spellings, logical paths.
void CheckText(const DefinitionData<>& table, const std::string& name, const std::string& text, Problems& out) {
    // An empty text counts as a missing file. This case and a parse failure both end the check,
    // since there are no rows to look at.
    if (text.empty()) {
        out.push_back(name + ": table file missing");
        return;
    }
    pugi::xml_document document;
    const auto result = document.load_buffer(text.data(), text.size());
    if (!result) {
        out.push_back(name + ": not well-formed at byte " + std::to_string(result.offset));
        return;
    }
    // A set of views into the names returned by the table, so it costs no string copies; both
    // calls must refer to the same array.
    const std::set<std::string_view> schema(table.attributeNames().begin(), table.attributeNames().end());
    const auto enums_it = EnumAttributes().find(name);
    const std::string row_name = name + "_data";
    // The leading // selects the rows at any depth; for the table named card it looks for
    // card_data elements.
    for (const auto& node : document.select_nodes(("//" + row_name).c_str())) {
        const auto row = node.node();
        // Rows are located by byte offset because the id attribute itself may be missing or wrong.
        const std::string where = name + " row at byte " + std::to_string(row.offset_debug());
        for (auto a = row.first_attribute(); a; a = a.next_attribute()) {
            const std::string attr = a.name();
            const std::string value = a.value();
            if (!schema.contains(attr)) out.push_back(where + ": attribute " + attr + " is not in the schema");
            if (enums_it != EnumAttributes().end()) {
                // The raw spelling is compared, before any conversion to an enum. An empty value
                // is reported too, as it is no member name.
                if (auto e = enums_it->second.find(attr); e != enums_it->second.end() && !e->second.contains(value)) {
                    out.push_back(where + ": " + attr + "=\"" + value + "\" is not a member name");
                }
            }
            // An empty path is allowed here, and testing that first also guards value[0]. The
            // search for \"..\" matches anywhere, so a name like a..b is refused as well.
            if (kPathAttributes.contains(attr) && !value.empty() &&
                (!engine::Resources::IsSafePath(value) || value.find("..") != std::string::npos || value[0] == '/')) {
                out.push_back(where + ": " + attr + "=\"" + value + "\" is not a logical resource path");
            }
        }
    }
}

// Row counts are fixed numbers given by the callers, so adding or removing a row in such a table
// means changing the matching call.
void ExpectCount(const std::string& name, int count, int expected, Problems& out) {
    if (count != expected) {
        out.push_back(name + ": expected " + std::to_string(expected) + " rows, found " + std::to_string(count));
    }
}

// Cuts out the first {0} and refuses any brace left over. \"{0}_k\" leaves \"_k\" and passes;
// \"{0}{0}\" leaves \"{0}\" and fails, as does a text without {0}.
bool IsFormatWithOnePlaceholder(const std::string& text) {
    const auto at = text.find("{0}");
    if (at == std::string::npos) return false;
    std::string rest = text.substr(0, at) + text.substr(at + 3);
    return rest.find('{') == std::string::npos && rest.find('}') == std::string::npos;
}

// Lengths 7 and 9 stand for # plus six or eight digits, so #A1B2C3 passes and the short form #FFF
// does not.
bool IsHexColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    for (size_t i = 1; i < text.size(); ++i) {
        // The cast is needed because isxdigit is undefined for negative char values, which bytes
        // above 127 can give.
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// Verifies the card table from both sides: each row must be in range and unlike the others, and
// each of the 4 x 13 suit and rank pairs must be found by lookup.
void CheckCards(Problems& out) {
    const auto* cards = DefinitionData<CardDataManager>::instance();
    ExpectCount("card", cards->GetCountOfCardData(), 52, out);
    std::set<std::pair<CardType, CardNumberType>> faces;
    for (int i = 0; i < cards->GetCountOfCardData(); ++i) {
        const auto* row = cards->GetCardDataByIndex(i);
        const std::string where = "card " + std::to_string(row->cardID());
        if (row->cardID() < 1 || row->cardID() > 52) out.push_back(where + ": id outside 1..52");
        // emplace returns false in its second part when the pair is already there, so the later
        // row of two equal faces is the one reported.
        if (!faces.emplace(row->cardType(), row->cardNumberType()).second) out.push_back(where + ": repeated suit and rank");
        for (const auto* format : {&row->mainIconName(), &row->typeIconName(), &row->numberIconName(), &row->bgSkinName()}) {
            if (!IsFormatWithOnePlaceholder(*format)) out.push_back(where + ": name format \"" + *format + "\" needs one {0}");
        }
    }
    // The four kinds and 13 numbers are converted by ExtendMethod and looked up. A result of 0
    // means no row, which works because ids below 1 are refused above.
    for (int kind : {1, 2, 4, 8}) {
        for (int n = 1; n <= 13; ++n) {
            if (cards->GetCardIDByTypeAndNumber(ExtendMethod::ToCardType(kind), ExtendMethod::ToCardNumberType(n)) == 0) {
                out.push_back("card: no row for engine card kind " + std::to_string(kind) + " number " + std::to_string(n));
            }
        }
    }
}

// Checks the cosmetic tables: fixed row counts for all four, links and prefixes for front skins,
// and bundle sizes and times for animations. The card table is needed as well, to resolve
// thumbnail ids.
void CheckThemes(Problems& out) {
    const auto* cards = DefinitionData<CardDataManager>::instance();
    const auto* fronts = DefinitionData<CardFrontSkinDataManager>::instance();
    ExpectCount("card_front_skin", fronts->GetCountOfCardFrontSkinData(), 12, out);
    for (int i = 0; i < fronts->GetCountOfCardFrontSkinData(); ++i) {
        const auto* row = fronts->GetCardFrontSkinDataByIndex(i);
        if (cards->IsInvalidCardID(row->thumbnailCardID())) {
            out.push_back("card_front_skin " + std::to_string(row->cardFrontSkinID()) + ": thumbnail_card_id " +
                          std::to_string(row->thumbnailCardID()) + " names no card");
        }
        if (row->skinPrefix().empty()) out.push_back("card_front_skin " + std::to_string(row->cardFrontSkinID()) + ": no skin_prefix");
    }
    // The null test covers an empty table, already reported by the row count. An invalid price is
    // what marks the row as free.
    if (const auto* first = fronts->GetCardFrontSkinDataByIndex(0); first && !first->price().isInvalid()) {
        out.push_back("card_front_skin: the first row must be free (price_type None)");
    }
    ExpectCount("card_back_skin", DefinitionData<CardBackSkinDataManager>::instance()->GetCountOfCardBackSkinData(), 13, out);
    ExpectCount("game_bg_skin", DefinitionData<GameBgSkinDataManager>::instance()->GetCountOfGameBgSkinData(), 45, out);

    const auto* anims = DefinitionData<CardAnimationDataManager>::instance();
    ExpectCount("card_animation", anims->GetCountOfCardAnimationData(), 14, out);
    // The complete list of divisors of 104 (8 x 13). A bundle_count of 26 gives 4 bundles, while
    // 10 would leave 4 cards over and is reported.
    static const std::set<int> kBundles{1, 2, 4, 8, 13, 26, 52, 104};
    for (int i = 0; i < anims->GetCountOfCardAnimationData(); ++i) {
        const auto* row = anims->GetCardAnimationDataByIndex(i);
        const std::string where = "card_animation " + std::to_string(row->cardAnimationID());
        if (row->gameType() != GameType::Spider) out.push_back(where + ": game_type must be Spider");
        if (!kBundles.contains(row->bundleCount())) {
            out.push_back(where + ": bundle_count " + std::to_string(row->bundleCount()) + " does not divide 104 cards");
        }
        for (float t : {row->aniDelay(), row->fadeStartTime(), row->fadeTime(), row->finishTime()}) {
            // isfinite comes first because NaN would slip through the comparison with 0. Each bad
            // time adds its own line, so one row can add up to four.
            if (!std::isfinite(t) || t < 0.f) out.push_back(where + ": times must be finite and not negative");
        }
    }
}

// Reads the colours from the raw XML instead of the parsed rows, so the original spelling is
// judged.
void CheckColours(const std::string& text, Problems& out) {
    pugi::xml_document document;
    // Returns without a message because Validate has already run CheckText on the same text, which
    // reports the parse failure.
    if (!document.load_buffer(text.data(), text.size())) return;
    for (const auto& node : document.select_nodes("//game_bg_skin_data")) {
        for (const char* attr : {"top_bg_color", "arrow_color"}) {
            // pugixml gives an empty string for an absent attribute, so a missing colour fails the
            // test below like a malformed one.
            const std::string value = node.node().attribute(attr).value();
            if (!IsHexColor(value)) {
                out.push_back("game_bg_skin " + std::string(node.node().attribute("game_bg_skin_id").value()) + ": " + attr +
                              " \"" + value + "\" is not #RRGGBB or #RRGGBBAA");
            }
        }
    }
}

// Checks that slots, slot groups and the game row refer to each other correctly. Only the game
// with id 1 is examined.
void CheckLayout(Problems& out) {
    const auto* slots = DefinitionData<SlotDataManager>::instance();
    const auto* groups = DefinitionData<SlotGroupDataManager>::instance();
    const auto* games = DefinitionData<GameDataManager>::instance();
    if (slots->GetCountOfSlotData() < 1) out.push_back("slot: at least one row is required");
    ExpectCount("slot_group", groups->GetCountOfSlotGroupData(), 3, out);
    const auto* game = games->GetGameDataByGameID(1);
    if (game == nullptr) {
        out.push_back("game: no row with game_id 1");
        // The remaining checks read this row, so they cannot go on without it.
        return;
    }
    if (game->gameType() != GameType::Spider) out.push_back("game 1: game_type must be Spider");
    // The deck, play and trash groups are looked up one by one, so each broken reference gets its
    // own line; an id used twice would be looked up twice.
    for (int id : {game->deckSlotGroupID(), game->playSlotGroupID(), game->trashSlotGroupID()}) {
        if (groups->GetSlotGroupDataBySlotGroupID(id) == nullptr) {
            out.push_back("game 1: slot group " + std::to_string(id) + " does not exist");
        }
    }
    if (slots->GetSlotDataBySlotID(game->slotID()) == nullptr) {
        out.push_back("game 1: slot " + std::to_string(game->slotID()) + " does not exist");
    }
}

// Covers avatars, spider levels, the level ladder and daily challenges, in that order. Each part
// keeps its own counters or sets, so a problem in one does not affect the next.
void CheckProgression(Problems& out) {
    const auto* avatars = DefinitionData<AvatarDataManager>::instance();
    if (avatars->GetAvatarDataAtFirst() == nullptr) out.push_back("avatar: at least one row is required");
    for (int i = 0; i < avatars->GetCountOfAvatarData(); ++i) {
        if (avatars->GetAvatarDataByIndex(i)->reviewPlayCount() < 1) out.push_back("avatar: review_play_count must be at least 1");
    }

    const auto* levels = DefinitionData<SpiderLevelDataManager>::instance();
    // Sums the levels of the three suit groups for the total checked after the loop. A suit
    // without a group adds nothing, so it also shows up as a shortfall there.
    int rows = 0;
    for (auto suit : {SpiderSuitType::Suit_1, SpiderSuitType::Suit_2, SpiderSuitType::Suit_4}) {
        const std::string where = "spider_level " + std::string(ExtendMethod::EnumName(suit));
        const auto* group = levels->GetSpiderLevelDataGroupBySuitType(suit);
        if (group == nullptr) {
            out.push_back(where + ": no levels");
            continue;
        }
        const int max = group->maxLevel();
        rows += group->GetCountOfSpiderLevelData();
        // Levels must run from 1 to the highest without gaps. If the highest is 5 and 3 is absent,
        // the message names level 3 and the loop goes on to 4.
        for (int level = 1; level <= max; ++level) {
            const auto* row = group->GetSpiderLeveldataByLevel(level);
            if (row == nullptr) {
                out.push_back(where + ": level " + std::to_string(level) + " missing");
                continue;
            }
            // Both values point to levels of the same suit group, so they must lie between 1 and
            // that group's highest level.
            if (row->downLevel() < 1 || row->downLevel() > max || row->bestScoreLevel() < 1 || row->bestScoreLevel() > max) {
                out.push_back(where + " level " + std::to_string(level) + ": down_level and best_score_level must be in 1.." +
                              std::to_string(max));
            }
        }
    }
    // Expects 15 rows across the three suits together; how they are divided among the suits is not
    // checked.
    ExpectCount("spider_level", rows, 15, out);

    // Level numbers of the ladder are unique over all chapters.
    const auto* ladder = DefinitionData<LevelChallengeDataManager>::instance();
    // Declared outside the chapter loop so that a level repeated in a later chapter is caught, not
    // only one repeated within its own.
    std::set<int> ladder_levels;
    // A null ladder skips the loop without a message, and a chapter whose range is reversed still
    // has its levels visited.
    for (int i = 0; ladder && i < ladder->GetCountOfLevelChallengeData(); ++i) {
        const auto* chapter = ladder->GetLevelChallengeDataByIndex(i);
        const std::string where = "level_challenge chapter " + std::to_string(chapter->chapterID());
        if (chapter->endLevel() < chapter->beginLevel()) out.push_back(where + ": end_level below begin_level");
        for (int index = 0; index < chapter->GetCountOfLevel(); ++index) {
            const int level = chapter->GetLevelByIndex(index);
            if (!ladder_levels.insert(level).second) out.push_back(where + ": level " + std::to_string(level) + " repeated");
        }
    }

    const auto* daily = DefinitionData<DailyChallengeDataManager>::instance();
    ExpectCount("daily_challenge", daily->GetCountOfDailyChallengeInfo(), 12, out);
    std::set<int> months;
    for (int i = 0; i < daily->GetCountOfDailyChallengeInfo(); ++i) {
        const int month = daily->GetDailyChallengeInfoByIndex(i)->monthTime();
        // Twelve rows, each in 1..12 and none repeated, mean that each month occurs once. The
        // range is tested first, so a bad month never enters the set.
        if (month < 1 || month > 12 || !months.insert(month).second) {
            out.push_back("daily_challenge: month_time " + std::to_string(month) + " outside 1..12 or repeated");
        }
    }
}

// Judges the timing asset as it is written. CardSeqTimeData::Load would replace bad values and
// only log them, so this reads the JSON itself and reports them.
void CheckCardTimes(engine::Resources& resources, Problems& out) {
    auto text = resources.LoadText(CardSeqTimeData::kResourcePath);
    if (!text) {
        out.push_back("card_seq_time_data: file missing");
        return;
    }
    auto json = JsonWrapper::ToJsonData(*text);
    if (!json || !json->is_object()) {
        out.push_back("card_seq_time_data: not a JSON object");
        return;
    }
    for (auto key : CardSeqTimeData::kKeys) {
        const auto* value = JsonWrapper::HasKey(&*json, key) ? &(*json)[std::string(key)] : nullptr;
        // The tests run from presence to type to value, so the number is read only once it is
        // known to be one. A text value is therefore reported under its key.
        if (value == nullptr || !value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < 0) {
            out.push_back("card_seq_time_data: " + std::string(key) + " must be a finite number of at least 0");
        }
    }
    const double scale = JsonWrapper::GetDouble(&*json, "undoTimeScale", 0.0);
    // The fallback of 0 makes a missing key fail this range too. Zero is allowed by the loop above
    // but not here.
    if (!(scale > 0.0 && scale <= 1.0)) out.push_back("card_seq_time_data: undoTimeScale must be in (0, 1]");
    // Only the three intervals and the scale are copied, as the stagger bounds use nothing else;
    // the other fields keep their defaults.
    CardSeqTimeData times;
    // A missing key reads as 0, which meets its bound, so it is not reported a second time as too
    // long.
    const auto read = [&](const char* key) { return static_cast<float>(JsonWrapper::GetDouble(&*json, key, 0.0)); };
    times.cardDeckDeployIntervalTime = read("cardDeckDeployIntervalTime");
    times.cardMoveTrashIntervalTime = read("cardMoveTrashIntervalTime");
    times.cardOpenIntervalTime = read("cardOpenIntervalTime");
    times.undoTimeScale = static_cast<float>(scale);
    // BoundViolations only describes and changes nothing, unlike EnforceBounds.
    for (const std::string& broken : times.BoundViolations()) out.push_back(broken);
}

// Every atlas, picture and texture a row names exists.
class ArtChecker {
public:
    // Keeps references to both arguments, so the resources and the problem list must outlive the
    // checker. CheckArt creates it as a local for one pass.
    ArtChecker(engine::Resources& resources, Problems& out) : resources_(resources), out_(out) {}

    void Picture(const std::string& where, const std::string& atlas_path, const std::string& name) {
        // The atlas is requested for each picture. If it does not resolve, only that is reported,
        // because the name cannot be looked up; an atlas that is absent therefore gives one line
        // per picture.
        auto atlas = engine::LoadAtlas(resources_, atlas_path);
        if (!atlas) {
            out_.push_back(where + ": atlas " + atlas_path + " does not resolve");
        } else if (atlas->Find(name) == nullptr) {
            out_.push_back(where + ": picture " + name + " is not in atlas " + atlas_path);
        }
    }
    void Texture(const std::string& where, const std::string& path) {
        // The path must pass IsSafePath before it is resolved, and only the .png extension is
        // tried. Both failures give the same message.
        if (!engine::Resources::IsSafePath(path) || !resources_.Resolve(path, {".png"})) {
            out_.push_back(where + ": texture " + path + " does not resolve");
        }
    }

private:
    engine::Resources& resources_;
    Problems& out_;
};

// Puts the prefix in place of the first {0}: \"{0}_bg\" with \"gold\" gives \"gold_bg\". A format
// without {0} comes back unchanged, and CheckCards reports that case.
std::string FillFormat(const std::string& format, const std::string& prefix) {
    std::string out = format;
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, prefix);
    return out;
}

// Walks each table that names art and asks ArtChecker for the pictures and textures. It reads the
// parsed rows, so it depends on the load in Validate.
void CheckArt(engine::Resources& resources, Problems& out) {
    ArtChecker art(resources, out);
    const auto* cards = DefinitionData<CardDataManager>::instance();
    const auto* fronts = DefinitionData<CardFrontSkinDataManager>::instance();
    for (int i = 0; i < fronts->GetCountOfCardFrontSkinData(); ++i) {
        const auto* front = fronts->GetCardFrontSkinDataByIndex(i);
        const std::string where = "card_front_skin " + std::to_string(front->cardFrontSkinID());
        // Each front skin must supply all four pictures of each card. At the expected sizes that
        // is 12 x 52 x 4 = 2496 lookups.
        for (int c = 0; c < cards->GetCountOfCardData(); ++c) {
            const auto* card = cards->GetCardDataByIndex(c);
            for (const auto* format : {&card->bgSkinName(), &card->mainIconName(), &card->typeIconName(), &card->numberIconName()}) {
                art.Picture(where, front->altasPath(), FillFormat(*format, front->skinPrefix()));
            }
        }
    }
    const auto* backs = DefinitionData<CardBackSkinDataManager>::instance();
    for (int i = 0; i < backs->GetCountOfCardBackSkinData(); ++i) {
        const auto* back = backs->GetCardBackSkinDataByIndex(i);
        const std::string where = "card_back_skin " + std::to_string(back->cardBackSkinID());
        art.Picture(where, back->atlasPath(), back->skinName());
        art.Picture(where, back->atlasPath(), back->skinBgName());
    }
    const auto* bgs = DefinitionData<GameBgSkinDataManager>::instance();
    for (int i = 0; i < bgs->GetCountOfGameBgSkinData(); ++i) {
        const auto* bg = bgs->GetGameBgSkinDataByIndex(i);
        const std::string where = "game_bg_skin " + std::to_string(bg->gameBgSkinID());
        // A plain-colour background names its colour where the others name a thumbnail.
        if (bg->gameBgSkinType() == GameBgSkinType::WOSBG) {
            if (!engine::ParseHtmlColor(bg->thumbnailName()))
                out.push_back(where + ": colour " + bg->thumbnailName() + " is not an HTML colour");
        } else {
            art.Picture(where, bg->atlasPath(), bg->thumbnailName());
        }
        // Both textures are required of plain-colour backgrounds too, since these two checks stand
        // outside the branch.
        art.Texture(where, bg->bgSkinPath());
        art.Texture(where, bg->topbarSkinPath());
    }
    const auto* anims = DefinitionData<CardAnimationDataManager>::instance();
    for (int i = 0; i < anims->GetCountOfCardAnimationData(); ++i) {
        const auto* anim = anims->GetCardAnimationDataByIndex(i);
        // Covers the thumbnail only; card_animation_path gets just the path test in CheckText.
        art.Picture("card_animation " + std::to_string(anim->cardAnimationID()), anim->atlasPath(), anim->thumbnailName());
    }
    const auto* daily = DefinitionData<DailyChallengeDataManager>::instance();
    for (int i = 0; i < daily->GetCountOfDailyChallengeInfo(); ++i) {
        const auto* row = daily->GetDailyChallengeInfoByIndex(i);
        art.Texture("daily_challenge " + std::to_string(row->dailyID()), row->bgPath());
    }
    // Scene templates (piles, pile groups, win animations) are checked once the template work ships them.
}

}  // namespace

// Runs the whole check against the given resources and returns the problems in the order found; an
// empty list means none was found. It changes the global current resources while it works and puts
// the earlier ones back at the end.
std::vector<std::string> ContentValidator::Validate(engine::Resources& resources) {
    Problems out;
    auto* previous = engine::Resources::Current();
    // Code that finds its files through Resources::Current, as CardSeqTimeData::Load does, would
    // otherwise use the earlier resources.
    engine::Resources::SetCurrent(&resources);
    {
        // Every loader message (missing table, repeated id, bad value) is a problem too.
        engine::ScopedLogCapture capture;
        // Created after the log capture and inside its block, so it is destroyed first and its
        // messages up to then are still captured.
        DefinitionDataManager manager;
        manager.Init();
        manager.Load();
        // The log is read right after the load, so messages logged by the later checks do not
        // enter the list. Levels other than Warn and Error are ignored.
        for (const auto& line : capture.sink().lines()) {
            if (line.level == engine::LogLevel::Warn || line.level == engine::LogLevel::Error) out.push_back(line.message);
        }
        for (const auto& table : manager.definitionDataList()) {
            // The loader is matched by table type and supplies the table's name and raw text,
            // which the parsed table is not asked for.
            const auto* loader = DefinitionDataLoaderManager::instance().GetDefinitionDataLoaderByType(table->type());
            CheckText(*table, loader->definitionDataName(), loader->definitionDataText(), out);
            if (table->type() == DefinitionDataKindType::GameBgSkin) CheckColours(loader->definitionDataText(), out);
        }
        // From here on the checks use parsed rows. A row that was refused during loading is
        // absent, so it may also surface as a wrong count.
        CheckCards(out);
        CheckThemes(out);
        CheckLayout(out);
        CheckProgression(out);
        CheckCardTimes(resources, out);
        CheckArt(resources, out);
    }
    // Restored after the block has closed, so the manager is torn down while the given resources
    // are still current.
    engine::Resources::SetCurrent(previous);
    return out;
}

}  // namespace Client::Data
