#!/usr/bin/env python3
"""Writes the rainfall and evaporation station files that every new project starts with.

A new project names rainfall.rai and evaporation.evp (lines 3 and 4 of the template
projectmeta.txt), and File > New Project copies both from the data folder's "new" folder,
so a network laid out in a new project runs at once. The rain is a made-up but plausible
daily series (wet and dry spells, wetter winters) from 1 January 2000 to 31 January 2003:
the template's run period (2000 to 2002) and the first days after it, which the engine
reads as it closes the last month. It is drawn from a fixed seed, so the files never change.

Usage: station_series.py <folder>   (normally examples/data/new)
"""

import datetime
import math
import random
import sys
from pathlib import Path

# Monthly pan evaporation totals, millimetres, January to December.
MONTHLY_EVAPORATION = [200, 175, 140, 90, 55, 35, 37, 50, 72, 105, 135, 170]


def rain_series(first, last, seed=2000):
    rng = random.Random(seed)
    wet = False
    day = first
    while day <= last:
        # Winter (June to August) is wetter; rain follows rain.
        season = 0.5 + 0.5 * math.cos(2.0 * math.pi * (day.timetuple().tm_yday - 190) / 365.25)
        chance = (0.55 if wet else 0.22) * (0.6 + 0.8 * season)
        wet = rng.random() < chance
        depth = round(rng.expovariate(1.0 / (4.0 + 6.0 * season)), 1) if wet else 0.0
        evaporation = MONTHLY_EVAPORATION[day.month - 1] / 30.4
        yield day, depth, evaporation
        day += datetime.timedelta(days=1)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = Path(sys.argv[1])
    rows = ["#rain evap,daily,mm,mm"]
    for day, depth, evaporation in rain_series(datetime.date(2000, 1, 1), datetime.date(2003, 1, 31)):
        rows.append(f"{day.day},{day.month},{day.year},{depth:.1f},{evaporation:.1f}")
    (folder / "rainfall.rai").write_bytes(("\r\n".join(rows) + "\r\n").encode("ascii"))
    (folder / "evaporation.evp").write_bytes(
        ("".join(f"{v}\r\n" for v in MONTHLY_EVAPORATION)).encode("ascii"))


if __name__ == "__main__":
    main()
