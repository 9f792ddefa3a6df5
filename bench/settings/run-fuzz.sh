#!/usr/bin/env bash
# Builds the settings file's fuzz target with libFuzzer and AddressSanitizer
# and runs it for a bounded time (default 60 s; first argument in seconds).
# Not part of the test suite. Needs clang, Qt 6 and ICU development files.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
out=${MIREVO_FUZZ_DIR:-build-fuzz}/settings
mkdir -p "$out/corpus"

clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined \
  -I src bench/settings/fuzz_profile.cpp src/settings/ProfileFile.cpp src/settings/SettingsFile.cpp \
  $(pkg-config --cflags --libs Qt6Core icu-uc) \
  -o "$out/fuzz_profile"

# Seeds: the test fixtures. The dictionary holds the file's own words.
cp tests/data/settings/*.ini "$out/corpus/" 2>/dev/null || true
cat > "$out/profile.dict" <<'DICT'
"[WindowPos]"
"[Tool]"
"[FileSave]"
"[LinkFile]"
"[LinkDir]"
"[ColorText]"
"[Color]"
"[TagText]"
"[CustamText]"
"[CloseTagText]"
"[UsedFiles]"
"State="
"X="
"Width="
"cnt="
"FileCount="
"Palette="
"True"
"False"
"2147483647"
"-2147483648"
"\x0d\x0a"
"\xef\xbb\xbf"
"\x95\x5c"
DICT

"$out/fuzz_profile" "$out/corpus" -dict="$out/profile.dict" \
  -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/"
