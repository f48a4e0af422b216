/*
 * Opens the option popup over real option records and checks that both stay in step. The fixture
 * publishes the records before the popup reads them, and OpenOptions binds each event to a log
 * entry and a write to its record. Taps then travel from a control through the popup's event into
 * the record, while opening, a language change or a turn of the screen carries values back from
 * the records to the controls. The order of log entries is part of what is checked.
 */
#include "ui/option_popup_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/info/option_infos.h"
#include "tests/ui/popup_fixture.h"

namespace Client::UI {
namespace {

using Data::Definition::SpiderSuitType;

class OptionPopupTest : public Testing::PopupFixture {
protected:
    // The records are members, so they are already built when this body runs. Each is made
    // available and given its defaults, so no test depends on values left by another.
    explicit OptionPopupTest(int width = 1080, int height = 1920) : PopupFixture(width, height) {
        for (Info::GameOptionInfo<void>* info : std::initializer_list<Info::GameOptionInfo<void>*>{&base_, &spider_, &freecell_, &language_}) {
            info->InitInstance();
            info->DefaultSetting();
        }
    }
    // This body runs before the members are destroyed, so the records are withdrawn while they
    // still exist.
    ~OptionPopupTest() override {
        for (Info::GameOptionInfo<void>* info : std::initializer_list<Info::GameOptionInfo<void>*>{&base_, &spider_, &freecell_, &language_}) {
            info->UnInitInstance();
        }
    }

    // Binds every event as the game-play state does: each writes its record; a language change
    // also refreshes the popup.
    OptionPopupUI* OpenOptions() {
        // The popup is fetched and bound before it is opened, so events raised during opening
        // reach the log as well.
        auto* popup = Popup<OptionPopupUI>(PopupUIType::Option);
        EXPECT_NE(popup, nullptr);
        popup->onChangeMusic = [this](bool on) { log.push_back("music " + std::to_string(on)), base_.SetBgm(on); };
        popup->onChangeSoundEffect = [this](bool on) { log.push_back("fx " + std::to_string(on)), base_.SetFx(on); };
        popup->onChangeVibaration = [this](bool on) { log.push_back("vibration " + std::to_string(on)), base_.SetViaration(on); };
        popup->onChangeLeftHand = [this](bool on) { log.push_back("left " + std::to_string(on)), base_.SetLeftHand(on); };
        popup->onChangeNotification = [this](bool on) { log.push_back("noti " + std::to_string(on)), base_.SetNotification(on); };
        popup->onChangeSuitType = [this](SpiderSuitType s) {
            log.push_back("suit " + std::to_string(static_cast<int>(s)));
            spider_.SetSpirderSuitType(s);
        };
        // The order matters: the record and the current language are both set before Refresh,
        // which would otherwise draw the popup in the old language.
        popup->onSelectLanguage = [this, popup](const std::string& l) {
            log.push_back("language " + l);
            language_.SetLanguage(l);
            localization_.SetCurrentLanguage(l);
            popup->Refresh();
        };
        Open<OptionPopupUI>(PopupUIType::Option);
        h_.Step();
        return popup;
    }
    static bool SwitchOn(Option_SwitchItemUI* row) { return row->toggle()->isOn(); }
    engine::Object* Switch(Option_SwitchItemUI* row) { return &row->toggle()->object(); }

    Info::BaseGameOptionInfoImpl base_;
    Info::SpiderOptionInfoImpl spider_;
    Info::FreeCellOptionInfoImpl freecell_;
    Info::LocalizationGameOptionInfoImpl language_;
    std::vector<std::string> log;
};

TEST_F(OptionPopupTest, OpeningShowsEveryValueWithoutRaisingAChangeAndAFlipReachesItsRecord) {
    // Neighbouring switches get opposite values, so two rows wired to each other's record would
    // show up.
    base_.SetBgm(false);
    base_.SetFx(true);
    base_.SetViaration(false);
    base_.SetLeftHand(true);
    base_.SetNotification(false);
    spider_.SetSpirderSuitType(SpiderSuitType::Suit_2);
    OptionPopupUI* popup = OpenOptions();
    Option_BaseUI* base = popup->activedUI()->baseUI();
    EXPECT_EQ((std::vector<bool>{SwitchOn(base->music()), SwitchOn(base->soundEffect()), SwitchOn(base->vibration()),
                                 SwitchOn(base->leftHanded()), SwitchOn(popup->activedUI()->localizeUI()->notification())}),
              (std::vector<bool>{false, true, false, true, false}));
    // Toggles are indexed by suit type: index 1 is Suit_2 and index 2 is Suit_4, matching the
    // numbers in the log.
    EXPECT_TRUE(popup->activedUI()->suitUI()->toggles()[1].get()->isOn());
    // Switching the suit group to the current count raises the current value, which changes no record.
    EXPECT_EQ(log, (std::vector<std::string>{"suit 1"}));
    Artifact("option");
    // Drops the entry from opening, so the next check sees just what the taps raised.
    log.clear();

    TapNode(Switch(base->music()));
    TapNode(Switch(popup->activedUI()->localizeUI()->notification()));
    TapNode(&popup->activedUI()->suitUI()->toggles()[2].get()->object());
    // One entry per tap: the suit toggle that is switched off as a result raises no event of its
    // own.
    EXPECT_EQ(log, (std::vector<std::string>{"music 1", "noti 1", "suit 2"}));
    EXPECT_TRUE(base_.isBgm());
    EXPECT_TRUE(base_.isNotification());
    EXPECT_EQ(spider_.spiderSuitType(), SpiderSuitType::Suit_4);
    EXPECT_FALSE(popup->activedUI()->suitUI()->toggles()[1].get()->isOn());
}

TEST_F(OptionPopupTest, TheLanguageListShowsEachLanguageInItsOwnNameAndAChangeReRendersThePopup) {
    OptionPopupUI* popup = OpenOptions();
    Option_LocalizeLanguageUI* chooser = popup->activedUI()->localizeUI()->language();
    EXPECT_EQ(chooser->dropdown()->options(), (std::vector<std::string>{"English", "한국어", "日本語"}));
    EXPECT_EQ(chooser->dropdown()->value(), 0);
    log.clear();  // the suit group raised its current count at opening
    // With three languages the valid indexes are 0 to 2, so these are the nearest values outside
    // on both sides.
    for (int index : {-1, 3}) chooser->OnSelectLanguage(index);  // out of range: nothing
    EXPECT_TRUE(log.empty());
    // The first tap opens the list, which has to be there before one of its items can be tapped.
    TapNode(&chooser->dropdown()->object());
    Artifact("option", "languages");
    TapNode(chooser->dropdown()->items()[1].get());
    // The event carries the language's key, not the name shown in the list.
    EXPECT_EQ(log, (std::vector<std::string>{"language Korean"}));
    EXPECT_EQ(language_.language(), "Korean");
    EXPECT_EQ(chooser->countryText()->text(), "한국어");
    ASSERT_TRUE(chooser->countryImage()->sprite());
    EXPECT_EQ(chooser->countryImage()->sprite()->name, "ko");
    h_.Step();
    Artifact("option", "ko");
    int closes = 0, mails = 0, privacy = 0;
    popup->onClose = [&] { ++closes; };
    popup->onCustomerCenter = [&] { ++mails; };
    popup->onPrivacyPolicy = [&] { ++privacy; };
    TapNode(popup->activedUI()->gameObject().FindChild("Panel/Help/CustomerCenter"));
    TapNode(popup->activedUI()->gameObject().FindChild("Panel/Help/Privacy"));
    TapNode(popup->activedUI()->gameObject().FindChild("Panel/Close"));
    root_->popupUIManager()->SendCloseEvent();
    // Two closes are expected, one from the button and one from the manager's close event, which
    // share the same handler.
    EXPECT_EQ((std::vector<int>{mails, privacy, closes}), (std::vector<int>{1, 1, 2}));
}

// Starts wide, so the turn is tested in the opposite direction to the default size.
class OptionLandscapeTest : public OptionPopupTest {
protected:
    OptionLandscapeTest() : OptionPopupTest(1920, 1080) {}
};

TEST_F(OptionLandscapeTest, ATurnReReadsEveryValueIntoTheOtherLayout) {
    OptionPopupUI* popup = OpenOptions();
    EXPECT_EQ(popup->activedUI()->orientation(), engine::ScreenOrientation::LandscapeLeft);
    Artifact("option");
    // The record is changed directly, with no event or refresh, so the new layout can show it just
    // by reading the record again.
    base_.SetFx(false);
    Turn(1080, 1920);
    EXPECT_EQ(popup->activedUI()->orientation(), engine::ScreenOrientation::Portrait);
    EXPECT_FALSE(SwitchOn(popup->activedUI()->baseUI()->soundEffect()));
}

}  // namespace
}  // namespace Client::UI
