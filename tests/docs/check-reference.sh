#!/usr/bin/env bash
# The API reference's check, run on small headers with the project's own Doxygen set-up: each
# case is a header and the findings it must give (none for a header documented as ours are).
#   check-reference.sh BUILD_DIR SOURCE_DIR WORK_DIR
set -euo pipefail
build=$1 source=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
failed=0

# check NAME EXPECTED-FINDINGS (one pattern a line; empty for none) < Options.h
check() {
  local name=$1 expected=$2 dir="$work/$1"
  mkdir -p "$dir/src"
  cat >"$dir/src/Options.h"
  python3 "$source/docs/api/comments.py" --root "$dir/src" --out "$dir/include" "$dir/src/Options.h"
  {
    cat "$build/docs/api/Doxyfile"
    echo "INPUT = $dir/include"
    echo "USE_MDFILE_AS_MAINPAGE ="
    echo "OUTPUT_DIRECTORY = $dir/out"
    echo "WARN_LOGFILE = $dir/warnings.log"
    echo "STRIP_FROM_PATH = $dir/include"
  } >"$dir/Doxyfile"
  (cd "$dir" && doxygen Doxyfile >/dev/null 2>&1)
  local findings
  findings=$(sed -n 's/^[^:]*:[0-9]*: \(warning\|error\): //p' "$dir/warnings.log" | sort -u)
  local verdict=pass
  cmake -DLOG="$dir/warnings.log" -DSOURCE_DIR="$dir" -P "$source/cmake/ZorDocsCheck.cmake" \
    >"$dir/check.log" 2>&1 || verdict=fail
  local want=pass
  [ -z "$expected" ] || want=fail
  if [ "$verdict" != "$want" ] || [ "$(echo "$findings" | grep -c .)" != "$(echo "$expected" | grep -c .)" ]; then
    echo "FAIL $name: the check says $verdict; findings:"
    echo "${findings:-  (none)}"
    failed=1
    return
  fi
  while IFS= read -r pattern; do
    [ -z "$pattern" ] || grep -q -- "$pattern" <<<"$findings" ||
      { echo "FAIL $name: no finding like '$pattern' in:"; echo "$findings"; failed=1; }
  done <<<"$expected"
  echo "ok   $name"
}

check documented "" <<'H'
#pragma once
// A widget's options.
class ZOR_EXPORT Options {
 public:
  // Makes nothing: constructors and destructors say what they are.
  Options();
  ~Options();
  // The title; the setter compares, stores and announces.
  const char* GetTitle() const;
  void SetTitle(const char* iTitle);
  // The number of rows.
  int Rows() const;  // trailing comments document their member too
  int count;         // the items counted
};
H

check undocumented_member "Member Undocumented() (function) of class Options is not documented" <<'H'
#pragma once
// A widget's options.
class ZOR_EXPORT Options {
 public:
  // The number of rows.
  int Rows() const;

  int Undocumented();
};
H

check undocumented_class "Compound Loose is not documented" <<'H'
#pragma once
// A widget's options.
class ZOR_EXPORT Options {};

class ZOR_EXPORT Loose {
 public:
  // Counts.
  int Count() const;
};
H

# A comment over two unrelated declarations describes the first only.
check comment_for_one "Member Columns() const (function) of class Options is not documented" <<'H'
#pragma once
// A widget's options.
class ZOR_EXPORT Options {
 public:
  // The number of rows.
  int Rows() const;
  int Columns() const;
};
H

# ...unless it says it speaks of each.
check comment_for_each "" <<'H'
#pragma once
// A widget's options.
class ZOR_EXPORT Options {
 public:
  // The numbers of rows and columns, one each.
  int Rows() const;
  int Columns() const;
};
H

check broken_reference "unable to resolve reference to 'NoSuchThing'" <<'H'
#pragma once
// A widget's options; see \ref NoSuchThing.
class ZOR_EXPORT Options {};
H

exit $failed
