#!/usr/bin/env python3
"""Turns spider-sim output into the stage seed data the engine loads.

Spider: SIM_{stage}_{time}.txt -> "Data/GameSpiderData" (resources/Data/GameSpiderData.json).
Each line is  seed \t moves \t <top cards, each followed by a blank><tries> \t wins \t losses.
A seed goes to key_seed_n by its wins (91-100 -> 1, ..., 1-10 -> 10). The plain lists the deal
reads are derived by PLAIN_RULE.

Klondike: SIM_KLONDIKE_{mode}_{stage}_{time}.txt (spider-sim --variant klondike) ->
"Data/GameKlondikeData" (resources/Data/GameKlondikeData.json).
Each line is  seed \t moves \t <top cards, each followed by a blank> \t tries \t wins \t losses.
A seed goes to key_seed_1 (70 wins or more), key_seed_2 (20-69) or key_seed_3 (1-19).

Stages not named by the inputs are kept from the existing file. All inputs of one call must be
of one kind.

--count N records the grading count of the inputs' stages in the provenance, with each key list's
capacity (Spider: N/10 each; Klondike: N - 2*(N//3), N//3, N - 2*(N//3)).
--note TEXT is kept in the provenance of every stage the inputs name (for instance why a list
stayed empty).

usage: tools/make_stage_data.py [--out PATH] [--count N] [--note TEXT] SIM_....txt [SIM_....txt ...]
"""
import json
import os
import re
import sys

PLAIN_RULE = "mode2: seed_1=w>=21, seed_2=w 11-20, seed_3=w 1-10; mode3: seed_1=w>=1"
KLONDIKE_RULE = "key_seed_1=w>=70, key_seed_2=w 20-69, key_seed_3=w 1-19"
RESOURCES = os.path.join(os.path.dirname(__file__), "..", "resources", "Data")


def band(wins):
    return 10 - (min(wins, 100) - 1) // 10


def klondike_band(wins):
    return 1 if wins >= 70 else 2 if wins >= 20 else 3


def read_sim(path):
    records = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            fields = line.split("\t")
            if len(fields) != 5:
                raise ValueError(f"{path}:{number}: expected 5 fields, got {len(fields)}")
            cards, _, tries = fields[2].rpartition(" ")
            records.append({"seed": int(fields[0]), "moves": int(fields[1]), "cards": cards,
                            "tries": int(tries), "wins": int(fields[3]), "losses": int(fields[4])})
    return records


def read_klondike_sim(path):
    records = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line:
                continue
            fields = line.split("\t")
            if len(fields) != 6:
                raise ValueError(f"{path}:{number}: expected 6 fields, got {len(fields)}")
            records.append({"seed": int(fields[0]), "moves": int(fields[1]), "cards": fields[2],
                            "tries": int(fields[3]), "wins": int(fields[4]), "losses": int(fields[5])})
    return records


def graded(records, lists, band_of):
    """Seeds with a win, each once, filed into key lists 1..lists by band_of(wins)."""
    keys = {n: [] for n in range(1, lists + 1)}
    seen = set()
    for r in records:
        if r["wins"] <= 0 or r["seed"] == 0 or r["seed"] in seen:
            continue
        seen.add(r["seed"])
        keys[band_of(r["wins"])].append({"seed": r["seed"], "clear": r["wins"]})
    return keys, seen


def build_stage(stage, records):
    out = {"stage": stage, "stage_name": ""}
    keys, seen = graded(records, 10, band)
    plain = {n: [] for n in range(1, 10)}
    for r in records:
        if r["seed"] not in seen:
            continue
        w = r["wins"]
        if stage == 2:
            plain[1 if w >= 21 else 2 if w >= 11 else 3].append(r["seed"])
        elif stage == 3:
            plain[1].append(r["seed"])
    for n in range(1, 10):
        out[f"seed_{n}"] = plain[n]
    for n in range(1, 11):
        out[f"key_seed_{n}"] = keys[n]
    return out


def build_klondike_stage(stage, records):
    out = {"stage": stage, "stage_name": ""}
    keys, _ = graded(records, 3, klondike_band)
    for n in range(1, 4):
        out[f"key_seed_{n}"] = keys[n]
    return out


SPIDER = {"name": "GameSpiderData.json", "pattern": r"SIM_(\d+)_", "read": read_sim, "build": build_stage,
          "lists": 10, "rule": ("plain_rule", PLAIN_RULE), "engine": "spider-sim",
          "caps": lambda n: [n // 10] * 10}
KLONDIKE = {"name": "GameKlondikeData.json", "pattern": r"SIM_KLONDIKE_[A-Z_]+?_(\d+)_", "read": read_klondike_sim,
            "build": build_klondike_stage, "lists": 3, "rule": ("key_rule", KLONDIKE_RULE),
            "engine": "spider-sim --variant klondike",
            "caps": lambda n: [n - 2 * (n // 3), n // 3, n - 2 * (n // 3)]}


def kind_of(path):
    return KLONDIKE if os.path.basename(path).startswith("SIM_KLONDIKE_") else SPIDER


def main(argv):
    out_path = None
    note = None
    count = None
    inputs = []
    i = 0
    while i < len(argv):
        if argv[i] == "--out":
            out_path = argv[i + 1]
            i += 2
        elif argv[i] == "--count":
            count = int(argv[i + 1])
            i += 2
        elif argv[i] == "--note":
            note = argv[i + 1]
            i += 2
        else:
            inputs.append(argv[i])
            i += 1
    if not inputs:
        print(__doc__, file=sys.stderr)
        return 1
    kinds = {kind_of(p)["name"] for p in inputs}
    if len(kinds) != 1:
        print("inputs mix Spider and Klondike files; convert them in separate calls", file=sys.stderr)
        return 1
    kind = kind_of(inputs[0])
    if out_path is None:
        out_path = os.path.join(RESOURCES, kind["name"])
    by_stage = {}
    for path in inputs:
        m = re.match(kind["pattern"], os.path.basename(path))
        if not m:
            raise ValueError(f"{path}: not a simulator report of a known name")
        by_stage.setdefault(int(m.group(1)), []).extend(kind["read"](path))

    existing = {}
    if os.path.exists(out_path):
        with open(out_path, encoding="utf-8") as f:
            old = json.load(f)
        existing = {s["stage"]: s for s in old.get("stages", [])}
        provenance = old.get("provenance", {})
    else:
        provenance = {}
    stages_prov = provenance.get("stages", {})
    lists = kind["lists"]
    for stage, records in by_stage.items():
        existing[stage] = kind["build"](stage, records)
        empty = [n for n in range(1, lists + 1) if not existing[stage][f"key_seed_{n}"]]
        stages_prov[str(stage)] = {
            "records": len(records),
            "tries": max((r["tries"] for r in records), default=0),
            "partial": bool(empty),
            "empty_key_lists": empty,
        }
        if count:
            stages_prov[str(stage)]["count"] = count
            stages_prov[str(stage)]["caps"] = kind["caps"](count)
        if note:
            stages_prov[str(stage)]["note"] = note
    rule_key, rule = kind["rule"]
    provenance.update({"engine": kind["engine"], rule_key: rule, "stages": stages_prov})
    doc = {"format": 1, "provenance": provenance, "stages": [existing[k] for k in sorted(existing)]}
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"wrote {out_path}: stages {sorted(existing)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
