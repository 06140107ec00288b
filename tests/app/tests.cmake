# The shell's tests run the orv-sim program itself as well as RunSim.
add_dependencies(orv-tests orv-sim)
