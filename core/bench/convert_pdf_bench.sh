#!/usr/bin/env bash
# Times `quillane convert big.fountain big.pdf` (and big.json) as a whole process, start to exit: a
# titled 165-page script with numbered scenes, read from Fountain, checked, paginated and written as
# PDF (or written as JSON), with the peak memory of each.
# Usage: core/bench/convert_pdf_bench.sh build/bin/quillane [runs]
set -eu
bin=$(realpath "$1")
runs=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenes=0
pages=0
while [ "$pages" -lt 165 ]; do
  scenes=$((scenes + 20))
  node --input-type=module -e "
    import { scriptOfScenes } from '$here/long_script.mjs';
    const script = scriptOfScenes($scenes, { titlePage: { title: 'The Harbour Pass', authors: ['Ann Lee'] }, numbered: true });
    process.stdout.write(JSON.stringify(script));" >"$work/big.json"
  pages=$("$bin" paginate "$work/big.json" | head -n 1 | cut -d ' ' -f 1)
done
"$bin" convert "$work/big.json" "$work/big.fountain"
"$bin" convert "$work/big.fountain" "$work/big.pdf"
echo "big.fountain: $pages pages, $(wc -c <"$work/big.fountain") bytes; big.pdf: $(wc -c <"$work/big.pdf") bytes"

ms() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }
# Median and spread of a whole conversion over the runs, and its peak memory.
time_convert() { # output file
  local times=() start end sorted
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$bin" convert "$work/big.fountain" "$1"
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  peak=$(/usr/bin/time -f %M "$bin" convert "$work/big.fountain" "$1" 2>&1 >/dev/null | tail -n 1)
  echo "quillane convert big.fountain $(basename "$1") over $runs runs: min $(ms "${sorted[0]}"), median $(ms "${sorted[$((runs / 2))]}"), max $(ms "${sorted[$((runs - 1))]}"); peak memory $((peak / 1024)) MiB"
}
time_convert "$work/big.pdf"
time_convert "$work/big.json"
