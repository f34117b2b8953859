#!/usr/bin/env bash
# Installs the build into a staging directory (DESTDIR), moves the installed prefix elsewhere
# and uses it from there as a host developer would: the installed zorhost, the example host
# built with find_package, and a program built with pkg-config. Fails on a missing or private
# file, a library without its SONAME, a path into the build or staging tree, or a resource or
# module not found from where the tree now lies.
#   check-install.sh BUILD_DIR SOURCE_DIR WORK_DIR CXX [EXTRA_CXX_FLAGS]
set -euo pipefail
build=$1 source=$2 work=$3 cxx=$4 flags=${5:-}
prefix=/opt/zordrafting
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log"
staged="$work/stage$prefix"
libdir=$(cd "$staged" && dirname "$(find . -name 'libZorPlatform.so.*.*' | head -n 1)")
libdir=${libdir#./}

# What a host developer gets, and nothing private.
for f in bin/zorhost "$libdir/libZorPlatform.so" "$libdir/libZorDbsDialog.so" \
  include/zor/ZorBaseUnknown.h include/zor/ES/ESWorld.h include/zor/ZorDbsLockButtonVID.h \
  include/zor/ZorDraftingVersion.h \
  "$libdir/cmake/ZorDrafting/ZorDraftingConfig.cmake" \
  "$libdir/cmake/ZorDrafting/ZorDraftingConfigVersion.cmake" \
  "$libdir/pkgconfig/zordbsdialog.pc" "$libdir/pkgconfig/zorplatform.pc" \
  share/zor/settings/DraftingOptions.json share/zor/stylesheets share/zor/msgcatalog \
  share/zor/icons/CheckLock.bmp share/zor/scripts/ScaleRangeValuePage.js share/zor/standards \
  share/man/man1/zorhost.1.gz; do
  [ -e "$staged/$f" ] || fail "not installed: $f"
done
for f in include/zor/ES/ESWorldTestAccess.h share/zor/icons/DrawIcons.py; do
  [ ! -e "$staged/$f" ] || fail "installed but private: $f"
done
private=$(find "$source/DraftingBaseSettings/ZorDbsDialog.m" "$source/platform/src" -name '*.h' \
  -printf '%f\n' | while read -r h; do [ ! -e "$staged/include/zor/$h" ] || echo "$h"; done)
[ -z "$private" ] || fail "private headers installed: $private"

# Versioned libraries: the SONAME carries the major version, the links lead to the file.
for lib in ZorPlatform ZorDbsDialog ZorHostDrafting; do
  real=$(find "$staged/$libdir" -name "lib$lib.so.*.*" | head -n 1)
  [ -n "$real" ] || fail "lib$lib has no versioned file"
  soname=$(readelf -d "$real" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [[ $soname =~ ^lib$lib\.so\.[0-9]+$ ]] || fail "lib$lib has SONAME '$soname'"
  [ "$(readlink -f "$staged/$libdir/$soname")" = "$(readlink -f "$real")" ] ||
    fail "$soname does not lead to $(basename "$real")"
done

# No path of the build or staging tree in what runs: search paths and constant strings.
while IFS= read -r elf; do
  if readelf -d "$elf" | grep -E 'R(UN)?PATH' | grep -q -e "$build" -e "$work"; then
    fail "$elf searches the build tree: $(readelf -d "$elf" | grep -E 'R(UN)?PATH')"
  fi
  if readelf -p .rodata "$elf" 2>/dev/null | grep -q -e "$build/lib" -e "$source/DraftingBaseSettings/resources"; then
    fail "$elf holds a path of the build tree"
  fi
done < <(find "$staged" -type f \( -name '*.so.*' -o -path '*/bin/*' \))

# Moved: nothing may still point to where it was installed.
moved="$work/moved/zordrafting"
mkdir -p "$work/moved"
mv "$staged" "$moved"
rm -rf "$work/stage"

export ZOR_SETTINGS_DIR="$work/user" ZorReferenceSettingPath="$work/admin0"
unset ZOR_RESOURCE_PATH ZOR_MODULE_DIR ZOR_PLM_DATABASE
mkdir -p "$ZOR_SETTINGS_DIR" "$ZorReferenceSettingPath"
host="$moved/bin/zorhost"

# The host loads the module and the platform from the moved tree, and needs none of the
# development files (the unversioned links are kept aside meanwhile, as the runtime package
# has none).
mkdir -p "$work/links"
mv "$moved/$libdir"/*.so "$work/links/"
LD_DEBUG=files "$host" classes >"$work/classes.out" 2>"$work/classes.ld"
mv "$work/links"/*.so "$moved/$libdir/"
grep -q "ZorDbsDialog (DraftingBaseSettings)" "$work/classes.out" ||
  fail "zorhost classes: $(head -n 3 "$work/classes.out")"
for lib in ZorPlatform ZorDbsDialog ZorHostDrafting; do
  loaded=$(sed -n "s/.*calling init: \(.*lib$lib\.so[.0-9]*\)$/\1/p" "$work/classes.ld" | head -n 1)
  [ -n "$loaded" ] || fail "lib$lib was not loaded"
  [[ $(readlink -f "$loaded") == "$moved"/* ]] || fail "lib$lib loaded from $loaded"
done

# The example host, built with find_package against the moved tree.
cmake -S "$source/examples/host" -B "$work/example" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_PREFIX_PATH="$moved" \
  >"$work/example-configure.log" || { cat "$work/example-configure.log"; fail "example configure"; }
cmake --build "$work/example" >"$work/example-build.log" 2>&1 ||
  { cat "$work/example-build.log"; fail "example build"; }
"$work/example/zor-example-host" >"$work/example.out" 2>"$work/example.err" ||
  { cat "$work/example.out" "$work/example.err"; fail "example run"; }
cat "$work/example.out"
expected="resources: $moved/share/zor
title height: 0.01
title height written: 0.02
page: ZorDrwLegendTableLayoutVID, title height editor shows 20
script: Normal, Large, Extra large, Small, Extra small"
diff <(echo "$expected") "$work/example.out" || fail "the example host printed otherwise"
[ ! -s "$work/example.err" ] || { cat "$work/example.err"; fail "the example host reported"; }

# What the example wrote as administrator, the installed host reads as a user.
"$host" settings get DraftingOptions DrwLegendTableTitleHeight >"$work/get.out"
grep -q "0.02" "$work/get.out" || fail "zorhost settings get: $(cat "$work/get.out")"
"$host" show ZorDrwLegendTableLayoutVID --tree >"$work/tree.out"
grep -q 'TitleHeightEditor" visible=1 enabled=1 text="20"' "$work/tree.out" ||
  fail "zorhost show: $(head -n 5 "$work/tree.out")"
"$host" run "$moved/share/zor/scripts/ScaleRangeValuePage.js" >"$work/run.out" ||
  fail "zorhost run: $(cat "$work/run.out")"
# The options window, rendered offscreen: whatever the window loads comes from the tree too.
QT_QPA_PLATFORM=offscreen "$host" options --page "Legend table" --screenshot "$work/legend.png" \
  >"$work/options.out" 2>&1 || fail "zorhost options: $(cat "$work/options.out")"
[ "$(head -c 8 "$work/legend.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "zorhost options wrote no PNG"

# The version rule: any 1.x serves a host built against 1.0, no other major version does.
for wanted in 1.0:found 2.0:refused 0.9:refused; do
  version=${wanted%%:*} expect=${wanted#*:}
  mkdir -p "$work/version-$version"
  printf 'cmake_minimum_required(VERSION 3.20)\nproject(v CXX)\nfind_package(ZorDrafting %s CONFIG REQUIRED)\n' \
    "$version" >"$work/version-$version/CMakeLists.txt"
  if cmake -S "$work/version-$version" -B "$work/version-$version/build" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_PREFIX_PATH="$moved" >"$work/version-$version.log" 2>&1; then
    got=found
  else
    got=refused
  fi
  [ "$got" = "$expect" ] || fail "find_package(ZorDrafting $version): $got, not $expect"
done

# A program built with pkg-config alone.
cat >"$work/pc.cpp" <<'CPP'
#include <cstdio>
#include "ZorDbsLockButtonVID.h"
#include "ZorSysSettingRepository.h"
int main() {
  ZorSysSettingRepository* rep = ZorSysSettingRepository::GetRepository("DraftingOptions");
  double height = 0;
  return rep && rep->ReadAttr("DrwLegendTableTitleHeight", &height) == 1 && height > 0 ? 0 : 1;
}
CPP
pcdir="$moved/$libdir/pkgconfig"
# shellcheck disable=SC2046,SC2086
"$cxx" $flags -o "$work/pc" "$work/pc.cpp" $(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs zordbsdialog) ||
  fail "pkg-config build"
LD_LIBRARY_PATH="$moved/$libdir" "$work/pc" || fail "the pkg-config program failed"

zcat "$moved/share/man/man1/zorhost.1.gz" | grep -q '^\.TH ZORHOST 1' || fail "manual page"
echo "installed, moved and used from $moved"
