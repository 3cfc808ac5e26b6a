# Program tests of what a player meets: each run in a data folder of its own under
# MOONLANE_RUN_DATA, through tools/run-program.sh (which asks for the whole log unless told).
set(MOONLANE_RUN_PROGRAM bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/run-program.sh)

# By default the player's view: scenes, presses, the run's summary; the game's own log and the
# analytics events only with --log all (or -v).
add_test(NAME program.default_output_is_the_players_view
         COMMAND ${CMAKE_COMMAND} -E env PROGRAM_LOG=default ${MOONLANE_RUN_PROGRAM} 0 $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/quiet
                 "Main menu scene loaded.\nStarting the map \"Night Highway\"\nRun 1 summary:\n!Analytics event:\n!Scheduled \n![LoadingStack]\n!Detected GPU"
                 --seed 1 --device-date 2026-03-10 --map "Night Highway" --seconds 20)
add_test(NAME program.full_log_adds_the_games_log
         COMMAND ${MOONLANE_RUN_PROGRAM} 0 $<TARGET_FILE:moonlane> ${MOONLANE_RUN_DATA}/verbose
                 "Run 1 summary:\nAnalytics event: Race Start\n[LoadingStack] Running VersionCheckLoader.\nScheduled "
                 -v --seed 1 --device-date 2026-03-10 --map "Night Highway" --seconds 20)
set_tests_properties(program.default_output_is_the_players_view program.full_log_adds_the_games_log
                     PROPERTIES TIMEOUT 90)

# Requests that cannot be carried out: a non-zero status and one line saying why, before the
# game starts where the options can be checked.
add_test(NAME program.refuses_what_it_cannot_do
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-refusals.sh $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/refusals ${CMAKE_CURRENT_SOURCE_DIR}/tools/refusals.txt)
set_tests_properties(program.refuses_what_it_cannot_do PROPERTIES TIMEOUT 300)

# Ctrl-C mid-run, and SIGTERM: the run is left as the pause menu's Main Menu would, its summary
# printed and the balance saved.
foreach(signal INT TERM)
  add_test(NAME program.sig${signal}_mid_run_ends_the_session_cleanly
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-interrupt.sh $<TARGET_FILE:moonlane>
                   ${MOONLANE_RUN_DATA}/interrupt-${signal} ${signal}
                   --seed 1 --device-date 2026-03-10 --map "Night Highway" --realtime)
  set_tests_properties(program.sig${signal}_mid_run_ends_the_session_cleanly PROPERTIES TIMEOUT 120)
endforeach()

# One account, one process: a second program on the same data folder refuses.
add_test(NAME program.a_second_program_on_one_data_folder_refuses
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-lock.sh $<TARGET_FILE:moonlane> ${MOONLANE_RUN_DATA}/lock)
set_tests_properties(program.a_second_program_on_one_data_folder_refuses PROPERTIES TIMEOUT 120)

# A damaged preferences store: what can still be read is kept, and the program says so.
add_test(NAME program.damaged_preferences_are_salvaged
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-salvage.sh $<TARGET_FILE:moonlane> ${MOONLANE_RUN_DATA}/salvage)
set_tests_properties(program.damaged_preferences_are_salvaged PROPERTIES TIMEOUT 120)

# The crash step ends its run by a crash whatever the seed's traffic.
add_test(NAME program.crash_step_ends_the_run_across_seeds
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-crashes.sh $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/crashes 1 20 OneWay TwoWay OneWay Bomb)
set_tests_properties(program.crash_step_ends_the_run_across_seeds PROPERTIES TIMEOUT 900)

# The menu's rewarded offer watched to the end, skipped and failing; the camera button through
# the views of a run.
add_test(NAME program.session_watches_ads_and_changes_the_view
         COMMAND ${MOONLANE_RUN_PROGRAM} 0 $<TARGET_FILE:moonlane> ${MOONLANE_RUN_DATA}/camera-and-ad
                 "Ad watched to the end: balance $ 5000 -> $ 6500.\nAd skipped: balance $ 6500 -> $ 6500.\nAd failed to show: balance $ 6500 -> $ 6500.\nPlayer presses \"Camera\".\n[Camera] View: FIXED"
                 --seed 3 --device-date 2026-03-10 --session ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/camera-and-ad.txt)
set_tests_properties(program.session_watches_ads_and_changes_the_view PROPERTIES TIMEOUT 120)

# A nickname with a line break and markup reaches every printed line escaped, the game's log too.
add_test(NAME program.hostile_nickname_is_printed_escaped
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-online.sh $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/hostile-nickname ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/online.txt
                 ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/online-nickname.expected --peers 4 --nickname "Eve\n<i>Mal</i>")
set_tests_properties(program.hostile_nickname_is_printed_escaped PROPERTIES TIMEOUT 360)

# The main camera's view as a PNG when the run stops, and a refusal where it cannot be written.
add_test(NAME program.snapshot_writes_the_main_cameras_view
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-snapshot.sh $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/snapshot)
set_tests_properties(program.snapshot_writes_the_main_cameras_view PROPERTIES TIMEOUT 120)

# The daily tasks panel's Claim pays a completed task; the results panel's Double Reward pays only
# for its rewarded ad watched to the end.
add_test(NAME program.session_claims_a_task_and_doubles_through_the_ad
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-rewards.sh $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/claim-and-double ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/claim-and-double.txt
                 survive 1000 --seed 3 --device-date 2026-03-10)
set_tests_properties(program.session_claims_a_task_and_doubles_through_the_ad PROPERTIES TIMEOUT 300)

# The 0-100 time reaches the player's view, from the drive test's road as from a standing start.
add_test(NAME program.player_view_shows_the_zero_to_100_time
         COMMAND ${CMAKE_COMMAND} -E env PROGRAM_LOG=default ${MOONLANE_RUN_PROGRAM} 0 $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/zero-to-100-quiet "0-100 km/h acceleration time: \nDrive test: 10 s"
                 --drive-test 10)

# Processor pressure from the start: the reflection scaler halves the probes' face budget.
add_test(NAME program.cpu_pressure_lowers_the_reflection_budget
         COMMAND ${MOONLANE_RUN_PROGRAM} 0 $<TARGET_FILE:moonlane> ${MOONLANE_RUN_DATA}/cpu-pressure
                 "Reflection budget: 1 faces per frame."
                 --seed 1 --device-date 2026-03-10 --map "Night Highway" --seconds 5 --cpu-pressure 1
                 --setting Quality=4 --setting ReflQuality=2)

# A downpour at the top quality: the chase view prints the drops on its lens when it comes back.
add_test(NAME program.chase_view_counts_the_drops_on_its_lens
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-lens-rain.sh $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/lens-rain ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/lens-rain.txt
                 --setting Quality=5 --setting WeatherRain=1)
set_tests_properties(program.chase_view_counts_the_drops_on_its_lens PROPERTIES TIMEOUT 300)
# The drone's shutter saves real photos: each is in the data folder under the game's photo name,
# decodes as a JPEG or PNG and has the size asked for.
add_executable(photo_check ${CMAKE_CURRENT_SOURCE_DIR}/tools/PhotoCheck.cpp)
target_link_libraries(photo_check PRIVATE moonlane_test_support)
moonlane_warnings(photo_check)
add_test(NAME program.drone_photos_are_saved_at_their_size
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-photo.sh $<TARGET_FILE:moonlane> $<TARGET_FILE:photo_check>
                 ${MOONLANE_RUN_DATA}/photo 2 ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/photo.txt
                 --seed 1 --device-date 2026-03-10)
set_tests_properties(program.drone_photos_are_saved_at_their_size PROPERTIES TIMEOUT 300)

# Online play between real processes: a moonlane-service and two players on loopback ports the
# system picks; one player and then the service are killed mid-race.
add_test(NAME program.two_players_race_through_the_service_process
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/apps/check-service-play.sh $<TARGET_FILE:moonlane-service>
                 $<TARGET_FILE:moonlane> ${MOONLANE_RUN_DATA}/service-play)
# Two game processes each: ctest counts them as two of its jobs.
set_tests_properties(program.two_players_race_through_the_service_process PROPERTIES TIMEOUT 120 PROCESSORS 2)

# The same two players through a relay that loses and swaps datagrams and stalls the link for
# 2 s mid-race: the room holds, chat lines arrive once, the cars stay on the road.
add_executable(udp_fault_proxy ${CMAKE_CURRENT_SOURCE_DIR}/tools/udp_fault_proxy.cpp
                               ${CMAKE_CURRENT_SOURCE_DIR}/support/UdpFaultLink.cpp)
target_include_directories(udp_fault_proxy PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
moonlane_warnings(udp_fault_proxy)
add_test(NAME program.two_players_race_through_a_faulty_link
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/apps/check-service-play.sh $<TARGET_FILE:moonlane-service>
                 $<TARGET_FILE:moonlane> ${MOONLANE_RUN_DATA}/service-play-faults $<TARGET_FILE:udp_fault_proxy>)
set_tests_properties(program.two_players_race_through_a_faulty_link PROPERTIES TIMEOUT 120 PROCESSORS 2)
# The load run, a few seconds of it, through the same lossy relay: rooms of streaming clients,
# and not one reliable call lost, doubled or out of order (scripts/service-load.sh: the figures).
add_test(NAME program.service_load_keeps_every_reliable_call_through_a_lossy_link
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/apps/check-service-load.sh $<TARGET_FILE:moonlane-service>
                 $<TARGET_FILE:moonlane-service-load> $<TARGET_FILE:udp_fault_proxy> ${MOONLANE_RUN_DATA}/service-load 4)
set_tests_properties(program.service_load_keeps_every_reliable_call_through_a_lossy_link PROPERTIES
                     TIMEOUT 90 PROCESSORS 2 LABELS "service;load")
# A recording run: every catalogue car's parts are built at the player's car for the traces.
add_test(NAME program.recording_run_shows_every_car_at_the_player
         COMMAND ${MOONLANE_RUN_PROGRAM} 0 $<TARGET_FILE:moonlane> ${MOONLANE_RUN_DATA}/trace-pso
                 "PSO tracing: the car showcase and the high-beam flicker follow the player's car.\nPSO tracing: showcase 21 / 21 cars."
                 --seed 1 --device-date 2026-03-10 --map "Night Highway" --seconds 10 --trace-pso)
# Rain on a phone whose windshield droplets step on the processor: when the view changes to the
# hood, the program says how many droplets sit on the player's windshield.
add_test(NAME program.hood_view_counts_the_windshield_droplets
         COMMAND ${MOONLANE_RUN_PROGRAM} 0 $<TARGET_FILE:moonlane> ${MOONLANE_RUN_DATA}/windshield-droplets
                 "[Camera] View: FPS\n[Windshield] \n droplets on the player's windshield"
                 --seed 1 --device-date 2026-03-10 --map "Night Highway" --seconds 8
                 --setting WeatherRain=1 --setting Quality=5 --graphics-api OpenGLES3)
# The drone flies, turns and takes three photos through three looks, one at four times the
# screen: each is saved at its size, the looks differ, the four-colour dither keeps to four, and
# the run summary lists each photo with its look.
add_executable(photo_looks_check ${CMAKE_CURRENT_SOURCE_DIR}/tools/PhotoLooksCheck.cpp)
target_link_libraries(photo_looks_check PRIVATE moonlane_test_support)
moonlane_warnings(photo_looks_check)
add_test(NAME program.drone_photos_differ_by_look
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-drone-looks.sh $<TARGET_FILE:moonlane>
                 $<TARGET_FILE:photo_check> $<TARGET_FILE:photo_looks_check> ${MOONLANE_RUN_DATA}/drone-looks 3 2 4 Comic,Arcade,Poster
                 ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/drone-looks.txt --seed 1 --device-date 2026-03-10)
set_tests_properties(program.drone_photos_differ_by_look PROPERTIES TIMEOUT 600)
# The drone HUD's focus buttons take the camera to the car and back, and the gyroscope look turns
# the view down by as much as the phone tilts.
add_test(NAME program.drone_gyro_follows_the_tilted_phone
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/run-program.sh 0 $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/drone-gyro
                 "Player presses \"Focus Car\".\n[Drone] Camera follows car, looking at yaw 0.0, pitch 7.8 degrees.\n[Drone] Camera follows none, looking at yaw 0.0, pitch 10.7 degrees.\nPlayer presses \"Gyro Toggle\".\n[Drone] Camera follows gyro, looking at yaw 0.0, pitch 10.7 degrees.\nPlayer tilts the phone to 30 degrees.\n[Drone] Camera follows gyro, looking at yaw 0.0, pitch -19.3 degrees.\n!cannot be done"
                 --seed 1 --device-date 2026-03-10 --session ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/drone-gyro.txt)
# A rainy night: light rain starts the wipers, a storm through the pause menu speeds them up and
# its lightning strikes; the dashboard button parks and restarts them; the run summary gives the
# weather, how long the wipers ran and the strikes, as many as were printed.
add_test(NAME program.rainy_night_runs_the_wipers_and_counts_the_strikes
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-rainy-night.sh $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/rainy-night ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/rainy-night.txt
                 --seed 1 --device-date 2026-03-10 --setting WeatherRain=0.3 --setting Quality=3)
set_tests_properties(program.rainy_night_runs_the_wipers_and_counts_the_strikes PROPERTIES TIMEOUT 300)
# The drone HUD walked with the pad: its buttons take the focus and the presses, and the look
# carousel steps from look to look, the look picked as it comes to rest.
add_test(NAME program.pad_walks_the_drone_hud_and_the_look_carousel
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/run-program.sh 0 $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/drone-pad
                 "Pad Down: shows the focus on \"Focus Car\".\nPad Submit on \"Focus Car\": drone camera follows car, camera panel closed, look \"Off\" (0 of 12).\nPad Down: focus on \"Filter Carousel\" on look \"Off\" (0 of 12).\nPad Right: focus on \"Filter Carousel\" on look \"Comic\" (1 of 12).\nPad Right: focus on \"Filter Carousel\" on look \"Poster\" (2 of 12).\nPad Left: focus on \"Filter Carousel\" on look \"Comic\" (1 of 12).\nPad Up: focus on \"Focus Car\".\nPad Right: focus on \"Camera Dock\".\nPad Submit on \"Camera Dock\": drone camera follows car, camera panel open, look \"Comic\" (1 of 12).\n!cannot be done"
                 --seed 1 --device-date 2026-03-10 --session ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/drone-pad.txt)
set_tests_properties(program.pad_walks_the_drone_hud_and_the_look_carousel PROPERTIES TIMEOUT 120)
# The determinism check: a seeded rainy drive, the drone up and one photo through a look. What
# the program prints and the photo's bytes hash to this value in the debug and release builds
# alike; a change to the simulation's numbers fails here until the new hash is pinned on purpose.
add_test(NAME program.seeded_photo_session_hashes_to_its_pinned_value
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/tools/check-pinned-hash.sh $<TARGET_FILE:moonlane>
                 ${MOONLANE_RUN_DATA}/seeded-photo 2e8733dea70b2b27ce8f4ed7198314d27dbd02d95c1cab41401ab2d6de296ee9
                 ${CMAKE_CURRENT_SOURCE_DIR}/tools/sessions/seeded-photo.txt
                 --setting WeatherRain=0.6 --setting WeatherLighting=1 --setting Quality=3)
set_tests_properties(program.seeded_photo_session_hashes_to_its_pinned_value PROPERTIES TIMEOUT 300)
