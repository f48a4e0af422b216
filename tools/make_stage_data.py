#!/usr/bin/env python3
"""Turns spider-sim output (SIM_{stage}_{time}.txt) into the stage seed data the engine loads as
"Data/GameSpiderData" (resources/Data/GameSpiderData.json).

Each SIM line is  seed \t moves \t <top cards, each followed by a blank><tries> \t wins \t losses.
A seed goes to key_seed_n by its wins (91-100 -> 1, ..., 1-10 -> 10). The plain lists the deal
reads are derived by PLAIN_RULE. Stages not named by the inputs are kept from the existing file.

usage: tools/make_stage_data.py [--out PATH] SIM_1_....txt [SIM_2_....txt ...]
"""
import json
import os
import re
import sys

PLAIN_RULE = "mode2: seed_1=w>=21, seed_2=w 11-20, seed_3=w 1-10; mode3: seed_1=w>=1"


def band(wins):
    return 10 - (min(wins, 100) - 1) // 10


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


def build_stage(stage, records):
    out = {"stage": stage, "stage_name": ""}
    keys = {n: [] for n in range(1, 11)}
    seen = set()
    for r in records:
        if r["wins"] <= 0 or r["seed"] == 0 or r["seed"] in seen:
            continue
        seen.add(r["seed"])
        keys[band(r["wins"])].append({"seed": r["seed"], "clear": r["wins"]})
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


def main(argv):
    out_path = os.path.join(os.path.dirname(__file__), "..", "resources", "Data", "GameSpiderData.json")
    inputs = []
    i = 0
    while i < len(argv):
        if argv[i] == "--out":
            out_path = argv[i + 1]
            i += 2
        else:
            inputs.append(argv[i])
            i += 1
    if not inputs:
        print(__doc__, file=sys.stderr)
        return 1
    by_stage = {}
    for path in inputs:
        m = re.match(r"SIM_(\d+)_", os.path.basename(path))
        if not m:
            raise ValueError(f"{path}: not a SIM_{{stage}}_... file")
        by_stage.setdefault(int(m.group(1)), []).extend(read_sim(path))

    existing = {}
    if os.path.exists(out_path):
        with open(out_path, encoding="utf-8") as f:
            old = json.load(f)
        existing = {s["stage"]: s for s in old.get("stages", [])}
        provenance = old.get("provenance", {})
    else:
        provenance = {}
    stages_prov = provenance.get("stages", {})
    for stage, records in by_stage.items():
        existing[stage] = build_stage(stage, records)
        empty = [n for n in range(1, 11) if not existing[stage][f"key_seed_{n}"]]
        stages_prov[str(stage)] = {
            "records": len(records),
            "tries": max((r["tries"] for r in records), default=0),
            "partial": bool(empty),
            "empty_key_lists": empty,
        }
    provenance.update({"engine": "spider-sim", "plain_rule": PLAIN_RULE, "stages": stages_prov})
    doc = {"format": 1, "provenance": provenance, "stages": [existing[k] for k in sorted(existing)]}
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print(f"wrote {out_path}: stages {sorted(existing)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
