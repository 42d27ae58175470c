// The translation unit that compiles the test programs' precompiled Qt headers
// (vantrell_testpch in tests/CMakeLists.txt); it has no code of its own.
