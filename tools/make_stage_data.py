#!/usr/bin/env python3
"""Turns spider-sim output into the stage seed data the engine loads.

Spider: SIM_{stage}_{time}.txt -> "Data/GameSpiderData" (resources/Data/GameSpiderData.json).
Each line is  seed \t moves \t <top cards, each followed by a blank><tries> \t wins \t losses.
A seed is graded by its wins (91-100 -> key list 1, ..., 1-10 -> key list 10). A stage ships only
the lists its new deals draw from (DRAWS, as the deal's seed choice reads them): stage 1 its ten
graded lists, stages 2 and 3 the plain lists derived by PLAIN_RULE. Lists drawn with a chance
below 1 % keep at most --rare-cap seeds, the first in seed order.

Klondike: SIM_KLONDIKE_{mode}_{stage}_{time}.txt (spider-sim --variant klondike) ->
"Data/GameKlondikeData" (resources/Data/GameKlondikeData.json).
Each line is  seed \t moves \t <top cards, each followed by a blank> \t tries \t wins \t losses.
A seed goes to key_seed_1 (70 wins or more), key_seed_2 (20-69) or key_seed_3 (1-19).

Graded lists are written flat: seed, clear, seed, clear, ... Stages not named by the inputs are kept from
the existing file. All inputs of one call must be of one kind.

Provenance, per stage the inputs name:
  --count N       the grading count of the inputs (Spider: each key list holds at most N/10 seeds;
                  Klondike: N - 2*(N//3), N//3, N - 2*(N//3)); recorded with those caps.
  --command TEXT  a command that made the inputs, exactly as run (repeat it for each).
  --tried N       seeds the runs tried in all.
  --rare-cap N    (Spider) the cap of the rarely drawn lists.
  --note TEXT     kept as it stands (for instance why a list stayed short).
  --merge         keep the seeds the stage already ships and add the inputs' (a grading carried on
                  from a later seed); commands, records and seeds tried add up.
                  (Spider stages 2 and 3 ship plain lists only, so merge inputs of the same rule.)
The provenance also records this script's own command line, the size and cap of each list it
ships, and which lists are partial (smaller than their cap).

usage: tools/make_stage_data.py [--out PATH] [--count N] [--command TEXT]... [--tried N]
                                [--rare-cap N] [--note TEXT] [--merge] SIM_....txt [SIM_....txt ...]
"""
import json
import os
import re
import sys

PLAIN_RULE = "mode2: seed_1=w>=21, seed_2=w 11-20, seed_3=w 1-10; mode3: seed_1=w>=1"
KLONDIKE_RULE = "key_seed_1=w>=70, key_seed_2=w 20-69, key_seed_3=w 1-19"
RESOURCES = os.path.join(os.path.dirname(__file__), "..", "resources", "Data")
RARE = 0.01

# Chance that a new deal of the stage draws from each list.
DRAWS = {
    1: {"key_seed_1": 0.10, "key_seed_2": 0.40, "key_seed_3": 0.40, "key_seed_4": 0.09, "key_seed_5": 0.005,
        "key_seed_6": 0.001, "key_seed_7": 0.001, "key_seed_8": 0.001, "key_seed_9": 0.001, "key_seed_10": 0.001},
    2: {"seed_1": 0.99, "seed_2": 0.009, "seed_3": 0.001},
    3: {"seed_1": 1.0},
}
# The graded bands each plain list is made of.
PLAIN_BANDS = {2: {"seed_1": range(1, 9), "seed_2": [9], "seed_3": [10]}, 3: {"seed_1": range(1, 11)}}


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
    """Seeds with a win, each once in seed order, filed into key lists 1..lists by band_of(wins)."""
    keys = {n: [] for n in range(1, lists + 1)}
    seen = set()
    for r in sorted(records, key=lambda r: r["seed"]):
        if r["wins"] <= 0 or r["seed"] == 0 or r["seed"] in seen:
            continue
        seen.add(r["seed"])
        keys[band_of(r["wins"])].append([r["seed"], r["wins"]])
    return keys


def build_stage(stage, records, opts, previous=None):
    """The stage's lists and, per shipped list, the cap that applied to it; with `previous` (--merge)
    the seeds it ships are kept as well."""
    out = {"stage": stage, "stage_name": ""}
    keys = graded(records, 10, band)
    if previous:
        for n in range(1, 11):
            merged = {seed: clear for seed, clear in previous.get(f"key_seed_{n}", [])}
            merged.update({seed: clear for seed, clear in keys[n]})
            keys[n] = sorted([seed, clear] for seed, clear in merged.items())
    grading_cap = opts["count"] // 10 if opts["count"] else None
    draws = DRAWS.get(stage, {})
    lists = {f"seed_{n}": [] for n in range(1, 10)}
    lists.update({f"key_seed_{n}": [] for n in range(1, 11)})
    caps = {}
    for name, bands in PLAIN_BANDS.get(stage, {}).items():
        lists[name] = sorted({seed for b in bands for seed, _ in keys[b]} | set((previous or {}).get(name, [])))
        caps[name] = grading_cap * len(bands) if grading_cap else None
    if stage not in PLAIN_BANDS:
        for n in range(1, 11):
            lists[f"key_seed_{n}"] = keys[n]
            caps[f"key_seed_{n}"] = grading_cap
    shipped = {}
    for name in lists:
        if name not in draws:
            lists[name] = []
            continue
        cap = caps.get(name)
        if draws[name] < RARE and opts["rare_cap"]:
            cap = opts["rare_cap"] if cap is None else min(cap, opts["rare_cap"])
            lists[name] = lists[name][:opts["rare_cap"]]
        shipped[name] = cap
    out.update({f"seed_{n}": lists[f"seed_{n}"] for n in range(1, 10)})
    out.update({f"key_seed_{n}": lists[f"key_seed_{n}"] for n in range(1, 11)})
    return out, shipped


def build_klondike_stage(stage, records, opts, previous=None):
    out = {"stage": stage, "stage_name": ""}
    keys = graded(records, 3, klondike_band)
    for n in range(1, 4):
        out[f"key_seed_{n}"] = keys[n]
    return out, {}


SPIDER = {"name": "GameSpiderData.json", "pattern": r"SIM_(\d+)_", "read": read_sim, "build": build_stage,
          "lists": 10, "rule": ("plain_rule", PLAIN_RULE), "engine": "spider-sim",
          "caps": lambda n: [n // 10] * 10}
KLONDIKE = {"name": "GameKlondikeData.json", "pattern": r"SIM_KLONDIKE_[A-Z_]+?_(\d+)_", "read": read_klondike_sim,
            "build": build_klondike_stage, "lists": 3, "rule": ("key_rule", KLONDIKE_RULE),
            "engine": "spider-sim --variant klondike",
            "caps": lambda n: [n - 2 * (n // 3), n // 3, n - 2 * (n // 3)]}


def kind_of(path):
    return KLONDIKE if os.path.basename(path).startswith("SIM_KLONDIKE_") else SPIDER


def as_pairs(entries):
    """A graded list as read: flat, pairs or {"seed","clear"} objects."""
    if entries and isinstance(entries[0], int):
        return [[entries[i], entries[i + 1]] for i in range(0, len(entries), 2)]
    return [[e["seed"], e.get("clear", 0)] if isinstance(e, dict) else e for e in entries]


def flat(pairs):
    return [x for pair in pairs for x in pair]


def dump(doc):
    """The document with one stage list per line, graded lists flat (seed, clear, seed, clear, ...):
    small in the repo, quick to load, readable in a diff."""
    compact = {"ensure_ascii": False, "separators": (",", ":")}
    lines = ["{", f' "format": {doc["format"]},',
             ' "provenance": ' + json.dumps(doc["provenance"], ensure_ascii=False, indent=1).replace("\n", "\n ") + ",",
             ' "stages": [']
    for i, stage in enumerate(doc["stages"]):
        items = [f'  "{k}": {json.dumps(flat(v) if k.startswith("key_seed_") else v, **compact)}'
                 for k, v in stage.items()]
        lines.append("  {\n" + ",\n".join(items) + "\n  }" + ("," if i + 1 < len(doc["stages"]) else ""))
    lines += [" ]", "}"]
    return "\n".join(lines) + "\n"


def parse_args(argv):
    opts = {"out": None, "count": None, "note": None, "commands": [], "tried": None, "rare_cap": None, "merge": False,
            "inputs": []}
    valued = {"--out": ("out", str), "--count": ("count", int), "--note": ("note", str), "--tried": ("tried", int),
              "--rare-cap": ("rare_cap", int)}
    i = 0
    while i < len(argv):
        if argv[i] in valued and i + 1 < len(argv):
            key, kind = valued[argv[i]]
            opts[key] = kind(argv[i + 1])
            i += 2
        elif argv[i] == "--merge":
            opts["merge"] = True
            i += 1
        elif argv[i] == "--command" and i + 1 < len(argv):
            opts["commands"].append(argv[i + 1])
            i += 2
        else:
            opts["inputs"].append(argv[i])
            i += 1
    return opts


def main(argv):
    opts = parse_args(argv)
    inputs = opts["inputs"]
    if not inputs or any(p.startswith("--") for p in inputs):
        print(__doc__, file=sys.stderr)
        return 1
    kinds = {kind_of(p)["name"] for p in inputs}
    if len(kinds) != 1:
        print("inputs mix Spider and Klondike files; convert them in separate calls", file=sys.stderr)
        return 1
    kind = kind_of(inputs[0])
    out_path = opts["out"] or os.path.join(RESOURCES, kind["name"])
    by_stage = {}
    for path in inputs:
        m = re.match(kind["pattern"], os.path.basename(path))
        if not m:
            raise ValueError(f"{path}: not a simulator report of a known name")
        by_stage.setdefault(int(m.group(1)), []).extend(kind["read"](path))

    existing = {}
    provenance = {}
    if os.path.exists(out_path):
        with open(out_path, encoding="utf-8") as f:
            old = json.load(f)
        existing = {s["stage"]: s for s in old.get("stages", [])}
        for s in existing.values():
            for k, v in s.items():
                if k.startswith("key_seed_"):
                    s[k] = as_pairs(v)
        provenance = old.get("provenance", {})
    stages_prov = provenance.get("stages", {})
    lists = kind["lists"]
    shown = [os.path.basename(a) if a in inputs else a for a in argv]
    made_by = "tools/make_stage_data.py " + " ".join(json.dumps(a) if (" " in a or not a) else a for a in shown)
    for stage, records in by_stage.items():
        before = stages_prov.get(str(stage), {}) if opts["merge"] else {}
        existing[stage], shipped = kind["build"](stage, records, opts, existing.get(stage) if opts["merge"] else None)
        entry = {"records": len(records) + before.get("records", 0),
                 "tries": max((r["tries"] for r in records), default=0)}
        if opts["commands"]:
            entry["commands"] = before.get("commands", []) + opts["commands"] + [made_by]
        if opts["tried"] is not None:
            entry["seeds_tried"] = opts["tried"] + before.get("seeds_tried", 0)
        if opts["count"]:
            entry["count"] = opts["count"]
            entry["caps"] = kind["caps"](opts["count"])
        if opts["rare_cap"]:
            entry["rare_cap"] = opts["rare_cap"]
        if shipped:
            sizes = {name: len(existing[stage][name]) for name in shipped}
            entry["list_sizes"] = sizes
            entry["list_caps"] = shipped
            entry["partial_lists"] = [n for n, cap in shipped.items() if cap is None or sizes[n] < cap]
            short = [n for n, p in DRAWS.get(stage, {}).items() if p >= RARE and sizes.get(n, 0) < 10000]
            if short:
                print(f"stage {stage}: lists drawn with 1 % or more hold fewer than 10,000 seeds: {short}",
                      file=sys.stderr)
        else:
            entry["empty_key_lists"] = [n for n in range(1, lists + 1) if not existing[stage][f"key_seed_{n}"]]
        entry["partial"] = bool(entry.get("partial_lists", entry.get("empty_key_lists")))
        if opts["note"]:
            entry["note"] = opts["note"]
        stages_prov[str(stage)] = entry
    rule_key, rule = kind["rule"]
    provenance.update({"engine": kind["engine"], rule_key: rule, "stages": stages_prov})
    if kind is SPIDER:
        provenance["draws"] = {str(k): v for k, v in DRAWS.items()}
    doc = {"format": 1, "provenance": provenance, "stages": [existing[k] for k in sorted(existing)]}
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(dump(doc))
    print(f"wrote {out_path}: stages {sorted(existing)}, {os.path.getsize(out_path)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
