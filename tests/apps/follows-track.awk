# Lays one player's copy of another player's car against the track its owner printed, both from
# the `--log cars` lines of two moonlane programs in one room:
#   Cars at T ms of service time: you (X, Y, Z) S m/s; Ada (X, Y, Z) S m/s, state A ms old.
# Usage: awk -v owner=Ada -f follows-track.awk OWNER_LOG COPY_LOG
# For each of the copy's lines, the owner's position at that service time is interpolated between
# the owner's two lines around it (at most 1.5 s apart, and no jump between them: a teleport moves
# the copy at once). The copy steers towards its newest state projected to the present: in full
# up to the follower's projection limit (0.3 s), then fading (0.5 s), so a copy whose newest state
# is A old is aimed short of the car by the part of A the projection no longer covers. Each time,
# the copy must be no farther off than that shortfall plus what the follower lets a copy drift
# from its aim before it snaps: 1.5 s of the car's speed, and never less than 5 m. And half the
# times at least, it must be within the shortfall plus the ground the car covers in the
# projection limit and the reach of the follower's blend (3 m): a copy that lags by more, time
# after time, is not being projected to the present as its states say (a crash may put it
# farther off for a while). Lines where the copy has no state yet are left out.
# Prints one summary line; exits 1 when a copy was too far off, or when fewer than 10 lines could
# be compared.

function entries(line, file,    t, rest, n, parts, i, e, name, nums, speed, c, age) {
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
    sub(/ m\/s.*$/, "", speed)
    age = e
    if (sub(/^.*, state /, "", age)) { sub(/ ms old$/, "", age); age += 0 } else age = -1
    sub(/\).*$/, "", nums)
    split(nums, c, ", ")
    if (file == 1 && name == "you") {
      ++m
      mt[m] = t + 0; mx[m] = c[1] + 0; my[m] = c[2] + 0; mz[m] = c[3] + 0; ms[m] = speed + 0
    }
    if (file == 2 && name == owner) {
      ++k
      ct[k] = t + 0; cx[k] = c[1] + 0; cy[k] = c[2] + 0; cz[k] = c[3] + 0; ca[k] = age
    }
  }
}

FNR == 1 { ++file }
/^Cars at -?[0-9]+ ms of service time: / { entries($0, file) }

END {
  compared = 0; off = 0; projected = 0; worst = 0; worstAt = 0; worstBound = 0
  for (j = 1; j <= k; j++) {
    if (ca[j] < 0) continue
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
    # What the projection of a state this old leaves uncovered, in seconds of travel.
    age = ca[j] / 1000
    covered = age < 0.3 ? age : 0.3 + 0.5 * (1 - exp(-(age - 0.3) / 0.5))
    short = (age - covered) * speed
    bound = 1.5 * speed
    if (bound < 5) bound = 5
    bound += short
    d = sqrt((cx[j] - x) ^ 2 + (cy[j] - y) ^ 2 + (cz[j] - z) ^ 2)
    near = 0.3 * speed + 3 + short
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
