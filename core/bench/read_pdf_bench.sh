#!/usr/bin/env bash
# Times `quillane convert big.pdf back.fountain` as a whole process, start to exit: a titled
# 120-page script with numbered scenes, written by our own PDF writer, read back through poppler
# and the layout reader. Usage: core/bench/read_pdf_bench.sh build/bin/quillane [runs]
set -eu
bin=$(realpath "$1")
runs=${2:-30}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scenes=0
pages=0
while [ "$pages" -lt 120 ]; do
  scenes=$((scenes + 5))
  node --input-type=module -e "
    import { scriptOfScenes } from '$here/long_script.mjs';
    const script = scriptOfScenes($scenes, { titlePage: { title: 'The Harbour Pass', authors: ['Ann Lee'] }, numbered: true });
    process.stdout.write(JSON.stringify(script));" >"$work/big.json"
  pages=$("$bin" paginate "$work/big.json" | head -n 1 | cut -d ' ' -f 1)
done
"$bin" convert "$work/big.json" "$work/big.pdf"
echo "big.pdf: $pages pages, $(wc -c <"$work/big.pdf") bytes"

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  "$bin" convert "$work/big.pdf" "$work/back.fountain"
  end=$(date +%s%N)
  times+=($(((end - start) / 1000)))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
ms() { awk -v us="$1" 'BEGIN { printf "%.1f ms", us / 1000 }'; }
echo "quillane convert big.pdf back.fountain over $runs runs: min $(ms "${sorted[0]}"), median $(ms "${sorted[$((runs / 2))]}"), max $(ms "${sorted[$((runs - 1))]}")"
/usr/bin/time -f "peak memory of the parent: %M KB" "$bin" convert "$work/big.pdf" "$work/back.fountain"
