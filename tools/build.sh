#!/usr/bin/env bash
# Installs what is missing (as root), builds both plug-ins for 32-bit Windows
# into dist/win32/ and the native build, then shows the plug-ins loading in
# the host emulator under Wine.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")" && pwd)
cd "$ROOT"
source tools/common.sh

ensure_packages

cmake --preset native >/dev/null
cmake --build --preset native -j "$(jobs_count)"
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$(jobs_count)"

mkdir -p dist/win32
cp out/win32/sequence/GelvoPlugIn_001.dll out/win32/emulator/plughost.exe dist/win32/
if [ -f out/win32/graphics/VyrGraphicsPlugIn_001.dll ]; then
  cp out/win32/graphics/VyrGraphicsPlugIn_001.dll dist/win32/
fi

start_wine
trap stop_wine EXIT
echo
echo "== ./plughost dist/win32/GelvoPlugIn_001.dll list"
./plughost dist/win32/GelvoPlugIn_001.dll list
echo
echo '== ./plughost dist/win32/GelvoPlugIn_001.dll call DNASequenceFilter "GAT TACA 123"'
./plughost dist/win32/GelvoPlugIn_001.dll call DNASequenceFilter "GAT TACA 123"
echo
echo '== ./plughost dist/win32/GelvoPlugIn_001.dll call Gelvo3_SeqStrToAmi ATGAAATAG 0'
./plughost dist/win32/GelvoPlugIn_001.dll call Gelvo3_SeqStrToAmi ATGAAATAG 0
if [ -f dist/win32/VyrGraphicsPlugIn_001.dll ]; then
  echo
  echo "== ./plughost dist/win32/VyrGraphicsPlugIn_001.dll list"
  ./plughost dist/win32/VyrGraphicsPlugIn_001.dll list
fi
