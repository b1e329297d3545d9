#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset) and runs each for SECONDS, all at the same
# time, from seed corpora made here into working corpora under build/fuzz/corpus/. Prints
# each target's executions and coverage. Exits non-zero when a target finds a crash, a leak,
# a timeout or an out-of-memory; the input is kept under build/fuzz/findings/ and its path
# printed. FUZZ_FORK=N runs N fuzzing processes per target (for long runs on large machines).
# FUZZ_BUILD=DIR builds and runs in DIR instead of build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
fork="${FUZZ_FORK:-1}"
scripts/install-deps.sh --fuzz

extra=()
if [[ "${CI:-}" == "true" ]]; then
  extra+=(-DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
fi
# FUZZ_BUILD names another build folder, for a campaign beside one already running.
build="${FUZZ_BUILD:-build/fuzz}"
cmake --preset fuzz -B "$build" "${extra[@]}" >/dev/null
cmake --build "$build"

bin="$build/bin"
real_corpus=../shared/corpus/xlsx  # the real workbooks beside the project, when present
targets=(workbook_fuzz workbook_parts_fuzz sheet_scanner_fuzz shared_strings_fuzz cell_text_fuzz)
# A workbook of this tool is a few kilobytes; the parts are larger uncompressed.
declare -A max_len=([workbook_fuzz]=65536 [workbook_parts_fuzz]=65536 [sheet_scanner_fuzz]=65536
  [shared_strings_fuzz]=65536 [cell_text_fuzz]=256)

# Seed corpora. Copying again into the working corpus is harmless: a file of the same name
# has the same bytes.
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target" "$build/findings/$target" "$build/logs"
done
workbooks=()
if [[ -d "$real_corpus" ]]; then
  while IFS= read -r -d '' file; do
    workbooks+=("$file")
  done < <(find "$real_corpus" -type f \( -name '*.xlsx' -o -name '*.xlsm' -o -name '*.xls' \) \
    -print0 | sort -z)
else
  echo "fuzz: $real_corpus is absent; seeding from this tree only"
fi
if [[ -f "$bin/データＢ.xlsx" ]]; then
  workbooks+=("$bin/データＢ.xlsx")
fi
for workbook in "${workbooks[@]}"; do
  # Named after the folder and file, so that seeds of the same name from two sources differ.
  name="$(basename "$(dirname "$workbook")")-$(basename "$workbook")"
  cp "$workbook" "$build/corpus/workbook_fuzz/$name"
  "$bin/fuzz_seeds" parts "$workbook" "$build/corpus/workbook_parts_fuzz/${name%.*}"
  "$bin/fuzz_seeds" sheet "$workbook" "$build/corpus/sheet_scanner_fuzz/${name%.*}.xml"
  "$bin/fuzz_seeds" strings "$workbook" "$build/corpus/shared_strings_fuzz/${name%.*}.xml"
done
for seed in tests/fuzz/seeds/parts/*.parts; do
  cp "$seed" "$build/corpus/workbook_parts_fuzz/"
  package="$build/corpus/workbook_fuzz/$(basename "${seed%.*}").xlsx"
  "$bin/fuzz_seeds" package "$seed" "$package"
  "$bin/fuzz_seeds" layouts "$seed" "${package%.xlsx}"
  "$bin/fuzz_seeds" sheet "$package" "$build/corpus/sheet_scanner_fuzz/$(basename "${seed%.*}").xml"
  "$bin/fuzz_seeds" strings "$package" \
    "$build/corpus/shared_strings_fuzz/$(basename "${seed%.*}").xml"
done
cp tests/fuzz/seeds/cell_text/* "$build/corpus/cell_text_fuzz/"
# Numbers as the 8 bytes of a double, little-endian: 0.1, the largest double, the smallest
# subnormal, a date serial with a time of day (45292.375) and a NaN.
for bytes in '\x9a\x99\x99\x99\x99\x99\xb9\x3f' '\xff\xff\xff\xff\xff\xff\xef\x7f' \
  '\x01\x00\x00\x00\x00\x00\x00\x00' '\x00\x00\x00\x00\x30\x1e\xe6\x40' \
  '\x00\x00\x00\x00\x00\x00\xf8\x7f'; do
  printf "$bytes" >"$build/corpus/cell_text_fuzz/double-${bytes//\\x/}"
done

pids=()
for target in "${targets[@]}"; do
  options=(-dict=tests/fuzz/xlsx.dict -timeout=10 -rss_limit_mb=2048
    "-max_len=${max_len[$target]}" "-max_total_time=$seconds" -print_final_stats=1
    "-artifact_prefix=$build/findings/$target/")
  if [[ "$fork" -gt 1 ]]; then
    options+=("-fork=$fork")
  fi
  "$bin/$target" "${options[@]}" "$build/corpus/$target" >"$build/logs/$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  log="$build/logs/$target.log"
  echo "== $target (log $log)"
  # The last status line carries the coverage: cov is code edges, ft features, corp corpus.
  grep -E '^#[0-9]+.*cov: ' "$log" | tail -n 1 || true
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
  echo "corpus: $(find "$build/corpus/$target" -type f | wc -l) inputs"
  if [[ $status -ne 0 ]]; then
    failed=1
    grep -E '^==[0-9]+==ERROR|^SUMMARY|ERROR: libFuzzer' "$log" | head -n 5 || true
    echo "fuzz: $target FOUND A FAULT (exit status $status)"
    sed -n 's/.*Test unit written to \(.*\)$/fuzz: input kept at \1/p' "$log"
  fi
done
exit "$failed"
