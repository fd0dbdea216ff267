# Replay cases: roccalc-cli runs them (tests/cli) and so does the browser
# build's replay door (tests/web), against the same expected files.
replay_case(replay_typical ARGS "--replay|${cases}/typical.replay" RC 0)
replay_case(replay_refused_and_stale_d ARGS "--replay|-" STDIN refused_and_stale_d.replay RC 0)
replay_case(replay_bad_line ARGS "--replay|-" STDIN bad_line.replay RC 2)
# 100 random stretches of a session (refusals, run-outs, odd texts): every
# byte of the JSON, exact values and messages held fixed.
replay_case(replay_random ARGS "--replay|-" STDIN random_sessions.replay RC 0)
