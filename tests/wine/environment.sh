# The environment every Wine test runs in; sourced with the prefix's path.
# No debug channels, and no offer to install Mono or Gecko, which the
# programs do not need and which could not be fetched here anyway.
export WINEPREFIX=$1
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
