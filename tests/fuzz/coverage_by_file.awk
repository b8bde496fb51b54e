# The edges a fuzz run covered in each file of the plug-in (src/), from the run's log with
# -print_coverage=1: "file covered / total" for every file with a covered function.
/^(UN)?COVERED_FUNC:/ {
  split($5, edges, "/")
  file = $NF
  sub(/:[0-9]+$/, "", file)
  if (file !~ /\/src\//) next
  sub(/.*\/src\//, "src/", file)
  covered[file] += edges[1]
  total[file] += edges[2]
}
END {
  for (file in total)
    if (covered[file] > 0) printf "%-45s %5d / %5d\n", file, covered[file], total[file]
}
