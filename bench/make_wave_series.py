#!/usr/bin/env python3
"""Writes a synthetic offshore wave time series for `quilbar reduce`: hourly
records over several years, a seasonal cycle, two swell families (one from
west of the shore normal, one from south of it, the southern one in
summer), a few calm hours, some offshore-directed hours and a few fill values.

    make_wave_series.py YEARS OUTPUT [SEED]

The shore normal the series is made for is 250 degrees (waves from the west
come from the right looking seaward).
"""
import math
import random
import sys
from datetime import datetime, timedelta


def main():
    years = int(sys.argv[1])
    out = sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 2024)
    start = datetime(1990, 1, 1)
    hours = int(round(years * 365.25 * 24))
    log_hs = 0.0
    dir_noise = 0.0
    family = 0
    lines = ["# synthetic offshore waves, normal 250 deg", "time,hs,tp,dir"]
    for h in range(hours):
        t = start + timedelta(hours=h)
        season = math.cos(2.0 * math.pi * (t.timetuple().tm_yday - 15) / 365.25)  # 1 in winter
        # Regimes last a few days; the southern family rules the summer.
        if rng.random() < 1.0 / 72.0:
            family = 1 if rng.random() < 0.35 - 0.25 * season else 0
        log_hs = 0.985 * log_hs + 0.45 * math.sqrt(1 - 0.985**2) * rng.gauss(0.0, 1.0)
        dir_noise = 0.97 * dir_noise + rng.gauss(0.0, 1.0) * 10.0 * math.sqrt(1 - 0.97**2)
        if family == 0:
            hs = 1.4 * (1.0 + 0.35 * season) * math.exp(log_hs)
            mean_dir, tp = 272.0, 6.0 + 2.2 * math.sqrt(hs) + rng.gauss(0.0, 0.6)
        else:
            hs = 1.1 * (1.0 + 0.2 * season) * math.exp(log_hs)
            mean_dir, tp = 228.0, 8.0 + 2.0 * math.sqrt(hs) + rng.gauss(0.0, 0.8)
        direction = (mean_dir + dir_noise) % 360.0
        u = rng.random()
        if u < 0.02:
            hs, tp = 0.0, 0.0  # calm
        elif u < 0.05:
            direction = (70.0 + rng.gauss(0.0, 25.0)) % 360.0  # offshore-directed
            hs = min(hs, 0.8)
        hs = min(hs, 12.0)
        tp = max(3.0, min(tp, 22.0)) if hs > 0.0 else 0.0
        stamp = t.strftime("%Y-%m-%d %H:%M")
        if rng.random() < 0.0005:
            lines.append(f"{stamp},-999,-999,-999")
        else:
            lines.append(f"{stamp},{hs:.2f},{tp:.1f},{direction:.0f}")
    with open(out, "w", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
