#pragma once

// The processors this program may run on: those of its affinity mask (a container's or a
// "taskset"'s share), which the system's count of processors does not see; at least 1.
int availableProcessors();
