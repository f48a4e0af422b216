#!/usr/bin/env python3
"""Writes the daily challenge calendar, the invitation and the trophy collection layouts under
resources/Templates/UI/<Popup>/. Every position, size and colour of these layouts lives here; run it
after a change:
    python3 tools/layouts/daily_layouts.py
Design units are the UI canvas's reference size (720 x 1280 portrait, 1280 x 720 landscape)."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from popup_layouts import (BUTTON, GOLD, HEADER, INK, LANDSCAPE, PANEL, PORTRAIT, WHITE, art, box, button,  # noqa: E402
                           close_button, comp, full, image, label, loc, node, rt, save, text)

CELL_BG = (1, 1, 1, 1)
ROW_BG = (0.92, 0.91, 0.87, 1)
ARROW = (0.3, 0.45, 0.7, 1)
BAR_BG = (0.8, 0.8, 0.78, 1)
MUTED = (0.45, 0.45, 0.5, 1)
PLAYING = (0.85, 0.55, 0.15, 1)

# The widest values the dynamic texts take, authored so the layout check measures them.
WIDE_MONTH = {"MONTH": "September", "YEAR": "2024"}
WIDE_DAY = {"MONTH": "September", "DAY": "30"}


def header(term):
    return node("Header", rt((0, 1), (1, 1), (0.5, 1), (0, 96), (0, 0)), [image(HEADER)],
                [label("Title", full(), term, 38, WHITE, "DejaVuSans-Bold")])


def arrow(name, pos, handler, glyph):
    return node(name, box((80, 70), pos), [image(ARROW, None, True), comp("Button", {"handler": handler})],
                [node("Glyph", full(), [text(40, WHITE, 4, "DejaVuSans-Bold", txt=glyph)])])


# ---------- Daily challenge: the month, the grid, the trophy progress and the day panel ----------
DAILY = {
    False: {"panel": (680, 1180), "calendar_x": 0, "month_y": 430, "grid_top": 345, "cell": (84, 70),
            "info": (0, -215), "day": (0, -445), "column": 600},
    True: {"panel": (1220, 680), "calendar_x": -290, "month_y": 200, "grid_top": 120, "cell": (84, 60),
           "info": (320, 130), "day": (320, -120), "column": 520},
}


def day_cell(i, base, size):
    path = base + "Cell%d" % i
    cw, ch = size
    mark = min(cw, ch) - 6
    # Hung from the grid's top centre, Sunday first.
    return node("Cell%d" % i, rt((0.5, 1), (0.5, 1), (0.5, 1), size, ((i % 7 - 3) * cw, -(i // 7) * ch)), [
        image((1, 1, 1, 0.001), None, True), comp("CanvasGroup"),
        comp("CalendarDayCellUI", None, {
            "canvas_group": path + ":CanvasGroup", "day_text": path + "/Day:Text", "day_text2": path + "/WonBg/Day:Text",
            "bg": path + "/Bg", "today_complte_bg": path + "/WonBg", "today_complete": path + "/Won",
            "otherday_complete": path + "/WonLater", "select": path + "/Select", "today_image": path + "/Today"}),
        comp("DailyChallenge_CalendarDayUI", None, {"cell": path + ":CalendarDayCellUI"})], [
        node("Bg", box((cw - 4, ch - 4)), [image(CELL_BG)]),
        node("Today", box((mark, mark)), [image(WHITE, art("today_marker"))], active=False),
        node("Day", full(), [text(28, INK, 4)]),
        node("WonBg", box((mark, mark)), [image(WHITE, art("mark_won_today_bg"))],
             [node("Day", full(), [text(28, (0.55, 0.4, 0.05, 1), 4, "DejaVuSans-Bold")])], active=False),
        node("Won", rt((1, 0), (1, 0), (1, 0), (26, 26), (-2, 2)), [image(WHITE, art("mark_won_today"))], active=False),
        node("WonLater", rt((1, 0), (1, 0), (1, 0), (26, 26), (-2, 2)), [image(WHITE, art("mark_won_later"))], active=False),
        node("Select", box((mark + 4, mark + 4)), [image(WHITE, art("select_ring"))], active=False),
    ])


def daily(orient, land):
    d = DAILY[land]
    pw, ph = d["panel"]
    cw, ch = d["cell"]
    cx = d["calendar_x"]
    col = d["column"]
    base = "Panel/Calendar/Grid/"
    month = node("Month", box((7 * cw, 70), (cx, d["month_y"])), [comp("DailyChallenge_SelectMonthUI", None, {
        "month_param": "Panel/Month/Title:LocalizedText", "prev_button": "Panel/Month/Prev:Button", "next_button": "Panel/Month/Next:Button"})], [
        arrow("Prev", (-7 * cw / 2 + 40, 0), "OnPrevClick", "‹"),
        label("Title", box((7 * cw - 200, 60)), "KEY_UI_DAILY_MONTH_TITLE", 34, INK, "DejaVuSans-Bold", params=WIDE_MONTH),
        arrow("Next", (7 * cw / 2 - 40, 0), "OnNextClick", "›")])
    weekdays = [label("W%d" % i, box((cw, 36), ((i - 3) * cw, 0)), "KEY_UI_WEEKDAY_%d" % i, 22,
                      (0.75, 0.22, 0.2, 1) if i == 0 else MUTED, "DejaVuSans-Bold") for i in range(7)]
    calendar = node("Calendar", rt((0.5, 0.5), (0.5, 0.5), (0.5, 1), (7 * cw, 6 * ch + 36), (cx, d["grid_top"])), [], [
        node("Weekdays", rt((0, 1), (1, 1), (0.5, 1), (0, 36), (0, 0)), [], weekdays),
        node("Grid", rt((0, 0), (1, 0), (0.5, 0), (0, 6 * ch), (0, 0)), [comp("DailyChallenge_CalendarUI", None, {
            "day_list_ui": [base + "Cell%d:DailyChallenge_CalendarDayUI" % i for i in range(42)]})],
             [day_cell(i, base, (cw, ch)) for i in range(42)])])

    info_path = "Panel/Info/"
    ticks = [("Bronze", "trophy_bronze"), ("Silver", "trophy_silver"), ("Gold", "trophy_gold")]
    bar_w = col - 150
    progress = node("Progress", box((col, 100), (0, -30)), [
        image((1, 1, 1, 0.001), None, True),
        comp("DailyChallenge_TrophyProgressUI", None, {
            "params_manager": info_path + "Progress/Count:LocalizedText", "progress": info_path + "Progress/Bar:Slider",
            "max_day_text": info_path + "Progress/Bar/Gold/Days:Text",
            "trophy_tick_list": [info_path + "Progress/Bar/" + n + ":RectTransform" for n, _ in ticks]})], [
        node("Bar", box((bar_w, 22), (-60, -14)), [image(BAR_BG), comp("Slider", {"value": 0}, {"fill": info_path + "Progress/Bar/Fill:RectTransform"})],
             [node("Fill", rt((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), [image(BUTTON)])] +
             [node(n, rt((1, 1), (1, 1), (0.5, 0), (40, 40), (0, 4)), [image(WHITE, art(sprite))],
                   [node("Days", rt((0.5, 0), (0.5, 0), (0.5, 1), (60, 26), (0, -30)), [text(20, MUTED, 4, "DejaVuSans-Bold")])] if n == "Gold" else [])
              for n, sprite in ticks]),
        label("Count", rt((1, 0.5), (1, 0.5), (1, 0.5), (120, 44), (0, -14)), "KEY_UI_DAILY_PROGRESS", 28, INK, "DejaVuSans-Bold", 5,
              params={"COUNT": "31", "MAX_COUNT": "31"})])
    info = node("Info", box((col, 170), d["info"]), [image(ROW_BG), comp("DailyChallenge_TrophyInfoUI", None, {
        "params_manager": info_path + "Total/Count:LocalizedText", "progress_ui": info_path + "Progress:DailyChallenge_TrophyProgressUI"})], [
        node("Total", box((col - 40, 50), (0, 50)), [], [
            node("Icon", rt((0, 0.5), (0, 0.5), (0, 0.5), (46, 46), (0, 0)), [image(WHITE, art("mark_won_today"))]),
            label("Count", rt((0, 0.5), (0, 0.5), (0, 0.5), (200, 50), (60, 0)), "KEY_UI_DAILY_TOTAL_CLEAR", 32, INK, "DejaVuSans-Bold", 3,
                  params={"CLEAR_COUNT": "99999"})]),
        progress])

    day_path = "Panel/Day/"
    day = node("Day", box((col, 200), d["day"]), [image(ROW_BG), comp("DailyChallenge_SelectDayInfoUI", None, {
        "collect_icon_ui": day_path + "Icon:DailyChallenge_SelectDayCollectIconUI", "day_info_ui": day_path + "Date:DailyChallenge_SelectDayDayInfoUI",
        "play_button": day_path + "Play", "replay_button": day_path + "Replay", "playing_button": day_path + "Playing"})], [
        node("Icon", rt((0, 0.5), (0, 0.5), (0, 0.5), (130, 130), (20, 0)), [comp("DailyChallenge_SelectDayCollectIconUI", None, {
            "today_collect": day_path + "Icon/Today", "otherday_collect": day_path + "Icon/Other", "non_collect": day_path + "Icon/None"})], [
            node("Today", full(), [image(WHITE, art("crown_today"))], active=False),
            node("Other", full(), [image(WHITE, art("crown_other"))], active=False),
            node("None", full(), [image((1, 1, 1, 0.35), art("crown_other"))])]),
        node("Date", rt((0, 1), (1, 1), (0, 1), (-180, 56), (170, -14)), [comp("DailyChallenge_SelectDayDayInfoUI", None, {
            "today_object": day_path + "Date/Today", "otherday_object": day_path + "Date/Other",
            "today_param": day_path + "Date/Today:LocalizedText", "otherday_param": day_path + "Date/Other:LocalizedText"})], [
            label("Today", full(), "KEY_UI_DAILY_TODAY", 28, INK, "DejaVuSans-Bold", 3, params=WIDE_DAY),
            label("Other", full(), "KEY_UI_DAILY_OTHERDAY", 28, INK, "DejaVuSans-Bold", 3, params=WIDE_DAY)]),
        button("Play", rt((0, 0), (0, 0), (0, 0), (300, 84), (170, 24)), "OnPlayClick", "KEY_UI_PLAY", BUTTON, 32),
        button("Replay", rt((0, 0), (0, 0), (0, 0), (300, 84), (170, 24)), "OnPlayClick", "KEY_UI_REPLAY", ARROW, 32, active=False),
        button("Playing", rt((0, 0), (0, 0), (0, 0), (300, 84), (170, 24)), "OnPlayingClick", "KEY_UI_PLAYING", PLAYING, 32, active=False)])

    return node("DailyChallenge_" + ("Landscape" if land else "Portrait"), full(),
                [comp("DailyChallenge_OrientationUI", {"orientation": orient}, {
                    "select_month_ui": "Panel/Month:DailyChallenge_SelectMonthUI", "calender_ui": "Panel/Calendar/Grid:DailyChallenge_CalendarUI",
                    "trophy_info_ui": "Panel/Info:DailyChallenge_TrophyInfoUI", "select_day_info_ui": "Panel/Day:DailyChallenge_SelectDayInfoUI"})],
                [node("Panel", box((pw, ph)), [image(PANEL, None, True)],
                      [header("KEY_UI_DAILY_CHALLENGE"), month, calendar, info, day, close_button()])])


# ---------- Invitation: one root, its own size in each orientation ----------
def invitation():
    return node("DailyChallengeInduce", box((860, 900)), [comp("PopupRootUI", {"landscape_scale": 1.0, "portrait_size": [660, 760],
                                                                                 "landscape_size": [900, 560]})],
                [node("Panel", full(), [image(PANEL, None, True)], [
                    header("KEY_UI_DAILY_CHALLENGE"),
                    node("Crown", rt((0.5, 1), (0.5, 1), (0.5, 0.5), (200, 150), (0, -200)), [image(WHITE, art("crown_today"))]),
                    label("Text", rt((0, 0.5), (1, 0.5), (0.5, 0.5), (-80, 120), (0, -60)), "KEY_UI_DAILY_INVITE", 32, INK, "DejaVuSans-Bold", 4, True),
                    button("Later", rt((0.5, 0), (0.5, 0), (0.5, 0), (250, 90), (-140, 50)), "OnLaterClick", "KEY_UI_LATER", ARROW, 32),
                    button("PlayNow", rt((0.5, 0), (0.5, 0), (0.5, 0), (250, 90), (140, 50)), "OnPlayNowClick", "KEY_UI_PLAY_NOW", BUTTON, 32),
                    close_button()])])


# ---------- Collection: the year, twelve months and the selected month's detail ----------
COLLECTION = {
    False: {"panel": (680, 1160), "cols": 3, "item": (180, 160), "list": (0, 40), "year_y": 420, "detail": (0, -420), "detail_size": (600, 230)},
    True: {"panel": (1220, 680), "cols": 4, "item": (160, 150), "list": (-250, -95), "year_y": 205, "detail": (380, -20), "detail_size": (400, 420)},
}
TROPHIES = [("None", "trophy_none"), ("Bronze", "trophy_bronze"), ("Silver", "trophy_silver"), ("Gold", "trophy_gold")]


def month_item(i, cols, size, base):
    path = base + "Month%d" % i
    iw, ih = size
    rows = 12 // cols
    x = (i % cols - (cols - 1) / 2) * iw
    y = ((rows - 1) / 2 - i // cols) * ih
    pic = min(iw, ih) - 60
    return node("Month%d" % i, box((iw - 8, ih - 8), (x, y)), [image(CELL_BG, None, True), comp("Collection_MonthListItemUI", None, {
        "disable_tropy_image": path + "/None:Image", "bronze_tropy_image": path + "/Bronze:Image", "silver_tropy_image": path + "/Silver:Image",
        "gold_tropy_image": path + "/Gold:Image", "select": path + "/Select", "twinkle_obj": path + "/Twinkle"})], [
        node("Select", full(), [image((0.96, 0.78, 0.30, 0.55))], active=False),
        node("Twinkle", box((pic + 30, pic + 30), (0, 14)), [image((1, 0.92, 0.55, 1), art("mark_won_today_bg"))], active=False)] +
        [node(n, box((pic, pic), (0, 14)), [image(WHITE, art(sprite))], active=(n == "None")) for n, sprite in TROPHIES] +
        [label("Name", rt((0, 0), (1, 0), (0.5, 0), (0, 36), (0, 6)), "KEY_MONTH_%d" % (i + 1), 22, INK, "DejaVuSans-Bold")])


def collection(orient, land):
    c = COLLECTION[land]
    pw, ph = c["panel"]
    cols = c["cols"]
    iw, ih = c["item"]
    rows = 12 // cols
    lx, ly = c["list"]
    base = "Panel/Clip/Months/"
    year = node("Year", box((cols * iw, 70), (lx, c["year_y"])), [comp("Collection_SelectYearUI", None, {
        "prev_button": "Panel/Year/Prev:Button", "next_button": "Panel/Year/Next:Button", "year_text": "Panel/Year/Text:Text"})], [
        arrow("Prev", (-cols * iw / 2 + 40, 0), "OnPrevClick", "‹"),
        node("Text", box((200, 60)), [text(38, INK, 4, "DejaVuSans-Bold", txt="2024")]),
        arrow("Next", (cols * iw / 2 - 40, 0), "OnNextClick", "›")])
    months = node("Months", box((cols * iw, rows * ih)), [comp("Collection_MonthListUI", None, {
        "month_list_ui": [base + "Month%d:Collection_MonthListItemUI" % i for i in range(12)]})],
        [month_item(i, cols, (iw, ih), base) for i in range(12)])
    dw, dh = c["detail_size"]
    dp = "Panel/Detail/"
    pic = 150 if land else 170
    if land:
        pic_pos, text_x, text_w, title_y, count_y, left_y = (0, 110), 0, dw - 30, -20, -75, -140
    else:
        pic_pos, text_x, text_w, title_y, count_y, left_y = (-200, 0), 90, dw - 230, 70, 10, -60
    detail = node("Detail", box((dw, dh), c["detail"]), [image(ROW_BG), comp("Collection_SelectMonthInfoUI", None, {
        "disable_trophy_image": dp + "None:Image", "bronze_trophy_image": dp + "Bronze:Image", "silver_trophy_image": dp + "Silver:Image",
        "gold_trophy_image": dp + "Gold:Image", "month_param": dp + "Title:LocalizedText", "left_count_param": dp + "Count:LocalizedText",
        "left_count_of_tropy_param": dp + "Left:LocalizedText", "left_trophy_obj": dp + "Left", "left_max_trophy_obj": dp + "Complete"})],
        [node(n, box((pic, pic), pic_pos), [image(WHITE, art(sprite))], active=(n == "None")) for n, sprite in TROPHIES] + [
        label("Title", box((text_w, 50), (text_x, title_y)), "KEY_UI_COLLECTION_MONTH", 32, INK, "DejaVuSans-Bold", params=WIDE_MONTH),
        label("Count", box((text_w, 50), (text_x, count_y)), "KEY_UI_COLLECTION_COUNT", 34, HEADER, "DejaVuSans-Bold",
              params={"COUNT": "31", "TOTAL_COUNT": "31"}),
        node("Left", box((text_w, 80), (text_x, left_y)), [text(24, INK, 4, "DejaVuSans", True), loc("KEY_UI_COLLECTION_LEFT", {"COUNT": "10", "TARGET_TROPHY": "Silver"})]),
        node("Complete", box((text_w, 50), (text_x, left_y)), [text(28, (0.55, 0.4, 0.05, 1), 4, "DejaVuSans-Bold"), loc("KEY_UI_COLLECTION_COMPLETE")], active=False)])
    return node("Collection_" + ("Landscape" if land else "Portrait"), full(),
                [comp("Collection_OrientationUI", {"orientation": orient}, {
                    "year_ui": "Panel/Year:Collection_SelectYearUI", "month_list_ui": "Panel/Clip/Months:Collection_MonthListUI",
                    "select_month_info_ui": "Panel/Detail:Collection_SelectMonthInfoUI"})],
                [node("Panel", box((pw, ph)), [image(PANEL, None, True)],
                      [header("KEY_UI_COLLECTION"), year, node("Clip", box((cols * iw, rows * ih), (lx, ly)), [comp("RectMask")], [months]), detail, close_button()])])


def write_all():
    save("DailyChallenge/daily_challenge_portrait", daily(PORTRAIT, False))
    save("DailyChallenge/daily_challenge_landscape", daily(LANDSCAPE, True))
    save("DailyChallengeInduce/invitation", invitation())
    save("Collection/collection_portrait", collection(PORTRAIT, False))
    save("Collection/collection_landscape", collection(LANDSCAPE, True))


if __name__ == "__main__":
    write_all()
