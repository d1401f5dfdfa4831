#!/usr/bin/env bash
# The include check on a small tree: it must fail, naming exactly the two includes that cross a
# layer upwards or sideways, and let the rest pass.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$("$here/../../scripts/check-includes" "$here/src")
status=$?
expected="engine/Clock.h:3: engine may not include mission/QuestManager.h
gameplay/Hunt.cpp:3: gameplay may not include menus/mainmenu/MyMainMenu.h"
got=$(sed -E 's/ \(it may use:.*\)$//' <<<"$out" | sort)
if [[ $status -ne 1 || $got != "$expected" ]]; then
  echo "expected exit 1 and:"; echo "$expected"; echo "found exit $status and:"; echo "$out"
  exit 1
fi
echo "the check refuses exactly the two crossing includes"
