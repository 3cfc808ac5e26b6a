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
