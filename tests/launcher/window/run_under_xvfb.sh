#!/bin/sh
# Runs a test program on a virtual X display. Without xvfb-run the test is skipped (exit code 77).
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is not installed, so the screenshots are not compared"
    exit 77
fi
exec xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96 -nolisten tcp" "$@"
