#!/usr/bin/env bash
# Builds the codec fuzz target with libFuzzer and AddressSanitizer and runs it
# for a bounded time (default 60 s; first argument in seconds). Not part of
# the test suite. Needs clang, Qt 6, ICU and the C library's iconv modules.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-60}
out=${MIREVO_FUZZ_DIR:-build-fuzz}/codec
mkdir -p "$out/corpus"

clang++ -std=c++20 -g -O1 -fPIC -fsanitize=fuzzer,address,undefined \
  -fno-sanitize-recover=undefined \
  -I src bench/encoding/fuzz_codec.cpp src/encoding/TextCodec.cpp src/encoding/EncodingDetection.cpp src/encoding/JapaneseCodecs.cpp \
  $(pkg-config --cflags --libs Qt6Core icu-uc) \
  -o "$out/fuzz_codec"

# Seeds: the test fixtures. The dictionary holds escape sequences and lead bytes.
cp tests/data/encodings/*.{txt,html} "$out/corpus/" 2>/dev/null || true
cat > "$out/codec.dict" <<'DICT'
"\x1b$B"
"\x1b$@"
"\x1b$(D"
"\x1b(B"
"\x1b(J"
"\x1b(I"
"\x8f\xa2\xb7"
"\x8f\xf4\xfb"
"\xa1\xc1"
"\xad\xa1"
"\xed\x40"
"\xfa\x54"
"\x87\x90"
"\xef\xbb\xbf"
"\xff\xfe"
"\xfe\xff"
"charset=utf-8"
"charset=euc-jp"
"charset=shift_jis"
"<meta "
"\x0d\x0a"
DICT

"$out/fuzz_codec" "$out/corpus" -dict="$out/codec.dict" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$out/"
