# The shell's tests run the orv-sim program itself as well as its sessions in process.
add_dependencies(orv-tests orv-sim)
