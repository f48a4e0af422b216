#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/base/mono_cache.h"
#include "engine/base/event.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/sprite.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"

namespace Client::UI::MessageBox {

enum class ContentType : int { Normal = 0, Warning = 1 };
enum class MenuType : int { Ok = 0, Ok_Close = 1, Ok_Cancel = 2, Ok_Cancel_Close = 3 };

// One button of a button variant: an optional text and icon.
class MessageBox_ButtonUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "MessageBox_ButtonUI";
    static void DescribeFields(engine::ComponentTypeBuilder<MessageBox_ButtonUI>& type);
    void SetButtonText(const std::string& text);
    void ShowIcon(bool show);
    void SetIconImage(const std::optional<engine::Sprite>& icon);
    engine::Text* buttonText() const { return button_text_.get(); }

private:
    engine::Ref<engine::Text> button_text_;
    engine::Ref<engine::Image> button_icon_;
};

// A message variant for one content type.
class MessageBox_ContentTypeUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "MessageBox_ContentTypeUI";
    static void DescribeFields(engine::ComponentTypeBuilder<MessageBox_ContentTypeUI>& type);
    ContentType contentType() const { return content_type_; }
    void SetContentText(const std::string& text);
    engine::Text* contentText() const { return content_text_.get(); }

private:
    ContentType content_type_ = ContentType::Normal;
    engine::Ref<engine::Text> content_text_;
};

// A button variant for one menu type; any of its buttons may be absent.
class MessageBox_MenuTypeUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "MessageBox_MenuTypeUI";
    static void DescribeFields(engine::ComponentTypeBuilder<MessageBox_MenuTypeUI>& type);
    MenuType menuType() const { return menu_type_; }
    void SetConfirmText(const std::string& text);
    void SetCancelText(const std::string& text);
    void SetConfirmIcon(const std::optional<engine::Sprite>& icon);
    void SetCancelIcon(const std::optional<engine::Sprite>& icon);
    MessageBox_ButtonUI* confirmButton() const { return confirm_button_ui_.get(); }
    MessageBox_ButtonUI* cancelButton() const { return cancel_button_ui_.get(); }
    MessageBox_ButtonUI* closeButton() const { return close_button_ui_.get(); }

private:
    MenuType menu_type_ = MenuType::Ok;
    engine::Ref<MessageBox_ButtonUI> confirm_button_ui_;
    engine::Ref<MessageBox_ButtonUI> cancel_button_ui_;
    engine::Ref<MessageBox_ButtonUI> close_button_ui_;
};

// Picks the content variant; the first of a type wins.
class MessageBox_ContentUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "MessageBox_ContentUI";
    static void DescribeFields(engine::ComponentTypeBuilder<MessageBox_ContentUI>& type);
    void ActiveContentUI(ContentType type);
    void SetContentText(const std::string& text);
    MessageBox_ContentTypeUI* active() const { return actived_content_ui_.get(); }

private:
    std::vector<engine::Ref<MessageBox_ContentTypeUI>> content_ui_list_;
    engine::Ref<MessageBox_ContentTypeUI> actived_content_ui_;
};

// Picks the button variant; the first of a type wins.
class MessageBox_MenuUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "MessageBox_MenuUI";
    static void DescribeFields(engine::ComponentTypeBuilder<MessageBox_MenuUI>& type);
    void ActiveMenuUI(MenuType type);
    void SetConfirmText(const std::string& text);
    void SetCancelText(const std::string& text);
    void SetConfirmIcon(const std::optional<engine::Sprite>& icon);
    void SetCancelIcon(const std::optional<engine::Sprite>& icon);
    MessageBox_MenuTypeUI* active() const { return actived_menu_ui_.get(); }

private:
    std::vector<engine::Ref<MessageBox_MenuTypeUI>> menu_type_list_;
    engine::Ref<MessageBox_MenuTypeUI> actived_menu_ui_;
};

// One layout of the box, with its default and current setting.
class MessageBox_OrientationUI : public OrientationUI {
public:
    struct Setting {
        ContentType contentType = ContentType::Normal;
        std::string message;
        MenuType menuType = MenuType::Ok;
        std::string confirmText = "YES";
        std::string cancelText = "NO";
        std::optional<engine::Sprite> confirmIcon;
        std::optional<engine::Sprite> cancelIcon;
        void Copy(const Setting& other) { *this = other; }
    };

    static constexpr const char* kTypeName = "MessageBox_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<MessageBox_OrientationUI>& type);

    // Shows the root and rebuilds content, buttons, texts and icons from the current setting.
    void Show();
    // Hides the root; the current setting takes the defaults again.
    void Close();
    bool IsShow() const;

    Setting& currSetting() { return setting_; }
    const Setting& currSetting() const { return setting_; }
    const Setting& defaultSetting() const { return default_setting_; }
    engine::Object* gameRoot() const { return game_root_.get(); }
    MessageBox_ContentUI* contentUI() const { return content_ui_.get(); }
    MessageBox_MenuUI* menuUI() const { return menu_ui_.get(); }

private:
    engine::Ref<engine::Object> game_root_;
    engine::Ref<MessageBox_ContentUI> content_ui_;
    engine::Ref<MessageBox_MenuUI> menu_ui_;
    Setting default_setting_;
    Setting setting_;
};

}  // namespace Client::UI::MessageBox

namespace Client::UI {

// The single modal message box beside the popups. Callbacks are one-shot and belong to the box
// that was shown after they were added: a Show takes the callbacks added since the previous Show,
// a Show over an open box drops that box's callbacks unrun, a Close drops them, and an answer
// swaps them out before running them (so a follow-up box shown from a callback keeps its own).
class MessageBoxUI : public Base::MonoCache, public LayoutOwner {
public:
    using Callback = std::function<void()>;
    using ContentType = MessageBox::ContentType;
    using MenuType = MessageBox::MenuType;

    static constexpr const char* kTypeName = "MessageBoxUI";
    static MessageBoxUI* instance() { return instance_.get(); }
    static bool IsValid() { return instance_.get() != nullptr; }

    // The active layout's current setting; ignored without a layout.
    ContentType contentType() const;
    void SetContentType(ContentType type);
    std::string confirmText() const;
    void SetConfirmText(const std::string& text);
    std::string cancelText() const;
    void SetCancelText(const std::string& text);
    void SetConfirmIcon(const std::optional<engine::Sprite>& icon);
    void SetCancelIcon(const std::optional<engine::Sprite>& icon);
    bool IsShow() const;

    void Show(const std::string& message, MenuType menu_type);
    void Close();
    void OnConfirmClick();
    void OnCancelClick();
    void OnCloseClick();
    void ResetCallBack();

    // One-shot callbacks for the next Show.
    void AddConfirmOnce(Callback callback) { pending_confirm_.push_back(std::move(callback)); }
    void AddCancelOnce(Callback callback) { pending_cancel_.push_back(std::move(callback)); }
    size_t callbackCount() const {
        return pending_confirm_.size() + pending_cancel_.size() + shown_confirm_.size() + shown_cancel_.size();
    }

    void OnChangeOrientation(engine::ScreenOrientation orientation) { ActiveOrientationUI(orientation); }
    void ActiveOrientationUI(engine::ScreenOrientation orientation);
    MessageBox::MessageBox_OrientationUI* activedUI() const { return actived_orientation_ui_.get(); }
    std::vector<MessageBox::MessageBox_OrientationUI*> layouts() const;

    void SetDisableBg(engine::Object* blocker) { disable_bg_ = blocker; }
    engine::Object* disableBg() const { return disable_bg_.get(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

    // After the UI root's tick, so a turn swaps the box in the frame the screens swap.
    int UpdatePriority() const override { return 100; }

protected:
    void Awake() override { instance_ = this; }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CloseLayout();
    void DropShown(const char* why);

    static inline engine::Ref<MessageBoxUI> instance_;
    std::vector<engine::Ref<MessageBox::MessageBox_OrientationUI>> orientation_ui_list_;
    engine::Ref<MessageBox::MessageBox_OrientationUI> actived_orientation_ui_;
    engine::Ref<engine::Object> disable_bg_;
    engine::ScreenOrientation original_orientation_ = engine::ScreenOrientation::Portrait;
    std::vector<Callback> pending_confirm_;
    std::vector<Callback> pending_cancel_;
    std::vector<Callback> shown_confirm_;
    std::vector<Callback> shown_cancel_;
};

}  // namespace Client::UI
