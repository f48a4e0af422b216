#include "ui/select_language_popup_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/info/option_infos.h"
#include "tests/ui/popup_fixture.h"

namespace Client::UI {
namespace {

class SelectLanguagePopupTest : public Testing::PopupFixture {
protected:
    explicit SelectLanguagePopupTest(int width = 1080, int height = 1920) : PopupFixture(width, height) {
        option_.InitInstance();
        option_.DefaultSetting();
    }
    ~SelectLanguagePopupTest() override { option_.UnInitInstance(); }

    // Bound as the option popup's chooser is: the record, the texts, then the popup's refresh.
    SelectLanguagePopupUI* OpenLanguages(bool apply = true) {
        auto* popup = Popup<SelectLanguagePopupUI>(PopupUIType::SelectLanguage);
        EXPECT_NE(popup, nullptr);
        popup->onSelectLanguage = [this, popup, apply](const std::string& language) {
            chosen.push_back(language);
            if (!apply) return;
            option_.SetLanguage(language);
            localization_.SetCurrentLanguage(language);
            popup->Refresh();
        };
        Open<SelectLanguagePopupUI>(PopupUIType::SelectLanguage);
        h_.Step();
        return popup;
    }
    struct Row {
        bool shown;
        std::string name;
        std::string flag;
        bool marked;
        bool operator==(const Row&) const = default;
    };
    static std::vector<Row> Rows(const SelectLanguagePopupUI& popup) {
        std::vector<Row> out;
        for (const auto& ref : popup.activedUI()->listUI()->rows()) {
            const SelectLanguage_ListItemUI* row = ref.get();
            const auto& sprite = row->countryImage()->sprite();
            out.push_back({row->activeSelf(), row->countryText()->text(), sprite ? sprite->name : "", row->selectImage()->activeSelf()});
        }
        return out;
    }
    SelectLanguage_ListItemUI* RowAt(const SelectLanguagePopupUI& popup, size_t i) {
        return popup.activedUI()->listUI()->rows()[i].get();
    }

    Info::LocalizationGameOptionInfoImpl option_;
    std::vector<std::string> chosen;
};

// Each language in its own name with its flag, the chosen one marked, the fourth row hidden; a tap
// raises the row's language, and the mark follows only once the record changed and the list refreshed.
TEST_F(SelectLanguagePopupTest, RowsShowEachLanguageInItsOwnScriptAndTheMarkFollowsTheRecord) {
    SelectLanguagePopupUI* popup = OpenLanguages(false);
    EXPECT_EQ(Rows(*popup), (std::vector<Row>{{true, "English", "en", true},
                                              {true, "한국어", "ko", false},
                                              {true, "日本語", "ja", false},
                                              {false, "", "", false}}));
    Artifact("language");
    // Each row draws its flag: the Japanese one is a red disc on white.
    const engine::Vector2 flag = Centre(RowAt(*popup, 2)->countryImage()->object());
    EXPECT_GT(PixelAt(flag).r, 150);
    EXPECT_LT(PixelAt(flag).g, 80);
    EXPECT_GT(PixelAt(flag + engine::Vector2{60.f, 0.f}).g, 200);
    TapNode(&RowAt(*popup, 1)->object());
    EXPECT_EQ(chosen, (std::vector<std::string>{"Korean"}));
    EXPECT_TRUE(RowAt(*popup, 0)->selectImage()->activeSelf()) << "no change without the record";
    option_.SetLanguage("Korean");
    EXPECT_TRUE(RowAt(*popup, 0)->selectImage()->activeSelf()) << "nor before the refresh";
    popup->Refresh();
    EXPECT_FALSE(RowAt(*popup, 0)->selectImage()->activeSelf());
    EXPECT_TRUE(RowAt(*popup, 1)->selectImage()->activeSelf());

    int closes = 0;
    popup->onClose = [&] { ++closes; };
    TapNode(popup->activedUI()->gameObject().FindChild("Panel/Close"));
    root_->popupUIManager()->SendCloseEvent();
    EXPECT_EQ(closes, 2);
}

// Bound to the option's chooser, a tap changes the language: the texts and the mark follow.
TEST_F(SelectLanguagePopupTest, BoundToTheOptionChooserATapChangesTheLanguage) {
    SelectLanguagePopupUI* popup = OpenLanguages();
    TapNode(&RowAt(*popup, 2)->object());
    h_.Step();
    EXPECT_EQ(option_.language(), "Japanese");
    EXPECT_EQ(localization_.CurrentLanguage(), "Japanese");
    EXPECT_EQ(Rows(*popup)[2], (Row{true, "日本語", "ja", true}));
    Artifact("language", "ja");
    TapNode(&RowAt(*popup, 1)->object());
    h_.Step();
    Artifact("language", "ko");
}

class SelectLanguageLandscapeTest : public SelectLanguagePopupTest {
protected:
    SelectLanguageLandscapeTest() : SelectLanguagePopupTest(1920, 1080) {}
};

// The landscape layout lists the same rows; a language the texts do not offer marks no row.
TEST_F(SelectLanguageLandscapeTest, ALanguageNotOfferedMarksNoRow) {
    option_.SetLanguage("German");
    SelectLanguagePopupUI* popup = OpenLanguages(false);
    EXPECT_EQ(popup->activedUI()->orientation(), engine::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Rows(*popup), (std::vector<Row>{{true, "English", "en", false},
                                              {true, "한국어", "ko", false},
                                              {true, "日本語", "ja", false},
                                              {false, "", "", false}}));
    option_.SetLanguage("English");
    popup->Refresh();
    Artifact("language");
    EXPECT_TRUE(RowAt(*popup, 0)->selectImage()->activeSelf());
}

}  // namespace
}  // namespace Client::UI
