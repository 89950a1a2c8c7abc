#!/usr/bin/env bash
# Times `quillane convert scan.pdf back.json --ocr` as a whole process: ten pages of our own script
# PDF turned into images by Ghostscript (pdfimage24 at 150 dpi, no font left), read by Tesseract.
# Usage: core/bench/ocr_pdf_bench.sh build/bin/quillane [runs]
set -eu
bin=$(realpath "$1")
runs=${2:-3}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin" convert "$here/fixtures/long-night.fountain" "$work/long.pdf"
gs -q -dNOPAUSE -dBATCH -dSAFER -dFirstPage=1 -dLastPage=10 -sDEVICE=pdfimage24 -r150 \
  -sOutputFile="$work/scan.pdf" "$work/long.pdf"
echo "scan.pdf: $(pdfinfo "$work/scan.pdf" | awk '/^Pages:/{print $2}') pages, $(wc -c <"$work/scan.pdf") bytes"

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$bin" convert "$work/scan.pdf" "$work/back.json" --ocr 2>/dev/null
  end=$(date +%s%N)
  times+=($(((end - start) / 1000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
s() { awk -v us="$1" 'BEGIN { printf "%.2f s", us / 1000000 }'; }
echo "quillane convert scan.pdf --ocr over $runs runs: min $(s "${sorted[0]}"), median $(s "${sorted[$((runs / 2))]}"), max $(s "${sorted[$((runs - 1))]}")"
/usr/bin/time -f "processor time %U s user, %S s system; peak memory of one process: %M KB" \
  "$bin" convert "$work/scan.pdf" "$work/back.json" --ocr 2>&1 | tail -n 1
