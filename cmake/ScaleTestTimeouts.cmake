# Run by CTest once every test is registered: each test's time-out on a quiet machine
# (VANTRELL_TEST_TIMEOUTS, "<test>=<seconds>" entries that vantrell_test_timeout collected) times
# VANTRELL_TIME_FACTOR, the whole number that scripts/test.sh sets from the machine's load (1 when
# unset). The simulated controller stretches its delays by the same factor (tests/support).
set(factor "$ENV{VANTRELL_TIME_FACTOR}")
if(NOT factor MATCHES "^[1-9][0-9]*$")
  set(factor 1)
endif()
foreach(entry IN LISTS VANTRELL_TEST_TIMEOUTS)
  string(REPLACE "=" ";" pair "${entry}")
  list(GET pair 0 name)
  list(GET pair 1 seconds)
  math(EXPR seconds "${seconds} * ${factor}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${seconds})
endforeach()
