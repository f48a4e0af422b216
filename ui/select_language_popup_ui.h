#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/mono_cache.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/pointer_handler.h"
#include "ui/layout_owner.h"
#include "ui/orientation_ui.h"
#include "ui/screen_ui.h"

namespace Client::UI {

// One language: its flag and its own name, the mark while it is the chosen one; a tap raises it.
class SelectLanguage_ListItemUI : public Base::MonoCache, public engine::PointerClickHandler {
public:
    static constexpr const char* kTypeName = "SelectLanguage_ListItemUI";
    static void DescribeFields(engine::ComponentTypeBuilder<SelectLanguage_ListItemUI>& type);

    void Init(const std::string& language);
    void UnInit() {}
    void MoveFrame() {}
    // The mark on while the option record's language is this row's.
    void RefreshSelectLanguage();
    void Refresh() { RefreshSelectLanguage(); }
    void SelectLanguage(bool select);
    void OnPointerClick(const engine::PointerEventData& event) override;

    std::function<void(const std::string&)> onSelectEvent;

    const std::string& language() const { return language_; }
    engine::Image* countryImage() const { return country_image_.get(); }
    engine::Text* countryText() const { return country_text_.get(); }
    engine::Object* selectImage() const { return select_image_.get(); }

private:
    engine::Ref<engine::Image> country_image_;
    engine::Ref<engine::Text> country_text_;
    engine::Ref<engine::Object> select_image_;
    std::string language_;
};

// The rows of the layout: row i shows the i-th enabled language; rows beyond them are hidden and
// languages beyond the rows are not offered.
class SelectLanguage_ListUI : public Base::MonoCache {
public:
    static constexpr const char* kTypeName = "SelectLanguage_ListUI";
    static void DescribeFields(engine::ComponentTypeBuilder<SelectLanguage_ListUI>& type);

    void Init();
    void UnInit() {}
    void MoveFrame() {}
    void Refresh();

    // A row's tap, with its language.
    std::function<void(const std::string&)> onSelectLanguage;

    const std::vector<engine::Ref<SelectLanguage_ListItemUI>>& rows() const { return item_ui_list_; }

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<SelectLanguage_ListItemUI>> item_ui_list_;
};

class SelectLanguage_OrientationUI : public OrientationUI {
public:
    static constexpr const char* kTypeName = "SelectLanguage_OrientationUI";
    static void DescribeFields(engine::ComponentTypeBuilder<SelectLanguage_OrientationUI>& type);
    SelectLanguage_ListUI* listUI() const { return list_ui_.get(); }

private:
    engine::Ref<SelectLanguage_ListUI> list_ui_;
};

// The languages the texts offer, each in its own script, the chosen one marked. No state opens it;
// what a tap does is its opener's.
class SelectLanguagePopupUI : public PopupUI, public LayoutOwner {
public:
    static constexpr const char* kTypeName = "SelectLanguagePopupUI";

    PopupUIType Type() const override { return PopupUIType::SelectLanguage; }
    void Init() override;
    void UnInit() override { layouts_.Clear(); }
    void Active(const Base::Params& param) override;
    void Deactive() override;
    void Refresh() override;
    void ChangedOrientation(engine::ScreenOrientation orientation) override { ActiveUI(orientation); }
    void CloseEvent() override { OnCloseClick(); }
    void ActiveUI(engine::ScreenOrientation orientation);

    void OnSelectLanguage(const std::string& language);
    void OnCloseClick();

    std::function<void(const std::string&)> onSelectLanguage;
    std::function<void()> onClose;

    SelectLanguage_OrientationUI* activedUI() const { return layouts_.active(); }

    bool AdoptLayout(engine::Object& root) override;
    std::function<void()> FindHandler(std::string_view name) override;

private:
    OrientationLayouts<SelectLanguage_OrientationUI> layouts_;
};

}  // namespace Client::UI
