#!/usr/bin/env python3
"""Writes the benchmark report (report.md) and one plot of time against size
per step from the CSV that caldrimo-bench appended at each size."""
import argparse
import csv
import datetime
import os
import re
import shutil
import subprocess


def read(path):
    with open(path, newline='') as f:
        return list(csv.DictReader(f))


def ms(text):
    return f'{float(text):,.2f}' if text else '-'


def spread(row, side):
    if not row[f'{side}_median_ms']:
        return '-'
    return f"{ms(row[f'{side}_median_ms'])} ({ms(row[f'{side}_min_ms'])}–{ms(row[f'{side}_max_ms'])})"


def slug(name):
    return re.sub(r'[^a-z0-9]+', '-', name.lower()).strip('-')


def plot(out, name, rows):
    """A log-log plot of both sides' medians, with their spread as error bars."""
    data = os.path.join(out, slug(name) + '.dat')
    with open(data, 'w') as f:
        for r in rows:
            f.write(' '.join(r[k] or 'NaN' for k in (
                'transcripts', 'ours_median_ms', 'ours_min_ms', 'ours_max_ms',
                'reference_median_ms', 'reference_min_ms', 'reference_max_ms')) + '\n')
    png = slug(name) + '.png'
    title = name.replace('"', "'")
    script = f'''set terminal pngcairo size 640,400 noenhanced
set output "{os.path.join(out, png)}"
set title "{title}"
set logscale xy
set xlabel "transcripts"
set ylabel "ms"
set key left top
set grid
plot "{data}" using 1:2:3:4 with yerrorlines title "Caldrimo", \\
     "{data}" using 1:5:6:7 with yerrorlines title "reference"
'''
    subprocess.run(['gnuplot'], input=script, text=True, check=True)
    os.remove(data)
    return png


def growth(rows):
    """How the program's time grows per tenfold rows, between the extreme sizes."""
    points = [(int(r['transcripts']), float(r['ours_median_ms'])) for r in rows
              if r['ours_median_ms'] and float(r['ours_median_ms']) > 0]
    if len(points) < 2 or points[0][0] == points[-1][0]:
        return '-'
    (n0, t0), (n1, t1) = points[0], points[-1]
    import math
    exponent = math.log(t1 / t0) / math.log(n1 / n0)
    return f'{exponent:.2f}'


def main():
    cli = argparse.ArgumentParser()
    cli.add_argument('--csv', required=True)
    cli.add_argument('--data', required=True)
    cli.add_argument('--out', required=True)
    cli.add_argument('--runs', required=True)
    a = cli.parse_args()
    rows = read(a.csv)
    sizes = sorted({int(r['transcripts']) for r in rows})
    steps = list(dict.fromkeys(r['step'] for r in rows))
    machine = '?'
    try:
        with open('/proc/cpuinfo') as f:
            machine = next((l.split(':', 1)[1].strip() for l in f if l.startswith('model name')), '?')
    except OSError:
        pass
    commit = subprocess.run(['git', 'rev-parse', '--short', 'HEAD'], capture_output=True, text=True).stdout.strip()
    lines = [
        '# Benchmark report', '',
        f'{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d %H:%M} UTC, commit {commit or "?"}, '
        f'{machine}, {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}; {a.runs} timed runs of each step '
        '(fewer where a step sets its own) after one warm-up.', '',
        'Times are medians in milliseconds with the fastest and slowest run in brackets. The reference is '
        'the same rows through plain SQLite calls in the same process; for the long work it does the same '
        'work: a plain DBF writer of the same rows and layouts, each file synced, for the backup; '
        '`sqlite3 .import` into the program\'s own tables and indexes for a restore and a merge; the '
        '`sqlite3` program running the same selections (the Excel export: the program\'s own statements) '
        'into CSV files for the exports; a bare Qt window for start-up. A printing step has no '
        'reference that draws, so only its time aim holds. Peak memory is the benchmark '
        "process's resident peak while the step ran (the program's own for start-up).", '',
        '## Generation', '', '| transcripts | generated |', '|---|---|']
    for n in [0] + sizes:
        path = os.path.join(a.data, f'generated-{n}.txt')
        if os.path.exists(path):
            lines.append(f'| {n:,} | {open(path).read().strip()} |')
    for n in sizes:
        lines += ['', f'## {n:,} transcripts', '',
                  '| step | Caldrimo ms | reference ms | ratio | aims | met | peak MB |',
                  '|---|---|---|---|---|---|---|']
        for r in rows:
            if int(r['transcripts']) != n:
                continue
            ratio = f"{float(r['ratio']):.2f}" if r['ratio'] else '-'
            lines.append(f"| {r['step']} | {spread(r, 'ours')} | {spread(r, 'reference')} | {ratio} | "
                         f"{r['aims']} | {r['met']} | {r['peak_mb']} |")
    lines += ['', '## Growth', '',
              'The exponent k of time ∝ transcripts^k between the smallest and the largest size '
              '(1 is linear; a step that reads a fixed number of rows stays near 0).', '',
              '| step | ' + ' | '.join(f'{n:,}' for n in sizes) + ' | k |',
              '|---|' + '---|' * (len(sizes) + 1)]
    have_plot = shutil.which('gnuplot') is not None and len(sizes) > 1
    plots = []
    for s in steps:
        mine = sorted((r for r in rows if r['step'] == s), key=lambda r: int(r['transcripts']))
        by_size = {int(r['transcripts']): r for r in mine}
        cells = [ms(by_size[n]['ours_median_ms']) if n in by_size else '-' for n in sizes]
        lines.append(f'| {s} | ' + ' | '.join(cells) + f' | {growth(mine)} |')
        if have_plot:
            plots.append((s, plot(a.out, s, mine)))
    if plots:
        lines += ['', '## Time against size', '']
        lines += [f'![{s}]({png})' for s, png in plots]
    with open(os.path.join(a.out, 'report.md'), 'w') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
