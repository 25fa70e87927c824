# Every case works on a hard-linked copy of the small demo set (small_demo_set
# in tests/CMakeLists.txt).
