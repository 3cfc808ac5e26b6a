# Lays one player's copy of another player's car against the track its owner printed, both from
# the `--log cars` lines of two moonlane programs in one room:
#   Cars at T ms of service time: you (X, Y, Z) S m/s; Ada (X, Y, Z) S m/s.
# Usage: awk -v owner=Ada -f follows-track.awk OWNER_LOG COPY_LOG
# For each of the copy's lines, the owner's position at that service time is interpolated between
# the owner's two lines around it (at most 1.5 s apart, and no jump between them: a teleport moves
# the copy at once). Each time, the copy must be no farther off than the snapshot follower lets a
# copy drift before it snaps: 1.5 s of the car's speed, and never less than 5 m. And half the
# times at least, it must be within the ground the car covers in the follower's projection limit
# (0.3 s of its speed) and the reach of its blend (3 m) together: a copy that lags the present by
# more, time after time, is not being projected to the present as its snapshots say (a crash or
# a stall may put it farther off for a while). Lines from the
# copy's first 2 s are left out: before its first snapshots a copy is where it was made.
# Prints one summary line; exits 1 when a copy was too far off, or when fewer than 10 lines could
# be compared.

function entries(line, file,    t, rest, n, parts, i, e, name, nums, speed, c) {
  sub(/^Cars at /, "", line)
  t = line
  sub(/ ms of service time: .*$/, "", t)
  rest = line
  sub(/^-?[0-9]+ ms of service time: /, "", rest)
  sub(/\.$/, "", rest)
  n = split(rest, parts, "; ")
  for (i = 1; i <= n; i++) {
    e = parts[i]
    name = e
    sub(/ \(.*$/, "", name)
    nums = e
    sub(/^[^(]*\(/, "", nums)
    speed = nums
    sub(/^[^)]*\) /, "", speed)
    sub(/ m\/s$/, "", speed)
    sub(/\).*$/, "", nums)
    split(nums, c, ", ")
    if (file == 1 && name == "you") {
      ++m
      mt[m] = t + 0; mx[m] = c[1] + 0; my[m] = c[2] + 0; mz[m] = c[3] + 0; ms[m] = speed + 0
    }
    if (file == 2 && name == owner) {
      ++k
      ct[k] = t + 0; cx[k] = c[1] + 0; cy[k] = c[2] + 0; cz[k] = c[3] + 0
    }
  }
}

FNR == 1 { ++file }
/^Cars at -?[0-9]+ ms of service time: / { entries($0, file) }

END {
  compared = 0; off = 0; projected = 0; worst = 0; worstAt = 0; worstBound = 0
  for (j = 1; j <= k; j++) {
    if (ct[j] - ct[1] < 2000) continue
    for (i = 1; i < m && mt[i + 1] < ct[j]; i++) {}
    if (i >= m || mt[i] > ct[j]) continue
    dt = mt[i + 1] - mt[i]
    if (dt <= 0 || dt > 1500) continue
    moved = sqrt((mx[i + 1] - mx[i]) ^ 2 + (my[i + 1] - my[i]) ^ 2 + (mz[i + 1] - mz[i]) ^ 2)
    if (moved > (ms[i] + ms[i + 1]) / 2 * dt / 1000 * 1.5 + 10) continue
    u = (ct[j] - mt[i]) / dt
    x = mx[i] + (mx[i + 1] - mx[i]) * u
    y = my[i] + (my[i + 1] - my[i]) * u
    z = mz[i] + (mz[i + 1] - mz[i]) * u
    speed = ms[i] + (ms[i + 1] - ms[i]) * u
    bound = 1.5 * speed
    if (bound < 5) bound = 5
    d = sqrt((cx[j] - x) ^ 2 + (cy[j] - y) ^ 2 + (cz[j] - z) ^ 2)
    near = 0.3 * speed + 3
    ++compared
    if (d <= near) ++projected
    if (d > bound) {
      ++off
      printf "the copy of %s's car at %d ms is %.2f m off the track its owner drove, more than %.2f m\n", owner, ct[j], d, bound
    }
    if (d > worst) { worst = d; worstAt = ct[j]; worstBound = bound }
  }
  printf "copy of %s's car against the track its owner drove: %d service times compared, %d too far off, %d within the projection limit; worst %.2f m at %d ms (allowed %.2f m)\n", owner, compared, off, projected, worst, worstAt, worstBound
  if (compared < 10) print "too few service times to compare"
  if (2 * projected < compared) print "the copy lagged beyond the projection limit more often than not"
  exit (off > 0 || compared < 10 || 2 * projected < compared) ? 1 : 0
}
