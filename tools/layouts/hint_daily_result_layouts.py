#!/usr/bin/env python3
"""Writes the hint and daily result popups' layout files under resources/Templates/UI/<Popup>/.

Every position, size and colour of these layouts lives here; run it after a change:
    python3 tools/layouts/hint_daily_result_layouts.py
Design units are the UI canvas's reference size (720 x 1280 portrait, 1280 x 720 landscape)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from popup_layouts import (GOLD, HEADER, INK, LANDSCAPE, PANEL, PORTRAIT, WHITE, art, box, comp, full, image, label,  # noqa: E402
                           loc, node, rt, save, save_popup_list, text)

# ---------- Hint: card copies flying over the table; the same full-screen layout in both orientations ----------
# The card copy's design size is the card art's (200 x 280 at 100 pixels a unit); each copy is
# scaled to its card's size on screen. The face pieces sit where the table's card template has them.
CARD_ART = (200, 280)
# A gold rim round each copy, which also shows through the stock's pulsing back.
HINT_GLOW = (0.98, 0.8, 0.25, 0.95)
FACE_PIECES = [("Main", (0, -42)), ("Type", (71, 127)), ("Number", (-68, 127))]


def hint(orient, land):
    item = "HintUI/Item/"
    pieces = [node(name, box((10, 10), pos), [image(WHITE)]) for name, pos in FACE_PIECES]
    card = node("Item", box(CARD_ART), [comp("Hint_CardItemUI", None, {
        "front_obj": item + "Front", "back_obj": item + "Back", "bg_image": item + "Bg:Image",
        "main_image": item + "Front/Main:Image", "number_image": item + "Front/Number:Image",
        "type_image": item + "Front/Type:Image", "back_image": item + "Back/BackImage:Image"})], [
        node("Glow", rt((0, 0), (1, 1), (0.5, 0.5), (18, 18)), [image(HINT_GLOW)]),
        node("Bg", full(), [image(WHITE)]),
        node("Front", full(), [], pieces),
        node("Back", full(), [], [node("BackImage", full(), [image(WHITE)])], active=False),
    ], active=False)
    return node("Hint_" + ("Landscape" if land else "Portrait"), full(),
                [comp("Hint_OrientationUI", {"orientation": orient}, {"hint_ui": "HintUI:Hint_CardAttachHintUI"})],
                [node("Catcher", full(), [image((0, 0, 0, 0), None, True), comp("Button", {"handler": "OnCloseClick"})]),
                 node("HintUI", full(), [comp("Hint_CardAttachHintUI", {"move_time": 1.0, "on_finish": "OnCloseClick"},
                                               {"item_template": item[:-1] + ":Hint_CardItemUI"})], [card])])


# ---------- Daily result: the month with the crown flying onto the won day; one root, 0.75 in landscape ----------
CELL = 80
CELL_GAP = 4
DAY_BG = (0.93, 0.92, 0.88, 1)
DAY_TEXT = (0.3, 0.3, 0.34, 1)


def day_cell(i, base):
    col, row = i % 7, i // 7
    step = CELL + CELL_GAP
    x = (col - 3) * step
    y = (2.5 - row) * step
    path = base + "Day%02d/" % i
    refs = {"canvas_group": path[:-1] + ":CanvasGroup", "day_text": path + "Number:Text",
            "day_text2": path + "WonBg/Number:Text", "bg": path + "Bg", "today_complte_bg": path + "WonBg",
            "today_complete": path + "Won", "otherday_complete": path + "WonLater", "select": path + "Select",
            "today_image": path + "Today"}
    return node("Day%02d" % i, box((CELL, CELL), (x, y)), [comp("CanvasGroup"), comp("CalendarDayCellUI", None, refs)], [
        node("Bg", full(), [image(DAY_BG)]),
        node("Today", box((CELL, CELL)), [image(WHITE, art("today_marker"))], active=False),
        node("Number", full(), [text(30, DAY_TEXT, 4, "DejaVuSans-Bold")]),
        node("WonBg", box((CELL, CELL)), [image(WHITE, art("mark_won_today_bg"))],
             [node("Number", full(), [text(30, WHITE, 4, "DejaVuSans-Bold")])], active=False),
        node("Won", rt((1, 0), (1, 0), (1, 0), (34, 34), (2, -2)), [image(WHITE, art("mark_won_today"))], active=False),
        node("WonLater", rt((1, 0), (1, 0), (1, 0), (34, 34), (2, -2)), [image(WHITE, art("mark_won_later"))], active=False),
        node("Select", box((CELL + 8, CELL + 8)), [image(WHITE, art("select_ring"))], active=False),
    ])


def daily_result():
    pw, ph = 660, 940
    panel = "Panel/"
    cal = panel + "Calendar/"
    cal_w, cal_h = 7 * CELL + 6 * CELL_GAP, 6 * CELL + 5 * CELL_GAP
    cal_y = -60
    weekdays = [label("W%d" % d, box((CELL, 40), ((d - 3) * (CELL + CELL_GAP), cal_y + cal_h / 2 + 28)),
                      "KEY_UI_WEEKDAY_%d" % d, 24, (0.85, 0.25, 0.2, 1) if d == 0 else DAY_TEXT, "DejaVuSans-Bold")
                for d in range(7)]
    cells = [day_cell(i, cal) for i in range(42)]
    burst = node("Burst", box((10, 10)), [comp("ParticleBurst", {"sprite": art("particle_dot"), "count": 18, "lifetime": 0.9,
                                                                 "startColor": [1, 0.9, 0.4, 1], "endColor": [1, 0.6, 0.2, 0]})])
    counter_y = -ph / 2 + 70
    trophy = panel + "Counter/"
    counter = node("Counter", box((560, 70), (0, counter_y)), [comp("DailyResult_TrophyInfoUI", {"progress_delay": 1.5, "progress_time": 0.5}, {
        "params_manager": trophy + "Count:LocalizedText", "progress": trophy + "Bar:Slider", "max_day_text": trophy + "Max:Text"})], [
        node("Count", rt((0, 0.5), (0, 0.5), (0, 0.5), (150, 60), (0, 0)),
             [text(34, INK, 3, "DejaVuSans-Bold"), loc("KEY_UI_DAILY_PROGRESS", {"COUNT": "31", "MAX_COUNT": "31"})]),
        node("Bar", rt((0, 0.5), (0, 0.5), (0, 0.5), (320, 28), (160, 0)),
             [image((0.8, 0.8, 0.78, 1)), comp("Slider", {"value": 0}, {"fill": trophy + "Bar/Fill:RectTransform"})],
             [node("Fill", rt((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), [image(GOLD)])]),
        node("Max", rt((1, 0.5), (1, 0.5), (1, 0.5), (70, 60), (0, 0)), [text(30, INK, 5, "DejaVuSans")]),
    ])
    return node("DailyResult", full(), [comp("PopupRootUI", {"landscape_scale": 0.75})], [
        node("Panel", box((pw, ph)), [image(PANEL, None, True), comp("CanvasGroup"), comp("DailyResult_DailyUI", {"fade_out_duration": 0.2, "fade_out_delay": 0.1}, {
            "canvas_group": "Panel:CanvasGroup", "month_ui": panel + "Header:DailyResult_MonthUI",
            "calendar_ui": panel + "Calendar:DailyResult_CalendarUI", "trophy_ui": panel + "Counter:DailyResult_TrophyInfoUI",
            "bg_image": panel + "Picture:Image"})], [
            node("Picture", rt((0, 1), (1, 1), (0.5, 1), (0, 150), (0, 0)), [{"type": "Image", "fields": {"color": [1, 1, 1, 1], "raycastTarget": False, "type": 2}}]),
            node("Header", rt((0, 1), (1, 1), (0.5, 1), (0, 80), (0, -150)), [image(HEADER), comp("DailyResult_MonthUI", None, {"month_param": panel + "Header/Title:LocalizedText"})],
                 [node("Title", full(), [text(40, WHITE, 4, "DejaVuSans-Bold"), loc("KEY_UI_DAILY_MONTH_TITLE", {"MONTH": "September", "YEAR": "2026"})])]),
            node("Calendar", box((cal_w, cal_h), (0, cal_y)), [comp("DailyResult_CalendarUI", None, {
                "day_list_ui": [cal + "Day%02d:CalendarDayCellUI" % i for i in range(42)], "crown_finish_ps": cal + "Burst:ParticleBurst"})],
                 cells + [burst]),
        ] + weekdays + [counter]),
        node("Crown", box((240, 180), (0, 60)), [comp("DailyResult_CrownUI", {"fade_out_time": 0.3, "fade_out_delay": 0.1}, {
            "today_image": "Crown/Today", "other_day_image": "Crown/Other"})], [
            node("Today", full(), [image(WHITE, art("crown_today"))]),
            node("Other", full(), [image(WHITE, art("crown_other"))], active=False)]),
    ])


if __name__ == "__main__":
    save("Hint/hint_portrait", hint(PORTRAIT, False))
    save("Hint/hint_landscape", hint(LANDSCAPE, True))
    save("DailyResult/daily_result", daily_result())
    save_popup_list()
