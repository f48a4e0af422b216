/*
 * Runs a single modal message box whose layouts are swapped when the screen turns. MessageBoxUI
 * holds the callbacks and writes texts, icons and types into the active layout's current setting;
 * only the layout's Show pushes that setting down to its content and menu pickers, which switch on
 * the variant of the wanted type and forward texts and icons to it. Callers therefore add
 * callbacks and set texts first and call Show last, because closing puts the defaults back. An
 * answer closes the box before its callbacks run, so a callback can open the next box.
 */
#include "ui/message_box_ui.h"

#include "engine/base/log.h"
#include "engine/component_registry.h"
#include "engine/object.h"
#include "ui/ui_manager.h"

namespace Client::UI::MessageBox {

void MessageBox_ButtonUI::DescribeFields(engine::ComponentTypeBuilder<MessageBox_ButtonUI>& type) {
    type.Reference("button_text", &MessageBox_ButtonUI::button_text_)
        .Reference("button_icon", &MessageBox_ButtonUI::button_icon_);
}

void MessageBox_ButtonUI::SetButtonText(const std::string& text) {
    if (engine::Text* t = button_text_.get()) t->SetText(text);
}

void MessageBox_ButtonUI::ShowIcon(bool show) {
    if (engine::Image* icon = button_icon_.get()) icon->object().SetActive(show);
}

void MessageBox_ButtonUI::SetIconImage(const std::optional<engine::Sprite>& icon) {
    if (engine::Image* image = button_icon_.get()) image->SetSprite(icon);
}

void MessageBox_ContentTypeUI::DescribeFields(engine::ComponentTypeBuilder<MessageBox_ContentTypeUI>& type) {
    type.Field("content_type", &MessageBox_ContentTypeUI::content_type_)
        .Reference("content_text", &MessageBox_ContentTypeUI::content_text_);
}

void MessageBox_ContentTypeUI::SetContentText(const std::string& text) {
    if (engine::Text* t = content_text_.get()) t->SetText(text);
}

void MessageBox_MenuTypeUI::DescribeFields(engine::ComponentTypeBuilder<MessageBox_MenuTypeUI>& type) {
    type.Field("menu_type", &MessageBox_MenuTypeUI::menu_type_)
        .Reference("confirm_button", &MessageBox_MenuTypeUI::confirm_button_ui_)
        .Reference("cancel_button", &MessageBox_MenuTypeUI::cancel_button_ui_)
        .Reference("close_button", &MessageBox_MenuTypeUI::close_button_ui_);
}

void MessageBox_MenuTypeUI::SetConfirmText(const std::string& text) {
    if (MessageBox_ButtonUI* b = confirm_button_ui_.get()) b->SetButtonText(text);
}

void MessageBox_MenuTypeUI::SetCancelText(const std::string& text) {
    if (MessageBox_ButtonUI* b = cancel_button_ui_.get()) b->SetButtonText(text);
}

// The icon object is shown only when a sprite is given, so a box without an icon hides the one
// left by an earlier box. Passing the empty optional on also replaces that earlier sprite.
void MessageBox_MenuTypeUI::SetConfirmIcon(const std::optional<engine::Sprite>& icon) {
    if (MessageBox_ButtonUI* b = confirm_button_ui_.get()) {
        b->ShowIcon(icon.has_value());
        b->SetIconImage(icon);
    }
}

void MessageBox_MenuTypeUI::SetCancelIcon(const std::optional<engine::Sprite>& icon) {
    if (MessageBox_ButtonUI* b = cancel_button_ui_.get()) {
        b->ShowIcon(icon.has_value());
        b->SetIconImage(icon);
    }
}

namespace {

// The variant switch shared by content and menu: the first of the type, the old one hidden.
template <class VARIANT, class TYPE, class GET>
void ActivateVariant(const std::vector<engine::Ref<VARIANT>>& list, engine::Ref<VARIANT>& active, TYPE type, GET get) {
    // A variant already active for this type is kept as it is, which avoids switching it off and
    // on again when two boxes in a row use the same type.
    if (VARIANT* current = active.get(); current && (current->*get)() == type) return;
    if (VARIANT* current = active.get()) current->SetActive(false);
    active.Reset();
    for (const auto& ref : list) {
        // References that resolve to nothing are skipped, so a gap in the list does not stop the
        // search.
        VARIANT* v = ref.get();
        if (v && (v->*get)() == type) {
            active = v;
            v->SetActive(true);
            return;
        }
    }
}

}  // namespace

void MessageBox_ContentUI::DescribeFields(engine::ComponentTypeBuilder<MessageBox_ContentUI>& type) {
    type.References("content_ui_list", &MessageBox_ContentUI::content_ui_list_);
}

void MessageBox_ContentUI::ActiveContentUI(ContentType type) {
    ActivateVariant(content_ui_list_, actived_content_ui_, type, &MessageBox_ContentTypeUI::contentType);
}

// Reaches only the active variant, so ActiveContentUI has to run first; text set earlier would
// land on the variant about to be hidden, or nowhere.
void MessageBox_ContentUI::SetContentText(const std::string& text) {
    if (MessageBox_ContentTypeUI* c = actived_content_ui_.get()) c->SetContentText(text);
}

void MessageBox_MenuUI::DescribeFields(engine::ComponentTypeBuilder<MessageBox_MenuUI>& type) {
    type.References("menu_type_list", &MessageBox_MenuUI::menu_type_list_);
}

void MessageBox_MenuUI::ActiveMenuUI(MenuType type) {
    ActivateVariant(menu_type_list_, actived_menu_ui_, type, &MessageBox_MenuTypeUI::menuType);
}

void MessageBox_MenuUI::SetConfirmText(const std::string& text) {
    if (MessageBox_MenuTypeUI* m = actived_menu_ui_.get()) m->SetConfirmText(text);
}

void MessageBox_MenuUI::SetCancelText(const std::string& text) {
    if (MessageBox_MenuTypeUI* m = actived_menu_ui_.get()) m->SetCancelText(text);
}

void MessageBox_MenuUI::SetConfirmIcon(const std::optional<engine::Sprite>& icon) {
    if (MessageBox_MenuTypeUI* m = actived_menu_ui_.get()) m->SetConfirmIcon(icon);
}

void MessageBox_MenuUI::SetCancelIcon(const std::optional<engine::Sprite>& icon) {
    if (MessageBox_MenuTypeUI* m = actived_menu_ui_.get()) m->SetCancelIcon(icon);
}

void MessageBox_OrientationUI::DescribeFields(engine::ComponentTypeBuilder<MessageBox_OrientationUI>& type) {
    type.Field<engine::ScreenOrientation>("orientation", &MessageBox_OrientationUI::orientation_)
        .Reference("game_root", &MessageBox_OrientationUI::game_root_)
        .Reference("content_ui", &MessageBox_OrientationUI::content_ui_)
        .Reference("menu_ui", &MessageBox_OrientationUI::menu_ui_);
}

// Content and menu are handled separately, so a layout lacking one still shows the other. In both,
// the variant is chosen before its texts and icons are written, because those setters go to
// whichever variant is active at that moment.
void MessageBox_OrientationUI::Show() {
    if (engine::Object* root = game_root_.get()) root->SetActive(true);
    if (MessageBox_ContentUI* content = content_ui_.get()) {
        content->ActiveContentUI(setting_.contentType);
        content->SetContentText(setting_.message);
    }
    if (MessageBox_MenuUI* menu = menu_ui_.get()) {
        menu->ActiveMenuUI(setting_.menuType);
        menu->SetConfirmText(setting_.confirmText);
        menu->SetConfirmIcon(setting_.confirmIcon);
        menu->SetCancelText(setting_.cancelText);
        menu->SetCancelIcon(setting_.cancelIcon);
    }
}

void MessageBox_OrientationUI::Close() {
    if (engine::Object* root = game_root_.get()) root->SetActive(false);
    // Resetting here makes texts and icons last for one box: a confirm text of "Retry" set for one
    // box is "YES" again for the next unless its caller sets it anew.
    setting_.Copy(default_setting_);
}

// Reads the root's own active flag, which Show and Close set; there is no separate open flag to
// keep in step. A layout without a root counts as not shown.
bool MessageBox_OrientationUI::IsShow() const {
    const engine::Object* root = game_root_.get();
    return root && root->activeSelf();
}

}  // namespace Client::UI::MessageBox

namespace Client::UI {

using MessageBox::MessageBox_OrientationUI;

namespace {
constexpr std::string_view kLog = "ui";

// Takes the list by value, so callbacks that add to or clear the box's own lists cannot disturb
// this loop. Empty functions are skipped, since calling one would throw.
void RunAll(std::vector<MessageBoxUI::Callback> callbacks) {
    for (auto& callback : callbacks) {
        if (callback) callback();
    }
}
}  // namespace

MessageBoxUI::ContentType MessageBoxUI::contentType() const {
    const MessageBox_OrientationUI* layout = actived_orientation_ui_.get();
    return layout ? layout->currSetting().contentType : ContentType::Normal;
}

// Changes the stored setting only. A box already on screen keeps its look until the layout's Show
// runs again, and with no active layout the value is lost.
void MessageBoxUI::SetContentType(ContentType type) {
    if (MessageBox_OrientationUI* layout = actived_orientation_ui_.get()) layout->currSetting().contentType = type;
}

std::string MessageBoxUI::confirmText() const {
    const MessageBox_OrientationUI* layout = actived_orientation_ui_.get();
    return layout ? layout->currSetting().confirmText : std::string();
}

void MessageBoxUI::SetConfirmText(const std::string& text) {
    if (MessageBox_OrientationUI* layout = actived_orientation_ui_.get()) layout->currSetting().confirmText = text;
}

std::string MessageBoxUI::cancelText() const {
    const MessageBox_OrientationUI* layout = actived_orientation_ui_.get();
    return layout ? layout->currSetting().cancelText : std::string();
}

void MessageBoxUI::SetCancelText(const std::string& text) {
    if (MessageBox_OrientationUI* layout = actived_orientation_ui_.get()) layout->currSetting().cancelText = text;
}

void MessageBoxUI::SetConfirmIcon(const std::optional<engine::Sprite>& icon) {
    if (MessageBox_OrientationUI* layout = actived_orientation_ui_.get()) layout->currSetting().confirmIcon = icon;
}

void MessageBoxUI::SetCancelIcon(const std::optional<engine::Sprite>& icon) {
    if (MessageBox_OrientationUI* layout = actived_orientation_ui_.get()) layout->currSetting().cancelIcon = icon;
}

bool MessageBoxUI::IsShow() const {
    const MessageBox_OrientationUI* layout = actived_orientation_ui_.get();
    return layout && layout->IsShow();
}

// Clears only the callbacks of the shown box; those still pending for the next Show are kept.
// Nothing is logged when there is nothing to drop.
void MessageBoxUI::DropShown(const char* why) {
    if (shown_confirm_.empty() && shown_cancel_.empty()) return;
    engine::Log::Info(kLog, std::string("message box: the open box's answers are dropped unrun (") + why + ")");
    shown_confirm_.clear();
    shown_cancel_.clear();
}

void MessageBoxUI::Show(const std::string& message, MenuType menu_type) {
    MessageBox_OrientationUI* layout = actived_orientation_ui_.get();
    // Without a layout the pending callbacks stay queued, and the next Show that finds a layout
    // takes them.
    if (!layout) return;
    if (layout->IsShow()) DropShown("a new box replaces it");
    // From here the pending callbacks belong to this box. Clearing the moved-from lists gives them
    // a known empty state, so later additions go to the following box.
    shown_confirm_ = std::move(pending_confirm_);
    shown_cancel_ = std::move(pending_cancel_);
    pending_confirm_.clear();
    pending_cancel_.clear();
    // Message and menu type must be in the setting before the layout's Show reads them. Content
    // type, button texts and icons keep what the setters stored since the last close.
    layout->currSetting().message = message;
    layout->currSetting().menuType = menu_type;
    layout->Show();
    if (engine::Object* blocker = disable_bg_.get()) blocker->SetActive(true);
}

// Shared by Close and the three click handlers. It leaves the callback lists alone, so each caller
// decides first whether they run or are dropped.
void MessageBoxUI::CloseLayout() {
    MessageBox_OrientationUI* layout = actived_orientation_ui_.get();
    if (!layout) return;
    layout->Close();
    if (engine::Object* blocker = disable_bg_.get()) blocker->SetActive(false);
}

void MessageBoxUI::Close() {
    DropShown("closed");
    CloseLayout();
}

// The order matters: the callbacks are moved to a local list, the box is closed, and only then do
// they run. If a callback sets a text, adds a callback and calls Show, a later clear or close
// would wipe out that new box. The cancel callbacks are discarded unrun.
void MessageBoxUI::OnConfirmClick() {
    std::vector<Callback> confirm = std::move(shown_confirm_);
    shown_confirm_.clear();
    shown_cancel_.clear();
    CloseLayout();
    RunAll(std::move(confirm));
}

void MessageBoxUI::OnCancelClick() {
    std::vector<Callback> cancel = std::move(shown_cancel_);
    shown_confirm_.clear();
    shown_cancel_.clear();
    CloseLayout();
    RunAll(std::move(cancel));
}

// Dismissing through the close button counts as neither answer, so both lists are dropped without
// running and, unlike Close, without a log line.
void MessageBoxUI::OnCloseClick() {
    shown_confirm_.clear();
    shown_cancel_.clear();
    CloseLayout();
}

// Also forgets the callbacks waiting for the next Show, which Close leaves in place. The box
// itself stays open if it was open.
void MessageBoxUI::ResetCallBack() {
    pending_confirm_.clear();
    pending_cancel_.clear();
    shown_confirm_.clear();
    shown_cancel_.clear();
}

// Moves the box to the first layout of the given orientation. The callbacks live here and not in
// the layout, so an open box keeps its answers through a turn.
void MessageBoxUI::ActiveOrientationUI(engine::ScreenOrientation orientation) {
    MessageBox_OrientationUI* old = actived_orientation_ui_.get();
    if (old && old->orientation() == orientation) return;
    MessageBox_OrientationUI::Setting carried;
    bool shown = false;
    if (old) {
        shown = old->IsShow();
        // The setting is copied before the old layout is switched off, so the new one can rebuild
        // the same message, buttons and icons.
        carried.Copy(old->currSetting());
        old->SetActive(false);
    }
    actived_orientation_ui_.Reset();
    for (const auto& ref : orientation_ui_list_) {
        MessageBox_OrientationUI* layout = ref.get();
        if (layout && layout->orientation() == orientation) {
            actived_orientation_ui_ = layout;
            break;
        }
    }
    MessageBox_OrientationUI* next = actived_orientation_ui_.get();
    if (!next) return;
    next->SetActive(true);
    next->currSetting().Copy(carried);
    if (shown) {
        next->Show();
    } else {
        // Clears a root flag that may be left from earlier: a box opened in portrait, turned to
        // landscape and closed there can leave the portrait root marked active. Close also puts
        // the defaults over the copied setting, so only an open box carries its setting across a
        // turn.
        next->Close();
    }
}

std::vector<MessageBox_OrientationUI*> MessageBoxUI::layouts() const {
    std::vector<MessageBox_OrientationUI*> out;
    for (const auto& ref : orientation_ui_list_) {
        if (MessageBox_OrientationUI* l = ref.get()) out.push_back(l);
    }
    return out;
}

// Layouts are kept in the order they arrive, and for two of the same orientation the first is
// used. They should be adopted before Start, which hides the known layouts and picks one.
bool MessageBoxUI::AdoptLayout(engine::Object& root) {
    auto* layout = root.GetComponent<MessageBox_OrientationUI>();
    if (!layout) return false;
    orientation_ui_list_.emplace_back(layout);
    return true;
}

std::function<void()> MessageBoxUI::FindHandler(std::string_view name) {
    // The table is built once and shared, while the returned function holds a reference to this
    // box and must not be called after the box is gone.
    static const HandlerTable<MessageBoxUI> kHandlers{
        {"OnConfirmClick", &MessageBoxUI::OnConfirmClick},
        {"OnCancelClick", &MessageBoxUI::OnCancelClick},
        {"OnCloseClick", &MessageBoxUI::OnCloseClick},
    };
    return kHandlers.Find(*this, name);
}

void MessageBoxUI::Start() {
    // All layouts are switched off first, so that only the one picked below is active however they
    // were authored.
    for (MessageBox_OrientationUI* layout : layouts()) layout->SetActive(false);
    original_orientation_ = UIManager::CurrentOrientation();
    ActiveOrientationUI(original_orientation_);
}

void MessageBoxUI::Update() {
    const engine::ScreenOrientation now = UIManager::CurrentOrientation();
    if (now == original_orientation_) return;
    // Stored before the switch and whether or not a layout is found, so an orientation without a
    // layout is tried once and not on every update.
    original_orientation_ = now;
    ActiveOrientationUI(now);
}

void MessageBoxUI::OnDestroy() {
    // A newer box may have taken the instance in its Awake; the check keeps this one's destruction
    // from clearing it.
    if (instance_.get() == this) instance_.Reset();
}

}  // namespace Client::UI
