#!/usr/bin/env python3
"""Writes the play popups' layout files under resources/Templates/UI/<Popup>/.

Every position, size and colour of these layouts lives here; run it after a change:
    python3 tools/layouts/popup_layouts.py
Design units are the UI canvas's reference size (720 x 1280 portrait, 1280 x 720 landscape)."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Templates", "UI")

PORTRAIT, LANDSCAPE = 1, 3
WHITE = (1, 1, 1, 1)
INK = (0.16, 0.16, 0.2, 1)
PANEL = (0.97, 0.96, 0.93, 1)
HEADER = (0.13, 0.35, 0.25, 1)
BUTTON = (0.18, 0.55, 0.34, 1)
BUTTON_OFF = (0.62, 0.64, 0.66, 1)
CLOSE = (0.75, 0.22, 0.2, 1)
GOLD = (0.96, 0.78, 0.30, 1)


def rt(amin=(0.5, 0.5), amax=(0.5, 0.5), pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
                                                 "sizeDelta": list(size), "anchoredPosition": list(pos)}}


def full():
    return rt((0, 0), (1, 1))


def box(size, pos=(0, 0)):
    return rt(size=size, pos=pos)


def node(name, rect, comps=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [rect] + list(comps)
    if children:
        n["children"] = list(children)
    return n


def image(color=WHITE, sprite=None, raycast=False):
    f = {"color": list(color), "raycastTarget": raycast}
    if sprite:
        f["sprite"] = sprite
    return {"type": "Image", "fields": f}


def text(size=30, color=INK, align=4, font="DejaVuSans", wrap=False, txt=""):
    return {"type": "Text", "fields": {"text": txt, "font": font, "fontSize": size, "color": list(color),
                                       "alignment": align, "wrap": wrap, "raycastTarget": False}}


def loc(term, params=None):
    f = {"term": term}
    if params:
        f["params"] = params
    return {"type": "LocalizedText", "fields": f}


def comp(kind, fields=None, refs=None):
    c = {"type": kind}
    if fields:
        c["fields"] = fields
    if refs:
        c["refs"] = refs
    return c


def art(name):
    return {"atlas": "Art/UI/popups", "name": name}


def label(name, rect, term, size=30, color=INK, font="DejaVuSans", align=4, wrap=False, params=None):
    return node(name, rect, [text(size, color, align, font, wrap), loc(term, params)])


def button(name, rect, handler, term, color=BUTTON, size=30, children=(), active=True):
    kids = [label("Label", full(), term, size, WHITE, "DejaVuSans-Bold")] if term else []
    return node(name, rect, [image(color, None, True), comp("Button", {"handler": handler})], kids + list(children),
                active)


def close_button(handler="OnCloseClick", pos=(-20, -20)):
    return node("Close", rt((1, 1), (1, 1), (1, 1), (64, 64), pos), [image(CLOSE, None, True), comp("Button", {"handler": handler})],
                [node("X", full(), [text(40, WHITE, 4, "DejaVuSans-Bold", txt="×")])])


def panel(size, children, title_term=None, pos=(0, 0)):
    kids = []
    if title_term:
        kids.append(node("Header", rt((0, 1), (1, 1), (0.5, 1), (0, 96), (0, 0)), [image(HEADER)],
                         [label("Title", full(), title_term, 38, WHITE, "DejaVuSans-Bold")]))
    return node("Panel", box(size, pos), [image(PANEL, None, True)], kids + list(children))


def toggle(name, rect, on_sprite, off_sprite, refs_prefix, group=None, handler_free=True):
    refs = {"graphic": refs_prefix + "/On", "offGraphic": refs_prefix + "/Off"}
    if group:
        refs["group"] = group
    return node(name, rect, [image((1, 1, 1, 0.001), None, True), comp("Toggle", None, refs)],
                [node("Off", full(), [image(WHITE, art(off_sprite))]), node("On", full(), [image(WHITE, art(on_sprite))])])


def save(path, tree):
    file = os.path.join(ROOT, path + ".tpl.json")
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------- Terms: one root, scaled 0.8 in landscape ----------
def terms_row(name, kind, term, y):
    path = "Root/Panel/" + name
    return node(name, box((560, 96), (0, y)), [image((0.92, 0.91, 0.87, 1), None, True), comp(kind, None, {"agree_check": path + "/Check:Toggle"})],
                [toggle("Check", rt((0, 0.5), (0, 0.5), (0, 0.5), (64, 64), (16, 0)), "check_on", "check_off", path + "/Check"),
                 label("Label", rt((0, 0), (1, 1), (0, 0.5), (-220, 0), (96, 0)), term, 28, INK, "DejaVuSans", 3),
                 button("Read", rt((1, 0.5), (1, 0.5), (1, 0.5), (110, 60), (-12, 0)), "OnOpenTerms" if name == "Terms" else "OnOpenPrivacy",
                        "KEY_UI_READ", (0.3, 0.45, 0.7, 1), 24)])


def terms():
    return node("Terms", full(), [comp("PopupRootUI", {"landscape_scale": 0.8})],
                [node("Root", full(), [], [panel((640, 760), [
                    label("Body", box((560, 200), (0, 160)), "KEY_UI_TERMS_BODY", 28, INK, "DejaVuSans", 4, True),
                    terms_row("Terms", "Terms_TermsUI", "KEY_UI_TERMS_OF_SERVICE", 10),
                    terms_row("Privacy", "Terms_PrivacyUI", "KEY_UI_PRIVACY_POLICY", -100),
                    node("Agree", box((400, 100), (0, -250)), [comp("Terms_AgreeButtonUI", None, {"enable_button": "Root/Panel/Agree/Live", "disable_button": "Root/Panel/Agree/Grey"})],
                         [button("Live", full(), "OnAgreeDelayClick", "KEY_UI_AGREE", BUTTON, 34, active=False),
                          node("Grey", full(), [image(BUTTON_OFF, None, True)], [label("Label", full(), "KEY_UI_AGREE", 34, WHITE, "DejaVuSans-Bold")])]),
                ], "KEY_UI_TERMS_TITLE")])])


# ---------- All-clear: a banner that grows in; 0.8 in landscape ----------
def all_clear():
    return node("AllClear", full(), [comp("PopupRootUI", {"landscape_scale": 0.8, "show_time": 1.5})],
                [node("Root", full(), [], [
                    node("Banner", box((660, 260)), [image((0.1, 0.3, 0.2, 0.92))], [
                        node("Star", box((120, 120), (0, 70)), [image(WHITE, art("new_theme_icon"))]),
                        label("Text", box((620, 110), (0, -50)), "KEY_UI_ALL_CLEAR", 76, GOLD, "DejaVuSans-Bold")])])])


# ---------- Trophy: one of three trophies with its name; 0.8 in landscape ----------
def gain_trophy():
    kinds = [("Bronze", "trophy_bronze", "KEY_UI_TROPHY_BRONZE"), ("Silver", "trophy_silver", "KEY_UI_TROPHY_SILVER"),
             ("Gold", "trophy_gold", "KEY_UI_TROPHY_GOLD")]
    return node("GainTrophy", full(), [comp("PopupRootUI", {"landscape_scale": 0.8, "show_time": 3.0})],
                [node("Root", full(), [], [panel((560, 620), [
                    node("Trophies", box((320, 360), (0, 40)), [], [node(k, full(), [image(WHITE, art(sprite))], active=False) for k, sprite, _ in kinds]),
                    node("Names", box((520, 80), (0, -210)), [], [label(k, full(), term, 40, INK, "DejaVuSans-Bold", 4) for k, _, term in kinds]),
                    close_button(),
                ])])])


# ---------- Result: four rows and the theme progress; two columns in landscape ----------
RESULT_ROWS = [("Score", "KEY_UI_RESULT_SCORE"), ("Time", "KEY_UI_RESULT_TIME"), ("BestTime", "KEY_UI_RESULT_BEST_TIME"),
               ("Moves", "KEY_UI_RESULT_MOVES")]


def result_row(name, term, y, width, base):
    return node(name, box((width, 84), (0, y)), [image((0.92, 0.91, 0.87, 1)), comp("GameResult_RecordListItemUI", None, {
        "record_text": base + name + "/Value:Text", "best_tag_image": base + name + "/Best"})],
                [label("Label", rt((0, 0), (0.5, 1), (0, 0.5), (0, 0), (24, 0)), term, 28, INK, "DejaVuSans", 3),
                 node("Value", rt((0.5, 0), (1, 1), (1, 0.5), (-24, 0), (-24, 0)), [text(34, INK, 5, "DejaVuSans-Bold")]),
                 node("Best", rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (96, 42), (10, 0)), [image(WHITE, art("best_tag"))],
                      [node("Text", full(), [text(18, WHITE, 4, "DejaVuSans-Bold"), loc("KEY_UI_BEST")])], active=False)])


def result(orient, land):
    pw, ph = (1120, 600) if land else (640, 900)
    col = 500 if land else 560
    rows_x = -270 if land else 0
    side_x = 270 if land else 0
    top = 160 if land else 300
    base = "Panel/Rows/"
    rows = [result_row(n, t, 150 - i * 96, col, base) for i, (n, t) in enumerate(RESULT_ROWS)]
    bar_y = 80 if land else -150
    buttons_y = -150 if land else -330
    # The caption and the bar keep to the centre line; the icon, shown when a goal is reached, sits
    # clear of them on the left.
    progress = node("Progress", box((col, 160), (side_x, bar_y)), [], [
        node("Icon", box((110, 110), (-col / 2 + 60, 10)), [image(WHITE, art("new_theme_icon"))], active=False),
        node("Burst", box((10, 10), (-col / 2 + 60, 10)), [comp("ParticleBurst", {"sprite": art("particle_dot"), "count": 14, "lifetime": 0.9,
                                                                                  "startColor": [1, 0.9, 0.4, 1], "endColor": [1, 0.6, 0.2, 0]})], active=False),
        node("Caption", box((col - 260, 50), (0, 40)), [text(28, INK, 4, "DejaVuSans-Bold")]),
        node("Bar", box((col - 260, 30), (0, -20)), [image((0.8, 0.8, 0.78, 1)), comp("Slider", {"value": 0}, {"fill": "Panel/Progress/Bar/Fill:RectTransform"})],
             [node("Fill", rt((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), [image(BUTTON)])]),
    ])
    confirm = button("Confirm", box((360, 100), (side_x, buttons_y)), "OnConfirmClick", "KEY_UI_NEXT_GAME", BUTTON, 34)
    return node("Result_" + ("Landscape" if land else "Portrait"), full(),
                [comp("GameResult_OrientationUI", {"orientation": orient}, {"record_list_ui": "Panel/Rows:GameResult_RecordListUI"})],
                [node("Panel", box((pw, ph)), [image(PANEL, None, True)], [
                    node("Header", rt((0, 1), (1, 1), (0.5, 1), (0, 96), (0, 0)), [image(HEADER)],
                         [label("Title", full(), "KEY_UI_ALL_CLEAR", 40, GOLD, "DejaVuSans-Bold")]),
                    node("Rows", box((col, 400), (rows_x, -20 if land else 130)), [comp("GameResult_RecordListUI", None, {
                        "item_ui_list": [base + n + ":GameResult_RecordListItemUI" for n, _ in RESULT_ROWS],
                        "theme_unlock_progress_bar": "Panel/Progress/Bar:Slider", "new_theme_icon": "Panel/Progress/Icon",
                        "new_theme_icon_particle": "Panel/Progress/Burst", "theme_unlock_progress_text": "Panel/Progress/Caption:Text"})],
                         rows),
                    progress, confirm, close_button()])])


# ---------- Games menu: a column of buttons; a 2-column grid in landscape ----------
GAMES_BUTTONS = [("NewGame", "OnNewGameClick", "KEY_UI_NEW_GAME"), ("Retry", "OnRetryClick", "KEY_UI_RETRY"),
                 ("Daily", "OnDailyChallengeClick", "KEY_UI_DAILY_CHALLENGE"), ("Statistics", "OnGameStatisticsClick", "KEY_UI_STATISTICS"),
                 ("HowTo", "OnHowToPlay", "KEY_UI_HOW_TO_PLAY"), ("OtherGames", "OnOtherGamesClick", "KEY_UI_OTHER_GAMES")]


def games(orient, land):
    cols = 2 if land else 1
    bw, bh, gap = (440, 96, 20) if land else (480, 96, 18)
    rows = (len(GAMES_BUTTONS) + cols - 1) // cols
    menu_h = rows * bh + (rows - 1) * gap
    pw, ph = (cols * bw + (cols - 1) * 40 + 80, menu_h + 200)
    kids = []
    for i, (name, handler, term) in enumerate(GAMES_BUTTONS):
        c, r = i % cols, i // cols
        x = (c - (cols - 1) / 2) * (bw + 40)
        y = menu_h / 2 - bh / 2 - r * (bh + gap)
        extra = []
        if name == "Daily":
            extra = [node("Badge", rt((1, 1), (1, 1), (0.5, 0.5), (36, 36), (-14, -14)), [image(WHITE, art("badge_dot"))])]
        kids.append(button(name, box((bw, bh), (x, y)), handler, term, BUTTON, 32, extra, active=(name != "OtherGames")))
        if name == "Retry":
            kids.append(node("RetryOff", box((bw, bh), (x, y)), [image(BUTTON_OFF, None, True)],
                             [label("Label", full(), term, 32, WHITE, "DejaVuSans-Bold")], active=False))
    menu = "Panel/Menu/"
    # The cross-promotion button is mostly hidden: in one column its empty last slot is split above
    # and below the menu.
    lone_slot = 0 if land else (bh + gap) / 2
    return node("Games_" + ("Landscape" if land else "Portrait"), full(),
                [comp("Games_OrientationUI", {"orientation": orient, "offset": 200}, {
                    "retry_button": menu + "Retry", "disable_retry_button": menu + "RetryOff", "other_game_button": menu + "OtherGames",
                    "menu_content": "Panel/Menu", "daily_noti": menu + "Daily/Badge"})],
                [node("Panel", box((pw, ph + 96)), [image(PANEL, None, True)], [
                    node("Header", rt((0, 1), (1, 1), (0.5, 1), (0, 96), (0, 0)), [image(HEADER)],
                         [label("Title", full(), "KEY_UI_GAMES", 38, WHITE, "DejaVuSans-Bold")]),
                    node("Menu", box((pw - 80, menu_h), (0, -48 - lone_slot)), [], kids),
                    close_button()])])


# ---------- Help: the rules in a scroll view; a wider column in landscape ----------
def help_page(orient, land):
    pw, ph = (1100, 640) if land else (640, 1100)
    vw, vh = pw - 60, ph - 96 - 50
    return node("Help_" + ("Landscape" if land else "Portrait"), full(),
                [comp("Help_OrientationUI", {"orientation": orient}, {"localize": "Panel/View/Content/Text:LocalizedText",
                                                                      "scroll": "Panel/View:ScrollRect"})],
                [node("Panel", box((pw, ph)), [image(PANEL, None, True)], [
                    node("Header", rt((0, 1), (1, 1), (0.5, 1), (0, 96), (0, 0)), [image(HEADER)],
                         [label("Title", full(), "KEY_UI_HELP", 38, WHITE, "DejaVuSans-Bold")]),
                    node("View", box((vw, vh), (0, -48 + 0)), [image((0.93, 0.92, 0.88, 1), None, True),
                                                               comp("ScrollRect", {"horizontal": False, "vertical": True, "scrollSensitivity": 80},
                                                                    {"content": "Panel/View/Content:RectTransform"}),
                                                               comp("RectMask")],
                         [node("Content", rt((0, 1), (1, 1), (0.5, 1), (0, vh), (0, 0)), [image((0, 0, 0, 0), None, True)],
                               [node("Text", rt((0, 0), (1, 1), (0.5, 0.5), (-48, -32), (0, 0)),
                                     [text(28, INK, 0, "DejaVuSans", True), loc("KEY_HELP_PAGE_INTRODUCTION_SPIDER")])])]),
                    close_button()])])


# ---------- Options: switch rows, the suit count, the language; two columns in landscape ----------
def switch_row(name, kind, term, pos, width, path):
    return node(name, box((width, 80), pos), [image((0.92, 0.91, 0.87, 1)), comp(kind, None, {"toggle": path + "/Switch:Toggle"})],
                [label("Label", rt((0, 0), (1, 1), (0, 0.5), (-180, 0), (24, 0)), term, 28, INK, "DejaVuSans", 3),
                 toggle("Switch", rt((1, 0.5), (1, 0.5), (1, 0.5), (110, 58), (-20, 0)), "switch_on", "switch_off", path + "/Switch")])


def option(orient, land):
    pw, ph = (1180, 660) if land else (660, 1000)
    col = 540 if land else 580
    left_x, right_x = (-290, 290) if land else (0, 0)
    y0 = 150 if land else 330
    rows = [("Music", "Option_BaseItemUI", "KEY_UI_OPT_MUSIC"), ("Sfx", "Option_BaseItemUI", "KEY_UI_OPT_SFX"),
            ("Vibration", "Option_BaseItemUI", "KEY_UI_OPT_VIBRATION"), ("LeftHand", "Option_BaseItemUI", "KEY_UI_OPT_LEFT_HAND"),
            ("Notification", "Option_LocalizeNotificationUI", "KEY_UI_OPT_NOTIFICATION")]
    kids = []
    for i, (name, kind, term) in enumerate(rows):
        kids.append(switch_row(name, kind, term, (left_x, y0 - i * 92), col, "Panel/" + name))
    suit_y = (y0 - 80) if land else (y0 - 5 * 92 - 20)  # landscape: the right column centred on the left one
    suit_x = right_x
    suits = [("One", "KEY_UI_SUIT_1"), ("Two", "KEY_UI_SUIT_2"), ("Four", "KEY_UI_SUIT_4")]
    suit_children = []
    for i, (name, term) in enumerate(suits):
        path = "Panel/Suit/" + name
        suit_children.append(node(name, box((col / 3 - 10, 80), ((i - 1) * col / 3, 0)),
                                  [image((0.92, 0.91, 0.87, 1), None, True), comp("Toggle", None, {"graphic": path + "/On", "offGraphic": path + "/Off", "group": "Panel/Suit:ToggleGroup"})],
                                  [node("Off", rt((0, 0.5), (0, 0.5), (0, 0.5), (48, 48), (10, 0)), [image(WHITE, art("radio_off"))]),
                                   node("On", rt((0, 0.5), (0, 0.5), (0, 0.5), (48, 48), (10, 0)), [image(WHITE, art("radio_on"))]),
                                   label("Label", rt((0, 0), (1, 1), (0, 0.5), (-64, 0), (62, 0)), term, 24, INK, "DejaVuSans", 3)]))
    kids.append(node("Suit", box((col, 80), (suit_x, suit_y)), [comp("ToggleGroup"), comp("Option_SuitUI", None, {
        "toggle_list": ["Panel/Suit/" + n + ":Toggle" for n, _ in suits]})], suit_children))
    lang_y = suit_y - 100
    lang = "Panel/Language/"
    kids.append(node("Language", box((col, 80), (right_x, lang_y)), [image((0.92, 0.91, 0.87, 1)), comp("Option_LocalizeLanguageUI", {"language_list": ["English", "Korean", "Japanese"]}, {
        "dropdown": lang + "Choice:Dropdown", "country_image": lang + "Flag:Image", "country_text": lang + "Name:Text"})], [
        node("Flag", rt((0, 0.5), (0, 0.5), (0, 0.5), (72, 48), (16, 0)), [image(WHITE)]),
        node("Name", rt((0, 0), (0.5, 1), (0, 0.5), (-100, 0), (100, 0)), [text(26, INK, 3)]),
        node("Choice", rt((1, 0.5), (1, 0.5), (1, 0.5), (230, 64), (-12, 0)), [image((0.3, 0.45, 0.7, 1), None, True),
              comp("Dropdown", None, {"captionText": lang + "Choice/Caption:Text", "list": lang + "Choice/List", "itemTemplate": lang + "Choice/List/Item"})], [
            node("Caption", full(), [text(26, WHITE, 4)]),
            node("List", rt((0.5, 0), (0.5, 0), (0.5, 1), (230, 3 * 64), (0, 0)), [image((0.97, 0.97, 0.97, 1), None, True)], [
                node("Item", rt((0.5, 1), (0.5, 1), (0.5, 1), (230, 64), (0, 0)), [image((0.85, 0.88, 0.95, 1), None, True)], [
                    node("Label", full(), [text(26, INK, 4)]),
                    node("Check", rt((0, 0.5), (0, 0.5), (0, 0.5), (30, 30), (8, 0)), [image(WHITE, art("check_on"))])], active=False)], active=False)])]))
    help_y = lang_y - 110
    kids.append(node("Help", box((col, 80), (right_x, help_y)), [comp("Option_HelpUI")], [
        button("CustomerCenter", box((col / 2 - 10, 76), (-col / 4, 0)), "OnCustomerCenterClick", "KEY_UI_CUSTOMER_CENTER", (0.3, 0.45, 0.7, 1), 24),
        button("Privacy", box((col / 2 - 10, 76), (col / 4, 0)), "OnPrivacyPolicyClick", "KEY_UI_PRIVACY_POLICY", (0.3, 0.45, 0.7, 1), 24)]))
    kids[-2], kids[-1] = kids[-1], kids[-2]  # the language's open list draws over the help buttons
    kids.append(close_button())
    base = {"music_ui": "Panel/Music:Option_BaseItemUI", "sound_effect_ui": "Panel/Sfx:Option_BaseItemUI", "vibration_ui": "Panel/Vibration:Option_BaseItemUI",
            "left_handed_ui": "Panel/LeftHand:Option_BaseItemUI", "language_ui": "Panel/Language:Option_LocalizeLanguageUI"}
    return node("Option_" + ("Landscape" if land else "Portrait"), full(),
                [comp("Option_OrientationUI", {"orientation": orient}, {"base_ui": "Panel:Option_BaseUI", "suit_ui": "Panel/Suit:Option_SuitUI",
                                                                        "localize_ui": "Panel:Option_LocalizeUI", "help_ui": "Panel/Help:Option_HelpUI"})],
                [node("Panel", box((pw, ph)), [image(PANEL, None, True), comp("Option_BaseUI", None, base),
                                               comp("Option_LocalizeUI", None, {"language_ui": "Panel/Language:Option_LocalizeLanguageUI",
                                                                                "notification_ui": "Panel/Notification:Option_LocalizeNotificationUI"})],
                      [node("Header", rt((0, 1), (1, 1), (0.5, 1), (0, 96), (0, 0)), [image(HEADER)],
                            [label("Title", full(), "KEY_UI_OPTIONS", 38, WHITE, "DejaVuSans-Bold")])] + kids)])


# Every real popup, written beside the shipped screens into popup_screens.json for the layout checks;
# the game loads screens.json, where a popup is added by hand once the game flow opens it.
POPUP_LIST = [
    ("TermsPopupUI", ["Terms/terms"]),
    ("AllClearPopupUI", ["AllClear/all_clear"]),
    ("GainTrophyPopupUI", ["GainTrophy/gain_trophy"]),
    ("GameResultPopupUI", ["Result/result_portrait", "Result/result_landscape"]),
    ("GamesPopupUI", ["Games/games_portrait", "Games/games_landscape"]),
    ("HelpPopupUI", ["Help/help_portrait", "Help/help_landscape"]),
    ("OptionPopupUI", ["Option/option_portrait", "Option/option_landscape"]),
    ("HintPopupUI", ["Hint/hint_portrait", "Hint/hint_landscape"], {"blocker": [0, 0, 0, 0]}),
    ("DailyResultPopupUI", ["DailyResult/daily_result"]),
    ("ThemePopupUI", ["Theme/theme_portrait", "Theme/theme_landscape"]),
    ("StatisticsPopupUI", ["Statistics/statistics_portrait", "Statistics/statistics_landscape"]),
    ("OtherGamePopupUI", ["OtherGame/other_game_portrait", "OtherGame/other_game_landscape"]),
    ("SelectLanguagePopupUI", ["SelectLanguage/select_language_portrait", "SelectLanguage/select_language_landscape"]),
    ("DailyChallengePopupUI", ["DailyChallenge/daily_challenge_portrait", "DailyChallenge/daily_challenge_landscape"]),
    ("DailyChallengeInducePopupUI", ["DailyChallengeInduce/invitation"]),
    ("CollectionPopupUI", ["Collection/collection_portrait", "Collection/collection_landscape"]),
]


def save_popup_list():
    with open(os.path.join(ROOT, "screens.json"), encoding="utf-8") as f:
        screens = json.load(f)
    # An entry may add fields of its own (a popup's blocker colour).
    screens["popups"] = [dict({"type": e[0], "layouts": ["Templates/UI/" + p for p in e[1]]}, **(e[2] if len(e) > 2 else {}))
                         for e in POPUP_LIST]
    with open(os.path.join(ROOT, "popup_screens.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps(screens, indent=1) + "\n")


if __name__ == "__main__":
    save("Terms/terms", terms())
    save("AllClear/all_clear", all_clear())
    save("GainTrophy/gain_trophy", gain_trophy())
    save("Result/result_portrait", result(PORTRAIT, False))
    save("Result/result_landscape", result(LANDSCAPE, True))
    save("Games/games_portrait", games(PORTRAIT, False))
    save("Games/games_landscape", games(LANDSCAPE, True))
    save("Help/help_portrait", help_page(PORTRAIT, False))
    save("Help/help_landscape", help_page(LANDSCAPE, True))
    save("Option/option_portrait", option(PORTRAIT, False))
    save("Option/option_landscape", option(LANDSCAPE, True))
    import theme_layouts
    theme_layouts.save_all(save, PORTRAIT, LANDSCAPE)
    save_popup_list()
