# The file tests run the orv-level program itself.
add_dependencies(orv-tests orv-level)
