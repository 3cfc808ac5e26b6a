#!/usr/bin/env bash
# Builds the tests that run work on threads with the thread sanitizer (the "tsan" preset) and
# runs them. Exits non-zero on a failing test or a reported race.
#   scripts/tsan-smoke.sh
set -euo pipefail
cd "$(dirname "$0")/.."

# The suites whose code runs on worker threads.
targets=(test_platform_jobs test_src_damage test_platform_render test_src_rendering test_src_photo)
filter='^(JobsUtilityTest|DamageKernelsTest|VehicleDamageTest|VehicleDamageOnlineTest|RasterizerWorkersTest|DropsPhysicsSimulatorTest|HighResPhotoTakerTest|WindshieldBlurProgramsTest)\.'

cmake --preset tsan >/dev/null
cmake --build --preset tsan --target "${targets[@]}" -j "${TSAN_JOBS:-$(nproc)}"
# halt_on_error turns a reported race into a failing test.
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  ctest --preset tsan -R "$filter" -j "${TSAN_JOBS:-$(nproc)}"
