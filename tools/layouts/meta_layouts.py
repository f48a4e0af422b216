#!/usr/bin/env python3
"""Writes the layout files of the statistics, other-games and language popups under
resources/Templates/UI/<Popup>/.

Every position, size and colour of these layouts lives here; run it after a change:
    python3 tools/layouts/meta_layouts.py
Design units are the UI canvas's reference size (720 x 1280 portrait, 1280 x 720 landscape)."""
from popup_layouts import (HEADER, INK, LANDSCAPE, PANEL, PORTRAIT, WHITE, art, box, button, close_button,
                           comp, full, image, label, loc, node, rt, save, text)

ROW_BG = (0.92, 0.91, 0.87, 1)
TAB_OFF = (0.50, 0.57, 0.54, 1)
TAB_ON = HEADER
VIEW_BG = (0.93, 0.92, 0.88, 1)
RESET = (0.70, 0.38, 0.18, 1)


def header(term):
    return node("Header", rt((0, 1), (1, 1), (0.5, 1), (0, 96), (0, 0)), [image(HEADER)],
                [label("Title", full(), term, 38, WHITE, "DejaVuSans-Bold")])


def scroll_view(size, pos, content_rect, content_comps, children, base):
    """A vertical scroll view clipped to its box; `base` is the view's path from the layout root."""
    return node("View", box(size, pos), [image(VIEW_BG, None, True),
                                         comp("ScrollRect", {"horizontal": False, "vertical": True, "scrollSensitivity": 80},
                                              {"content": base + "/Content:RectTransform"}),
                                         comp("RectMask")],
                [node("Content", content_rect, [image((0, 0, 0, 0), None, True)] + content_comps, children)])


# ---------- Statistics: four tabs, six rows a page; the rows in two columns in landscape ----------
STAT_ROWS = [("Played", "KEY_UI_STATS_PLAYED"), ("Won", "KEY_UI_STATS_WON"), ("Rate", "KEY_UI_STATS_RATE"),
             ("BestTime", "KEY_UI_STATS_BEST_TIME"), ("FewestMoves", "KEY_UI_STATS_FEWEST_MOVES"),
             ("BestScore", "KEY_UI_STATS_BEST_SCORE")]
# (node, page component, tab term, reset handler, reset term)
STAT_PAGES = [("Overview", "Statistics_OverviewPageUI", "KEY_UI_STATS_OVERVIEW", "OnResetRecordAll", "KEY_UI_RESET_ALL"),
              ("Suit1", "Statistics_Suit1PageUI", "KEY_UI_SUIT_1", "OnResetRecordSuit1", "KEY_UI_RESET"),
              ("Suit2", "Statistics_Suit2PageUI", "KEY_UI_SUIT_2", "OnResetRecordSuit2", "KEY_UI_RESET"),
              ("Suit4", "Statistics_Suit4PageUI", "KEY_UI_SUIT_4", "OnResetRecordSuit4", "KEY_UI_RESET")]


def stat_row(name, term, pos, width, path):
    return node(name, box((width, 84), pos), [image(ROW_BG), comp("Statistics_RecordListItemUI", None, {"record_text": path + "/Value:Text"})],
                [label("Label", rt((0, 0), (0.6, 1), (0, 0.5), (-24, 0), (24, 0)), term, 28, INK, "DejaVuSans", 3),
                 node("Value", rt((0.6, 0), (1, 1), (1, 0.5), (-24, 0), (-24, 0)), [text(34, INK, 5, "DejaVuSans-Bold")])])


def stat_page(name, kind, reset_handler, reset_term, land, area):
    path = "Panel/Pages/" + name
    cols = 2 if land else 1
    width = 500 if land else 580
    per_col = (len(STAT_ROWS) + cols - 1) // cols
    top = area[1] / 2 - 60
    rows = []
    for i, (row, term) in enumerate(STAT_ROWS):
        c, r = i // per_col, i % per_col
        x = (c - (cols - 1) / 2) * (width + 40)
        rows.append(stat_row(row, term, (x, top - r * 96), width, path + "/Rows/" + row))
    reset_y = -area[1] / 2 + 60
    return node(name, full(), [comp(kind, None, {"record_list_ui": path + "/Rows:Statistics_RecordListUI"})], [
        node("Rows", full(), [comp("Statistics_RecordListUI", None, {"item_ui_list": [path + "/Rows/" + r + ":Statistics_RecordListItemUI" for r, _ in STAT_ROWS]})], rows),
        button("Reset", box((320, 84), (0, reset_y)), reset_handler, reset_term, RESET, 28)], active=(name == "Overview"))


def stat_tab(name, term, i, count, width):
    path = "Panel/Tabs/" + name
    x = (i - (count - 1) / 2) * width
    return node(name, box((width - 8, 72), (x, 0)), [image((1, 1, 1, 0.001), None, True),
                                                      comp("Toggle", {"isOn": i == 0}, {"graphic": path + "/On", "offGraphic": path + "/Off", "group": "Panel/Tabs:ToggleGroup"})],
                [node("Off", full(), [image(TAB_OFF)]), node("On", full(), [image(TAB_ON)]),
                 node("Label", full(), [text(26, WHITE, 4, "DejaVuSans-Bold"), loc(term)])])


def statistics(orient, land):
    pw, ph = (1180, 660) if land else (660, 1000)
    tab_w = 260 if land else 160
    tabs_y = ph / 2 - 96 - 20 - 36
    area = (pw, ph - 96 - 20 - 72 - 20)
    area_y = tabs_y - 36 - 10 - area[1] / 2
    pages = [stat_page(n, k, h, t, land, area) for n, k, _, h, t in STAT_PAGES]
    tabs = [stat_tab(n, term, i, len(STAT_PAGES), tab_w) for i, (n, _, term, _, _) in enumerate(STAT_PAGES)]
    return node("Statistics_" + ("Landscape" if land else "Portrait"), full(),
                [comp("Statistics_OrientationUI", {"orientation": orient}, {
                    "tab_button_list": ["Panel/Tabs/" + n + ":Toggle" for n, *_ in STAT_PAGES],
                    "tab_page_ui_list": ["Panel/Pages/" + n + ":" + k for n, k, *_ in STAT_PAGES]})],
                [node("Panel", box((pw, ph)), [image(PANEL, None, True)], [
                    header("KEY_UI_STATISTICS"),
                    node("Tabs", box((tab_w * len(STAT_PAGES), 72), (0, tabs_y)), [comp("ToggleGroup")], tabs),
                    node("Pages", box(area, (0, area_y)), [], pages),
                    close_button()])])


# ---------- Other games: cells of a picture, an icon and a title; two cells a row in landscape ----------
def other_game(orient, land):
    pw, ph = (1180, 660) if land else (660, 1000)
    cols = 2 if land else 1
    cell = (520, 300) if land else (560, 320)
    vw, vh = pw - 60, ph - 96 - 50
    base = "Panel/View"
    content = base + "/Content"
    cell_path = content + "/Cell"
    spacing = (20, 20)
    pad_x = (vw - cols * cell[0] - (cols - 1) * spacing[0]) / 2
    template = node("Cell", box(cell), [image(WHITE, None, True), comp("OtherGame_GameListItemUI", None, {
        "main_image": cell_path + "/Main:RawImage", "icon_image": cell_path + "/Icon:RawImage", "name_text": cell_path + "/Name:Text"})], [
        node("Main", rt((0, 1), (1, 1), (0.5, 1), (-16, cell[1] - 112), (0, -8)), [comp("RawImage", {"color": [1, 1, 1, 1], "raycastTarget": False})]),
        node("Icon", rt((0, 0), (0, 0), (0, 0), (88, 88), (12, 8)), [comp("RawImage", {"color": [1, 1, 1, 1], "raycastTarget": False})]),
        # A long title from the list is cut at its box.
        node("Name", rt((0, 0), (1, 0), (0, 0), (-124, 88), (112, 8)), [text(30, INK, 3, "DejaVuSans-Bold"), comp("RectMask")])], active=False)
    grid = comp("GridLayout", {"cellSize": list(cell), "spacing": list(spacing), "padding": [pad_x, 20], "columns": cols, "fitHeight": True},
                {"cellTemplate": cell_path})
    view = scroll_view((vw, vh), (0, -48), rt((0, 1), (1, 1), (0.5, 1), (0, vh), (0, 0)), [grid], [template], base)
    return node("OtherGame_" + ("Landscape" if land else "Portrait"), full(),
                [comp("OtherGame_OrientationUI", {"orientation": orient}, {"list_ui": "Panel:OhterGame_GameListUI"})],
                [node("Panel", box((pw, ph)), [image(PANEL, None, True), comp("OhterGame_GameListUI", None, {
                    "grid": content + ":GridLayout", "scroll": base + ":ScrollRect"})], [
                    header("KEY_UI_OTHER_GAMES"), view, close_button()])])


# ---------- Language: a row per language in its own script; narrower in landscape ----------
LANGUAGE_ROWS = 4


def language_row(i, width, path):
    return node("Row%d" % i, rt((0.5, 1), (0.5, 1), (0.5, 1), (width, 96), (0, -16 - i * 108)),
                [image(WHITE, None, True), comp("SelectLanguage_ListItemUI", None, {
                    "country_image": path + "/Flag:Image", "country_text": path + "/Name:Text", "select_image": path + "/Mark"})], [
                    node("Flag", rt((0, 0.5), (0, 0.5), (0, 0.5), (96, 64), (20, 0)), [image(WHITE)]),
                    node("Name", rt((0, 0), (1, 1), (0, 0.5), (-220, 0), (136, 0)), [text(32, INK, 3)]),
                    node("Mark", rt((1, 0.5), (1, 0.5), (1, 0.5), (56, 56), (-20, 0)), [image(WHITE, art("check_on"))], active=False)])


def language(orient, land):
    pw, ph = (620, 600) if land else (640, 640)
    vw, vh = pw - 60, ph - 96 - 50
    base = "Panel/View"
    rows_path = base + "/Content"
    row_w = vw - 40
    rows = [language_row(i, row_w, rows_path + "/Row%d" % i) for i in range(LANGUAGE_ROWS)]
    content_h = 16 + LANGUAGE_ROWS * 108
    view = scroll_view((vw, vh), (0, -48), rt((0, 1), (1, 1), (0.5, 1), (0, content_h), (0, 0)),
                       [comp("SelectLanguage_ListUI", None, {"item_ui_list": [rows_path + "/Row%d:SelectLanguage_ListItemUI" % i for i in range(LANGUAGE_ROWS)]})],
                       rows, base)
    return node("SelectLanguage_" + ("Landscape" if land else "Portrait"), full(),
                [comp("SelectLanguage_OrientationUI", {"orientation": orient}, {"list_ui": rows_path + ":SelectLanguage_ListUI"})],
                [node("Panel", box((pw, ph)), [image(PANEL, None, True)], [header("KEY_UI_LANGUAGE"), view, close_button()])])


if __name__ == "__main__":
    save("Statistics/statistics_portrait", statistics(PORTRAIT, False))
    save("Statistics/statistics_landscape", statistics(LANDSCAPE, True))
    save("OtherGame/other_game_portrait", other_game(PORTRAIT, False))
    save("OtherGame/other_game_landscape", other_game(LANDSCAPE, True))
    save("SelectLanguage/select_language_portrait", language(PORTRAIT, False))
    save("SelectLanguage/select_language_landscape", language(LANDSCAPE, True))
