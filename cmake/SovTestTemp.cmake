# The tests' temporary folder for one run (SovTesting.cmake), as `cmake -DFOLDER=... -DMODE=... -P`:
# `setup` makes it empty; `cleanup` removes it and names what the tests left in it, as a warning
# rather than a failure: a launcher process a test kills can still leave its hand-over socket, and
# the folder goes all the same.
file(GLOB left RELATIVE "${FOLDER}" "${FOLDER}/*" "${FOLDER}/.*")
# Qt makes its per-user runtime folder there when the environment names none: the session's, not
# a test's.
list(FILTER left EXCLUDE REGEX "^runtime-")
file(REMOVE_RECURSE "${FOLDER}")
if(MODE STREQUAL "setup")
  file(MAKE_DIRECTORY "${FOLDER}")
elseif(left)
  list(JOIN left "\n  " names)
  message(WARNING "the tests left these in their temporary folder:\n  ${names}")
endif()
