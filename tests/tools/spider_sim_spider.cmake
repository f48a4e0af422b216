# Runs spider-sim on Spider with tiny bounds: --help, --plain into --out-dir, the same counts on
# standard error for one thread and for three, and a run ended by SIGTERM that writes its records.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/out")

function(run_sim code)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY "${WORK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL code)
    message(FATAL_ERROR "${ARGN}: exit ${rc}, expected ${code}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run_sim(0 "${SIM}" --help)
if(NOT out MATCHES "usage: spider-sim")
  message(FATAL_ERROR "--help printed no usage on standard output:\n${out}")
endif()

file(WRITE "${WORK}/plain.txt" "5\n6\n")
run_sim(0 "${SIM}" --mode 1 --plain plain.txt --tries 2 --out-dir out)
file(GLOB here "${WORK}/SIM_*")
file(GLOB there "${WORK}/out/SIM_1_*.txt")
if(here OR NOT there)
  message(FATAL_ERROR "--plain wrote '${here}' in the working folder and '${there}' in --out-dir")
endif()
file(STRINGS "${there}" lines)
list(LENGTH lines n)
if(NOT n EQUAL 2)
  message(FATAL_ERROR "--plain wrote ${n} lines, expected 2")
endif()

# Counts on standard error without the timing, which varies.
function(counts threads var)
  run_sim(2 "${SIM}" --mode 2 --count 1000 --tries 6 --max-seeds 24 --threads ${threads} --out-dir out)
  string(REGEX REPLACE " in [0-9.]+ s \\([0-9]+ games/s, [0-9]+ threads\\)" "" stripped "${err}")
  string(REGEX REPLACE "\n  the worker threads also played [^\n]*" "" stripped "${stripped}")
  set(${var} "${stripped}" PARENT_SCOPE)
endfunction()
counts(1 one)
counts(3 three)
if(NOT one STREQUAL three)
  message(FATAL_ERROR "counts differ between one thread and three:\n${one}\n---\n${three}")
endif()
if(NOT one MATCHES "24 tried; 144 games")
  message(FATAL_ERROR "unexpected counts:\n${one}")
endif()

file(REMOVE_RECURSE "${WORK}/out")
file(MAKE_DIRECTORY "${WORK}/out")
# The stop comes once the first seed is graded, and twice at once, as `timeout` sends it (to the
# process, then to its group): the repeat must not end the run before the records are out.
set(stop_when_graded [=[
"$@" 2>err.txt & pid=$!
i=0
until grep -q '^graded' err.txt 2>/dev/null; do
  if ! kill -0 $pid 2>/dev/null; then cat err.txt >&2; echo "ended before grading a seed" >&2; exit 98; fi
  i=$((i + 1))
  if [ $i -gt 600 ]; then kill -KILL $pid; echo "no seed graded in 60 s" >&2; exit 99; fi
  sleep 0.1
done
kill -TERM $pid; kill -TERM $pid
wait $pid; rc=$?
cat err.txt >&2
exit $rc
]=])
file(WRITE "${WORK}/stop_when_graded.sh" "${stop_when_graded}")
run_sim(2 sh stop_when_graded.sh "${SIM}" --mode 1 --count 100000 --tries 5 --threads 2 --out-dir out --progress 1)
if(NOT err MATCHES "stopped by a signal")
  message(FATAL_ERROR "no word of the signal:\n${err}")
endif()
file(GLOB stopped "${WORK}/out/SIM_1_*.txt")
if(NOT stopped)
  message(FATAL_ERROR "a run ended by SIGTERM wrote nothing")
endif()
file(STRINGS "${stopped}" lines)
if(NOT lines)
  message(FATAL_ERROR "a run ended by SIGTERM wrote no records")
endif()
file(REMOVE_RECURSE "${WORK}")
