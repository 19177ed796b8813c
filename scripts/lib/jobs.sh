# Sourced by the scripts that build: sets `jobs`, how many build jobs run at
# once. A number the user gives in CMAKE_BUILD_PARALLEL_LEVEL wins; else one
# job per processor, but no more than one per 1.5 GB of memory (the links
# and generated sources take about that each; the batched sources compile in
# a pool of their own, GAME_BATCH_JOBS in cmake/GameLayer.cmake).
if [[ ${CMAKE_BUILD_PARALLEL_LEVEL:-} =~ ^[1-9][0-9]*$ ]]; then
  jobs=${CMAKE_BUILD_PARALLEL_LEVEL}
else
  if [[ -n ${CMAKE_BUILD_PARALLEL_LEVEL:-} ]]; then
    echo "CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL} is no number of jobs; jobs are sized to the machine" >&2
  fi
  jobs=$(nproc)
  mem_kb=$(awk '/MemTotal/ {print $2}' /proc/meminfo)
  mem_jobs=$((mem_kb / 1500000))
  if ((mem_jobs < 1)); then mem_jobs=1; fi
  if ((mem_jobs < jobs)); then jobs=$mem_jobs; fi
fi
