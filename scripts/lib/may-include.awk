# Reads one room's "May include" paragraph and prints its rules:
#   base <prefix> | also <sub> <prefix> | only <sub> <prefix> | any
{
  para = para " " $0
}
END {
  if (para ~ /any library/) { print "any"; exit }
  n = split(para, segs, ";")
  for (i = 1; i <= n; i++) {
    seg = segs[i]; names = ""; m = 0
    while (match(seg, /`[^`]*`/)) {
      names = names " " substr(seg, RSTART + 1, RLENGTH - 2); seg = substr(seg, RSTART + RLENGTH)
    }
    k = split(names, w, " ")
    if (i == 1) { for (j = 1; j <= k; j++) print "base", w[j]; continue }
    mode = (segs[i] ~ / only /) ? "only" : "also"
    subs = ""; for (j = 1; j <= k; j++) { if (w[j] ~ /\//) { for (s in sub_) print mode, s, w[j] } else sub_[w[j]] = 1 }
    delete sub_
  }
}
