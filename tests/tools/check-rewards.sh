#!/usr/bin/env bash
# Plays a session that claims a daily task and doubles a crashed run's reward twice over (an ad
# skipped, then one watched to the end) and checks what each paid: the claim the task's reward,
# the skipped ad nothing, the watched ad the run's pay once more.
# Usage: check-rewards.sh PROGRAM DATA_DIR SCRIPT TASK REWARD [PROGRAM_ARGS...]
set -u
program=$1 data_dir=$2 script=$3 task=$4 reward=$5
shift 5
rm -rf "$data_dir" && mkdir -p "$data_dir" || exit 1
output=$("$program" --data-dir "$data_dir" --session "$script" --log all "$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [[ $status -ne 0 ]]; then
  echo "check-rewards: the session exited with status $status" >&2
  exit 1
fi
awk -v task="$task" -v reward="$reward" '
  function fail(why) { print "check-rewards: " why > "/dev/stderr"; bad = 1 }
  function money(text) { gsub(/[$,. ]/, "", text); return text + 0 }
  # "... balance $ A -> $ B."
  function paid() { return money($NF) - money($(NF - 3)) }
  $0 ~ "^Daily task " task " claimed: " { claims++; if (paid() != reward) fail("the claim paid " paid() ", not " reward) }
  /^\[Race\] Run over:/ { pay = money($NF) }
  /^Reward not doubled: ad skipped, / { skips++; if (paid() != 0) fail("a skipped ad paid " paid()) }
  /^Reward doubled: ad watched to the end, / { doubles++; if (paid() != pay) fail("the doubling paid " paid() ", the run " pay) }
  END {
    if (claims != 1) fail(claims + 0 " claims of " task)
    if (skips != 1 || doubles != 1) fail("ads skipped " skips + 0 " and watched " doubles + 0 " times, not once each")
    exit bad
  }
' <<<"$output"
