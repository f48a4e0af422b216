/*
 * Checks what a card draws for its id and its front and back themes: sprites, the active side,
 * scales and touch area, with known and unknown ids. Tests make a card through cards_, take its
 * CardSkinObject with SkinOf and change themes with RefreshCardSkinAll, which redraws cards that
 * already exist. A missing row or theme leaves pictures empty and writes a log line, so captures
 * are opened before the card is made. A card template has to be set before InitTable.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data/card_back_skin_data_manager.h"
#include "core/data/card_front_skin_data_manager.h"
#include "engine/base/log.h"
#include "engine/box_collider_2d.h"
#include "engine/sprite_renderer.h"
#include "table/card_skin_object.h"
#include "table_fixture.h"

namespace Client::Object {
namespace {

using Testing::TableTest;

CardSkinObject& SkinOf(Card* card) {
    CardSkinObject* skin = static_cast<CardImpl*>(card)->cardObject()->cardSkinObject();
    EXPECT_NE(skin, nullptr);
    return *skin;
}

bool HasSprite(const engine::SpriteRenderer* r) { return r && r->sprite().has_value(); }

TEST_F(TableTest, EveryFaceAndBackOfEveryThemeResolves) {
    InitTable();
    const auto* fronts = Data::DefinitionData<Data::Definition::CardFrontSkinDataManager>::instance();
    const auto* backs = Data::DefinitionData<Data::Definition::CardBackSkinDataManager>::instance();
    ASSERT_NE(fronts, nullptr);
    ASSERT_NE(backs, nullptr);
    // With no fronts, the clamp below would ask for index -1.
    ASSERT_GT(fronts->GetCountOfCardFrontSkinData(), 0);
    std::vector<Card*> deck;
    // One deck is kept and redrawn for each theme, so the refresh of existing cards is tested
    // along with the pictures.
    for (int id = 1; id <= 52; ++id) deck.push_back(cards_->CreateCard(id, id, 1, 1));
    const int themes = std::max(fronts->GetCountOfCardFrontSkinData(), backs->GetCountOfCardBackSkinData());
    for (int i = 0; i < themes; ++i) {
        // The two lists may differ in length, so the shorter one repeats its last entry: with 12
        // fronts and 10 backs, i = 11 pairs front 11 with back 9.
        const auto* front = fronts->GetCardFrontSkinDataByIndex(std::min(i, fronts->GetCountOfCardFrontSkinData() - 1));
        const auto* back = backs->GetCardBackSkinDataByIndex(std::min(i, backs->GetCountOfCardBackSkinData() - 1));
        cards_->RefreshCardSkinAll(front->cardFrontSkinID(), back->cardBackSkinID());
        for (Card* card : deck) {
            SCOPED_TRACE("front " + std::to_string(front->cardFrontSkinID()) + " back " +
                         std::to_string(back->cardBackSkinID()) + " card " + std::to_string(card->cardID()));
            const CardSkinObject& skin = SkinOf(card);
            EXPECT_TRUE(HasSprite(skin.frontBg()));
            EXPECT_TRUE(HasSprite(skin.mainImage()));
            EXPECT_TRUE(HasSprite(skin.typeImage()));
            EXPECT_TRUE(HasSprite(skin.numberImage()));
            EXPECT_TRUE(HasSprite(skin.backBg()));
        }
    }
}

TEST_F(TableTest, ANewCardShowsItsBackWhateverItsRow) {
    InitTable();
    Card* card = cards_->CreateCard(1, 40, 1, 1);
    const CardSkinObject& skin = SkinOf(card);
    EXPECT_FALSE(card->isOpened());
    EXPECT_FALSE(skin.isOpenedSkin());
    EXPECT_FALSE(skin.frontBg()->object().activeInHierarchy());
    EXPECT_TRUE(skin.backBg()->object().activeInHierarchy());
    // With zero time the picture changes inside the call, so no tick is needed before the checks.
    // One side is active at a time.
    card->OpenCard(0.f, 0.f);
    EXPECT_TRUE(skin.isOpenedSkin());
    EXPECT_TRUE(skin.frontBg()->object().activeInHierarchy());
    EXPECT_FALSE(skin.backBg()->object().activeInHierarchy());
}

TEST_F(TableTest, ThemeProportionsFollowTheThemeIDs) {
    InitTable();
    struct Row {
        int front;
        int back;
        float main_scale;
        float main_y;
        float type_scale;
        engine::Vector2 back_scale;
    };
    // Fronts 9 and 10 and backs 10 and 11 are enlarged, the others listed here are not. The pairs
    // are mixed to show that the two sides do not affect each other, as in front 2 with back 11.
    const Row rows[] = {
        {1, 1, 1.f, -0.42f, 1.f, {1.f, 1.f}},
        {9, 10, 1.56f, -0.353f, 1.5f, {1.54f, 1.63f}},
        {10, 12, 1.56f, -0.353f, 1.5f, {1.f, 1.f}},
        {2, 11, 1.f, -0.42f, 1.f, {1.54f, 1.63f}},
    };
    // The same card goes through the rows, so an enlarged part must return to plain size: the main
    // image drops from 1.56 to 1 at the last row.
    Card* card = cards_->CreateCard(1, 5, 3, 3);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.front);
        cards_->RefreshCardSkinAll(row.front, row.back);
        const CardSkinObject& skin = SkinOf(card);
        EXPECT_FLOAT_EQ(skin.mainImage()->transform().localScale().x, row.main_scale);
        EXPECT_FLOAT_EQ(skin.mainImage()->transform().localPosition().y, row.main_y);
        EXPECT_FLOAT_EQ(skin.typeImage()->transform().localScale().y, row.type_scale);
        EXPECT_FLOAT_EQ(skin.backBg()->transform().localScale().x, row.back_scale.x);
        EXPECT_FLOAT_EQ(skin.backBg()->transform().localScale().y, row.back_scale.y);
    }
}

TEST_F(TableTest, CardSizeScalesTheSkinAndTheTouchArea) {
    InitTable();
    auto* card = static_cast<CardImpl*>(cards_->CreateCard(1, 1, 1, 1));
    card->SetCardSize({130.f, 180.f, 0.f});
    const CardSkinObject& skin = SkinOf(card);
    EXPECT_FLOAT_EQ(skin.transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(skin.transform().localScale().y, 0.5f);
    // The touch area sits on the card root, which the skin's scale does not reach, so it gets its
    // size directly: 130 / 100 = 1.3.
    const auto* collider = card->cardObject()->object().GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_FLOAT_EQ(collider->size().x, 1.3f);
    EXPECT_FLOAT_EQ(collider->size().y, 1.8f);
    // The card root keeps unit scale; only the skin scales.
    EXPECT_EQ(card->scale(), (engine::Vector3{1.f, 1.f, 1.f}));
}

// F6: a card id without a row draws an empty face and answers no suit or rank.
TEST_F(TableTest, F6_ACardWithoutARowHasAnEmptyFace) {
    InitTable();
    engine::ScopedLogCapture log;
    Card* card = cards_->CreateCard(1, 0, 1, 1);
    ASSERT_NE(card, nullptr);
    const CardSkinObject& skin = SkinOf(card);
    EXPECT_FALSE(HasSprite(skin.frontBg()));
    EXPECT_FALSE(HasSprite(skin.mainImage()));
    EXPECT_TRUE(HasSprite(skin.backBg()));
    EXPECT_EQ(card->cardType(), Data::Definition::CardType::Unknown);
    EXPECT_TRUE(log.sink().Contains("no face"));
    card->OpenCard(0.f, 0.f);
    EXPECT_TRUE(SkinOf(card).isOpenedSkin());
}

TEST_F(TableTest, UnknownThemesDrawPlainAndAreLogged) {
    InitTable();
    engine::ScopedLogCapture log;
    // The third argument is the front theme and the fourth the back; different numbers tell the
    // two log lines apart.
    Card* card = cards_->CreateCard(1, 3, 99, 98);
    ASSERT_NE(card, nullptr);
    const CardSkinObject& skin = SkinOf(card);
    EXPECT_FALSE(HasSprite(skin.frontBg()));
    EXPECT_FALSE(HasSprite(skin.backBg()));
    EXPECT_TRUE(log.sink().Contains("front theme 99"));
    EXPECT_TRUE(log.sink().Contains("no back theme 98"));
    // Back to known themes: both faces come back.
    cards_->RefreshCardSkinAll(1, 1);
    EXPECT_TRUE(HasSprite(SkinOf(card).frontBg()));
    EXPECT_TRUE(HasSprite(SkinOf(card).backBg()));
}

TEST_F(TableTest, ABareCardTemplateGetsItsStates) {
    engine::ScopedLogCapture log;
    engine::Object* bare = world_.CreateTemplate("BareCard");
    // The template carries a CardObject and no state machine; the card made from it is given one,
    // and the log says so.
    bare->AddComponent<CardObject>();
    cards_->SetCardTemplate(bare);
    InitTable();
    auto* card = static_cast<CardImpl*>(cards_->CreateCard(1, 1, 1, 1));
    ASSERT_NE(card->cardObject()->stateMachine(), nullptr);
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Idle));
    card->OpenCard(0.f, 0.f);
    // The face is already shown, yet the state stays Open until a tick hands it back to Idle.
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Open));
    EXPECT_TRUE(card->cardObject()->isOpenedSkin());
    Tick();
    EXPECT_TRUE(card->IsCurrStateType(CardStateType::Idle));
    EXPECT_TRUE(log.sink().Contains("no state machine"));
}

}  // namespace
}  // namespace Client::Object
