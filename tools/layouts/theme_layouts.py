#!/usr/bin/env python3
"""The theme popup's layouts: the preview, four tabs and their pages of theme cells.

Every position, size and colour of these layouts lives here; popup_layouts.py writes them:
    python3 tools/layouts/popup_layouts.py
Design units are the UI canvas's reference size (720 x 1280 portrait, 1280 x 720 landscape)."""
from popup_layouts import (BUTTON, CLOSE, HEADER, INK, PANEL, WHITE, box, button, close_button, comp, full, image, label,
                           loc, node, rt, text)

ATLAS = "Art/UI/themes"
CELL_BG = (0.92, 0.91, 0.87, 1)
SHADE = (0.08, 0.1, 0.12, 0.55)
CARD_W, CARD_H = 200, 280
# The previewed faces: ace of spades, king of hearts, ten of diamonds (card table ids).
PREVIEW_CARDS = [1, 39, 49]
KINDS = [  # (page name, page class prefix, unlock widget, tab text)
    ("Front", "Theme_CardFront", "CardThemeUnlock", "KEY_UI_THEME_FRONT"),
    ("Back", "Theme_CardBack", "CardBackThemeUnlock", "KEY_UI_THEME_BACK"),
    ("Bg", "Theme_GameBg", "BGThemeUnlock", "KEY_UI_THEME_BG"),
    ("Animation", "Theme_CardAnimation", "AniThemeUnlock", "KEY_UI_THEME_ANIMATION"),
]


def tart(name):
    return {"atlas": ATLAS, "name": name}


def tiled(color=WHITE, tile=64):
    return {"type": "Image", "fields": {"color": list(color), "raycastTarget": False, "type": 1, "tileSize": [tile, tile]}}


def card_face(prefix, scale, pos=(0, 0), anchor=(0.5, 0.5)):
    """A 200 x 280 card in card pixels, scaled; its four pieces as the card art places them."""
    tl = ((0, 1), (0, 1), (0.5, 0.5))
    return node("Card", {**rt(anchor, anchor, (0.5, 0.5), (CARD_W, CARD_H), pos)}, [], [
        node("Bg", full(), [image()]),
        node("MainArea", rt((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 0), (0, 31)), [], [
            node("Main", rt(size=(172, 188), pos=(0, 73)), [image()])]),
        node("Number", rt(*tl, (40, 18), (32, -13)), [image()]),
        node("Type", rt(*tl, (18, 18), (171, -13)), [image()]),
    ]) | {"scale": [scale, scale, 1]}


def unlock_widget(widget, base):
    """The cell's lock display: a shade with the padlock or the ad icon, and a bar with its count."""
    root = base + "Unlock/Root/"
    refs = {"unlock_root": base + "Unlock/Root", "unlock_text": root + "Bar/Count:Text", "ad_icon": root + "Ad",
            "wins_text": root + "Wins", "progress_slider": root + "Bar:Slider", "lock_icon": root + "Lock",
            "progress_bar_image": root + "Bar/Fill:Image"}
    fields = {"ad_bar_sprite": tart("bar_ad"), "clear_bar_sprite": tart("bar_clear")}
    return node("Unlock", full(), [comp(widget, fields, refs)], [
        node("Root", full(), [], [
            node("Shade", full(), [image(SHADE)]),
            node("Lock", rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (56, 64), (0, 14)), [image(WHITE, tart("padlock"))]),
            node("Ad", rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (64, 48), (0, 14)), [image(WHITE, tart("ad_icon"))]),
            node("Wins", rt((0, 0), (1, 0), (0.5, 0), (-8, 22), (0, 34)), [text(16, WHITE, 4, "DejaVuSans-Bold"), loc("KEY_WINS")]),
            node("Bar", rt((0, 0), (1, 0), (0.5, 0), (-12, 26), (0, 6)),
                 [image(WHITE, tart("bar_back")), comp("Slider", {"value": 0}, {"fill": root + "Bar/Fill:RectTransform"})],
                 [node("Fill", rt((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), [image(WHITE, tart("bar_ad"))]),
                  node("Count", full(), [text(17, WHITE, 4, "DejaVuSans-Bold")])]),
        ]),
    ])


def cell(kind, cw, ch, base):
    """The cell template of one kind, hidden; the grid makes the cells from it."""
    name, prefix, widget, _ = kind
    refs = {"select_image": base + "Select", "theme_unlock": base + "Unlock:" + widget, "theme_notice_icon": base + "Notice"}
    pictures = []
    tw, th = cw - 16, ch - 16
    if name == "Front":
        s = min(tw / CARD_W, th / CARD_H)
        pictures = [card_face("Card", s)]
        card = base + "Card/"
        refs.update({"bg_image": card + "Bg:Image", "main_image": card + "MainArea/Main:Image", "type_image": card + "Type:Image",
                     "number_image": card + "Number:Image"})
    elif name == "Back":
        s = min(tw / CARD_W, th / CARD_H)
        pictures = [node("Card", rt(size=(CARD_W, CARD_H)), [], [node("Bg", full(), [image()]), node("Back", full(), [image()])])
                    | {"scale": [s, s, 1]}]
        refs.update({"back_image": base + "Card/Back:Image", "bg_image": base + "Card/Bg:Image"})
    elif name == "Bg":
        w = min(tw, th * 9 / 16)
        size = (w, w * 16 / 9)
        pictures = [node("Picture", box(size), [image()]),
                    node("Wos", box(size), [image(), comp("ColorTextTint")], [node("Pattern", full(), [tiled((1, 1, 1, 0.35), 32)])])]
        refs.update({"background_image": base + "Picture:Image", "WOSBG": base + "Wos:Image", "WOSBG_tint": base + "Wos:ColorTextTint",
                     "WOSBG_pattern": base + "Wos/Pattern:Image"})
    else:
        side = min(tw, th)
        pictures = [node("Thumbnail", box((side, side)), [image()])]
        refs.update({"thumbnail_image": base + "Thumbnail:Image"})
    return node("Cell", rt(size=(cw, ch)), [image(CELL_BG, None, True), comp(prefix + "PageListItemUI", None, refs)],
                pictures + [
                    unlock_widget(widget, base),
                    node("Select", full(), [image(WHITE, tart("select_frame"))], active=False),
                    node("Notice", rt((1, 1), (1, 1), (0.5, 0.5), (30, 30), (-8, -8)), [image(WHITE, tart("notice_dot"))],
                         [node("Twinkle", box((44, 44)), [image(WHITE, tart("twinkle"))])], active=False),
                ], active=False)


def page(kind, pw, ph, cols, cw, ch, path):
    name, prefix, _, _ = kind
    gap = 12
    pad = (pw - cols * cw - (cols - 1) * gap) / 2
    content = path + "/View/Content"
    return node(name, box((pw, ph)), [comp(prefix + "PageUI", None, {"list_ui": content + ":" + prefix + "PageListUI"})], [
        node("View", full(), [image((0.86, 0.85, 0.8, 1), None, True),
                              comp("ScrollRect", {"horizontal": False, "vertical": True, "scrollSensitivity": 80},
                                   {"content": content + ":RectTransform"}), comp("RectMask")], [
            node("Content", rt((0, 1), (1, 1), (0.5, 1), (0, ph), (0, 0)),
                 [comp("GridLayout", {"cellSize": [cw, ch], "spacing": [gap, gap], "padding": [pad, gap], "columns": cols,
                                      "fitHeight": True}, {"cellTemplate": content + "/Cell"}),
                  comp(prefix + "PageListUI", None, {"grid": content + ":GridLayout"})],
                 [cell(kind, cw, ch, content + "/Cell/")])]),
    ], active=False)


def tabs(tw, th, x0, y, gap, path):
    kids = []
    for i, (name, _, _, term) in enumerate(KINDS):
        t = path + "/" + name
        kids.append(node(name, box((tw, th), (x0 + i * (tw + gap), y)),
                         [image((1, 1, 1, 0.001), None, True), comp("Toggle", None, {"graphic": t + "/On", "offGraphic": t + "/Off",
                                                                                    "group": path + ":ToggleGroup"})],
                         [node("Off", full(), [image(WHITE, tart("tab_off"))]), node("On", full(), [image(WHITE, tart("tab_on"))]),
                          label("Text", rt((0, 0), (1, 1), (0.5, 0.5), (-12, 0), (0, 0)), term, 22, INK, "DejaVuSans-Bold"),
                          node("Notice", rt((1, 1), (1, 1), (0.5, 0.5), (28, 28), (-10, -10)), [image(WHITE, tart("notice_dot"))], active=False)]))
    return kids


def preview(size, pos, path, rows=1):
    """The pending background under three faces and a back, in one row or two."""
    w, h = size
    cols = 4 // rows
    s = min((w - 10 * (cols + 1)) / cols / CARD_W, (h - 10 * (rows + 1)) / rows / CARD_H)
    step_x, step_y = CARD_W * s + 10, CARD_H * s + 10

    def place(i):
        c, r = i % cols, i // cols
        return ((c - (cols - 1) / 2) * step_x, ((rows - 1) / 2 - r) * step_y)

    faces = []
    for i, card_id in enumerate(PREVIEW_CARDS):
        f = card_face("Card", s, place(i))
        f["name"] = "Face" + str(i)
        base = path + "/Face" + str(i) + "/"
        f["components"].append(comp("Theme_CardPreviewFrontUI", {"card_id": card_id}, {
            "main_image": base + "MainArea/Main:Image", "number_image": base + "Number:Image", "type_image": base + "Type:Image",
            "front_bg_image": base + "Bg:Image"}))
        faces.append(f)
    back = node("Back", rt(size=(CARD_W, CARD_H), pos=place(3)),
                [comp("Theme_CardPreviewBackUI", None, {"back_image": path + "/Back/Face:Image", "back_bg_image": path + "/Back/Bg:Image"})],
                [node("Bg", full(), [image()]), node("Face", full(), [image()])]) | {"scale": [s, s, 1]}
    bg = node("Table", full(), [comp("Theme_CardPreviewGameBgUI", None, {
        "bg_image": path + "/Table/Tiling:Image", "picture_image": path + "/Table/Picture:Image", "wos_bg": path + "/Table/Wos:Image",
        "wos_bg_pattern": path + "/Table/Wos/Pattern:Image"})], [
        node("Wos", full(), [image()], [node("Pattern", full(), [tiled((1, 1, 1, 0.35), 64)])]),
        node("Tiling", full(), [tiled(WHITE, 128)]),
        node("Picture", full(), [{"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False, "type": 2}}])])
    return node("Preview", box(size, pos), [image((0.2, 0.25, 0.22, 1)), comp("RectMask"), comp("Theme_CardPreviewUI", None, {
        "front_ui_list": [path + "/Face" + str(i) + ":Theme_CardPreviewFrontUI" for i in range(len(PREVIEW_CARDS))],
        "back_ui": path + "/Back:Theme_CardPreviewBackUI", "game_bg_ui": path + "/Table:Theme_CardPreviewGameBgUI"})],
                [bg] + faces + [back])


def theme(orient, land):
    if land:
        pw, ph = 1240, 690
        prev_size, prev_pos = (440, 380), (-380, 45)
        tab_w, tab_h, tab_x0, tab_y = 160, 64, 35 - 1.5 * 172, 230
        page_size, page_pos, cols, cw, ch = (700, 460), (220, -50), 5, 126, 178
        buttons = [(-490, -250), (-270, -250)]
        button_w = 200
        tabs_x = 220
    else:
        pw, ph = 680, 1210
        prev_size, prev_pos = (620, 290), (0, 370)
        tab_w, tab_h, tab_x0, tab_y = 148, 64, -1.5 * 156, 0
        page_size, page_pos, cols, cw, ch = (620, 560), (0, -137), 4, 140, 196
        buttons = [(-150, -480), (150, -480)]
        button_w = 260
        tabs_x = 0
    tab_path = "Panel/Tabs"
    pages = [page(k, page_size[0], page_size[1], cols, cw, ch, "Panel/Pages/" + k[0]) for k in KINDS]
    tab_row_y = tab_y if land else 183
    kids = [
        node("Header", rt((0, 1), (1, 1), (0.5, 1), (0, 80), (0, 0)), [image(HEADER)],
             [label("Title", full(), "KEY_UI_THEME", 36, WHITE, "DejaVuSans-Bold")]),
        preview(prev_size, prev_pos, "Panel/Preview", 2 if land else 1),
        node("Tabs", box((4 * (tab_w + 8), tab_h), (tabs_x, tab_row_y)), [comp("ToggleGroup")],
             tabs(tab_w, tab_h, -1.5 * (tab_w + 8), 0, 8, tab_path)),
        node("Pages", box(page_size, page_pos), [], pages),
        button("Confirm", box((button_w, 90), buttons[0]), "OnConfirmClick", "KEY_UI_CONFIRM", BUTTON, 32),
        button("Cancel", box((button_w, 90), buttons[1]), "OnCancelClick", "KEY_UI_CANCEL", (0.45, 0.48, 0.52, 1), 32),
        close_button(pos=(-8, -8)),
    ]
    names = [k[0] for k in KINDS]
    return node("Theme_" + ("Landscape" if land else "Portrait"), full(), [comp("Theme_OrientationUI", {"orientation": orient}, {
        "preview_ui": "Panel/Preview:Theme_CardPreviewUI",
        "tab_button_list": [tab_path + "/" + n + ":Toggle" for n in names],
        "tab_page_ui_list": ["Panel/Pages/" + n + ":" + k[1] + "PageUI" for n, k in zip(names, KINDS)],
        "notice_icon_card": tab_path + "/Front/Notice", "notice_icon_card_back": tab_path + "/Back/Notice",
        "notice_icon_bg": tab_path + "/Bg/Notice", "notice_icon_ani": tab_path + "/Animation/Notice"})],
                [node("Panel", box((pw, ph)), [image(PANEL, None, True)], kids)])


def save_all(save, portrait, landscape):
    save("Theme/theme_portrait", theme(portrait, False))
    save("Theme/theme_landscape", theme(landscape, True))

