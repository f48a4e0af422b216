/*
 * Builds a simple popup from code and runs its life from opening to closing. Build comes first: it
 * creates the blocker, panel, title, text lines and buttons once, and leaves them hidden. Active
 * then stores the parameters, shows the nodes and passes control to OnActive, where a subclass can
 * fill the lines through SetLines. A button click goes through Press to OnButton, and a subclass
 * that wants to close calls RaiseClose, which leaves the closing itself to the opener.
 */
#include "ui/stand_in/stand_in_popup_ui.h"

#include "core/base/trace.h"
#include "engine/localization.h"
#include "engine/object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"

namespace Client::UI {

namespace {
constexpr float kPanelWidth = 600.f;
constexpr float kPanelHeight = 520.f;
constexpr float kButtonHeight = 90.f;
constexpr float kLineHeight = 56.f;
constexpr int kMaxLines = 5;

// Reuses a transform the object already has, so an object does not get a second one.
engine::RectTransform* Rect(engine::Object& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect ? rect : object.AddComponent<engine::RectTransform>();
}

engine::Object* Fill(engine::World& world, const char* name, engine::Object* parent) {
    engine::Object* object = world.CreateObject(name, parent);
    auto* rect = Rect(*object);
    // Anchors at opposite corners with no extra size make the object cover its parent and follow
    // its size.
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->SetSizeDelta({0.f, 0.f});
    return object;
}

engine::Object* Box(engine::World& world, const std::string& name, engine::Object* parent, engine::Vector2 at,
                    engine::Vector2 size) {
    engine::Object* object = world.CreateObject(name, parent);
    auto* rect = Rect(*object);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return object;
}

engine::Text* Label(engine::World& world, engine::Object* parent, const std::string& text, int size) {
    engine::Object* object = Fill(world, "Text", parent);
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor({0.1f, 0.1f, 0.1f, 1.f});
    // The text takes no touches, so a press on a caption reaches the button behind it.
    label->SetRaycastTarget(false);
    return label;
}

// Falls back to the key itself, so plain text can be passed as well and a missing translation
// stays visible on screen.
std::string Translate(const std::string& key) {
    const engine::Localization* localization = engine::Localization::Current();
    return localization && localization->HasKey(key) ? localization->Text(key) : key;
}
}  // namespace

void StandInPopupUI::Build(PopupUIType type, Look look, engine::Color blocker) {
    type_ = type;
    look_ = std::move(look);
    engine::World& world = object().world();
    if (!object().GetComponent<engine::RectTransform>()) {
        auto* rect = object().AddComponent<engine::RectTransform>();
        rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
        rect->SetSizeDelta({0.f, 0.f});
    }
    engine::Object* root = Fill(world, "Root", &object());
    root_ = root;
    // The blocker keeps every touch off the table under the popup.
    Fill(world, "Blocker", root)->AddComponent<engine::Image>()->SetColor(blocker);
    engine::Object* panel = Box(world, "Panel", root, {0.f, 0.f}, {kPanelWidth, kPanelHeight});
    panel->AddComponent<engine::Image>()->SetColor({0.96f, 0.94f, 0.88f, 1.f});
    engine::Object* title = Box(world, "Title", panel, {0.f, kPanelHeight / 2.f - 50.f}, {kPanelWidth - 40.f, 70.f});
    Label(world, title, Translate(look_.title), 40);
    // All five lines are made up front and start empty. Their centres run down from 260 - 120 =
    // 140 in steps of 56 to -84, which keeps them above the buttons centred at -195.
    for (int i = 0; i < kMaxLines; ++i) {
        engine::Object* line = Box(world, "Line" + std::to_string(i), panel,
                                   {0.f, kPanelHeight / 2.f - 120.f - i * kLineHeight}, {kPanelWidth - 40.f, kLineHeight});
        lines_.emplace_back(Label(world, line, "", 30));
    }
    const int count = static_cast<int>(look_.buttons.size());
    // The buttons share 560 units equally; the test avoids a division by zero for a popup without
    // buttons.
    const float width = count > 0 ? (kPanelWidth - 40.f) / static_cast<float>(count) : 0.f;
    for (int i = 0; i < count; ++i) {
        // With two buttons each share is 280, so the centres fall at -140 and 140, and the drawn
        // width of 264 leaves a gap of 16.
        const float x = -kPanelWidth / 2.f + 20.f + width * (static_cast<float>(i) + 0.5f);
        engine::Object* button = Box(world, "Button" + std::to_string(i), panel,
                                     {x, -kPanelHeight / 2.f + kButtonHeight / 2.f + 20.f}, {width - 16.f, kButtonHeight});
        button->AddComponent<engine::Image>()->SetColor({0.18f, 0.45f, 0.26f, 1.f});
        Label(world, button, Translate(look_.buttons[static_cast<size_t>(i)]), 30)->SetColor({1.f, 1.f, 1.f, 1.f});
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        button->AddComponent<StandInButton>()->onClick = [this, i] { Press(i); };
    }
    root->SetActive(false);
}

void StandInPopupUI::SetLines(const std::vector<std::string>& lines) {
    // Goes over the line slots, not the input: two strings blank the last three lines, and a sixth
    // string is dropped.
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (engine::Text* text = lines_[i].get()) text->SetText(i < lines.size() ? lines[i] : std::string());
    }
}

void StandInPopupUI::Active(const Base::Params& param) {
    params_ = param;
    ++open_count_;
    SetActive(true);
    object().SetAsLastSibling();
    if (engine::Object* root = root_.get()) root->SetActive(true);
    Base::Trace::Write("popup open " + look_.title);
    // Comes last, so a subclass finds the parameters stored and the nodes already shown.
    OnActive(param);
}

void StandInPopupUI::Deactive() {
    // Routines end before the popup is hidden, so none started here can act on a closed popup.
    StopAllRoutines();
    if (engine::Object* root = root_.get()) root->SetActive(false);
    SetActive(false);
    Base::Trace::Write("popup closed " + look_.title);
}

void StandInPopupUI::Press(int index) {
    Base::Trace::Write("popup " + look_.title + " button " + std::to_string(index));
    OnButton(index);
}

void StandInPopupUI::RaiseClose() {
    if (onClose) onClose();
}

}  // namespace Client::UI
