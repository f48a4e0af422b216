#!/usr/bin/env python3
"""Writes the platform services' popup template, resources/Templates/KV_AppHelper_moregame.tpl.json.

The cross-promotion popup of the app helper: a dimmed backdrop that holds back touches, the promoted
game's picture (a button that opens its store page) and a close button in the picture's top-right
corner. The picture's width is
680 design units unless the caller asks for another; its height follows the picture when shown. Every
position, size and colour lives here; run it after a change:
    python3 tools/layouts/services_layouts.py"""
import json
import os

from popup_layouts import CLOSE, WHITE, comp, full, image, node, rt, text

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "Templates")

BACKDROP = (0, 0, 0, 0.6)
PICTURE_SIZE = (680, 340)  # the height until a picture sets it
CLOSE_SIZE = 72
CLOSE_INSET = 12  # the button's corner inside the picture's top-right corner


def more_game():
    close = node("btn_close", rt((1, 1), (1, 1), (1, 1), (CLOSE_SIZE, CLOSE_SIZE), (-CLOSE_INSET, -CLOSE_INSET)),
                 [image(CLOSE, None, True), comp("Button", {"handler": "Close_MoreGame"})],
                 [node("X", full(), [text(52, WHITE, 4, "DejaVuSans-Bold", txt="×")])])
    picture = node("img_MoreGame", rt(size=PICTURE_SIZE),
                   [comp("RawImage", {"color": list(WHITE), "raycastTarget": True}),
                    comp("Button", {"handler": "ClickOpen_MoreGame"})],
                   [close])
    return node("KV_AppHelper_moregame", full(), [image(BACKDROP, None, True)], [picture])


def save(name, tree):
    file = os.path.join(TEMPLATES, name + ".tpl.json")
    with open(file, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    save("KV_AppHelper_moregame", more_game())
